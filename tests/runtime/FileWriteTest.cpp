// Files a run writes in the player's folders: whatever stands in a written file's name, or in its
// temporary name, is never written through nor waited on.
#include "runtime/FileWrite.hpp"

#include "support/FreshFolder.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::string contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// What may stand in a name: a link to the player's progress, a pipe (none reads it, or one does
// and would take what is written), a link that leads nowhere, a crashed run's leftover.
struct InTheWay {
    const char* what;
    std::function<void(const fs::path& at, const fs::path& progress)> make;
};

const InTheWay inTheWay[] = {
    {"a link to the progress", [](const fs::path& at, const fs::path& progress) { fs::create_symlink(progress, at); }},
    {"a link that leads nowhere", [](const fs::path& at, const fs::path&) { fs::create_symlink("nowhere", at); }},
    {"a pipe", [](const fs::path& at, const fs::path&) { ASSERT_EQ(::mkfifo(at.c_str(), 0644), 0); }},
    {"a leftover", [](const fs::path& at, const fs::path&) { std::ofstream(at) << "half a fi"; }},
};

// A fresh folder holding the player's progress, with the case's thing standing in `name`.
struct Scene {
    fs::path dir, progress;
};

Scene sceneWith(const InTheWay& c, const char* folder, const char* name) {
    Scene scene{testing_support::freshFolder(folder), {}};
    scene.progress = scene.dir / "Spinnet004.sqlite";
    std::ofstream(scene.progress) << "coins 1100";
    c.make(scene.dir / name, scene.progress);
    return scene;
}

} // namespace

// The temporary name's occupant is removed, never opened: the progress it leads to stays as it
// was, a pipe holds nothing up, and the file is written whole.
TEST(FileWrite, AReplacedFileIsWrittenAfreshWhateverStandsInItsTemporaryName) {
    for (const InTheWay& c : inTheWay) {
        SCOPED_TRACE(c.what);
        const auto [dir, progress] = sceneWith(c, "file-write-replace", "window.json.new");
        const fs::path file = dir / "window.json";
        // A reader on the pipe, so that a write through it would go through rather than wait.
        const int reader = ::open((dir / "window.json.new").c_str(), O_RDONLY | O_NONBLOCK);
        std::string error;
        EXPECT_TRUE(rt::replaceFile(file.string(), "{\"width\":640}\n", error)) << error;
        if (reader >= 0) ::close(reader);
        EXPECT_EQ(contents(progress), "coins 1100");
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file)));
        EXPECT_EQ(contents(file), "{\"width\":640}\n");
        EXPECT_FALSE(fs::exists(fs::symlink_status(dir / "window.json.new")));
    }
    // A folder in the way is refused, and the file is left as it was.
    const fs::path dir = testing_support::freshFolder("file-write-replace");
    std::ofstream(dir / "window.json") << "kept";
    fs::create_directory(dir / "window.json.new");
    std::string error;
    EXPECT_FALSE(rt::replaceFile((dir / "window.json").string(), "new", error));
    EXPECT_EQ(error, (dir / "window.json.new").string() + " is a folder, in the way of writing " + (dir / "window.json").string());
    EXPECT_EQ(contents(dir / "window.json"), "kept");
}

// A log is added to only where it is a plain file: a link is not followed to the progress, and a
// pipe no one reads is refused at once instead of holding the game.
TEST(FileWrite, AnAppendGoesOnlyToAPlainFile) {
    for (const InTheWay& c : inTheWay) {
        SCOPED_TRACE(c.what);
        const auto [dir, progress] = sceneWith(c, "file-write-append", "analytics.log");
        const fs::path log = dir / "analytics.log";
        std::string error;
        const bool plain = fs::is_regular_file(fs::symlink_status(log));
        EXPECT_EQ(rt::appendToFile(log.string(), "line\n", error), plain) << error;
        EXPECT_EQ(contents(progress), "coins 1100");
        if (plain) EXPECT_EQ(contents(log), "half a filine\n");
        else EXPECT_NE(error.find(", not a file"), std::string::npos) << error;
    }
    const fs::path dir = testing_support::freshFolder("file-write-append");
    std::string error;
    ASSERT_TRUE(rt::appendToFile((dir / "new.log").string(), "one\n", error)) << error;
    ASSERT_TRUE(rt::appendToFile((dir / "new.log").string(), "two\n", error)) << error;
    EXPECT_EQ(contents(dir / "new.log"), "one\ntwo\n");
}
