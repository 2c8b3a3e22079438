// Each test process keeps its files in a temporary folder of its own, gone when it ends: two runs of
// the suite side by side never read each other's files.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

const char* const childMark = "PEMMY_TEST_FOLDER_CHILD";

// The temporary folder a second run of this binary had, which it wrote a file into.
std::string folderOfAChild() {
    std::string self = fs::read_symlink("/proc/self/exe").string();
    std::string cmd = std::string("env ") + childMark + "=1 " + self + " --gtest_filter=TestFolderChild.* 2>&1";
    std::array<char, 512> buf{};
    std::string out;
    FILE* p = ::popen(cmd.c_str(), "r");
    while (p && std::fgets(buf.data(), buf.size(), p)) out += buf.data();
    if (p) {
        EXPECT_EQ(::pclose(p), 0) << out;
    }
    auto at = out.find("folder=");
    if (at == std::string::npos) {
        ADD_FAILURE() << out;
        return "";
    }
    return out.substr(at + 7, out.find('\n', at) - at - 7);
}

} // namespace

TEST(TestFolder, EachTestProcessHasItsOwnAndLeavesNothingBehind) {
    const std::string mine = testing::TempDir();
    EXPECT_TRUE(fs::is_directory(mine));
    const std::string first = folderOfAChild(), second = folderOfAChild();
    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(second.empty());
    EXPECT_NE(first, second);
    for (const auto& folder : {first, second}) {
        EXPECT_NE(folder, mine);
        EXPECT_EQ(folder.rfind(mine, 0), 0u) << folder << " is made inside " << mine << ", the folder it was given";
        EXPECT_FALSE(fs::exists(folder)) << folder << " is left behind";
    }
}

TEST(TestFolderChild, WritesIntoItsFolder) {
    if (!std::getenv(childMark)) GTEST_SKIP() << "runs only as a second run of the test above";
    const std::string folder = testing::TempDir();
    std::ofstream(folder + "written") << "kept until the process ends";
    EXPECT_TRUE(fs::exists(folder + "written"));
    EXPECT_EQ(fs::temp_directory_path().string() + "/", folder) << "the C++ library's temporary folder is the same";
    std::printf("folder=%s\n", folder.c_str());
}
