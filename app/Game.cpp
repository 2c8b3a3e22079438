#include "app/Game.hpp"

namespace app {

StartPoint StartPoint::parse(const std::string& text) {
    StartPoint s;
    auto colon = text.find(':');
    s.module = text.substr(0, colon);
    s.rootClass = colon == std::string::npos ? s.module : text.substr(colon + 1);
    return s;
}

void startGame(rt::Runtime& run, const StartPoint& start) {
    run.loadModule(start.module, run.stage(), [&run, start](const std::string& error) {
        if (!error.empty()) {
            rt::Runtime::log("cannot start: " + error);
            return;
        }
        if (auto root = run.classes().create(start.rootClass)) run.stage().addChild(root);
    });
}

} // namespace app
