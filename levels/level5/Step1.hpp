// Level 5: breakfast. The kitchen plays twice around the cooking panels and dish games, which write
// the level-5 choices that the kitchen's second visit and the living room read.
#pragma once
#include "levels/level5/SoundController_Step1.hpp"
#include "levels/frame/StoryMain.hpp"

#include <string>

class Step1 : public StoryModule<Step1, SoundController_Step1> {
public:
    Step1();
    static StoryStatics initialStatics();
    static inline bool& Step5Played = statics.levelDone;

    // --- level-5 statics ----------------------------------------------------------------------------
    static inline int currentLevel = 1;                 // which scene startLevel shows (1 kitchen, 2 living room)
    static inline std::string selFoodgrandpa = "null";  // the dish cooked for each member ("null": none)
    static inline std::string selFoodgranny = "null";
    static inline std::string selFoodmom = "null";
    static inline std::string selFoodpemmy = "null";
    static inline std::string selectedPastry = "null";  // the pastry chosen ("null": none)
    static inline bool cookingMiniGameDone = false;     // set: the kitchen plays its second visit
    static inline bool isSweating = true;               // Pemmy's sweating face in the kitchen
    static inline std::string PemmyHair = "normal_left";// the label of Pemmy's hair clip
    static inline bool creamDone = false;               // the cream-mix clip has played (until the level starts again)

    // --- instance fields ------------------------------------------------------------------------------
    std::string selectedFood;                           // the dish chosen last
    bool isgrandpa = false, isgranny = false, ispemmy = false, ismom = false; // members cooked for
    std::shared_ptr<StoryScreen> selection, foodselection, pastryselection, container;
    // The kitchen and the living room.
    std::shared_ptr<StoryScreen> container1() const { return scene(0); }
    std::shared_ptr<StoryScreen> container2() const { return scene(1); }

    // --- operations ---------------------------------------------------------------------------------
    // currentLevel 1: the kitchen; 2: the living room; else nothing.
    void startLevel();
    // The kitchen (first visit, or second once cookingMiniGameDone is set; a replay resets the choices).
    void startLevel1A();
    // The living room.
    void startLevel1B();
    // The whom-to-cook panel, with the cooking music.
    void createSelection();
    // The dish panel.
    void createFoodSelection();
    // The dish game that selectedFood names.
    void startCookingGame();
    // The pastry panel.
    void createPastrySelection();
    // Clears the choices (every entry, and a replay).
    void resetTheChoices();

    void startFirstPart() override { startLevel1A(); }
    void startSecondPart() override { startLevel1B(); }
    void replayLevel() override { startLevel(); }
    void handOverToCooking() override;
    void clearGraphics() override;
    void afterUnlockObject() override;
    void resetAll() override;

protected:
    void resetChoices() override;
    void leavingHome() override { currentLevel = 1; }
    std::vector<std::shared_ptr<StoryScreen>> coverable() const override;
    std::vector<std::shared_ptr<StoryScreen>> coinPieces() const override;

private:
    std::shared_ptr<StoryScreen> showPiece(const std::string& className);
    void clearPanel(std::shared_ptr<StoryScreen>& piece, bool stopMusic);
};
