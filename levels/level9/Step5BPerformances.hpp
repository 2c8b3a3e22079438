// Level 9's final, first act: the teacher welcomes everybody, then Pemmy, Duz and Vez each come on
// stage, choose a prop and dance, are complimented and go back to their seats.
#pragma once
#include <string>

class Step5B_Spinnet2;

class Step5BPerformances {
public:
    explicit Step5BPerformances(Step5B_Spinnet2& scene) : s_(scene) {}

    // Who is on stage ("pemmy", "duz", "vez"; "" before the first).
    const std::string& performer() const { return currentPerformer; }
    // The taps, pick-ups and drops of the performances; true when one held.
    bool tap(const std::string& name);
    bool pickUp(const std::string& name);
    bool drop(const std::string& proxy);

    // The clips' callbacks.
    void afterMamLetsBegin();
    void afterMamChoosePemmy();
    void afterPemmyCanUChoose();
    void afterPemmyDance1();
    void afterMamPemmyComp();
    void afterPemmyThanks();
    void afterPemmyBackInSeat();
    void afterMamChooseDuz();
    void afterDuzDance1();
    void afterMamDuzComp();
    void afterDuzThanks();
    void afterVezDance1();
    void afterMamVezComp();
    void afterVezThanks();

private:
    bool tapOther(const std::string& name, const std::string& other);
    bool pickOther(const std::string& name, const std::string& other);
    bool dropOther(const std::string& proxy, const std::string& other);
    // The pauses while the others clap.
    void OnHPerformance1();
    void OnMPerformance1();
    void OnJPerformance1();
    void OnHPerformance2();
    // The pause after Duz's or Vez's dance.
    void OnMJPerformance2();
    // The audience changes its pose (after Pemmy's dance).
    void AudienceClap();

    Step5B_Spinnet2& s_;
    std::string currentPerformer;
};
