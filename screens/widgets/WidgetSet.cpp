#include "screens/widgets/WidgetSet.hpp"

#include "links/URLHandler.hpp"
#include "runtime/Event.hpp"
#include "runtime/Runtime.hpp"
#include "shell/SWCClass.hpp"
#include "shell/SoundController.hpp"

#include <array>

namespace widgets {

namespace {

constexpr std::array<const char*, 7> widgetNames{"btnSetting", "s1", "s2", "s3", "s4", "BtnHome", "BtnGetFree"};
constexpr std::array<const char*, 6> panelNames{"btnSetting", "s1", "s2", "s3", "s4", "BtnHome"};

template <std::size_t N> bool among(const std::array<const char*, N>& names, const std::string& name) {
    for (const char* n : names)
        if (name == n) return true;
    return false;
}

} // namespace

WidgetSet::WidgetSet(rt::DisplayObjectContainer& screen, WidgetModule module)
    : screen_(screen), module_(std::move(module)) {}

bool WidgetSet::isWidgetName(const std::string& name) { return among(widgetNames, name); }
bool WidgetSet::isPanelName(const std::string& name) { return among(panelNames, name); }

SWCClass* WidgetSet::shell() const {
    if (module_.shell) return module_.shell();
    auto* main = screen_.parent();
    return main ? dynamic_cast<SWCClass*>(main->parent()) : nullptr;
}

void WidgetSet::play(int sound) const {
    if (!module_.sounds) return;
    if (auto* s = module_.sounds()) s->playSound(sound);
}

std::shared_ptr<rt::MovieClip> WidgetSet::clip(const std::string& path) const {
    auto o = screen_.getByPath(path);
    auto c = std::dynamic_pointer_cast<rt::MovieClip>(o);
    if (!c) rt::runtime().reportMiss("instance", screen_.className() + " " + path);
    return c;
}

bool WidgetSet::panelOpen() const {
    auto panel = screen_.child<rt::MovieClip>("btnSetting");
    return panel && panel->currentFrame() == 2;
}

void WidgetSet::togglePanel() {
    auto panel = clip("btnSetting");
    if (!panel) return;
    if (panel->currentFrame() == 2) {
        panel->gotoAndStop(1);
        return;
    }
    panel->gotoAndStop(2);
    auto* s = shell();
    if (auto music = clip("btnSetting.inbtns.musicBnEffects")) music->gotoAndStop(s && s->MUSIC_OFF ? 2 : 1);
    if (auto sound = clip("btnSetting.inbtns.soundBnEffects")) sound->gotoAndStop(s && s->SOUND_OFF ? 2 : 1);
    if (auto inner = clip("btnSetting.inbtns")) inner->gotoAndPlay(2);
}

void WidgetSet::closePanel() {
    if (panelOpen()) screen_.child<rt::MovieClip>("btnSetting")->gotoAndStop(1);
}

void WidgetSet::setMusic(bool off) {
    if (auto music = clip("btnSetting.inbtns.musicBnEffects")) music->gotoAndStop(off ? 2 : 1);
    if (module_.sounds)
        if (auto* s = module_.sounds()) s->setMusicVolume(off ? 0 : 70);
    if (module_.musicOff) *module_.musicOff = off;
    if (module_.setMusicF) module_.setMusicF(off);
}

void WidgetSet::setSound(bool off) {
    if (auto sound = clip("btnSetting.inbtns.soundBnEffects")) sound->gotoAndStop(off ? 2 : 1);
    if (module_.sounds)
        if (auto* s = module_.sounds()) s->setSoundVolume(off ? 0 : 80);
    if (module_.soundOff) *module_.soundOff = off;
    if (module_.setSoundF) module_.setSoundF(off);
}

void WidgetSet::askForVideo() {
    auto* s = shell();
    if (!s) return;
    if (module_.addedCoin && s->gameData) *module_.addedCoin = std::to_string(s->gameData->PrmGo1Price);
    if (s->isRewardAvailable())
        s->getFree();
    else
        s->createVideoNotAvailable();
}

bool WidgetSet::press(const std::string& name) {
    if (!isWidgetName(name)) return false;
    // Home may take the screen down; keep it until this press is done.
    auto keep = screen_.shared_from_this();
    if (name == "btnSetting") togglePanel();
    else if (name == "s1") setMusic(true);
    else if (name == "s2") setMusic(false);
    else if (name == "s3") setSound(true);
    else if (name == "s4") setSound(false);
    else if (name == "BtnHome") {
        if (module_.home) module_.home();
    } else if (name == "BtnGetFree") askForVideo();
    play(module_.clickSound);
    return true;
}

void WidgetSet::closePanelUnlessOwn(const std::string& name) {
    if (!isPanelName(name)) closePanel();
}

bool WidgetSet::handlePress(const std::string& name) {
    auto keep = screen_.shared_from_this();
    bool taken = press(name);
    closePanelUnlessOwn(name);
    return taken;
}

void WidgetSet::updateScore() {
    auto* s = shell();
    if (!s || !s->gameData) return;
    auto text = std::dynamic_pointer_cast<rt::TextField>(screen_.getByPath("Coins.txtCoin"));
    if (!text) {
        rt::runtime().reportMiss("instance", screen_.className() + " Coins.txtCoin");
        return;
    }
    text->text = std::to_string(s->gameData->TotalCoins);
}

void WidgetSet::addCoins() {
    updateScore();
    play(module_.coinsAddedSound);
    auto plus = clip("Coins.coinAdd1");
    if (!plus) return;
    plus->gotoAndPlay(2);
    for (const char* label : {"coinAddText1", "coinAddText"})
        if (auto l = plus->child<CoinAddLabel>(label)) l->refresh();
}

void WidgetSet::afterCoinsAdded() {
    if (!module_.sounds) return;
    if (auto* s = module_.sounds()) s->stopSound(module_.coinsAddedSound);
}

// ---- clips ------------------------------------------------------------------------------------

ButtonClip::ButtonClip(std::string symbol) : rt::MovieClip(std::move(symbol)) {
    mouseChildren = false;
    buttonMode = true;
    useHandCursor = true;
    addFrameScript(1, [this] { stop(); });
}

PassiveClip::PassiveClip(std::string symbol) : rt::MovieClip(std::move(symbol)) {
    mouseEnabled = false;
    mouseChildren = false;
    addFrameScript(1, [this] { stop(); });
}

SettingsPanelClip::SettingsPanelClip(std::string symbol) : rt::MovieClip(std::move(symbol)) {
    addFrameScript(1, [this] {
        stop();
        mouseChildren = false;
    });
    addFrameScript(2, [this] {
        stop();
        mouseChildren = true;
    });
}

CoinAddClip::CoinAddClip(std::string symbol) : rt::MovieClip(std::move(symbol)) {
    mouseChildren = false;
    mouseEnabled = false;
    addFrameScript(1, [this] { stop(); });
    addFrameScript(END_FRAME, [this] { atEnd(); });
}

CoinScreen* CoinAddClip::holder() const {
    auto* counter = parent();
    return counter ? dynamic_cast<CoinScreen*>(counter->parent()) : nullptr;
}

void CoinAddClip::atEnd() {
    std::shared_ptr<rt::DisplayObject> keepScreen;
    if (auto* counter = parent(); counter && counter->parent()) keepScreen = counter->parent()->shared_from_this();
    if (auto* screen = holder()) screen->afterCoinsAdded();
    gotoAndStop(1);
}

CoinAddLabel::CoinAddLabel(std::string symbol, const std::string* addedCoin)
    : rt::MovieClip(std::move(symbol)), addedCoin_(addedCoin) {
    mouseEnabled = false;
    addFrameScript(1, [this] {
        stop();
        refresh();
    });
}

void CoinAddLabel::refresh() {
    auto text = child<rt::TextField>("coinTxt");
    if (!text) {
        rt::runtime().reportMiss("instance", className() + " coinTxt");
        return;
    }
    text->text = "+" + (addedCoin_ ? *addedCoin_ : std::string());
}

LogoClip::LogoClip(std::string symbol) : rt::MovieClip(std::move(symbol)) {
    buttonMode = true;
    useHandCursor = true;
    addFrameScript(1, [this] { stop(); });
}

void LogoClip::initialize() {
    rt::MovieClip::initialize();
    addEventListener(rt::MouseEvent::CLICK, this, &LogoClip::onClick);
}

void LogoClip::onClick(rt::MouseEvent& e) {
    auto* target = e.targetObject();
    if (target && target->name() == "btnLogo") URLHandler::openMainSiteURL();
}

void stopAll(rt::DisplayObject& object) {
    if (auto* clip = object.asMovieClip()) clip->stop();
    // Stopping runs nothing, so no child comes or goes during the walk.
    if (auto* container = object.asContainer())
        for (auto& k : container->children()) stopAll(*k);
}

void defineWidgetClasses(rt::ClassRegistry& registry, const WidgetClassNames& names, const std::string* addedCoin) {
    if (!names.panel.empty())
        registry.define(names.panel, [n = names.panel] { return rt::make<SettingsPanelClip>(n); });
    if (!names.coinAdd.empty())
        registry.define(names.coinAdd, [n = names.coinAdd] { return rt::make<CoinAddClip>(n); });
    if (!names.coinAddLabel.empty())
        registry.define(names.coinAddLabel,
                        [n = names.coinAddLabel, addedCoin] { return rt::make<CoinAddLabel>(n, addedCoin); });
    if (!names.logo.empty()) registry.define(names.logo, [n = names.logo] { return rt::make<LogoClip>(n); });
    for (const auto& b : names.buttons) registry.define(b, [b] { return rt::make<ButtonClip>(b); });
    for (const auto& p : names.passive) registry.define(p, [p] { return rt::make<PassiveClip>(p); });
}

} // namespace widgets
