#include "links/URLHandler.hpp"

#include "links/GrownUpGate.hpp"
#include "runtime/Runtime.hpp"
#include "runtime/Settings.hpp"

std::string URLHandler::PORTAL;
std::string URLHandler::ZGPMore;
std::string URLHandler::PYGMore;
std::string URLHandler::GPMore;
std::string URLHandler::APPSMore;
std::string URLHandler::AZSMore;
std::string URLHandler::ZGPLogo;
std::string URLHandler::PYGLogo;
std::string URLHandler::CATEGORY;
std::string URLHandler::playmoregamesURL;
std::string URLHandler::mainsiteURL;
std::optional<std::string> URLHandler::playmoregamesURLRequest;
std::optional<std::string> URLHandler::mainsiteURLRequest;
std::shared_ptr<GameURL> URLHandler::gameURLS;

namespace {

bool settingsRead = false;
std::string pygBase;

std::string settingOr(const std::string& key) {
    const auto& s = rt::settings();
    return s.has(key) ? s.get(key) : std::string();
}

void readSettingsOnce() {
    if (!settingsRead) URLHandler::resetForRun();
}

std::optional<std::string> requestFor(const std::string& url) {
    if (url.empty()) return std::nullopt;
    return url;
}

void open(const std::optional<std::string>& request) {
    if (!request) {
        rt::Runtime::log("links: no address to open for portal '" + URLHandler::PORTAL + "'");
        return;
    }
    // Leaving the game is for a grown-up to choose.
    GrownUpGate::ask(*request);
}

} // namespace

void URLHandler::resetForRun() {
    settingsRead = true;
    PORTAL.clear();
    ZGPMore = settingOr("links.moreGames.ZGP");
    GPMore = settingOr("links.moreGames.GP");
    APPSMore = settingOr("links.moreGames.APPS");
    AZSMore = settingOr("links.moreGames.AZS");
    ZGPLogo = settingOr("links.home.ZGP");
    PYGLogo = settingOr("links.home.PYG");
    CATEGORY = settingOr("links.category");
    pygBase = settingOr("links.pygBase");
    PYGMore.clear();
    playmoregamesURL.clear();
    mainsiteURL = ZGPLogo;
    playmoregamesURLRequest.reset();
    mainsiteURLRequest.reset();
    gameURLS.reset();
}

URLHandler::URLHandler() {
    readSettingsOnce();
    gameURLS = std::make_shared<GameURL>();
    PYGMore = pygBase + CATEGORY + "-games";
}

void URLHandler::setPortal(const std::string& portalName) {
    readSettingsOnce();
    PORTAL = portalName;
    struct Pick {
        const char* key;
        const std::string* more;
        const std::string* site;
    };
    const Pick picks[] = {{"ZGP", &ZGPMore, &ZGPLogo},
                          {"PYG", &PYGMore, &PYGLogo},
                          {"GP", &GPMore, &PYGLogo},
                          {"APPS", &APPSMore, &PYGLogo},
                          {"AZS", &AZSMore, &PYGLogo}};
    for (const auto& p : picks) {
        if (portalName != p.key) continue;
        playmoregamesURL = *p.more;
        mainsiteURL = *p.site;
    }
    playmoregamesURLRequest = requestFor(playmoregamesURL);
    mainsiteURLRequest = requestFor(mainsiteURL);
}

void URLHandler::getGameLink(const std::string& gamename) {
    readSettingsOnce();
    std::optional<std::string> address;
    if (gameURLS) address = gameURLS->cell(gamename, PORTAL);
    if (!address || address->empty()) return open(playmoregamesURLRequest);
    open(*address);
}

void URLHandler::openMainSiteURL() {
    readSettingsOnce();
    open(mainsiteURLRequest);
}
