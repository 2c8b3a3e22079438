// Classic level 4, the first dance lesson: the teacher waits with Duz and Vez, Mom brings Pemmy in,
// Zizuz arrives, a warm-up, a drink break and a group dance in which Pemmy falls, is helped up,
// dances again and ends with a spin that everybody applauds. Six characters ask in bubbles of their
// own (letters H Pemmy, N Mom, T the teacher, M Duz, J Vez, L Zizuz) and are carried to new places.
// The level keeps the engine's hooks and who stands where; the arrival and the lesson keep the clips' steps.
#pragma once
#include "classic/LevelEngine_StudiolaN.hpp"
#include "classic/levels/Step4Arrival.hpp"
#include "classic/levels/Step4Lesson.hpp"

#include <map>
#include <string>

class Step4_StudiolaN : public LevelEngine_StudiolaN {
public:
    Step4_StudiolaN();

    // --- the parts of the story (the clips call the part that owns their step) -----------------------
    Step4Arrival& arrival() { return arrival_; }
    Step4Lesson& lesson() { return lesson_; }

    // The current holder of each character by letter (H, N, T, M, J, L), and where each stands.
    std::map<char, std::string> current;
    // A character's holder to a label ("" holder: nothing).
    void to(char who, const std::string& label);
    // The same, and that character's count starts again.
    void toAnew(char who, const std::string& label);
    // Places a bubble: its scales, then its position.
    void setHintPosition(char owner, int x, int y, int sX = 1, int sY = 1);

protected:
    // --- hooks of the engine ------------------------------------------------------------------------
    void setScreen() override;
    void startScript() override;
    void onActHint(char owner) override;
    void pickOrTap(const std::string& name) override;
    bool dropTests() override;
    bool returns(const std::string& proxyName) override { return proxyName == "Dribbon"; }
    bool happyEndings() override;
    void delayTimers() override;
    void extraLoopStops() override;
    rt::MovieClip* moodFace(const std::string& who) const override;
    MoodSounds moodSoundsOf(const std::string& who) const override;
    void missStep() override;

private:
    friend class Step4Arrival;
    friend class Step4Lesson;

    // A character moves to a new holder: the old one hidden, the new one shown, tappable, current.
    void moveTo(char who, const std::string& holder, const std::string& label = "normal");
    // A carried character set down in its new place: its wish is met.
    void arrive(char who, const std::string& holder);
    // The friends' ladders (normal, watch, tense, sob, tense ...) and the grown-ups' (normal, tense).
    void addLadders();
    bool at(char who, const std::string& holder) const;
    void stopFriendSounds(char who);

    Step4Arrival arrival_{*this};
    Step4Lesson lesson_{*this};
};
