// The program loads the window module from its file the first time it is asked for.
#include "app/WindowModule.hpp"

namespace app {

const WindowModule* windowModule(std::string& error) {
    static std::string why;
    static const WindowModule* module = loadWindowModule(windowModulePath(), why);
    if (!module) error = why;
    return module;
}

} // namespace app
