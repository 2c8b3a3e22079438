#include "levels/frame/StoryPiece.hpp"

#include "levels/frame/StoryMain.hpp"
#include "shell/SWCClass.hpp"
#include "shell/SoundController.hpp"

namespace {

widgets::WidgetModule widgetModule(StoryStatics& s, StoryPiece& piece, std::function<void()>& home) {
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

StoryPiece::StoryPiece(std::string symbolName, StoryStatics& statics)
    : rt::MovieClip(std::move(symbolName)), statics_(statics),
      home_([this] {
          if (auto* main = mainClass()) main->createScreen("selection");
      }),
      widgets_(*this, widgetModule(statics, *this, home_)) {}

StoryPiece::~StoryPiece() = default;

void StoryPiece::setHome(std::function<void()> home) { home_ = std::move(home); }

void StoryPiece::addCoins() { widgets_.addCoins(); }

void StoryPiece::afterCoinsAdded() { widgets_.afterCoinsAdded(); }

SoundController* StoryPiece::sound() const { return statics_.soundController.get(); }

void StoryPiece::playSound(int id) const {
    if (auto* s = sound()) s->playSound(id);
}

void StoryPiece::stopSound(int id) const {
    if (auto* s = sound()) s->stopSound(id);
}

StoryMain* StoryPiece::parentMain() const { return dynamic_cast<StoryMain*>(parent()); }

StoryMain* StoryPiece::mainClass() const {
    auto* main = parentMain();
    return main && dynamic_cast<SWCClass*>(main->parent()) ? main : nullptr;
}

SWCClass* StoryPiece::shell() const {
    auto* main = parent();
    return main ? dynamic_cast<SWCClass*>(main->parent()) : nullptr;
}

GameData_SWCClass* StoryPiece::gameData() const {
    auto* s = shell();
    return s ? s->gameData.get() : nullptr;
}

std::shared_ptr<rt::MovieClip> StoryPiece::settingsPanel() const { return child<rt::MovieClip>("btnSetting"); }
