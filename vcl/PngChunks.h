#pragma once
// A PNG file's structure as the platform reads it itself, before any
// decoder sees the file: its header, so that the picture's size is checked
// before anything is allocated for its pixels, and its chunks, of which
// only those that make up the pixels reach the decoder.
#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "vcl/PictureFile.h"

namespace vcl::picture_file {

// What a PNG's header chunk says of its pixels.
struct TPngHeader {
    int width = 0;
    int height = 0;
    int depth = 0;       // bits a sample
    int colourType = 0;  // 0 grey, 2 RGB, 3 palette, 4 grey and alpha, 6 RGBA
    // The depth times the samples a pixel of the colour type has.
    unsigned BitsAPixel() const;
};

// The header of the PNG in `file`, from its first 33 bytes: the signature
// and the header chunk, its checksum included. False when they are no
// PNG's: too few bytes, another kind of file, or values PNG does not have.
bool ReadPngHeader(TSource& file, TPngHeader& header);

// The PNG in `file` as its decoder reads it: the signature, the header,
// and then, in the file's order up to the end chunk, only the chunks the
// pixels are made of (the critical ones, and the transparency, which can
// change how the pixels are laid out). The others (text, colour profiles,
// times, the chunks of other programs) are passed over unread, so that no
// decoder holds them in memory. Reads on demand, a piece at a time.
class TPngPixelChunks : public TSource {
public:
    // Walks the chunk headers, reading no chunk's body: EReadError naming
    // the file when a chunk's type is none, or its length is more than PNG
    // allows or than what is left of the file.
    TPngPixelChunks(const std::string& fileName, TSource& file);

    std::uint64_t Size() const override { return size_; }
    // EReadError, as the file's, when the file changed since the walk.
    void Read(std::uint64_t offset, std::span<std::uint8_t> into) override;

private:
    struct Piece {
        std::uint64_t at = 0;  // in this view
        std::uint64_t from = 0;  // in the file
        std::uint64_t size = 0;
    };
    void Restart();
    // On to the next chunk that is kept; an empty piece past the last.
    void Advance();
    // The chunk header at `at`, read through a small window of the file,
    // so that a run of small chunks costs one read of the file.
    std::span<const std::uint8_t> HeaderAt(std::uint64_t at);
    [[noreturn]] void Damaged() const;

    std::string name_;
    TSource& file_;
    std::uint64_t size_ = 0;
    Piece piece_;
    std::uint64_t next_ = 0;  // the next chunk header in the file
    bool ended_ = false;
    std::array<std::uint8_t, 4096> window_{};
    std::uint64_t window_at_ = 0;
    std::uint64_t window_size_ = 0;
};

}  // namespace vcl::picture_file
