#include "vcl/PictureFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>

#include "vcl/Classes.h"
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

// Opens a file of a name no one else uses, beside `fileName`: hidden, and
// marked as a part-written copy, should the program die before renaming it.
int CreateBeside(const std::string& fileName, std::string& made, mode_t mode) {
    static std::atomic<unsigned> counter{0};
    const std::string folder = ExtractFilePath(fileName);
    const std::string base = fileName.substr(folder.size());
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string mark = "." + std::to_string(getpid()) + "-" + std::to_string(counter++) + ".part";
        // A name the folder takes must leave room for the mark: the copy's
        // name keeps as much of it as fits.
        made = folder + "." + base.substr(0, kLongestName - 1 - mark.size()) + mark;
        const int fd = open(made.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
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
        if (n < 0) throw EFCreateError("Cannot create file \"" + fileName + "\". " + Reason(errno));
        if (static_cast<std::size_t>(n) >= link.size()) continue;  // changed meanwhile: read again
        link.resize(static_cast<std::size_t>(n));
        target = link.front() == '/' ? link : ExtractFilePath(target) + link;
    }
    throw EFCreateError("Cannot create file \"" + fileName + "\". " + Reason(ELOOP));
}

}  // namespace

std::string FileNamed(const std::string& fileName) {
    return "file \"" + fileName + "\"";
}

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

void TBytesReader::Read(std::uint64_t offset, std::span<std::uint8_t> into) {
    if (offset > bytes_.size() || into.size() > bytes_.size() - offset)
        throw EReadError("Stream read error: " + FileNamed(name_) + " ends early");
    std::copy_n(bytes_.begin() + static_cast<std::ptrdiff_t>(offset), into.size(), into.begin());
}

void SaveFile(const std::string& fileName, std::span<const std::uint8_t> bytes) {
    if (!Nameable(fileName)) throw EFCreateError("Cannot create file \"" + fileName + "\". " + Reason(EINVAL));
    const std::string file = LinkedFile(fileName);
    // A file the user may not write keeps its contents, as when it were
    // opened for writing in place.
    if (access(file.c_str(), F_OK) == 0 && access(file.c_str(), W_OK) != 0)
        throw EFCreateError("Cannot create file \"" + fileName + "\". " + Reason(errno));
    // A file saved over keeps who may read it: its copy is made with its
    // permissions, never more open than they are, even while written.
    struct stat old {};
    const bool replaces = stat(file.c_str(), &old) == 0 && S_ISREG(old.st_mode);
    const mode_t mode = replaces ? old.st_mode & 0777 : 0666;
    std::string made;
    const int fd = CreateBeside(file, made, mode);
    if (fd < 0) throw EFCreateError("Cannot create file \"" + fileName + "\". " + Reason(errno));
    int error = 0;
    if (replaces && fchmod(fd, mode) != 0) error = errno;
    std::size_t done = 0;
    while (error == 0 && done < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0)
            error = errno;
        else
            done += static_cast<std::size_t>(n);
    }
    if (error == 0 && fsync(fd) != 0) error = errno;
    if (close(fd) != 0 && error == 0) error = errno;
    if (error != 0) {
        unlink(made.c_str());
        throw EWriteError("Stream write error on " + FileNamed(fileName) + ". " + Reason(error));
    }
    if (rename(made.c_str(), file.c_str()) != 0) {
        error = errno;
        unlink(made.c_str());
        throw EFCreateError("Cannot create file \"" + fileName + "\". " + Reason(error));
    }
}

}  // namespace vcl::picture_file
