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
    fs::path share = fs::path(program).parent_path() / "share" / "pemmy";
    std::error_code ec;
    return fs::is_directory(share / "assets", ec) ? share.string() : "";
}

std::string defaultAssetsDir() {
    std::string share = installedShareDir();
    return share.empty() ? std::string(PEMMY_DEFAULT_ASSETS) : share + "/assets";
}

} // namespace rt
