// Level 5's song and prop choice in the living room: the song pop-up and the prop pop-up over the
// black patch, their items unlocked with coins or a video, and the prop Pemmy then dances with.
#pragma once
#include "runtime/MovieClip.hpp"

#include <map>
#include <memory>
#include <string>

class Step1B_Spinnet2;

class Step1BSongAndProp {
public:
    explicit Step1BSongAndProp(Step1B_Spinnet2& scene) : s_(scene) {}

    // Makes the two pop-ups and their black patch.
    void prepareClips();
    // Pemmy's wish for music or for a prop opens its pop-up.
    void openSongPanel();
    void openPropPanel();
    // The taps on an open pop-up's items and its done button; true when one held.
    bool tap(const std::string& name);
    // Shows what is unlocked in this run on the open pop-up, starring what was just unlocked.
    void unlockAll();
    // The pop-ups, and whether the song pop-up is on the scene.
    const std::shared_ptr<rt::MovieClip>& musicselection() const { return musicselection_; }
    const std::shared_ptr<rt::MovieClip>& propsselection() const { return propsselection_; }
    bool songPanelOpen() const;
    // The prop chosen ("null" before one is).
    const std::string& selectedProp() const { return selectedProp_; }

private:
    // The items that unlock, in the order unlockAll goes through them.
    static const char* const lockables[7];
    // What the songs sold for coins cost.
    static const std::map<std::string, int>& priceTable();
    bool propPanelOpen() const;
    void setObjectPrice();
    void getFreeVideo(const std::string& item);
    void getLockedObject(const std::string& item, int price);
    void tapSong(const std::string& song);
    void confirmSong();
    void tapProp(const std::string& prop);
    void confirmProp();
    void openPanel(const std::shared_ptr<rt::MovieClip>& panel, const char* doneButton);
    void closePanel(std::shared_ptr<rt::MovieClip>& panel);
    void glowOnly(rt::MovieClip& panel, const std::string& item, const char* const* items, int count);

    Step1B_Spinnet2& s_;
    std::string selectedMusic = "null";
    std::string selectedProp_ = "null";
    std::shared_ptr<rt::MovieClip> musicselection_, propsselection_, blackPatch;
};
