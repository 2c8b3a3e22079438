#include "levels/frame/StoryScreen.hpp"

#include "levels/frame/StoryMain.hpp"
#include "shell/SWCClass.hpp"
#include "shell/SoundController.hpp"

namespace {

widgets::WidgetModule widgetModule(StoryStatics& s, StoryScreen& piece, std::function<void()>& home) {
    widgets::WidgetModule m;
    m.musicOff = &s.musicOff;
    m.soundOff = &s.soundOff;
    m.addedCoin = &s.addedCoin;
    m.sounds = [&s] { return s.soundController.get(); };
    m.clickSound = s.ids.SOUND_CLICK;
    m.coinsAddedSound = s.ids.SOUND_COINSADDED;
    m.setMusicF = [&piece](bool off) {
        if (auto* main = piece.mainClass()) main->setMusicF(off);
    };
    m.setSoundF = [&piece](bool off) {
        if (auto* main = piece.mainClass()) main->setSoundF(off);
    };
    m.home = [&home] {
        if (home) home();
    };
    m.shell = [&piece] { return piece.shell(); };
    return m;
}

} // namespace

StoryScreen::StoryScreen(std::string symbolName, StoryStatics& statics)
    : rt::MovieClip(std::move(symbolName)), statics_(statics),
      home_([this] {
          if (auto* main = mainClass()) main->createScreen("selection");
      }),
      widgets_(*this, widgetModule(statics, *this, home_)) {}

StoryScreen::~StoryScreen() = default;

void StoryScreen::setHome(std::function<void()> home) { home_ = std::move(home); }

void StoryScreen::addCoins() { widgets_.addCoins(); }

void StoryScreen::afterCoinsAdded() { widgets_.afterCoinsAdded(); }

SoundController* StoryScreen::sound() const { return statics_.soundController.get(); }

void StoryScreen::playSound(int id) const {
    if (auto* s = sound()) s->playSound(id);
}

void StoryScreen::stopSound(int id) const {
    if (auto* s = sound()) s->stopSound(id);
}

void StoryScreen::endLevel(bool& ended, const std::string& screen, bool savesShoe) {
    if (auto* s = sound()) s->stopAllSoundEffects();
    ended = true;
    auto* main = parentMain();
    if (!main) return;
    main->levelFinished(screen);
    if (savesShoe) main->updatePemmyShoes();
    main->createLevelup();
}

StoryMain* StoryScreen::parentMain() const { return dynamic_cast<StoryMain*>(parent()); }

StoryMain* StoryScreen::mainClass() const {
    auto* main = parentMain();
    return main && dynamic_cast<SWCClass*>(main->parent()) ? main : nullptr;
}

SWCClass* StoryScreen::shell() const {
    auto* main = parent();
    return main ? dynamic_cast<SWCClass*>(main->parent()) : nullptr;
}

GameData_SWCClass* StoryScreen::gameData() const {
    auto* s = shell();
    return s ? s->gameData.get() : nullptr;
}

bool StoryScreen::requestObjectVideo(const std::string& object) {
    auto* s = shell();
    auto* record = gameData();
    if (!s || !record) return false;
    if (!s->isRewardAvailable()) {
        s->createVideoNotAvailable();
        return false;
    }
    // A refused request must not mark the next video, which may be a paying one.
    if (!s->getFree()) return false;
    record->isObjVideoAd = true;
    videoObject = object;
    return true;
}

bool StoryScreen::payObjectVideo(const std::string& flag, const std::function<void()>& unlocked) {
    auto* s = shell();
    auto* record = gameData();
    if (!s || !record || !record->isObjVideoAd) return false;
    record->isObjVideoAd = false;
    record->setFlag(flag, true);
    if (unlocked) unlocked();
    record->addCoins(record->ItemUnlockedReward);
    statics().addedCoin = std::to_string(record->ItemUnlockedReward);
    // The credited coins are written at once, so quitting now keeps them.
    record->updateSharedObject();
    s->updateTextCoin();
    return true;
}

std::shared_ptr<rt::MovieClip> StoryScreen::settingsPanel() const { return child<rt::MovieClip>("btnSetting"); }
