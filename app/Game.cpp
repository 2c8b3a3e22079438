#include "app/Game.hpp"

#include "shell/LevelCatalogue.hpp"

namespace app {

StartPoint StartPoint::parse(const std::string& text) {
    StartPoint s;
    auto colon = text.find(':');
    s.module = text.substr(0, colon);
    s.rootClass = colon == std::string::npos ? s.module : text.substr(colon + 1);
    return s;
}

std::string startGame(rt::Runtime& run, const StartPoint& start) {
    // Two levels on one screen, module or slot would sell one and open the other.
    if (std::string clash = catalogue::problem(); !clash.empty()) return clash;
    // A game that cannot load its first library has nothing to show: it is refused at once.
    if (std::string error = run.modules().check(start.module); !error.empty()) return error;
    run.modules().load(start.module, run.stage(), [&run, start](const std::string& error) {
        if (!error.empty()) {
            rt::Runtime::log("cannot start: " + error);
            return;
        }
        if (auto root = run.classes().create(start.rootClass)) run.stage().addChild(root);
    });
    return "";
}

} // namespace app
