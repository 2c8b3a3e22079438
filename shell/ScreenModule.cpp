#include "shell/ScreenModule.hpp"

#include "links/URLHandler.hpp"
#include "shell/SWCClass.hpp"

ScreenModule::ScreenModule(std::string symbolName) : rt::MovieClip(std::move(symbolName)) {
    // Every main class brings up the links handler itself, before anyone adds it.
    URLHandler handler;
    URLHandler::setPortal("GP");
}

ScreenModule::~ScreenModule() = default;

void ScreenModule::setPortal(const std::string& portal) { URLHandler::setPortal(portal); }

SWCClass* ScreenModule::shell() const { return dynamic_cast<SWCClass*>(parent()); }
