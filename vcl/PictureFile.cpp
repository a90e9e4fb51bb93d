#include "vcl/PictureFile.h"

#include <algorithm>

#include "vcl/Classes.h"

namespace vcl::picture_file {

std::string FileNamed(const std::string& fileName) {
    return "file \"" + fileName + "\"";
}

void TBytesReader::Read(std::uint64_t offset, std::span<std::uint8_t> into) {
    if (offset > bytes_.size() || into.size() > bytes_.size() - offset)
        throw EReadError("Stream read error: " + FileNamed(name_) + " ends early");
    std::copy_n(bytes_.begin() + static_cast<std::ptrdiff_t>(offset), into.size(), into.begin());
}

}  // namespace vcl::picture_file

// Files on POSIX systems; Windows has its own (PictureFileWindows.cpp).
#ifndef _WIN32

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

#include "vcl/SysUtils.h"

namespace vcl::picture_file {

namespace {

// The longest name of a file in a folder on the systems we run on.
constexpr std::size_t kLongestName = 255;

std::string Reason(int error) {
    return std::strerror(error);
}

// A name holding a zero byte would name another file to the system.
bool Nameable(const std::string& fileName) {
    return fileName.find('\0') == std::string::npos;
}

[[noreturn]] void CannotCreate(const std::string& fileName, int error) {
    throw EFCreateError("Cannot create file \"" + fileName + "\". " + Reason(error));
}

[[noreturn]] void CannotWrite(const std::string& fileName, int error) {
    throw EWriteError("Stream write error on " + FileNamed(fileName) + ". " + Reason(error));
}

// Calls `make` with names beside `fileName` that no one else uses until
// one is not taken: hidden, and marked as a part-written copy, should the
// program die before renaming it.
template <class Make>
int Beside(const std::string& fileName, std::string& made, Make make) {
    static std::atomic<unsigned> counter{0};
    const std::string folder = ExtractFilePath(fileName);
    const std::string base = fileName.substr(folder.size());
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string mark = "." + std::to_string(getpid()) + "-" + std::to_string(counter++) + ".part";
        // A name the folder takes must leave room for the mark: the copy's
        // name keeps as much of it as fits.
        made = folder + "." + base.substr(0, kLongestName - 1 - mark.size()) + mark;
        const int result = make(made);
        if (result >= 0 || errno != EEXIST) return result;
    }
    errno = EEXIST;
    return -1;
}

// Gives the unnamed file `fd` the name `name`. Linking a descriptor itself
// takes a privilege on older systems; its entry under /proc does not.
int Link(int fd, const std::string& name) {
    if (linkat(fd, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0) return 0;
    if (errno != ENOENT && errno != EPERM) return -1;
    const std::string entry = "/proc/self/fd/" + std::to_string(fd);
    return linkat(AT_FDCWD, entry.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW);
}

// 0, or the system's reason when writing `bytes` fails.
int WriteAll(int fd, std::span<const std::uint8_t> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        done += static_cast<std::size_t>(n);
    }
    return 0;
}

// Writing into a pipe whose reader is gone raises SIGPIPE, which ends the
// program. Held back from the thread while it writes, the signal leaves
// the write failing with EPIPE, and is taken back before it is let through.
class TPipeSignalHeld {
public:
    TPipeSignalHeld() {
        sigemptyset(&pipe_);
        sigaddset(&pipe_, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipe_, &kept_);
        pendingBefore_ = Pending();
    }
    ~TPipeSignalHeld() {
        const timespec now{};
        if (!pendingBefore_ && Pending()) sigtimedwait(&pipe_, nullptr, &now);
        pthread_sigmask(SIG_SETMASK, &kept_, nullptr);
    }
    TPipeSignalHeld(const TPipeSignalHeld&) = delete;
    TPipeSignalHeld& operator=(const TPipeSignalHeld&) = delete;

private:
    static bool Pending() {
        sigset_t pending;
        return sigpending(&pending) == 0 && sigismember(&pending, SIGPIPE) == 1;
    }
    sigset_t pipe_{};
    sigset_t kept_{};
    bool pendingBefore_ = false;
};

// A pipe, a device or a socket is no file to replace: it is opened and
// written as any program writing it would, or refused as opening it is (a
// socket is never opened). Not waiting on the open, so that a pipe nobody
// reads is refused at once, and a terminal does not become the process's
// own; the writing waits for the reader as writing a pipe does.
void WriteInPlace(const std::string& fileName, const std::string& file, std::span<const std::uint8_t> bytes) {
    const int fd = open(file.c_str(), O_WRONLY | O_TRUNC | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) CannotCreate(fileName, errno);
    const int flags = fcntl(fd, F_GETFL);
    int error = flags >= 0 && fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0 ? 0 : errno;
    if (error == 0) {
        const TPipeSignalHeld held;
        error = WriteAll(fd, bytes);
    }
    if (close(fd) != 0 && error == 0) error = errno;
    if (error != 0) CannotWrite(fileName, error);
}

// A file saved over keeps who may read it (its copy is made with its
// permissions, never more open than they are, even while written), and
// its owner and group where the process may give them: root may give
// both, an owner a group of its own. What it may not give stays the
// saver's, as in a file it made, and the save goes on.
int KeepFrom(int fd, const struct stat& old) {
    [[maybe_unused]] const bool owned =
        fchown(fd, old.st_uid, old.st_gid) == 0 || fchown(fd, static_cast<uid_t>(-1), old.st_gid) == 0;
    return fchmod(fd, old.st_mode & 0777) == 0 ? 0 : errno;
}

// A regular file, or none, is replaced whole. Where the file system can,
// the copy is made unnamed in the folder, so that a process dying before
// it is whole leaves nothing; once whole it takes a hidden name and is at
// once renamed over the file. Elsewhere it is written under the hidden name.
void Replace(const std::string& fileName, const std::string& file, const struct stat* old,
             std::span<const std::uint8_t> bytes) {
    const mode_t mode = old ? old->st_mode & 0777 : 0666;
    const std::string folder = ExtractFilePath(file);
    std::string made;
    int fd = open(folder.empty() ? "." : folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
    const bool unnamed = fd >= 0;
    if (!unnamed && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL))
        fd = Beside(file, made, [&](const std::string& name) {
            return open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        });
    if (fd < 0) CannotCreate(fileName, errno);
    int error = old ? KeepFrom(fd, *old) : 0;
    if (error == 0) error = WriteAll(fd, bytes);
    if (error == 0 && fsync(fd) != 0) error = errno;
    if (error == 0 && unnamed && Beside(file, made, [&](const std::string& name) { return Link(fd, name); }) != 0) {
        error = errno;
        close(fd);
        CannotCreate(fileName, error);
    }
    if (close(fd) != 0 && error == 0) error = errno;
    if (error != 0) {
        if (!made.empty()) unlink(made.c_str());
        CannotWrite(fileName, error);
    }
    if (rename(made.c_str(), file.c_str()) != 0) {
        error = errno;
        unlink(made.c_str());
        CannotCreate(fileName, error);
    }
}

// The file a save writes: `fileName` itself, or where the symbolic links
// it names lead, as writing the file in place would follow them. The copy
// is made beside that file and renamed over it, and the links stay. A
// link that leads nowhere yet names the file the save makes.
std::string LinkedFile(const std::string& fileName) {
    std::string target = fileName;
    // As many links as the system follows in a name, at most.
    for (int hop = 0; hop < 40; ++hop) {
        struct stat st {};
        if (lstat(target.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return target;
        std::string link(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
        const ssize_t n = readlink(target.c_str(), link.data(), link.size());
        if (n < 0) CannotCreate(fileName, errno);
        if (static_cast<std::size_t>(n) >= link.size()) continue;  // changed meanwhile: read again
        link.resize(static_cast<std::size_t>(n));
        target = link.front() == '/' ? link : ExtractFilePath(target) + link;
    }
    CannotCreate(fileName, ELOOP);
}

}  // namespace

TFileReader::TFileReader(const std::string& fileName) : name_(fileName) {
    // Not blocking: opening a pipe would wait for a writer, a terminal
    // become the process's own; both are refused below as no regular file.
    fd_ = Nameable(fileName) ? open(fileName.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY) : -1;
    struct stat st {};
    int error = 0;
    if (!Nameable(fileName))
        error = EINVAL;
    else if (fd_ < 0)
        error = errno;
    else if (fstat(fd_, &st) != 0)
        error = errno;
    else if (S_ISDIR(st.st_mode))
        error = EISDIR;
    else if (!S_ISREG(st.st_mode))
        error = ENODEV;
    if (error != 0) {
        if (fd_ >= 0) close(fd_);
        throw EFOpenError("Cannot open file \"" + fileName + "\". " + Reason(error));
    }
    size_ = static_cast<std::uint64_t>(st.st_size);
}

TFileReader::~TFileReader() {
    close(fd_);
}

void TFileReader::Read(std::uint64_t offset, std::span<std::uint8_t> into) {
    std::size_t done = 0;
    while (done < into.size()) {
        const ssize_t n = pread(fd_, into.data() + done, into.size() - done, static_cast<off_t>(offset + done));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw EReadError("Stream read error on " + FileNamed(name_) + ". " + Reason(errno));
        if (n == 0) throw EReadError("Stream read error: " + FileNamed(name_) + " ends early");
        done += static_cast<std::size_t>(n);
    }
}

void SaveFile(const std::string& fileName, std::span<const std::uint8_t> bytes) {
    if (!Nameable(fileName)) CannotCreate(fileName, EINVAL);
    if (fileName.empty()) CannotCreate(fileName, ENOENT);
    const std::string file = LinkedFile(fileName);
    struct stat old {};
    if (stat(file.c_str(), &old) != 0) return Replace(fileName, file, nullptr, bytes);
    if (S_ISDIR(old.st_mode)) CannotCreate(fileName, EISDIR);
    if (!S_ISREG(old.st_mode)) return WriteInPlace(fileName, file, bytes);
    // A file the user may not write keeps its contents, as when it were
    // opened for writing in place.
    if (access(file.c_str(), W_OK) != 0) CannotCreate(fileName, errno);
    Replace(fileName, file, &old, bytes);
}

}  // namespace vcl::picture_file

#endif
