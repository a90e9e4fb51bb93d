// What a save does to what stands under the name. Only a regular file is
// replaced: a pipe, a device or a socket, or a link to one, is opened and
// written as any program writing the file would, or refused as opening it
// is. A regular file is replaced whole, keeping its owner; its other names
// and the readers holding it open keep the old content, and a save killed
// before its copy is whole leaves nothing beside it.
#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

#include "tests/picture/Support.h"
#include "vcl/Classes.h"
#include "vcl/PictureFile.h"

namespace picture_test {
namespace {

namespace fs = std::filesystem;

// What stands at a path, as far as a save could change it.
struct Standing {
    mode_t type = 0;  // none when nothing stands there
    ino_t inode = 0;
    dev_t device = 0;
    std::string leadsTo;  // a symbolic link's text

    bool operator==(const Standing&) const = default;
};

void PrintTo(const Standing& s, std::ostream* out) {
    *out << "type " << std::oct << s.type << std::dec << ", inode " << s.inode << ", device " << major(s.device)
         << ":" << minor(s.device) << (s.leadsTo.empty() ? "" : ", link to " + s.leadsTo);
}

Standing At(const std::string& path) {
    struct stat st {};
    Standing s;
    if (lstat(path.c_str(), &st) != 0) return s;
    s = {st.st_mode & S_IFMT, st.st_ino, st.st_rdev, ""};
    if (S_ISLNK(st.st_mode)) s.leadsTo = fs::read_symlink(path).string();
    return s;
}

std::string Made(int result, const std::string& what) {
    const int error = errno;
    if (result != 0) ADD_FAILURE() << "cannot make " << what << ": " << std::strerror(error);
    return what;
}

std::string Fifo(const std::string& folder) {
    return Made(mkfifo((folder + "/pipe.bmp").c_str(), 0666), folder + "/pipe.bmp");
}

// A socket bound to a name in the folder; the name stays when it closes.
std::string Socket(const std::string& folder) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string path = folder + "/socket.bmp";
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int bound = bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    close(fd);
    return Made(bound, path);
}

template <mode_t Type, unsigned Major, unsigned Minor>
std::string Node(const std::string& folder) {
    const std::string path = folder + "/device.bmp";
    return Made(mknod(path.c_str(), Type | 0666, makedev(Major, Minor)), path);
}
// Major 60 is kept for local use: no system gives it a driver.
constexpr auto NullNode = Node<S_IFCHR, 1, 3>;
constexpr auto CharNodeWithoutDriver = Node<S_IFCHR, 60, 0>;
constexpr auto BlockNodeWithoutDriver = Node<S_IFBLK, 60, 0>;

std::string SystemNull(const std::string&) {
    return "/dev/null";
}

// A device that takes no bytes: every write fails for want of room.
std::string SystemFull(const std::string&) {
    return "/dev/full";
}

template <std::string (*Thing)(const std::string&)>
std::string LinkTo(const std::string& folder) {
    const std::string link = folder + "/link.bmp";
    fs::create_symlink(Thing(folder), link);
    return link;
}

enum class Outcome { Written, Refused, WriteFails };

struct Kind {
    const char* test;
    // Makes what stands in `folder` and answers the name the save is given.
    std::string (*make)(const std::string& folder);
    // Written in place, refused with EFCreateError, or opened and failing
    // with EWriteError, and the system's reason for it.
    Outcome outcome;
    const char* reason = "";
    // mknod is root's alone.
    bool needsRoot = false;
    // The system's own file, saved onto by a process that may not replace
    // it, so that a save which would replace it cannot break the machine.
    bool system = false;
};

void PrintTo(const Kind& c, std::ostream* out) {
    *out << c.test;
}

std::vector<fs::path> Listing(const std::string& folder) {
    std::vector<fs::path> names{fs::directory_iterator(folder), fs::directory_iterator()};
    std::sort(names.begin(), names.end());
    return names;
}

// What went wrong saving onto `name`, or nothing.
std::string SaveOnto(const Kind& c, const std::string& name, const std::string& folder) {
    const std::string thing = fs::is_symlink(name) ? fs::canonical(name).string() : name;
    const Standing named = At(name), was = At(thing);
    const std::vector<fs::path> before = Listing(folder);
    vcl::TBitmap bitmap;
    Paint(bitmap, 40, 30);
    const std::string expected = c.outcome == Outcome::Refused ? "Cannot create file \"" + name + "\". " + c.reason
                                 : c.outcome == Outcome::WriteFails
                                     ? "Stream write error on file \"" + name + "\". " + c.reason
                                     : "";
    std::string wrong;
    try {
        bitmap.SaveToFile(name);
        if (c.outcome != Outcome::Written) wrong = "nothing was raised";
    } catch (const vcl::EFCreateError& e) {
        if (c.outcome != Outcome::Refused || e.Message() != expected) wrong = "raised " + e.Message();
    } catch (const vcl::EWriteError& e) {
        if (c.outcome != Outcome::WriteFails || e.Message() != expected) wrong = "raised " + e.Message();
    } catch (const vcl::Exception& e) {
        wrong = "raised " + e.Message();
    }
    const auto also = [&](const std::string& what) { wrong += (wrong.empty() ? "" : "; ") + what; };
    if (At(name) != named) also(name + " was replaced");
    if (thing != name && At(thing) != was) also(thing + " was replaced");
    if (Listing(folder) != before) also("the folder's names changed");
    return wrong;
}

class KindTest : public PictureFiles, public ::testing::WithParamInterface<Kind> {};

TEST_P(KindTest, IsWrittenInPlaceOrRefusedNeverReplaced) {
    const Kind c = GetParam();
    if (c.needsRoot && geteuid() != 0) GTEST_SKIP() << "only root may make device nodes";
    const std::string name = c.make(folder);
    if (!c.system) {
        EXPECT_EQ(SaveOnto(c, name, folder), "");
        return;
    }
    const int code = Unprivileged([&] {
        const std::string wrong = SaveOnto(c, name, folder);
        if (!wrong.empty()) std::fprintf(stderr, "%s\n", wrong.c_str());
        return wrong.empty() ? 0 : 1;
    });
    EXPECT_EQ(code, 0) << "see the child's message above";
}

// What opening a pipe nobody reads, a socket or a device without a driver
// answers.
constexpr const char* kNoDevice = "No such device or address";

INSTANTIATE_TEST_SUITE_P(
    Kinds, KindTest,
    ::testing::Values(
        Kind{"SystemNullDevice", SystemNull, Outcome::Written, "", false, true},
        Kind{"LinkToSystemNullDevice", LinkTo<SystemNull>, Outcome::Written, "", false, true},
        Kind{"SystemFullDevice", SystemFull, Outcome::WriteFails, "No space left on device", false, true},
        Kind{"NullDevice", NullNode, Outcome::Written, "", true},
        Kind{"LinkToNullDevice", LinkTo<NullNode>, Outcome::Written, "", true},
        Kind{"CharDeviceWithoutDriver", CharNodeWithoutDriver, Outcome::Refused, kNoDevice, true},
        Kind{"BlockDeviceWithoutDriver", BlockNodeWithoutDriver, Outcome::Refused, kNoDevice, true},
        Kind{"LinkToBlockDeviceWithoutDriver", LinkTo<BlockNodeWithoutDriver>, Outcome::Refused, kNoDevice, true},
        Kind{"PipeWithoutReader", Fifo, Outcome::Refused, kNoDevice},
        Kind{"LinkToPipeWithoutReader", LinkTo<Fifo>, Outcome::Refused, kNoDevice},
        Kind{"Socket", Socket, Outcome::Refused, kNoDevice},
        Kind{"LinkToSocket", LinkTo<Socket>, Outcome::Refused, kNoDevice}),
    [](const auto& info) { return std::string(info.param.test); });

// The reading end of a pipe, read by a thread of its own: all that comes,
// or `limit` bytes, after which it closes its end.
class PipeReader {
public:
    PipeReader(const std::string& path, std::size_t limit) {
        read_ = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        // A writer of the test's own, so the pipe ends only once the test
        // has seen the save end, whether or not the save opened it.
        hold_ = open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        EXPECT_GE(read_, 0);
        EXPECT_GE(hold_, 0);
        fcntl(read_, F_SETFL, 0);
        thread_ = std::thread([this, limit] {
            std::uint8_t chunk[65536];
            while (got_.size() < limit) {
                const ssize_t n = read(read_, chunk, std::min(sizeof chunk, limit - got_.size()));
                if (n <= 0) break;
                got_.insert(got_.end(), chunk, chunk + n);
            }
            close(read_);
        });
    }
    Bytes Finish() {
        close(hold_);
        thread_.join();
        return got_;
    }

private:
    int read_ = -1;
    int hold_ = -1;
    Bytes got_;
    std::thread thread_;
};

class PipeTest : public PictureFiles, public ::testing::WithParamInterface<bool> {
protected:
    // The name saved under: the pipe, or a link to it.
    std::string Name() { return GetParam() ? LinkTo<Fifo>(folder) : Fifo(folder); }
    std::string Pipe() const { return File("pipe.bmp"); }
    // More than a pipe holds, so the save waits for its reader.
    void SetUp() override {
        PictureFiles::SetUp();
        Paint(bitmap, 300, 400);
    }
    vcl::TBitmap bitmap;
};

TEST_P(PipeTest, ReaderGetsThePictureAndThePipeStays) {
    const std::string name = Name();
    const Standing was = At(Pipe());
    const Bytes file = vcl::picture_file::EncodePicture(name, bitmap.Surface());
    ASSERT_GT(file.size(), std::size_t{4} << 16);
    PipeReader reader(Pipe(), SIZE_MAX);
    EXPECT_NO_THROW(bitmap.SaveToFile(name));
    const Bytes got = reader.Finish();
    EXPECT_EQ(got.size(), file.size());
    EXPECT_TRUE(got == file) << "the reader got other bytes";
    EXPECT_EQ(At(Pipe()), was);
}

// Writing into a pipe nobody reads any more would end the program by its
// signal: the save raises the write error instead, and the program goes on.
TEST_P(PipeTest, ReaderThatStopsEndsTheSaveWithAWriteError) {
    const std::string name = Name();
    const Standing was = At(Pipe());
    const Bytes file = vcl::picture_file::EncodePicture(name, bitmap.Surface());
    PipeReader reader(Pipe(), 100);
    try {
        bitmap.SaveToFile(name);
        ADD_FAILURE() << "nothing was raised";
    } catch (const vcl::EWriteError& e) {
        EXPECT_EQ(e.Message(), "Stream write error on file \"" + name + "\". Broken pipe");
    }
    EXPECT_EQ(reader.Finish(), Bytes(file.begin(), file.begin() + 100));
    EXPECT_EQ(At(Pipe()), was);
}

INSTANTIATE_TEST_SUITE_P(Pipes, PipeTest, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "ThroughLink" : "Direct"); });

// The sizes of the regular files in `folder` that the process holds open.
std::vector<off_t> OpenFilesIn(pid_t pid, const std::string& folder) {
    std::vector<off_t> sizes;
    for (const auto& fd : fs::directory_iterator("/proc/" + std::to_string(pid) + "/fd")) {
        std::error_code unreadable;
        const std::string file = fs::read_symlink(fd.path(), unreadable).string();
        struct stat st {};
        if (!unreadable && file.rfind(folder + "/", 0) == 0 && stat(fd.path().c_str(), &st) == 0 &&
            S_ISREG(st.st_mode))
            sizes.push_back(st.st_size);
    }
    return sizes;
}

// A child saves over the file again and again; it is stopped at moments
// until one finds it holding a copy not yet whole, and killed there.
TEST_F(PictureFiles, SaveKilledBeforeItsCopyIsWholeLeavesNothingBeside) {
    const int probe = open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (probe < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL))
        GTEST_SKIP() << "the folder's file system makes no unnamed files, so a copy has a name while written";
    close(probe);
    vcl::TBitmap bitmap;
    Paint(bitmap, 300, 400);
    const std::string name = File("picture.bmp");
    bitmap.SaveToFile(name);
    const Bytes whole = ReadBytes(name);
    for (int round = 0; round < 5; ++round) {
        const pid_t pid = fork();
        if (pid == 0) {
            try {
                for (;;) bitmap.SaveToFile(name);
            } catch (...) {
            }
            _exit(1);
        }
        bool killed = false;
        for (int look = 0; look < 200000 && !killed; ++look) {
            int status = 0;
            kill(pid, SIGSTOP);
            if (waitpid(pid, &status, WUNTRACED) != pid || !WIFSTOPPED(status)) break;
            for (const off_t size : OpenFilesIn(pid, folder))
                killed = killed || static_cast<std::size_t>(size) < whole.size();
            kill(pid, killed ? SIGKILL : SIGCONT);
            // Let the child run on to another moment of its saves.
            if (!killed) std::this_thread::sleep_for(std::chrono::microseconds(look % 89));
        }
        if (!killed) kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        ASSERT_TRUE(killed) << "no save was caught with its copy part-written";
        EXPECT_EQ(Names(), std::vector<std::string>{"picture.bmp"}) << "round " << round;
        EXPECT_TRUE(ReadBytes(name) == whole) << "round " << round;
    }
}

TEST_F(PictureFiles, SavingOverAnotherUsersFileKeepsItsOwnerAndGroup) {
    if (geteuid() != 0) GTEST_SKIP() << "only root may give a file to another user";
    vcl::TBitmap bitmap;
    Paint(bitmap, 4, 4);
    const std::pair<uid_t, gid_t> owners[] = {{65534, 65534}, {0, 65534}, {65534, 0}};
    for (const auto& [uid, gid] : owners) {
        SCOPED_TRACE(std::to_string(uid) + ":" + std::to_string(gid));
        const std::string name = File("theirs.bmp");
        WriteBytes(name, Bytes(10, 'x'));
        ASSERT_EQ(chown(name.c_str(), uid, gid), 0);
        ASSERT_EQ(chmod(name.c_str(), 0640), 0);
        bitmap.SaveToFile(name);
        struct stat st {};
        ASSERT_EQ(stat(name.c_str(), &st), 0);
        EXPECT_EQ(st.st_uid, uid);
        EXPECT_EQ(st.st_gid, gid);
        EXPECT_EQ(st.st_mode & 07777, 0640u);
        EXPECT_EQ(ReadBytes(name).size(), 14u + 40 + 4 * 12);
    }
}

// A user who may not give the file its owner keeps its group when they
// belong to it.
TEST_F(PictureFiles, SavingOverAFileOfTheSaversGroupKeepsTheGroup) {
    if (geteuid() != 0) GTEST_SKIP() << "only root may make a user of a group of its choosing";
    constexpr gid_t kGroup = 4242;
    const std::string name = File("ours.bmp");
    WriteBytes(name, Bytes(10, 'x'));
    ASSERT_EQ(chown(name.c_str(), 0, kGroup), 0);
    ASSERT_EQ(chmod(name.c_str(), 0666), 0);
    fs::permissions(folder, fs::perms(0777));
    const pid_t pid = fork();
    if (pid == 0) {
        if (setgroups(1, &kGroup) != 0 || setgid(65534) != 0 || setuid(65534) != 0) _exit(90);
        vcl::TBitmap bitmap;
        Paint(bitmap, 4, 4);
        try {
            bitmap.SaveToFile(name);
        } catch (...) {
            _exit(1);
        }
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    struct stat st {};
    ASSERT_EQ(stat(name.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, 65534u) << "the saver may not give the file to root";
    EXPECT_EQ(st.st_gid, kGroup);
    EXPECT_EQ(ReadBytes(name).size(), 14u + 40 + 4 * 12);
}

// The new file takes the name; the old one lives on for its other names
// and for whoever has it open.
TEST_F(PictureFiles, SavingOverAFileLeavesItsOtherNamesAndItsReadersTheOldContent) {
    const Bytes old = BuildBmp({3, 2, 24, 40});
    const std::string name = File("picture.bmp");
    WriteBytes(name, old);
    fs::create_hard_link(name, File("other.bmp"));
    const int reader = open(name.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    vcl::TBitmap bitmap;
    Paint(bitmap, 5, 5);
    bitmap.SaveToFile(name);

    EXPECT_EQ(ReadBytes(name), vcl::picture_file::EncodePicture(name, bitmap.Surface()));
    EXPECT_EQ(ReadBytes(File("other.bmp")), old);
    EXPECT_EQ(fs::hard_link_count(name), 1u);
    EXPECT_EQ(fs::hard_link_count(File("other.bmp")), 1u);
    Bytes read(old.size() + 1);
    EXPECT_EQ(pread(reader, read.data(), read.size(), 0), static_cast<ssize_t>(old.size()));
    read.resize(old.size());
    EXPECT_EQ(read, old);
    close(reader);
}

}  // namespace
}  // namespace picture_test
