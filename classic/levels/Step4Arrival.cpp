#include "classic/levels/Step4Arrival.hpp"

#include "classic/levels/Step4_StudiolaN.hpp"

void Step4Arrival::letsStart() {
    l_.to('T', "normal");
    l_.setHintPosition('J', 200, 220, -1, -1);
    l_.ask('J', "j_vez11");
}

void Step4Arrival::mp3Done() {
    l_.unhide("remote");
    l_.to('T', "normal");
    l_.to('J', "pose1");
}

void Step4Arrival::bPoseJ1() {
    l_.to('J', "normal");
    l_.to('T', "look_zizuz");
    l_.nextAction = "t_openDoor";
    l_.cues.isCan2 = true;
}

void Step4Arrival::momCameIn() {
    l_.current['N'] = "mom1";
    l_.current['H'] = "baby1";
    l_.currentMom = l_.clip("mom1");
    l_.currentBaby = l_.clip("baby1");
    l_.posH1 = true;
    l_.tapsWhole("mom1");
    l_.show("mom1", "normal");
    l_.tapsWhole("baby1");
    l_.toAnew('H', "normal");
    l_.showFrame("door", 1);
    l_.playEffects("closeDoor");
    l_.askBubble('N');
}

void Step4Arrival::teacherSaidHi() {
    l_.to('T', "look_mom2");
    l_.to('N', "my_daughter");
}

void Step4Arrival::daughterH() {
    l_.to('T', "cute1");
    l_.to('N', "look_teacher1");
}

void Step4Arrival::beginDance() {
    l_.to('T', "normal");
    l_.to('H', "look_girls");
}

void Step4Arrival::behindMom() {
    l_.to('T', "normal");
    l_.to('N', "look_teacher1");
    l_.askBubble('T');
}

void Step4Arrival::dntWry() {
    l_.to('T', "normal");
    l_.to('N', "normal");
    l_.unhide("baby2");
    l_.pemmyAnew("baby2", "normal");
    l_.askBubble('N');
}

void Step4Arrival::babyHi() {
    l_.to('M', "hi_baby");
    l_.to('H', "look_duz1");
}

void Step4Arrival::duzHi() {
    l_.to('M', "normal");
    l_.toAnew('H', "normal");
    l_.to('N', "look_baby3");
    l_.to('J', "normal");
    l_.askBubble('J');
}

void Step4Arrival::vezFall1() {
    l_.to('M', "laugh");
    l_.to('H', "laugh");
    l_.to('T', "look_vez1");
    l_.playEffects("laugh");
    l_.playEffects("laughN");
    l_.to('J', "vez_fall");
    l_.playEffects("sobJ");
    l_.startHappy();
}

void Step4Arrival::scoldHM() {
    l_.to('T', "normal");
    l_.handTo("click_vez1");
}

void Step4Arrival::duzDance1() {
    l_.to('M', "normal");
    for (char c : {'T', 'H', 'N', 'J'}) l_.to(c, "clap");
    l_.playEffects("clap");
}

void Step4Arrival::pemmyWow() {
    l_.playEffects("stopClap");
    l_.toAnew('H', "normal");
    l_.to('N', "look_baby2");
    l_.to('J', "normal");
    l_.to('T', "well_done");
}

void Step4Arrival::wellDone() {
    l_.to('T', "normal");
    l_.toAnew('H', "normal");
    l_.askBubble('H');
}
