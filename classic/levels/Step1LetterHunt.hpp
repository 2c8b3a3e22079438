// Level 1's letter hunt: with the crown on, Pemmy searches the water for the four letters of the
// wall's word among three wrong finds, carries each letter up to its place and is praised by Mom in
// words drawn at random; the crown interlude comes after the second letter.
#pragma once

#include <string>
#include <vector>

class Step1_StudiolaN;

class Step1LetterHunt {
public:
    explicit Step1LetterHunt(Step1_StudiolaN& level) : l_(level) {}

    // The finds of the water, letters and wrong ones, all still to come.
    void start();
    // Pemmy searches the water for the find the wish names.
    void search(const std::string& wish);
    // The letter found is carried towards its place, which shows faintly.
    void carryLetter();
    // The letter carried is set in its place; Pemmy and Mom react.
    void placeLetter();
    // Mom praises the letter just placed, once.
    void praise();
    // The next find is asked for, or, with all letters placed, Mom claps.
    void randomBalloonHint();
    // The find being searched for, as the label of Pemmy's holder.
    const std::string& letter() const { return goTo; }
    int lettersPlaced() const { return balloonCnt; }

    // The clips' continuations.
    void wrongObjDrop();
    void rightObjPick();
    void hurrayDone();
    void tarifDone();
    void burstBalloon();
    void dntGetAngry();
    void splashDone();

private:
    Step1_StudiolaN& l_;
    std::vector<std::string> balloonArray;
    int b1 = 0;
    std::string goTo;
    int balloonCnt = 0;
    std::vector<std::string> babyArray{"laugh_crown1", "clap_crown", "hurray_crown"};
    std::vector<std::string> momArray{"nice", "good", "superb"};
    std::string expM;
    int rB = 0, rM = 0;
    bool praised = false; // Mom has praised the letter just placed
};
