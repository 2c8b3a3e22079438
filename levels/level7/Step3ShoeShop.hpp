// Level 7's shoe shop: Mom orders Pemmy's new dance shoes on the phone, and the child picks a pair,
// some sold for coins or freed by a video; the choice is the shoe Pemmy wears in the next levels.
#pragma once
#include "runtime/MovieClip.hpp"

#include <memory>
#include <string>

class GameData_SWCClass;
class Step3_Spinnet2;

class Step3ShoeShop {
public:
    explicit Step3ShoeShop(Step3_Spinnet2& scene) : s_(scene) {}

    // Makes the screen's clip.
    void prepare();
    // The screen until it is closed (then null), and whether it stands over the room.
    const std::shared_ptr<rt::MovieClip>& screen() const { return screen_; }
    bool shown() const;
    // Mom's call is over: the shop opens with nothing chosen.
    void afterMomPhoneTalk();
    // Done (once a pair is chosen); true when the name was it and the shop closed.
    bool button(const std::string& name);
    // A tap on a pair: chosen when unlocked, else bought or watched for.
    void shoeTapped(const std::string& name);
    // The pairs freed by the record show unlocked, with their stars; the one being unlocked is chosen.
    void refreshUnlocks(GameData_SWCClass& record);
    // A video freed this pair: it is chosen.
    void afterUnlock(const std::string& item);

private:
    void setShoesPrice();
    void selectShoe(const std::string& name);
    void close();

    Step3_Spinnet2& s_;
    std::shared_ptr<rt::MovieClip> screen_;
};
