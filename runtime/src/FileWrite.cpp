/*
 * Writes files without going through whatever may stand in their place. replaceFile fills a new
 * file from makeAfresh beside the target and renames it over the target only once its bytes are
 * synced, so a failure leaves the old content. appendToFile adds to the file itself and refuses
 * anything but a regular file. Failures come back as false or -1 with a message in error.
 */
#include "runtime/FileWrite.hpp"

#include "runtime/Runtime.hpp"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rt {

namespace {

std::string reason(int error) { return std::strerror(error); }

bool writeAll(int fd, std::string_view bytes) {
    // write may take only part of the bytes, so the rest is offered again until none is left.
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

} // namespace

const char* kindOfFile(mode_t mode) {
    if (S_ISREG(mode)) return "a file";
    if (S_ISLNK(mode)) return "a symbolic link";
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a pipe";
    if (S_ISSOCK(mode)) return "a socket";
    return "a device";
}

// Returns a descriptor the caller must close. O_EXCL makes the open fail on any existing name,
// which is then unlinked and the open tried again, three times at most in case the name is taken
// anew.
int makeAfresh(const std::string& path, const std::string& use, std::string& error) {
    for (int attempt = 0; attempt < 3; ++attempt) {
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd >= 0) return fd;
        if (errno != EEXIST) {
            error = path + " cannot be made (" + reason(errno) + ")";
            return -1;
        }
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0) continue; // gone since
        if (S_ISDIR(st.st_mode)) {
            error = path + " is a folder, in the way of " + use;
            return -1;
        }
        // Unlinked, a link or a pipe takes nothing it leads to with it.
        if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
            error = path + " is in the way and cannot be removed (" + reason(errno) + ")";
            return -1;
        }
        if (!S_ISREG(st.st_mode))
            Runtime::log("removed " + std::string(kindOfFile(st.st_mode)) + " " + path + " that was in the way of " + use);
    }
    error = path + " cannot be made: something keeps taking its name";
    return -1;
}

bool replaceFile(const std::string& path, std::string_view bytes, std::string& error) {
    // In the same folder as the target, so the rename stays within one file system.
    const std::string temp = path + ".new";
    const int fd = makeAfresh(temp, "writing " + path, error);
    if (fd < 0) return false;
    bool ok = writeAll(fd, bytes) && ::fsync(fd) == 0;
    int failure = ok ? 0 : errno;
    // close can report a late write error; an earlier failure keeps its own errno.
    if (::close(fd) != 0 && ok) {
        ok = false;
        failure = errno;
    }
    if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
        ok = false;
        failure = errno;
    }
    if (ok) return true;
    error = path + " cannot be written (" + reason(failure) + ")";
    ::unlink(temp.c_str());
    return false;
}

bool appendToFile(const std::string& path, std::string_view bytes, std::string& error) {
    // Without blocking: a pipe with no reader fails at once instead of holding the game.
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) {
        // Saved first, as lstat may overwrite errno.
        const int failure = errno;
        struct stat st {};
        error = ::lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)
                    ? path + " is " + kindOfFile(st.st_mode) + ", not a file"
                    : path + " cannot be opened (" + reason(failure) + ")";
        return false;
    }
    struct stat st {};
    // Asked of the open descriptor, since a device, or a pipe that has a reader, opens without an
    // error.
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    if (!ok) error = path + " is " + kindOfFile(st.st_mode) + ", not a file";
    else if (!writeAll(fd, bytes)) {
        ok = false;
        error = path + " cannot be written (" + reason(errno) + ")";
    }
    ::close(fd);
    return ok;
}

} // namespace rt
