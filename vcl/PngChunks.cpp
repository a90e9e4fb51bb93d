/*
 * Checks a PNG's header and presents the file as a shorter one that holds only the chunks its
 * pixels need. The view is a walk over pieces, each tying a position in the view to one in the
 * file. The constructor walks once to check the chunk headers and add up the size, then goes back
 * to the start. Reads move the same walk forward and restart it when asked for an earlier offset,
 * so they change shared state even though the file stays as it is.
 */
#include "vcl/PngChunks.h"

#include <algorithm>
#include <cstring>

#include "vcl/Classes.h"

namespace vcl::picture_file {

namespace {

constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// The signature, then the header chunk: its length, type, 13 bytes and checksum.
constexpr std::size_t kHeadSize = 8 + 4 + 4 + 13 + 4;
constexpr std::uint64_t kChunkFrame = 12;  // length, type, checksum
constexpr std::uint32_t kLongestChunk = 0x7FFFFFFF;

// Each byte is widened before its shift, as a promoted int would overflow for a top byte of 0x80
// or more. The bytes 0, 0, 1, 2 give 258.
std::uint32_t Big32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
           static_cast<std::uint32_t>(p[2]) << 8 | p[3];
}

std::uint32_t Crc32(std::span<const std::uint8_t> bytes) {
    std::uint32_t crc = 0xFFFFFFFF;
    for (const std::uint8_t b : bytes) {
        crc ^= b;
        // 0u - (crc & 1) is all ones when the low bit is set and zero otherwise, so the polynomial
        // is applied without a branch.
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
    }
    return ~crc;
}

unsigned Samples(int colourType) {
    switch (colourType) {
    case 2: return 3;
    case 4: return 2;
    case 6: return 4;
    default: return 1;
    }
}

// The depths PNG allows for each colour type.
bool DepthAllowed(int colourType, int depth) {
    switch (colourType) {
    case 0: return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
    case 3: return depth == 1 || depth == 2 || depth == 4 || depth == 8;
    case 2:
    case 4:
    case 6: return depth == 8 || depth == 16;
    default: return false;
    }
}

bool IsLetter(std::uint8_t c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// A decoder must understand every critical chunk (its type's first letter
// upper case) and refuses the file where it does not; of the others, only
// the transparency bears on the pixels it makes.
bool ForThePixels(const std::uint8_t* type) {
    return (type[0] >= 'A' && type[0] <= 'Z') || std::memcmp(type, "tRNS", 4) == 0;
}

}  // namespace

// RGBA at depth 16 gives 64, and a palette picture at depth 4 gives 4.
unsigned TPngHeader::BitsAPixel() const {
    return static_cast<unsigned>(depth) * Samples(colourType);
}

bool ReadPngHeader(TSource& file, TPngHeader& header) {
    std::uint8_t head[kHeadSize];
    if (file.Size() < kHeadSize) return false;
    file.Read(0, head);
    const std::uint8_t* chunk = head + 8;
    // Offsets count from the chunk's length field: type at 4, values at 8, checksum at 21. The
    // checksum covers type and values, 4 + 13 = 17 bytes, but not the length.
    if (std::memcmp(head, kSignature, 8) != 0 || Big32(chunk) != 13 || std::memcmp(chunk + 4, "IHDR", 4) != 0 ||
        Big32(chunk + 21) != Crc32({chunk + 4, 17}))
        return false;
    const std::uint32_t width = Big32(chunk + 8);
    const std::uint32_t height = Big32(chunk + 12);
    const int depth = chunk[16], colour_type = chunk[17];
    const int compression = chunk[18], filter = chunk[19], interlace = chunk[20];
    // The upper limit also makes the casts to int below lossless. On false, header is left
    // untouched.
    if (width == 0 || height == 0 || width > kLongestChunk || height > kLongestChunk ||
        !DepthAllowed(colour_type, depth) || compression != 0 || filter != 0 || interlace > 1)
        return false;
    header = {static_cast<int>(width), static_cast<int>(height), depth, colour_type};
    return true;
}

TPngPixelChunks::TPngPixelChunks(const std::string& fileName, TSource& file) : name_(fileName), file_(file) {
    Restart();
    while (piece_.size != 0) Advance();
    // The walk ends on an empty piece placed just after the last one kept, so its position is the
    // view's size. With a head of 33 bytes, a text chunk of 62, pixel data of 112 and an end chunk
    // of 12, that is 33 + 112 + 12 = 157.
    size_ = piece_.at;
    Restart();
}

void TPngPixelChunks::Restart() {
    piece_ = {0, 0, std::min<std::uint64_t>(kHeadSize, file_.Size())};
    next_ = kHeadSize;
    ended_ = false;
}

void TPngPixelChunks::Advance() {
    const std::uint64_t at = piece_.at + piece_.size;
    const std::uint64_t file_size = file_.Size();
    // A file that ends within a chunk's frame, or without an end chunk, is
    // handed on as it is: the decoder tells what it can make of it.
    while (!ended_ && next_ <= file_size && file_size - next_ >= 8) {
        const std::span<const std::uint8_t> head = HeaderAt(next_);
        const std::uint32_t length = Big32(head.data());
        const std::uint8_t* type = head.data() + 4;
        if (!std::all_of(type, type + 4, IsLetter) || length > kLongestChunk || length > file_size - next_ - 8)
            Damaged();
        const std::uint64_t from = next_;
        // May pass the end of the file when the checksum is cut off. The loop then stops before
        // its subtraction could wrap, and the piece below is clipped to the bytes there are.
        next_ += kChunkFrame + length;
        ended_ = std::memcmp(type, "IEND", 4) == 0;
        if (ForThePixels(type)) {
            piece_ = {at, from, std::min(kChunkFrame + length, file_size - from)};
            return;
        }
    }
    ended_ = true;
    piece_ = {at, 0, 0};
}

// Needs 8 bytes left in the file from `at`, which Advance checks first. The span points into the
// window and holds only until the next call.
std::span<const std::uint8_t> TPngPixelChunks::HeaderAt(std::uint64_t at) {
    if (at < window_at_ || at + 8 > window_at_ + window_size_) {
        window_at_ = at;
        window_size_ = std::min<std::uint64_t>(window_.size(), file_.Size() - at);
        file_.Read(at, {window_.data(), static_cast<std::size_t>(window_size_)});
    }
    return {window_.data() + (at - window_at_), 8};
}

void TPngPixelChunks::Read(std::uint64_t offset, std::span<std::uint8_t> into) {
    // Compared by subtraction, since offset + into.size() could wrap.
    if (offset > size_ || into.size() > size_ - offset)
        throw EReadError("Stream read error: " + FileNamed(name_) + " ends early");
    if (offset < piece_.at) Restart();
    while (!into.empty()) {
        while (offset >= piece_.at + piece_.size) {
            Advance();
            // size_ promised more bytes than this walk finds, so the file has changed.
            if (piece_.size == 0) Damaged();
        }
        const std::size_t n =
            static_cast<std::size_t>(std::min<std::uint64_t>(into.size(), piece_.at + piece_.size - offset));
        // In the example above, 10 bytes from offset 30 take 3 at file position 30, then 7 at 95,
        // past the text chunk.
        file_.Read(piece_.from + (offset - piece_.at), into.first(n));
        offset += n;
        into = into.subspan(n);
    }
}

void TPngPixelChunks::Damaged() const {
    throw EReadError("Stream read error: " + FileNamed(name_) + " is damaged or ends early");
}

}  // namespace vcl::picture_file
