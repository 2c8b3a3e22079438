#include "classic/StudiolaN.hpp"

#include "shell/SWCClass.hpp"

namespace {

MainConfig classicConfig() {
    MainConfig c;
    c.startCardClass = "Tutorial_StudiolaN";
    c.pauseScreenClass = "PauseScreen_StudiolaN";
    c.rewardClass = "LevelUp_StudiolaN";
    for (const auto* row : catalogue::classicLevels()) c.sceneClasses.push_back(row->scenes.front());
    c.bgVolume = true;
    c.taskUpCelebration = false;
    c.levelupReward = &GameData_SWCClass::LevelupRewardM;
    return c;
}

} // namespace

StudiolaN::StudiolaN() : StoryModule(classicConfig()) {}

StoryStatics StudiolaN::initialStatics() {
    StoryStatics s;
    s.screenName = "StudiolaN";
    s.ids = SoundController_StudiolaN::frameIds();
    return s;
}

int StudiolaN::musicOf(int level) {
    switch (level) {
    case 1: return SoundController_StudiolaN::MUSIC_INGAME1;
    case 2: return SoundController_StudiolaN::MUSIC_INGAME2;
    case 3: return SoundController_StudiolaN::MUSIC_INGAME3;
    case 4: return SoundController_StudiolaN::MUSIC_INGAME4;
    default: return -1;
    }
}

void StudiolaN::Main() {
    if (auto* record = gameData()) currentLevel = record->currentLevel;
    // The intro card plays the music of its level.
    statics.ids.MUSIC_INGAME1 = musicOf(currentLevel);
    StoryMain::Main();
}

void StudiolaN::resetAll() {
    StoryMain::resetAll();
    currentLevel = 1;
}

void StudiolaN::startLevel() {
    statics.GameState = "game";
    clearGraphics();
    if (statics.isReplayCalled) {
        statics.isReplayCalled = false;
        if (auto* s = sound()) s->playMusic(musicOf(currentLevel));
    }
    auto scene = static_cast<std::size_t>(currentLevel - 1);
    if (currentLevel >= 1 && scene < config().sceneClasses.size()) playTransition(scene);
}

void StudiolaN::levelFinished(const std::string& screen) {
    if (const auto* row = catalogue::byScreen(screen)) finishedLevels.insert(row->level);
    statics.recentlyPlayedLevel = screen;
    auto* record = gameData();
    if (!record) return;
    for (const auto* row : catalogue::classicLevels())
        if (auto* l = record->level(row->level); l && finishedLevels.count(row->level)) l->done = true;
    record->recentlyPlayedLevel = statics.recentlyPlayedLevel;
    // The finished level must survive a quit on the level-up screen: the record forces its write.
    record->updateSharedObject();
}
