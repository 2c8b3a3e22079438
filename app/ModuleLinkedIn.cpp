// The tests and the benchmarks link the window's side into themselves.
#include "app/WindowModule.hpp"

namespace app {

const WindowModule* windowModule(std::string&) { return pemmy_window_module(); }

} // namespace app
