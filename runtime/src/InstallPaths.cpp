#include "runtime/InstallPaths.hpp"

#include <filesystem>
#include <system_error>

namespace rt {

namespace fs = std::filesystem;

std::string installedShareDir() {
    std::error_code ec;
    fs::path program = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return "";
    fs::path share = program.parent_path().parent_path() / "share" / "pemmy";
    return fs::is_directory(share / "assets", ec) ? share.string() : "";
}

std::string defaultAssetsDir() {
    std::string share = installedShareDir();
    return share.empty() ? std::string(PEMMY_DEFAULT_ASSETS) : share + "/assets";
}

} // namespace rt
