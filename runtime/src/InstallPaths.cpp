#include "runtime/InstallPaths.hpp"

#include <filesystem>
#include <system_error>

namespace rt {

namespace fs = std::filesystem;

std::string programDir() {
    std::error_code ec;
    fs::path program = fs::read_symlink("/proc/self/exe", ec);
    return ec ? "" : program.parent_path().string();
}

std::string installedShareDir() {
    std::string program = programDir();
    if (program.empty()) return "";
    // Told by where the program is, not by what is found: an install whose files are gone says so
    // instead of playing from a source tree that may still be there.
    std::error_code ec;
    if (fs::equivalent(program, PEMMY_BUILD_DIR, ec)) return "";
    return (fs::path(program) / PEMMY_FILES_FROM_PROGRAM).lexically_normal().string();
}

std::string defaultAssetsDir() {
    std::string share = installedShareDir();
    return share.empty() ? std::string(PEMMY_DEFAULT_ASSETS) : share + "/assets";
}

} // namespace rt
