#include "app/DataFolderLock.hpp"

#include <cerrno>
#include <filesystem>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace app {

DataFolderLock::DataFolderLock(const std::string& dataDir)
    : path_((std::filesystem::path(dataDir) / "pemmy.lock").string()) {
    // Opened without truncating and never written: a refused copy leaves the file as it was.
    fd_ = ::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd_ < 0) fd_ = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd_ < 0) return;
    int r;
    do r = ::flock(fd_, LOCK_EX | LOCK_NB);
    while (r != 0 && errno == EINTR);
    if (r == 0) state_ = State::Held;
    else if (errno == EWOULDBLOCK) state_ = State::Busy;
}

DataFolderLock::~DataFolderLock() {
    if (fd_ >= 0) ::close(fd_);
}

} // namespace app
