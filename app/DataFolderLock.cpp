#include "app/DataFolderLock.hpp"

#include "runtime/FileRead.hpp"
#include "runtime/FileWrite.hpp"
#include "runtime/LocalStore.hpp"

#include <cerrno>
#include <filesystem>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace app {

DataFolderLock::DataFolderLock(const std::string& dataDir)
    : path_((std::filesystem::path(dataDir) / "pemmy.lock").string()) {
    // Another copy would lock whatever the link leads to, or nothing at all: a lock that is no
    // plain file keeps no copy out. Where the folder takes saves, that is refused; where it takes
    // none, no save can be lost and the game plays unlocked.
    auto notAFile = [&](mode_t mode) {
        std::string why;
        if (!rt::LocalStore::folderTakesWrites(dataDir, why)) return;
        kind_ = rt::kindOfFile(mode);
        state_ = State::NotAFile;
    };
    struct stat st {};
    if (::lstat(path_.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        notAFile(st.st_mode);
        return;
    }
    // Opened without truncating and never written: a refused copy leaves the file as it was.
    fd_ = ::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
    if (fd_ < 0) fd_ = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd_ < 0) {
        const int error = errno;
        if (error == ELOOP && ::lstat(path_.c_str(), &st) == 0) {
            notAFile(st.st_mode); // made a link just now
            return;
        }
        // Another user's lock (a run as root leaves one) or one of no permissions: unopened it keeps
        // no second copy out either.
        std::string why;
        if (!rt::LocalStore::folderTakesWrites(dataDir, why)) return;
        reason_ = rt::whyUnopened(error);
        state_ = State::CannotOpen;
        return;
    }
    if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(std::exchange(fd_, -1));
        notAFile(st.st_mode);
        return;
    }
    int r;
    do r = ::flock(fd_, LOCK_EX | LOCK_NB);
    while (r != 0 && errno == EINTR);
    if (r == 0) state_ = State::Held;
    else if (errno == EWOULDBLOCK) state_ = State::Busy;
}

DataFolderLock::~DataFolderLock() {
    if (fd_ >= 0) ::close(fd_);
}

std::string DataFolderLock::refusal(const std::string& dataDir) const {
    if (state_ == State::Busy) return "Pemmy is already running on the data folder " + dataDir + ".";
    if (state_ == State::NotAFile) return "The lock " + path_ + " of the data folder is " + kind_ + ", not a file.";
    if (state_ == State::CannotOpen) return "The lock " + path_ + " of the data folder cannot be opened: " + reason_ + ".";
    return "";
}

std::string DataFolderLock::remedy() const {
    if (state_ == State::Busy) return "Close it first: two copies at once would lose each other's progress.";
    if (state_ == State::NotAFile || state_ == State::CannotOpen)
        return "Remove it and start again: it keeps no second copy out, and two copies at once would lose each "
               "other's progress.";
    return "";
}

} // namespace app
