// Level 7's doll dress-up screen: Pemmy puts a dress, shoes and a bag on her doll from a panel of
// three tabs, some pieces sold or freed by a video; and the dolls of the story (the one Pemmy
// holds, the one she gives Duz, the one standing in the room) wear what was chosen.
#pragma once
#include "runtime/Geometry.hpp"
#include "runtime/MovieClip.hpp"

#include <memory>
#include <string>

class GameData_SWCClass;
class Step3_Spinnet2;

class Step3DollDressup {
public:
    explicit Step3DollDressup(Step3_Spinnet2& scene) : s_(scene) {}

    // Makes the screen's clip.
    void prepare();
    // The screen until it is closed (then null), and whether it stands over the room.
    const std::shared_ptr<rt::MovieClip>& screen() const { return screen_; }
    bool shown() const;
    // Pemmy got her doll: the screen opens on the dress tab with the doll in its default look.
    void open();
    // The tabs, the arrows and Done; true when the name was one and its action ran.
    bool button(const std::string& name);
    // A tap on a locked or video piece.
    void itemTapped(const std::string& name);
    // A piece of the panel, picked up only in its unlocked look; true when it is carried.
    bool pickUp(const std::string& name);
    // The name is a piece of the panel (the generic pick-up leaves these alone).
    static bool isPiece(const std::string& name);
    // A carried piece dropped on the doll: she wears it; true when the drop held.
    bool drop();
    // Where a missed piece of the panel flies back to, in its parent's space; false for others.
    bool flightEnd(const rt::MovieClip& source, rt::Point& end) const;
    // A missed piece is back on the panel.
    void afterFlight(const std::string& image);
    // The panel's pieces freed by the record show unlocked (the worn one blank), with their stars.
    void refreshUnlocks(GameData_SWCClass& record);
    // Dresses the held doll, Duz's doll and the standing doll from the doll choice.
    void setDollVisiblility();
    // The first half starts with the doll in her default look.
    static void clearChoice();

    // The doll choice: piece names without foot letter, or "null" for the default piece; the set
    // with "1" is the held doll's. It outlives the scene object, so the second half's doll wears it.
    static inline std::string currentDDress = "null", currentDShoe = "null", currentDBag = "null";
    static inline std::string currentDDress1 = "null", currentDShoe1 = "null", currentDBag1 = "null";
    static inline std::string prevDDress = "null";

private:
    void setDollPrice();
    void showTab(const std::string& label);
    void close();
    std::shared_ptr<rt::MovieClip> panel() const;
    std::shared_ptr<rt::MovieClip> item(const std::string& name) const;
    void dressDoll(rt::MovieClip& doll, bool held);
    void putPiece(rt::MovieClip& doll, const std::string& holder, const std::string& piece);

    Step3_Spinnet2& s_;
    std::shared_ptr<rt::MovieClip> screen_;
    std::string prevDShoe = "null", prevDBag = "null";
};
