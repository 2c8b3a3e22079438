#include "classic/levels/Step4Lesson.hpp"

#include "classic/SoundController_StudiolaN.hpp"
#include "classic/levels/Step4_StudiolaN.hpp"

using SC = SoundController_StudiolaN;

void Step4Lesson::zizuzCame() {
    l_.current['L'] = "zizuz1";
    l_.tapsWhole("zizuz1");
    l_.show("zizuz1", "normal");
    l_.to('T', "look_zizuz");
    l_.showFrame("door", 1);
    l_.playEffects("closeDoor");
    l_.cues.isCan6 = true;
}

void Step4Lesson::gudMrng() {
    l_.to('T', "gud_mrng");
    l_.to('L', "normal");
}

void Step4Lesson::gudMrngT() {
    l_.to('T', "normal");
    l_.to('L', "normal");
    l_.askBubble('L');
}

void Step4Lesson::followMySteps() {
    l_.to('T', "normal");
    l_.askBubble('T');
}

void Step4Lesson::keptHandWaistT() {
    l_.to('T', "hand_on_waist");
    l_.toAnew('H', "normal");
    for (char c : {'L', 'M'}) l_.to(c, "normal");
    l_.askBubble('H');
}

void Step4Lesson::keptHandWaistH() {
    l_.toAnew('H', "hand_on_waist");
    l_.askBubble('T');
}

void Step4Lesson::tapFeetT() {
    l_.to('T', "normal");
    l_.to('H', "hand_on_waist");
    l_.to('L', "normal");
    l_.to('M', "normal");
    l_.askBubble('H');
}

void Step4Lesson::dntWantDance() {
    l_.to('T', "grp_dance");
    l_.to('H', "look_teacher1");
}

void Step4Lesson::grpDance() {
    l_.to('T', "normal");
    l_.to('H', "normal");
    l_.askBubble('T');
}

void Step4Lesson::drinkDone() {
    for (const char* d : {"drink", "drink1"}) {
        l_.unhide(d);
        l_.tapsOff(d);
    }
    l_.toAnew('H', "normal");
    l_.to('M', "normal");
}

void Step4Lesson::drinkDoneL() {
    for (const char* d : {"drink2", "drink3"}) {
        l_.unhide(d);
        l_.tapsOff(d);
    }
    l_.to('L', "normal");
    l_.to('J', "normal");
    l_.askBubble('T');
}

void Step4Lesson::letsGrpDance() {
    l_.to('T', "normal");
    l_.ask('T', "t_teacher3");
}

void Step4Lesson::lookRibbon() {
    l_.toAnew('H', "ribbon_dance");
    l_.showFrame("hintH", 1);
}

void Step4Lesson::letMeShow() {
    l_.toAnew('H', "normal");
    l_.askBubble('H');
}

void Step4Lesson::ribbonDone() {
    l_.unhide("ribbon");
    l_.toAnew('H', "normal");
    l_.to('N', "look_baby2");
    for (char c : {'M', 'J', 'L', 'T'}) l_.to(c, "normal");
    l_.askBubble('T');
    l_.playEffects("stopClap1");
}

void Step4Lesson::handInFront() {
    l_.to('T', "hand_in_front");
    l_.toAnew('H', "normal");
    l_.askBubble('H');
}

void Step4Lesson::tookInFrontH() {
    l_.to('T', "say_tap");
    l_.to('H', "hand_in_front");
}

void Step4Lesson::saidTapToe() {
    l_.to('T', "normal");
    l_.askBubble('H');
}

void Step4Lesson::tapDoneH() {
    l_.stopSoundId(SC::SOUND_FALL);
    l_.stopSoundId(SC::SOUND_FALL1);
    l_.playEffects("sob");
    l_.cues.isCan4 = true;
}

void Step4Lesson::tapDoneM() {
    l_.show("duz2", "normal");
    l_.moveTo('M', "duz3");
    l_.setHintPosition('M', 595, 280, -1, 1);
}

void Step4Lesson::pemmyHoldHand() {
    l_.unhide("baby2");
    l_.tapsWhole("baby2");
    l_.show("baby2", "laugh1");
    l_.to('T', "normal");
    l_.playEffects("laugh");
    l_.startHappy();
}

void Step4Lesson::dance2Done() {
    l_.toAnew('H', "normal");
    l_.askBubble('H');
}

void Step4Lesson::spinDone() {
    l_.toAnew('H', "laugh");
    for (char c : {'N', 'M', 'J', 'L', 'T'}) l_.to(c, "clap");
    l_.playEffects("laugh");
    l_.playEffects("clap");
    l_.startHappy();
}

void Step4Lesson::danceWell() {
    l_.to('T', "normal");
    l_.waits().restart("H");
    l_.cues.isCan5 = true;
}
