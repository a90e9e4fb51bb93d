// Every way a picture file can fail to load or save: the exception the
// platform raises for it, a message naming the file, the bitmap left as
// it was and no part-written file left behind.
#include <sys/resource.h>
#include <sys/stat.h>

#include <climits>
#include <csignal>
#include <cstdio>

#include "tests/picture/Support.h"
#include "vcl/Classes.h"

namespace picture_test {
namespace {

namespace fs = std::filesystem;

// Drives a table of picture loads and saves that must fail, and checks how each one fails. A row's
// make function first sets the scene at the path: bytes built from a valid BMP or PNG and then
// spoiled, a folder, a link or a closed permission. Attempt then loads or saves a painted bitmap
// there and returns the first thing that went wrong as text, empty when the failure was the
// expected one. Rows that depend on permissions or on a file size limit run Attempt through
// Unprivileged, while the scene is still made by the test process itself, before the attempt.
enum class Raised { Open, Create, Read, Write, Invalid };

// One row of the table. The rows are built by position, so the order of the fields matters, and a
// row that leaves out the last one runs in the test process.
struct BadFile {
    const char* name;
    // True saves the bitmap to the path, false loads from it. Together with Raised::Write it also
    // turns on the file size limit in Attempt.
    bool save;
    // Relative to the test's own folder. The ending matters as well: the same BMP bytes that suit
    // a .bmp name are expected to be refused as no PNG under a .png name.
    const char* file;
    // Makes whatever stands at the path before the attempt.
    void (*make)(const std::string& path);
    Raised raised;
    // A piece of the message, searched for anywhere in it, so the wording around it may change.
    const char* reason;
    // Run where file permissions bind, also when the tests run as root.
    bool unprivileged = false;
};

void PrintTo(const BadFile& c, std::ostream* out) {
    *out << c.name;
}

Bytes ValidBmp() {
    return BuildBmp({6, 4, 24, 40});
}

// Has the platform encode a painted bitmap, so the bytes are whatever SaveToFile writes. The
// process id in the name keeps test programs running side by side from using one file, and the
// file is gone again before the bytes are used.
Bytes ValidPng() {
    vcl::TBitmap bitmap;
    Paint(bitmap, 40, 30);
    const std::string name = ::testing::TempDir() + "valid-" + std::to_string(getpid()) + ".png";
    bitmap.SaveToFile(name);
    Bytes b = ReadBytes(name);
    fs::remove(name);
    return b;
}

// Overwrites four bytes in place, high byte first as PNG stores its numbers: 100000 is 0x000186A0
// and becomes 00 01 86 A0. The caller makes sure that at + 4 lies within the bytes.
void PutBig32(Bytes& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (24 - 8 * i));
}

// A PNG whose header, checksum and all, claims 100000 x 100000 pixels.
Bytes HugePng() {
    Bytes b = ValidPng();
    PutBig32(b, 16, 100000);
    PutBig32(b, 20, 100000);
    // The header chunk's type starts at 12, after the 8-byte signature and 4-byte length. The
    // checksum covers the type and 13 bytes of data, 17 in all, and lies at 12 + 17 = 29. Without
    // a new one the file would be refused for its checksum and the size never put to the test.
    PutBig32(b, 29, Crc32(b.data() + 12, 17));
    return b;
}

// A valid PNG with `bytes` put in after its header chunk.
Bytes AfterPngHeader(const Bytes& bytes) {
    Bytes b = ValidPng();
    // Signature 8, length 4, type 4, data 13 and checksum 4 make 33, the first byte after the
    // header chunk.
    b.insert(b.begin() + 33, bytes.begin(), bytes.end());
    return b;
}

// Keeps the first `size` bytes; a size beyond the end would pad with zeros instead of cutting.
Bytes Cut(Bytes b, std::size_t size) {
    b.resize(size);
    return b;
}

Bytes WithShape(BmpShape shape) {
    return BuildBmp(shape);
}

// A bitmap header claiming a size, with no pixels after it.
Bytes HeaderOnly(int width, int height) {
    Bytes b = BuildBmp({1, 1, 24, 40});
    // 14 bytes of file header and 40 of info header, which drops the one pixel.
    b.resize(54);
    for (int i = 0; i < 4; ++i) {
        // BMP stores numbers low byte first. The cast to unsigned keeps the two's complement
        // pattern of a negative height: -40000 is 0xFFFF63C0 and is written C0 63 FF FF.
        b[18 + i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(width) >> (8 * i));
        b[22 + i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(height) >> (8 * i));
    }
    return b;
}

void Nothing(const std::string&) {}

// Turns a function that returns contents into one that fits BadFile::make. The contents are built
// when the test runs, not when the table is set up, which matters for ValidPng because it writes a
// file.
template <Bytes (*Contents)()>
void Holding(const std::string& path) {
    WriteBytes(path, Contents());
}

Bytes Empty() { return {}; }
// Twenty bytes, more than the 14 of a BMP file header, so the refusal has to come from what the
// bytes say and not from their number.
Bytes Text() { return {'h', 'e', 'l', 'l', 'o', ',', ' ', 'w', 'o', 'r', 'l', 'd', '\n', 'a', 'g', 'a', 'i', 'n', '\n', '!'}; }
Bytes CutInFileHeader() { return Cut(ValidBmp(), 16); }
Bytes CutInInfoHeader() { return Cut(ValidBmp(), 40); }
// A row of six 24-bit pixels takes 18 bytes and 2 of padding, so losing 5 bytes takes the padding
// and the whole last pixel.
Bytes CutInPixels() { return Cut(ValidBmp(), ValidBmp().size() - 5); }
Bytes CutPng() { return Cut(ValidPng(), ValidPng().size() / 2); }
// Text claiming 2^31 - 1 bytes, of which the file holds a few.
Bytes PngTextPastItsEnd() {
    return AfterPngHeader({0x7F, 0xFF, 0xFF, 0xFF, 't', 'E', 'X', 't', 'a', 'b', 'c'});
}
// A chunk whose type holds a digit.
Bytes PngChunkOfNoType() {
    return AfterPngHeader({0, 0, 0, 0, 't', 'E', '5', 't', 0xA9, 0x1F, 0x25, 0x6B});
}
Bytes PngHeaderChecksumWrong() {
    Bytes b = ValidPng();
    // Flips one bit of the stored checksum and leaves the header's fields valid, so nothing but
    // the checksum can give the file away.
    b[29] ^= 1;
    return b;
}
Bytes EightBits() { return WithShape({4, 4, 8, 40}); }
// Keeps 24 bits a pixel, so that the compression field is the only reason to refuse it.
Bytes Compressed() { return WithShape({4, 4, 24, 40, false, 1}); }
Bytes CoreHeader() { return WithShape({4, 4, 24, 12}); }
Bytes OddMasks() {
    Bytes b = WithShape({3, 2, 32, 40, true});
    b[54] = 0x00, b[55] = 0xF8;  // red in five bits
    return b;
}
Bytes HugeWidth() { return HeaderOnly(100000, 1); }
// A negative height means rows stored from the top down. Neither side is as long as HugeWidth's,
// but 40000 x 40000 is 1.6 thousand million pixels, so the area has to be checked on the height
// without its sign.
Bytes HugeArea() { return HeaderOnly(40000, -40000); }
// INT_MIN has no positive counterpart in an int, so a reader that simply negated the height would
// overflow.
Bytes MostNegativeHeight() { return HeaderOnly(1, INT_MIN); }

void Folder(const std::string& path) {
    fs::create_directory(path);
}

void Unreadable(const std::string& path) {
    WriteBytes(path, ValidBmp());
    // Comes after the write, since the mode would bar an ordinary user from writing too.
    fs::permissions(path, fs::perms::none);
}

// The folder of `path`, which nobody may write in.
void ClosedFolder(const std::string& path) {
    const fs::path folder = fs::path(path).parent_path();
    fs::create_directory(folder);
    fs::permissions(folder, fs::perms(0555));
}

void ReadOnlyFile(const std::string& path) {
    const fs::path folder = fs::path(path).parent_path();
    fs::create_directory(folder);
    // Set outright because the umask takes bits away from a newly made folder. With the folder
    // open to everyone, the file's own mode is the only thing that can refuse the save.
    fs::permissions(folder, fs::perms(0777));
    WriteBytes(path, Text());
    fs::permissions(path, fs::perms(0444));
}

// A link that leads to itself.
void LinkLoop(const std::string& path) {
    // The target is a bare file name, which is looked up in the link's own folder and so finds the
    // link again.
    fs::create_symlink(fs::path(path).filename(), path);
}

// A link, in a folder anyone may write in, to a file anyone may write,
// in a folder nobody may write in: the save is refused there, not made
// beside the link.
void LinkIntoClosedFolder(const std::string& path) {
    const fs::path folder = fs::path(path).parent_path();
    fs::create_directory(folder);
    fs::permissions(folder, fs::perms(0777));
    fs::create_directory(folder / "closed");
    WriteBytes((folder / "closed" / "kept.bmp").string(), Text());
    fs::permissions(folder / "closed" / "kept.bmp", fs::perms(0666));
    // Closed last, once the file is in it.
    fs::permissions(folder / "closed", fs::perms(0555));
    fs::create_symlink("closed/kept.bmp", path);
}

// Stands in for a full disk: the process may write no file beyond 1000
// bytes, and a write past that fails rather than ending the process.
void NoRoom(const std::string& path) {
    const fs::path folder = fs::path(path).parent_path();
    fs::create_directory(folder);
    fs::permissions(folder, fs::perms(0777));
    WriteBytes(path, Text());
    fs::permissions(path, fs::perms(0666));
}
// Lasts for the rest of the process: the hard limit is lowered as well, and an unprivileged
// process cannot raise it again. With SIGXFSZ ignored, a write past the limit returns an error,
// "File too large", where the default action would end the process.
void LimitFileSize() {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{1000, 1000};
    setrlimit(RLIMIT_FSIZE, &limit);
}

// Asks for the object's dynamic type, so a class derived from the expected one passes too.
bool RaisedAs(const std::exception& e, Raised raised) {
    switch (raised) {
    case Raised::Open: return dynamic_cast<const vcl::EFOpenError*>(&e) != nullptr;
    case Raised::Create: return dynamic_cast<const vcl::EFCreateError*>(&e) != nullptr;
    case Raised::Read: return dynamic_cast<const vcl::EReadError*>(&e) != nullptr;
    case Raised::Write: return dynamic_cast<const vcl::EWriteError*>(&e) != nullptr;
    case Raised::Invalid: return dynamic_cast<const vcl::EInvalidGraphic*>(&e) != nullptr;
    }
    return false;
}

// What went wrong, or nothing when the attempt failed as it should.
std::string Attempt(const BadFile& c, const std::string& path) {
    const fs::path folder = fs::path(path).parent_path();
    // A name that leads nowhere (a link loop) is no regular file here.
    std::error_code unresolved;
    // Stays empty when no regular file is there, so a file with contents that turns up after the
    // attempt counts as a change.
    const Bytes before = fs::is_regular_file(path, unresolved) ? ReadBytes(path) : Bytes{};
    vcl::TBitmap bitmap;
    Paint(bitmap, 100, 100);
    const raster::Surface kept = bitmap.Surface();
    // Set after the bitmap is painted and just before the attempt. The text already at the path is
    // 20 bytes, well under the limit, while the 100 x 100 picture has to go over it.
    if (c.save && c.raised == Raised::Write) LimitFileSize();
    try {
        if (c.save)
            bitmap.SaveToFile(path);
        else
            bitmap.LoadFromFile(path);
        return "nothing was raised";
    } catch (const vcl::Exception& e) {
        const std::string message = e.Message();
        if (!RaisedAs(e, c.raised)) return "the wrong exception: " + message;
        if (message.find("\"" + path + "\"") == std::string::npos) return "the file is not named: " + message;
        if (message.find(c.reason) == std::string::npos) return "the reason is missing: " + message;
    }
    if (!SamePixels(bitmap.Surface(), kept)) return "the bitmap changed";
    if (fs::is_regular_file(path, unresolved) && ReadBytes(path) != before) return "the file changed";
    // The folder itself is absent in the rows that save into a missing one, and iterating over it
    // would throw.
    if (fs::is_directory(folder))
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.path().string().find(".part") != std::string::npos) return "left " + entry.path().string();
    return "";
}

class BadFileTest : public PictureFiles, public ::testing::WithParamInterface<BadFile> {};

TEST_P(BadFileTest, RaisesThePlatformsErrorNamingTheFile) {
    const BadFile c = GetParam();
    const std::string path = File(c.file);
    c.make(path);
    if (!c.unprivileged) {
        // Comparing with the empty string makes a failure print what went wrong.
        EXPECT_EQ(Attempt(c, path), "");
        return;
    }
    const int code = Unprivileged([&] {
        const std::string wrong = Attempt(c, path);
        if (wrong.empty()) return 0;
        // The callback hands back only a number, so the explanation goes to stderr.
        std::fprintf(stderr, "%s\n", wrong.c_str());
        return 1;
    });
    EXPECT_EQ(code, 0) << "see the child's message above";
}

// A new row needs a unique name of letters and digits, since it becomes part of the test's name. A
// row that expects Raised::Write must also set the last field, or the size limit would stay on the
// test process and spoil the tests after it.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadFileTest,
    ::testing::Values(
        BadFile{"MissingBmp", false, "missing.bmp", Nothing, Raised::Open, "No such file or directory"},
        BadFile{"MissingPng", false, "missing.png", Nothing, Raised::Open, "No such file or directory"},
        BadFile{"FolderNamed", false, "folder.bmp", Folder, Raised::Open, "Is a directory"},
        BadFile{"Unreadable", false, "secret.bmp", Unreadable, Raised::Open, "Permission denied", true},
        BadFile{"EmptyBmp", false, "empty.bmp", Holding<Empty>, Raised::Invalid, "is no Windows bitmap"},
        BadFile{"TextAsBmp", false, "notes.bmp", Holding<Text>, Raised::Invalid, "is no Windows bitmap"},
        BadFile{"PngAsBmp", false, "picture.bmp", Holding<ValidPng>, Raised::Invalid, "is no Windows bitmap"},
        BadFile{"BmpAsPng", false, "picture.png", Holding<ValidBmp>, Raised::Invalid, "is no PNG image"},
        BadFile{"EmptyPng", false, "empty.png", Holding<Empty>, Raised::Invalid, "is no PNG image"},
        BadFile{"CutInFileHeader", false, "cut.bmp", Holding<CutInFileHeader>, Raised::Read, "ends early"},
        BadFile{"CutInInfoHeader", false, "cut.bmp", Holding<CutInInfoHeader>, Raised::Read, "ends early"},
        BadFile{"CutInPixels", false, "cut.bmp", Holding<CutInPixels>, Raised::Read, "ends before its last pixel"},
        BadFile{"CutPng", false, "cut.png", Holding<CutPng>, Raised::Read, "damaged or ends early"},
        BadFile{"PngTextPastItsEnd", false, "text.png", Holding<PngTextPastItsEnd>, Raised::Read,
                "damaged or ends early"},
        BadFile{"PngChunkOfNoType", false, "odd.png", Holding<PngChunkOfNoType>, Raised::Read,
                "damaged or ends early"},
        BadFile{"PngHeaderChecksumWrong", false, "crc.png", Holding<PngHeaderChecksumWrong>, Raised::Invalid,
                "is no PNG image"},
        BadFile{"EightBits", false, "palette.bmp", Holding<EightBits>, Raised::Invalid, "8 bits a pixel"},
        BadFile{"Compressed", false, "rle.bmp", Holding<Compressed>, Raised::Invalid, "compressed"},
        BadFile{"CoreHeader", false, "os2.bmp", Holding<CoreHeader>, Raised::Invalid, "info header of 12 bytes"},
        BadFile{"OddMasks", false, "masks.bmp", Holding<OddMasks>, Raised::Invalid, "colour masks"},
        BadFile{"HugeWidth", false, "huge.bmp", Holding<HugeWidth>, Raised::Invalid, "more than a picture may have"},
        BadFile{"HugeArea", false, "huge.bmp", Holding<HugeArea>, Raised::Invalid, "more than a picture may have"},
        BadFile{"MostNegativeHeight", false, "huge.bmp", Holding<MostNegativeHeight>, Raised::Invalid,
                "more than a picture may have"},
        BadFile{"HugePng", false, "huge.png", Holding<HugePng>, Raised::Invalid, "more than a picture may have"},
        BadFile{"SaveInMissingFolder", true, "none/out.bmp", Nothing, Raised::Create, "No such file or directory"},
        BadFile{"SavePngInMissingFolder", true, "none/out.png", Nothing, Raised::Create, "No such file or directory"},
        BadFile{"SaveOverFolder", true, "folder.bmp", Folder, Raised::Create, "Is a directory"},
        BadFile{"SaveInClosedFolder", true, "closed/out.bmp", ClosedFolder, Raised::Create, "Permission denied",
                true},
        BadFile{"SaveOverReadOnlyFile", true, "open/kept.bmp", ReadOnlyFile, Raised::Create, "Permission denied",
                true},
        BadFile{"LoadThroughLinkLoop", false, "loop.bmp", LinkLoop, Raised::Open, "Too many levels of symbolic links"},
        BadFile{"SaveThroughLinkLoop", true, "loop.bmp", LinkLoop, Raised::Create, "Too many levels of symbolic links"},
        BadFile{"SaveThroughLinkIntoClosedFolder", true, "open/link.bmp", LinkIntoClosedFolder, Raised::Create,
                "Permission denied", true},
        BadFile{"SaveWithoutRoom", true, "open/full.bmp", NoRoom, Raised::Write, "File too large", true},
        BadFile{"SavePngWithoutRoom", true, "open/full.png", NoRoom, Raised::Write, "File too large", true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace picture_test
