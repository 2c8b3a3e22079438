#pragma once
#include <string>

namespace app {

// One copy of the game a data folder: two copies saving over each other lose what the other
// bought. The lock is an advisory lock on a file in the folder, held until the object goes (or
// the process ends, however it ends).
class DataFolderLock {
public:
    enum class State {
        Held,        // this copy plays on the folder
        Busy,        // another copy holds it
        NotAFile,    // the lock is a link, a folder or such, on a folder that takes writes: refused
        CannotOpen,  // the lock cannot be opened (another user's, no permissions) on such a folder: refused
        Unavailable  // no lock can be had (a folder that cannot be written): played without one
    };
    explicit DataFolderLock(const std::string& dataDir);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    State state() const { return state_; }
    const std::string& path() const { return path_; }
    // Busy, NotAFile or CannotOpen: what stops this copy from playing; else "".
    std::string refusal(const std::string& dataDir) const;
    // Busy, NotAFile or CannotOpen: what the player can do about it; else "".
    std::string remedy() const;

private:
    std::string path_;
    std::string kind_;   // what the lock is when it is not a plain file
    std::string reason_; // why it cannot be opened
    int fd_ = -1;
    State state_ = State::Unavailable;
};

} // namespace app
