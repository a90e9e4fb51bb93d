#pragma once
// Picture files on disk: reading with errors that name the file, and
// saving a regular file as a whole new one renamed into its place, so that
// no half-written file is ever found under the name.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "vcl/raster/Surface.h"

namespace vcl::picture_file {

// The bytes of a picture file, read where the reader asks.
class TSource {
public:
    virtual ~TSource() = default;
    virtual std::uint64_t Size() const = 0;
    // Exactly into.size() bytes from `offset`; EReadError when the bytes
    // end first or the system fails to read.
    virtual void Read(std::uint64_t offset, std::span<std::uint8_t> into) = 0;
};

// A file open for reading. EFOpenError (with the system's reason) when it
// cannot be opened or is no regular file.
class TFileReader : public TSource {
public:
    explicit TFileReader(const std::string& fileName);
    ~TFileReader() override;
    TFileReader(const TFileReader&) = delete;
    TFileReader& operator=(const TFileReader&) = delete;

    std::uint64_t Size() const override { return size_; }
    void Read(std::uint64_t offset, std::span<std::uint8_t> into) override;

private:
    std::string name_;
    int fd_ = -1;
    std::uint64_t size_ = 0;
};

// A file's contents already in memory, read as the file would be: the
// errors name `fileName`.
class TBytesReader : public TSource {
public:
    TBytesReader(const std::string& fileName, std::span<const std::uint8_t> bytes) : name_(fileName), bytes_(bytes) {}
    std::uint64_t Size() const override { return bytes_.size(); }
    void Read(std::uint64_t offset, std::span<std::uint8_t> into) override;

private:
    std::string name_;
    std::span<const std::uint8_t> bytes_;
};

// The picture in `source`, read as LoadFromFile reads the file `fileName`
// (PNG when the name ends in ".png", a Windows bitmap otherwise), with
// its errors.
raster::Surface DecodePicture(const std::string& fileName, TSource& source);
// The file SaveToFile writes for `picture` under `fileName`, with its errors.
std::vector<std::uint8_t> EncodePicture(const std::string& fileName, const raster::Surface& picture);

// Writes `bytes` to a new file in the folder of `fileName` (or of the file
// its symbolic links lead to), flushes it to the disk and renames it over
// that file, which keeps its owner, group and permissions; the copy has no
// name until it is whole. A pipe or a device under the name is written in
// place instead, never replaced. EFCreateError when the file cannot be made
// or opened (a socket, a pipe nobody reads), EWriteError when writing fails;
// a file being made is removed then, and a file saved over is left as it was.
void SaveFile(const std::string& fileName, std::span<const std::uint8_t> bytes);

// `file "<name>"`, for messages.
std::string FileNamed(const std::string& fileName);

}  // namespace vcl::picture_file
