// Picture files on Windows: names in UTF-8 opened as the system's UTF-16
// names, and a save written to a hidden copy beside the file, flushed and
// put in its place in one step (ReplaceFileW keeps the file's attributes
// and security, as the POSIX save keeps its owner and permissions).
#ifdef _WIN32

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <system_error>

#include "vcl/Classes.h"
#include "vcl/PictureFile.h"
#include "vcl/SysUtils.h"

// Last: the system's macros would clash with the names above.
#include "vcl/WinApi.h"

namespace vcl::picture_file {

namespace {

// Takes errno values only. Failures of Win32 calls go through SystemReason, since GetLastError
// numbers its errors differently.
std::string Reason(int error) {
    return std::strerror(error);
}

std::string SystemReason(DWORD error) {
    return std::system_category().message(static_cast<int>(error));
}

// A std::string can hold a null byte, but the system calls get the name through c_str() and would
// stop there, reaching a different file from the one named.
bool Nameable(const std::string& fileName) {
    return fileName.find('\0') == std::string::npos;
}

[[noreturn]] void CannotCreate(const std::string& fileName, const std::string& reason) {
    throw EFCreateError("Cannot create file \"" + fileName + "\". " + reason);
}

[[noreturn]] void CannotWrite(const std::string& fileName, const std::string& reason) {
    throw EWriteError("Stream write error on " + FileNamed(fileName) + ". " + reason);
}

// Asks for the length first, then converts into a string of that size. The byte count is passed
// rather than -1, so n includes no terminator. An empty name returns early, because the call
// treats a length of zero as an error.
std::wstring Wide(const std::string& utf8) {
    if (utf8.empty()) return {};
    const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(n > 0 ? n : 0), L'\0');
    if (n > 0) MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), n);
    return wide;
}

// The name as a full path: ReplaceFileW refuses relative names on some
// systems (wine's answers ERROR_DIRECTORY).
std::wstring FullPath(const std::wstring& name) {
    // With no buffer the call returns the length including the terminator, and with one the length
    // without it. For a.png in C:\p that is 11, then 10, so written >= n means the path no longer
    // fits, and the name is used as given.
    const DWORD n = GetFullPathNameW(name.c_str(), 0, nullptr, nullptr);
    if (n == 0) return name;
    std::wstring full(n, L'\0');
    const DWORD written = GetFullPathNameW(name.c_str(), n, full.data(), nullptr);
    if (written == 0 || written >= n) return name;
    full.resize(written);
    return full;
}

// Returns 0, or the errno of the write that failed. A short write goes on from where it stopped,
// and empty input writes nothing.
int WriteAll(int fd, std::span<const std::uint8_t> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        // The C library writes at most an unsigned int's worth at a time.
        const auto chunk = static_cast<unsigned>(std::min<std::size_t>(bytes.size() - done, 1u << 30));
        const int n = _write(fd, bytes.data() + done, chunk);
        if (n < 0) return errno;
        done += static_cast<std::size_t>(n);
    }
    return 0;
}

}  // namespace

TFileReader::TFileReader(const std::string& fileName) : name_(fileName) {
    // Binary mode keeps the C library from turning CR LF into LF and from taking a Ctrl-Z byte as
    // the end of the file.
    fd_ = Nameable(fileName) ? _wopen(Wide(fileName).c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT) : -1;
    struct _stat64 st {};
    int error = 0;
    if (!Nameable(fileName))
        error = EINVAL;
    else if (fd_ < 0)
        error = errno;
    else if (_fstat64(fd_, &st) != 0)
        error = errno;
    else if ((st.st_mode & _S_IFMT) == _S_IFDIR)
        error = EISDIR;
    else if ((st.st_mode & _S_IFMT) != _S_IFREG)
        error = ENODEV;
    if (error != 0) {
        // The destructor does not run when a constructor throws, so the descriptor is closed here.
        if (fd_ >= 0) _close(fd_);
        throw EFOpenError("Cannot open file \"" + fileName + "\". " + Reason(error));
    }
    size_ = static_cast<std::uint64_t>(st.st_size);
}

TFileReader::~TFileReader() {
    _close(fd_);
}

void TFileReader::Read(std::uint64_t offset, std::span<std::uint8_t> into) {
    // Seeks on each call, so reads may come in any order.
    if (_lseeki64(fd_, static_cast<__int64>(offset), SEEK_SET) < 0)
        throw EReadError("Stream read error on " + FileNamed(name_) + ". " + Reason(errno));
    std::size_t done = 0;
    while (done < into.size()) {
        // _read returns an int, so a request must stay within its range; 1 << 30 does.
        const auto chunk = static_cast<unsigned>(std::min<std::size_t>(into.size() - done, 1u << 30));
        const int n = _read(fd_, into.data() + done, chunk);
        if (n < 0) throw EReadError("Stream read error on " + FileNamed(name_) + ". " + Reason(errno));
        if (n == 0) throw EReadError("Stream read error: " + FileNamed(name_) + " ends early");
        done += static_cast<std::size_t>(n);
    }
}

void SaveFile(const std::string& fileName, std::span<const std::uint8_t> bytes) {
    if (!Nameable(fileName)) CannotCreate(fileName, Reason(EINVAL));
    if (fileName.empty()) CannotCreate(fileName, Reason(ENOENT));
    const std::wstring file = Wide(fileName);
    const DWORD attributes = GetFileAttributesW(file.c_str());
    const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
    if (exists && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) CannotCreate(fileName, Reason(EISDIR));
    // The old file is never opened for writing, so its read-only mark has to be checked here.
    if (exists && (attributes & FILE_ATTRIBUTE_READONLY) != 0) CannotCreate(fileName, Reason(EACCES));
    // The copy: hidden beside the file, under a name no one else uses.
    static std::atomic<unsigned> counter{0};
    const std::string folder = ExtractFilePath(fileName);
    const std::string base = fileName.substr(folder.size());
    std::wstring made;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        // The process id keeps programs apart and the counter keeps saves within this one apart.
        // For a.png, process 120 and counter 0 the copy is .a.png.120-0.part.
        made = Wide(folder + "." + base + "." + std::to_string(GetCurrentProcessId()) + "-" +
                    std::to_string(counter++) + ".part");
        fd = _wopen(made.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT, _S_IREAD | _S_IWRITE);
        // Only a name already taken is worth another try; other errors would come back the same.
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) CannotCreate(fileName, Reason(errno));
    int error = WriteAll(fd, bytes);
    // Flushed before the renaming, so that the name does not come to stand for data that has not
    // reached the disk.
    if (error == 0 && _commit(fd) != 0) error = errno;
    // Closed even after an error, keeping the first reason. It must come before the renaming,
    // since Windows does not rename a file the C library holds open.
    if (_close(fd) != 0 && error == 0) error = errno;
    if (error != 0) {
        _wunlink(made.c_str());
        CannotWrite(fileName, Reason(error));
    }
    const std::wstring target = FullPath(file), copy = FullPath(made);
    // ReplaceFileW needs a file to replace, so a new name takes the move. The move lacks the flag
    // to replace, so it fails if a file has appeared under the name since the check.
    const BOOL placed = exists ? ReplaceFileW(target.c_str(), copy.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS,
                                              nullptr, nullptr)
                               : MoveFileExW(copy.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH);
    if (!placed) {
        // Read before the unlink, which may set the last error itself.
        const DWORD why = GetLastError();
        _wunlink(made.c_str());
        CannotCreate(fileName, SystemReason(why));
    }
}

}  // namespace vcl::picture_file

#endif
