#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include <unistd.h>

namespace testing_support {

// A folder that takes no writes, whoever runs the test: its own and its files' permissions for a
// user, a read-only mount for root, whom permissions do not bind. `fill` puts in what it holds
// while it still takes writes. Writable again (unmounted) when it goes.
class ReadOnlyFolder {
public:
    ReadOnlyFolder(const std::filesystem::path& path, const std::function<void(const std::filesystem::path&)>& fill)
        : path_(path), root_(::geteuid() == 0) {
        namespace fs = std::filesystem;
        fs::create_directories(path_);
        if (root_ && std::system(("mount -t tmpfs -o size=256k tmpfs '" + path_.string() + "' 2>/dev/null").c_str()) != 0)
            return;
        fill(path_);
        if (root_) {
            made_ = std::system(("mount -o remount,ro '" + path_.string() + "'").c_str()) == 0;
            mounted_ = true;
            return;
        }
        for (const auto& entry : fs::directory_iterator(path_))
            if (entry.is_regular_file()) fs::permissions(entry.path(), fs::perms::owner_read | fs::perms::group_read);
        fs::permissions(path_, fs::perms::owner_read | fs::perms::owner_exec);
        made_ = true;
    }
    ~ReadOnlyFolder() {
        if (mounted_) EXPECT_EQ(std::system(("umount '" + path_.string() + "'").c_str()), 0) << "the folder stays mounted";
        else std::filesystem::permissions(path_, std::filesystem::perms::owner_all);
    }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

    // False where no such folder can be made here (a test then skips).
    bool made() const { return made_; }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
    bool root_;
    bool mounted_ = false;
    bool made_ = false;
};

} // namespace testing_support
