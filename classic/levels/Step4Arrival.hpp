// Level 4's arrival: the teacher starts the music, Mom brings Pemmy in and hands her over, Duz and
// Vez greet her, Vez falls, and Duz dances for the others.
#pragma once

class Step4_StudiolaN;

class Step4Arrival {
public:
    explicit Step4Arrival(Step4_StudiolaN& level) : l_(level) {}

    // The clips' continuations.
    void letsStart();
    void mp3Done();
    void bPoseJ1();
    void momCameIn();
    void teacherSaidHi();
    void daughterH();
    void beginDance();
    void behindMom();
    void dntWry();
    void babyHi();
    void duzHi();
    void vezFall1();
    void scoldHM();
    void duzDance1();
    void pemmyWow();
    void wellDone();

private:
    Step4_StudiolaN& l_;
};
