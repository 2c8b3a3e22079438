#include "classic/levels/Step1LetterHunt.hpp"

#include "classic/levels/Step1_StudiolaN.hpp"

void Step1LetterHunt::start() {
    balloonArray = {"h_balloonA1", "h_balloonL2", "h_balloonE", "h_balloonN", "h_wrongO", "h_wrongM", "h_wrongF"};
}

void Step1LetterHunt::search(const std::string& wish) {
    goTo = wish.substr(2);
    l_.success('H');
    l_.baby("search_loop_crown");
    l_.playEffects("searchLetter");
}

void Step1LetterHunt::carryLetter() {
    l_.carry("D" + goTo, l_.clip("baby2"), false);
    l_.baby("normal_crown");
    l_.showFrame("hintH", 1);
    l_.handTo("drop_" + goTo);
    if (auto slot = l_.object("balloon1." + goTo)) {
        slot->visible = true;
        slot->alpha = 0.4;
    }
    l_.tapsWhole("hitD" + goTo);
}

void Step1LetterHunt::placeLetter() {
    for (const char* h : {"hitDballoonA1", "hitDballoonL2", "hitDballoonE", "hitDballoonN"}) l_.tapsOff(h);
    l_.success('H');
    ++balloonCnt;
    if (auto slot = l_.object("balloon1." + goTo)) {
        slot->visible = true;
        slot->alpha = 1;
    }
    l_.unhide("balloon1." + goTo + "1");
    if (b1 < static_cast<int>(balloonArray.size())) balloonArray.erase(balloonArray.begin() + b1);
    praised = false;
    if (balloonCnt >= 4) {
        l_.baby("yes_yes");
        return;
    }
    rB = l_.randomIndex(babyArray.size());
    rM = l_.randomIndex(momArray.size());
    std::string reaction = babyArray[rB];
    expM = momArray[rM];
    babyArray.erase(babyArray.begin() + rB);
    momArray.erase(momArray.begin() + rM);
    l_.baby(reaction);
    if (reaction == "laugh_crown1") {
        l_.playEffects("laugh");
        l_.startHappy();
    } else if (reaction == "clap_crown") {
        l_.playEffects("clap");
        l_.startHappy();
    }
    if (expM == "nice" || expM == "superb") {
        l_.mom("laugh1");
        l_.playEffects("momLaugh");
        l_.startHappy();
    }
}

void Step1LetterHunt::praise() {
    if (praised) return;
    praised = true;
    l_.baby("look_mom_crown");
    l_.mom("tarif");
    if (auto word = l_.clip("mom1.m1.text_b")) word->gotoAndStop(expM);
}

void Step1LetterHunt::randomBalloonHint() {
    if (balloonCnt >= 4) {
        l_.mom("clap");
        l_.playEffects("clap");
        l_.baby("look_mom_crown");
        l_.nextAction = "m_Dgift2";
        l_.startHappy();
        return;
    }
    b1 = l_.randomIndex(balloonArray.size());
    l_.babyAnew("normal_crown");
    l_.tapsWhole("baby2");
    l_.nextAction = balloonArray[b1];
    l_.askBubble('H');
}

void Step1LetterHunt::wrongObjDrop() {
    if (b1 < static_cast<int>(balloonArray.size())) balloonArray.erase(balloonArray.begin() + b1);
    l_.babyAnew("normal_crown");
    randomBalloonHint();
}

void Step1LetterHunt::rightObjPick() {
    if (goTo == "balloonA1" || goTo == "balloonA2") l_.baby("normal_balloonA");
    else if (goTo == "balloonL2" || goTo == "balloonL1") l_.baby("normal_balloonL");
    else if (auto b = l_.clip("baby2")) b->nextFrame();
    l_.waits().restart("H");
    l_.ask('H', "h_D" + goTo);
}

void Step1LetterHunt::hurrayDone() {
    l_.waits().restart("H");
    praise();
}

void Step1LetterHunt::tarifDone() {
    l_.babyAnew("normal_crown");
    l_.mom("look_baby2");
    if (balloonCnt == 2) {
        l_.mom("normal");
        l_.ask('M', "m_Dcrown");
    } else {
        randomBalloonHint();
    }
}

void Step1LetterHunt::burstBalloon() {
    l_.baby("tense");
    l_.takeUp('H');
    l_.mom("dnt_angry");
}

void Step1LetterHunt::dntGetAngry() {
    l_.mom("normal_crown");
    l_.askBubble('M');
}

void Step1LetterHunt::splashDone() {
    l_.babyAnew("normal_crown");
    l_.mom("look_baby2");
    randomBalloonHint();
}
