// Each test process keeps its files in a temporary folder of its own, made at its start and removed
// at its end: two runs of the suite side by side on one machine never read each other's files, and
// a fixed name inside it is that process's alone. Programs the tests start inherit it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>

#include <stdlib.h>

namespace {

class OwnTemporaryFolder {
public:
    OwnTemporaryFolder() {
        // Under the temporary folder given from outside, as before.
        std::string pattern = testing::TempDir() + "pemmy-tests-XXXXXX";
        if (!::mkdtemp(pattern.data())) {
            std::cerr << "cannot make a temporary folder like " << pattern << std::endl;
            std::exit(1);
        }
        path_ = pattern;
        // The test framework's temporary folder, and the C++ library's.
        ::setenv("TEST_TMPDIR", path_.c_str(), 1);
        ::setenv("TMPDIR", path_.c_str(), 1);
    }
    ~OwnTemporaryFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    OwnTemporaryFolder(const OwnTemporaryFolder&) = delete;
    OwnTemporaryFolder& operator=(const OwnTemporaryFolder&) = delete;

private:
    std::string path_;
};

} // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    OwnTemporaryFolder folder;
    return RUN_ALL_TESTS();
}
