// The data folder's lock keeps a second copy of the game off the folder, whatever stands where the
// lock belongs; only a folder that takes no saves is played without one.
#include "app/DataFolderLock.hpp"
#include "support/FreshFolder.hpp"
#include "support/ReadOnlyFolder.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using Lock = app::DataFolderLock;

namespace {

struct Folder {
    Folder() : path(testing_support::freshFolder("lock")) { fs::create_directories(data()); }
    ~Folder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    fs::path data() const { return path / "data"; }
    fs::path lock() const { return data() / "pemmy.lock"; }
    fs::path path;
};

TEST(DataFolderLock, APlainFileLocksTheFolderForOneCopy) {
    Folder f;
    Lock first(f.data().string());
    EXPECT_EQ(first.state(), Lock::State::Held);
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(f.lock())));
    Lock second(f.data().string());
    EXPECT_EQ(second.state(), Lock::State::Busy);
    EXPECT_EQ(second.refusal(f.data().string()), "Pemmy is already running on the data folder " + f.data().string() + ".");
}

// A link (followed or not, another copy locks nothing it shares), a folder, a pipe or a socket
// where the lock belongs: on a folder that takes saves, each copy is refused and told what it is.
TEST(DataFolderLock, ALockThatIsNoPlainFileIsRefusedNamingIt) {
    struct Case {
        const char* kind;
        std::function<bool(const Folder&)> make;
    };
    const Case cases[] = {
        {"a symbolic link",
         [](const Folder& f) {
             std::ofstream(f.path / "elsewhere") << "";
             fs::create_symlink(f.path / "elsewhere", f.lock());
             return true;
         }},
        {"a symbolic link", [](const Folder& f) { fs::create_symlink(f.path / "nowhere", f.lock()); return true; }},
        {"a folder", [](const Folder& f) { return fs::create_directory(f.lock()); }},
        {"a pipe", [](const Folder& f) { return ::mkfifo(f.lock().c_str(), 0644) == 0; }},
        {"a socket",
         [](const Folder& f) {
             sockaddr_un at{};
             at.sun_family = AF_UNIX;
             if (f.lock().string().size() >= sizeof at.sun_path) return false;
             std::snprintf(at.sun_path, sizeof at.sun_path, "%s", f.lock().c_str());
             int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
             bool made = s >= 0 && ::bind(s, reinterpret_cast<sockaddr*>(&at), sizeof at) == 0;
             if (s >= 0) ::close(s);
             return made;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        Folder f;
        ASSERT_TRUE(c.make(f));
        Lock first(f.data().string());
        Lock second(f.data().string());
        EXPECT_EQ(first.state(), Lock::State::NotAFile);
        EXPECT_EQ(second.state(), Lock::State::NotAFile);
        EXPECT_EQ(first.refusal(f.data().string()),
                  "The lock " + f.lock().string() + " of the data folder is " + c.kind + ", not a file.");
        EXPECT_NE(first.remedy().find("Remove it"), std::string::npos);
        EXPECT_FALSE(fs::is_regular_file(fs::symlink_status(f.lock()))) << "left as it was";
    }
}

// What a lock made by `make` tells a copy of the game started by another user (root's permissions
// bind no one, so as root the copy runs as nobody, on a folder of its own): its refusal, or "played"
// when it may play.
std::string refusalOfAnotherUsersCopy(const Folder& f, const std::function<void()>& make) {
    const bool root = ::geteuid() == 0;
    constexpr uid_t nobody = 65534;
    // The test process's own temporary folder is closed to others; nobody only needs to pass through.
    if (root) for (const fs::path& p : {f.path.parent_path(), f.path})
        fs::permissions(p, fs::perms::others_exec, fs::perm_options::add);
    if (root && ::chown(f.data().c_str(), nobody, nobody) != 0) return "cannot give the folder away";
    make();
    int out[2];
    if (::pipe(out) != 0) return "no pipe";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(out[0]);
        if (root && (::setgid(nobody) != 0 || ::setuid(nobody) != 0)) ::_exit(1);
        Lock lock(f.data().string());
        std::string told = lock.state() == Lock::State::Held ? "played" : lock.refusal(f.data().string());
        bool written = ::write(out[1], told.data(), told.size()) == static_cast<ssize_t>(told.size());
        ::_exit(written ? 0 : 1);
    }
    ::close(out[1]);
    std::string told;
    char piece[512];
    for (ssize_t n; (n = ::read(out[0], piece, sizeof piece)) > 0;) told.append(piece, static_cast<std::size_t>(n));
    ::close(out[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? told : "the copy did not run";
}

// A lock that cannot be opened keeps no second copy out either: where the folder takes saves the
// game is refused, naming the file and why, as for a lock that is no plain file.
TEST(DataFolderLock, ALockThatCannotBeOpenedIsRefusedNamingWhy) {
    const std::string permissionDenied = " of the data folder cannot be opened: permission denied.";
    {
        SCOPED_TRACE("the player's own lock of no permissions");
        Folder f;
        const std::string told = refusalOfAnotherUsersCopy(f, [&] {
            Lock made(f.data().string()); // the copy's own, as an earlier run of it left it
            fs::permissions(f.lock(), fs::perms::none);
            if (::geteuid() == 0 && ::chown(f.lock().c_str(), 65534, 65534) != 0) ADD_FAILURE() << "cannot give it away";
        });
        EXPECT_EQ(told, "The lock " + f.lock().string() + permissionDenied);
    }
    if (::geteuid() == 0) {
        SCOPED_TRACE("root's lock, as a run as root leaves it");
        Folder f;
        const std::string told = refusalOfAnotherUsersCopy(f, [&] {
            Lock made(f.data().string());
            fs::permissions(f.lock(), fs::perms::owner_read | fs::perms::owner_write);
        });
        EXPECT_EQ(told, "The lock " + f.lock().string() + permissionDenied);
    }
    Folder f;
    EXPECT_EQ(refusalOfAnotherUsersCopy(f, [] {}), "played") << "a lock the copy makes itself";
}

// Where nothing can be saved no progress can be lost: the game plays on without a lock.
TEST(DataFolderLock, AFolderThatTakesNoSavesPlaysUnlocked) {
    Folder f;
    testing_support::ReadOnlyFolder data(f.path / "ro", [&](const fs::path& at) {
        fs::create_symlink(f.path / "nowhere", at / "pemmy.lock");
    });
    if (!data.made()) GTEST_SKIP() << "no read-only folder can be made here";
    Lock lock(data.path().string());
    EXPECT_EQ(lock.state(), Lock::State::Unavailable);
    EXPECT_EQ(lock.refusal(data.path().string()), "");
}

} // namespace
