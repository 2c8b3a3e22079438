// Level 9's final, second act: the teacher writes and announces the results, Vez wins and Duz is
// consoled; Vez challenges Pemmy to a last round and falls, Pemmy helps her up, the judge gives
// Pemmy the trophy and Pemmy gives it to Granny.
#pragma once
#include "runtime/MovieClip.hpp"

#include <memory>
#include <string>

class Step5B_Spinnet2;

class Step5BResults {
public:
    explicit Step5BResults(Step5B_Spinnet2& scene) : s_(scene) {}

    // Makes the confetti's clip.
    void prepare();
    // The confetti over the stage while it plays.
    const std::shared_ptr<rt::MovieClip>& confettiAnim() const { return confetti_; }
    // The taps, pick-ups and drops of the results and the trophy; true when one held.
    bool tap(const std::string& name);
    bool pickUp(const std::string& name);
    bool drop(const std::string& proxy);
    // The pause while the teacher writes the results.
    void onMamWrite();

    // The clips' callbacks.
    void afterLookPad();
    void afterMamResultAnnouce11();
    void afterVezYes();
    void afterMamResultAnnouce12();
    void afterPemmyLaugh();
    void afterMamConsoleDuz();
    void afterPemmyAngry();
    void afterMamStartRound1();
    void afterDance1();
    void afterMamStartRound2();
    void afterPemmyDance2();
    void afterPemmyChallenge();
    void afterVezDance2();
    void afterVezDance3();
    void afterVezFall();
    void afterPemmyGotoVez();
    void afterPemmyLookFallVez();
    void afterVezThanksPemmy();
    void afterMamCallJudge();
    void afterJudgeAnnouce();
    void afterPemmyJump();
    void afterConfetti();
    void afterConfettiAnim();
    void afterTrophyGiven();
    void afterPemmyThanksJudge();
    void afterThisIsForYou();

private:
    bool tapOther(const std::string& name, const std::string& other);
    bool pickOther(const std::string& name, const std::string& other);
    bool dropOther(const std::string& proxy, const std::string& other);
    // The pause after the first round's applause.
    void OnJHPerformance();

    Step5B_Spinnet2& s_;
    std::shared_ptr<rt::MovieClip> confetti_;
};
