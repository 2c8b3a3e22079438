#include "app/Screenshot.hpp"
#include "app/WindowModule.hpp"

#include "runtime/InstallPaths.hpp"

#include <cstring>
#include <filesystem>

#include <dlfcn.h>

namespace app {

namespace fs = std::filesystem;

std::string windowModulePath() {
    std::string program = rt::programDir();
    if (program.empty()) return "";
    fs::path folder = program;
    if (!rt::installedShareDir().empty()) folder = (folder / PEMMY_MODULE_FROM_PROGRAM).lexically_normal();
    return (folder / PEMMY_MODULE_FILE).string();
}

const WindowModule* loadWindowModule(const std::string& path, std::string& error) {
    // Only ever an absolute path: a bare name would be looked for on the library search path.
    if (path.empty() || path.front() != '/') {
        error = "the window module has no place (" + (path.empty() ? std::string("the program's folder is unknown") : path) + ")";
        return nullptr;
    }
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) {
        error = "the window module " + path + " is missing";
        return nullptr;
    }
    // Every symbol bound now: a module that does not fit the program fails here, not in play.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        error = "the window module cannot be loaded: " + std::string(why ? why : path);
        return nullptr;
    }
    auto entry = reinterpret_cast<const WindowModule* (*)()>(dlsym(handle, PEMMY_WINDOW_MODULE_ENTRY));
    const WindowModule* table = entry ? entry() : nullptr;
    if (!table || table->size != sizeof(WindowModule) || !table->version ||
        std::strcmp(table->version, PEMMY_VERSION) != 0) {
        error = "the window module " + path + " is not this program's";
        dlclose(handle);
        return nullptr;
    }
    // Kept loaded to the end: SDL and its libraries are not made to be unloaded.
    return table;
}

bool screenshot(rt::Runtime& run, const std::string& pngPath, std::string& error) {
    const WindowModule* module = windowModule(error);
    return module && module->screenshot(run, pngPath, error);
}

} // namespace app
