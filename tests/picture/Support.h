#pragma once
// A folder of its own for each test, pictures to save, bitmap files built
// byte by byte, and a way to run code without the privileges that pass
// over file permissions.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "vcl/Graphics.h"

namespace picture_test {

using Bytes = std::vector<std::uint8_t>;

inline Bytes ReadBytes(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::string& name, const Bytes& bytes) {
    std::ofstream out(name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Every pixel different, all 24 colour bits in play.
// The CRC-32 that PNG chunks carry, worked out here rather than taken
// from the reader, so that a fault in the reader's cannot hide in both.
inline std::uint32_t Crc32(const std::uint8_t* p, std::size_t n) {
    std::uint32_t crc = 0xFFFFFFFF;
    for (std::size_t i = 0; i < n; ++i) {
        crc ^= p[i];
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320 & (0 - (crc & 1)));
    }
    return ~crc;
}

inline void Paint(vcl::TBitmap& bitmap, int width, int height) {
    bitmap.SetWidth(width);
    bitmap.SetHeight(height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            // Worked out unsigned: the products pass the int's range from
            // some 560 pixels on.
            bitmap.Canvas()->SetPixels(
                x, y,
                static_cast<vcl::TColor>((static_cast<std::uint32_t>(x) * 0x3A5B17u + static_cast<std::uint32_t>(y) * 0x1D0C93u) &
                                         0xFFFFFFu));
}

inline bool SamePixels(const raster::Surface& a, const raster::Surface& b) {
    if (a.width() != b.width() || a.height() != b.height()) return false;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) return false;
    return true;
}

inline void Put16(Bytes& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}
inline void Put32(Bytes& out, std::uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}
inline std::uint32_t Get32(const Bytes& b, std::size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

// A bitmap file as other programs write them: `height` negative for rows
// from the top down, an info header of 40, 108 or 124 bytes, and for 32
// bits the three colour masks when `bitfields`. Pixel (x, y) is Colour(x, y).
struct BmpShape {
    int width = 3;
    int height = 2;
    unsigned bits = 24;
    std::uint32_t header = 40;
    bool bitfields = false;
    std::uint32_t compression = 0;
};

inline std::uint32_t Colour(int x, int y) {
    return static_cast<std::uint32_t>((x * 0x10305 + y * 0x402010 + 0x0A0B0C) & 0xFFFFFF);
}

inline Bytes BuildBmp(const BmpShape& s) {
    const bool masks_after = s.bitfields && s.header == 40;
    const std::uint32_t offset = 14 + s.header + (masks_after ? 12 : 0);
    const std::uint32_t row = (static_cast<std::uint32_t>(s.width) * s.bits + 31) / 32 * 4;
    const std::uint32_t rows = static_cast<std::uint32_t>(s.height < 0 ? -s.height : s.height);
    Bytes b{'B', 'M'};
    Put32(b, offset + row * rows);
    Put32(b, 0);
    Put32(b, offset);
    Put32(b, s.header);
    Put32(b, static_cast<std::uint32_t>(s.width));
    Put32(b, static_cast<std::uint32_t>(s.height));
    Put16(b, 1);
    Put16(b, s.bits);
    Put32(b, s.bitfields ? 3 : s.compression);
    Put32(b, row * rows);
    for (int i = 0; i < 4; ++i) Put32(b, 0);
    if (s.bitfields) {
        Put32(b, 0xFF0000);
        Put32(b, 0x00FF00);
        Put32(b, 0x0000FF);
    }
    b.resize(offset, 0);
    for (std::uint32_t i = 0; i < rows; ++i) {
        const int y = s.height < 0 ? static_cast<int>(i) : static_cast<int>(rows - 1 - i);
        const std::size_t start = b.size();
        for (int x = 0; x < s.width; ++x) {
            const std::uint32_t c = Colour(x, y);
            b.push_back(static_cast<std::uint8_t>(c >> 16));
            b.push_back(static_cast<std::uint8_t>(c >> 8));
            b.push_back(static_cast<std::uint8_t>(c));
            if (s.bits == 32) b.push_back(0x7F);  // alpha, or nothing: not read
        }
        b.resize(start + row, 0);
    }
    return b;
}

// Runs `body` in a child process that file permissions bind (as root under
// the nobody account, which owns nothing here) and answers its exit code.
template <class F>
int Unprivileged(F body) {
    const pid_t pid = fork();
    if (pid == 0) {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(90);
        _exit(body());
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}

// A folder of its own, removed afterwards; the nobody account may enter it.
class PictureFiles : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = ::testing::TempDir() + "picture-XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        std::filesystem::permissions(folder, std::filesystem::perms(0755));
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all, ignored);
        std::filesystem::remove_all(folder, ignored);
    }
    std::string File(const std::string& name) const { return folder + "/" + name; }
    // The names in the folder, so a test sees what a save left behind.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }

    std::string folder;
};

}  // namespace picture_test
