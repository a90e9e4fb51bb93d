#pragma once
// Picture files on disk: reading with errors that name the file, and
// saving beside the file's place, then renaming into it, so that no
// half-written file is ever found under the name.
#include <cstdint>
#include <span>
#include <string>

namespace vcl::picture_file {

// A file open for reading. EFOpenError (with the system's reason) when it
// cannot be opened or is no regular file.
class TFileReader {
public:
    explicit TFileReader(const std::string& fileName);
    ~TFileReader();
    TFileReader(const TFileReader&) = delete;
    TFileReader& operator=(const TFileReader&) = delete;

    std::uint64_t Size() const { return size_; }
    // Exactly into.size() bytes from `offset`; EReadError when the file
    // ends first or the system fails to read.
    void Read(std::uint64_t offset, std::span<std::uint8_t> into);

private:
    std::string name_;
    int fd_ = -1;
    std::uint64_t size_ = 0;
};

// Writes `bytes` to a new file in the same folder, flushes it to the disk
// and renames it over `fileName`. EFCreateError when the file cannot be
// made there, EWriteError when writing fails; the new file is removed
// then, and whatever stood under the name before is left as it was.
void SaveFile(const std::string& fileName, std::span<const std::uint8_t> bytes);

// `file "<name>"`, for messages.
std::string FileNamed(const std::string& fileName);

}  // namespace vcl::picture_file
