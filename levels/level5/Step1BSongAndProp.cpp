// The living room's song and prop choice: the two pop-ups, the unlocks with coins or a video, and
// the dance with the chosen prop.
#include "levels/level5/SoundController_Step1.hpp"
#include "levels/level5/Step1.hpp"
#include "levels/level5/Step1B_Spinnet2.hpp"

#include "shell/SWCClass.hpp"

namespace {
using SC = SoundController_Step1;
const char* const songs[] = {"song1", "song2", "song3", "song4", "song5", "song6"};
const char* const propItems[] = {"propribbin", "propfan", "propdrum"};
constexpr int SONGS = 6, PROPS = 3;
} // namespace

const char* const Step1B_Spinnet2::lockables[7] = {"propdrum", "propfan", "song2", "song3", "song4", "song5", "song6"};

const std::map<std::string, int>& Step1B_Spinnet2::priceTable() {
    static const std::map<std::string, int> prices{{"song4", 20}, {"song5", 20}, {"song6", 20}};
    return prices;
}

void Step1B_Spinnet2::setObjectPrice() {
    if (!musicselection) return;
    for (const auto& [song, price] : priceTable()) {
        auto item = musicselection->child<rt::MovieClip>(song);
        if (!item || item->currentLabel() != "locked") continue;
        if (auto text = item->path<rt::TextField>("intag.priceText")) text->text = std::to_string(price);
    }
}

void Step1B_Spinnet2::getFreeVideo(const std::string& item) { requestObjectVideo(item); }

void Step1B_Spinnet2::getLockedObject(const std::string& item, int price) {
    auto* s = shell();
    auto* record = gameData();
    if (!s || !record) return;
    if (price <= record->TotalCoins) {
        record->requiredAmt = price;
        s->createBuy(item);
    } else {
        s->createWatchVideo();
    }
}

void Step1B_Spinnet2::openPanel(const std::shared_ptr<rt::MovieClip>& panel, const char* doneButton) {
    if (!panel || !blackPatch) return;
    for (auto* p : {&blackPatch, const_cast<std::shared_ptr<rt::MovieClip>*>(&panel)}) {
        (*p)->x = 400;
        (*p)->y = 240;
    }
    addChild(blackPatch);
    playEffects("popup");
    addChild(panel);
    if (auto done = panel->child<rt::MovieClip>(doneButton)) done->gotoAndStop(2);
    unlockAllThings();
    for (const char* w : {"Coins", "circleLogo"})
        if (auto o = getChildByName(w)) addChild(o);
}

void Step1B_Spinnet2::closePanel(std::shared_ptr<rt::MovieClip>& panel) {
    if (panel && panel->parent() == this) removeChild(panel);
    if (blackPatch && blackPatch->parent() == this) removeChild(blackPatch);
}

void Step1B_Spinnet2::glowOnly(rt::MovieClip& panel, const std::string& item, const char* const* items, int count) {
    for (int i = 0; i < count; ++i)
        if (auto c = panel.child<rt::MovieClip>(items[i])) {
            if (item == items[i]) c->setGlow(gf);
            else c->setGlow(std::nullopt);
        }
}

// ---- songs --------------------------------------------------------------------------------------------

void Step1B_Spinnet2::openSongPanel() {
    demands().close(Bubble::Pemmy);
    addNew("pemmy", "pemmyfrontnormal");
    setObjectPrice();
    openPanel(musicselection, "btnMusicDone");
}

void Step1B_Spinnet2::tapSong(const std::string& song) {
    auto item = musicselection->child<rt::MovieClip>(song);
    if (!item) return;
    prevSelectedMusic = selectedMusic;
    selectedMusic = song;
    const std::string label = item->currentLabel();
    if (label == "video" || label == "locked") {
        statics().goingToUnlock = song;
        glowOnly(*musicselection, "", songs, SONGS);
        if (label == "video") {
            getFreeVideo(song);
        } else {
            // The price is the table's, whatever the tag happens to show.
            auto it = priceTable().find(song);
            if (it != priceTable().end()) getLockedObject(song, it->second);
        }
        return;
    }
    glowOnly(*musicselection, song, songs, SONGS);
    if (auto done = musicselection->child<rt::MovieClip>("btnMusicDone")) done->gotoAndStop(1);
}

void Step1B_Spinnet2::confirmSong() {
    auto item = selectedMusic == "null" ? nullptr : musicselection->child<rt::MovieClip>(selectedMusic);
    if (!item || item->currentLabel() != "unlocked") return;
    closePanel(musicselection);
    if (auto icon = part("musicIcon1")) icon->gotoAndPlay(2);
    addNew("pemmy", "pemmyfrontnormal");
    playEffects(selectedMusic);
    demands().show(Bubble::Pemmy, "h_prop");
    playSound(SC::SOUND_CLICK);
}

// ---- props --------------------------------------------------------------------------------------------

void Step1B_Spinnet2::openPropPanel() {
    demands().close(Bubble::Pemmy);
    addNew("pemmy", "pemmyfrontnormal");
    openPanel(propsselection, "btnDone");
}

void Step1B_Spinnet2::tapProp(const std::string& prop) {
    prevSelectedProp = selectedProp;
    selectedProp = prop;
    playEffects("objectselection");
    auto item = propsselection->child<rt::MovieClip>(prop);
    if (!item) return;
    if (propPanelOpen() && item->currentLabel() == "video") {
        statics().goingToUnlock = prop;
        getFreeVideo(prop);
        glowOnly(*propsselection, "", propItems, PROPS);
        return;
    }
    glowOnly(*propsselection, prop, propItems, PROPS);
    if (auto done = propsselection->child<rt::MovieClip>("btnDone")) done->gotoAndStop(1);
}

void Step1B_Spinnet2::confirmProp() {
    auto item = selectedProp == "null" ? nullptr : propsselection->child<rt::MovieClip>(selectedProp);
    if (!item || item->currentLabel() != "unlocked") return;
    closePanel(propsselection);
    labelOf("prop", selectedProp);
    demands().show(Bubble::Pemmy, selectedProp);
    demands().place(370, 260);
    turn(Bubble::Pemmy, false);
    addNew("pemmy", "pemmyfrontnormal");
    if (auto star = part("starAnim")) star->gotoAndPlay(2);
    playSound(SC::SOUND_SPARKLE);
    playSound(SC::SOUND_CLICK);
}

bool Step1B_Spinnet2::ownButton(const std::string& name) {
    if (songPanelOpen()) {
        if (name == "btnMusicDone") confirmSong();
        else if (name.rfind("song", 0) == 0 && name.size() == 5) tapSong(name);
        else return false;
        return true;
    }
    if (propPanelOpen()) {
        if (name == "btnDone") confirmProp();
        else if (name == "propribbin" || name == "propfan" || name == "propdrum") tapProp(name);
        else return false;
        return true;
    }
    return false;
}

// ---- unlocks --------------------------------------------------------------------------------------------

void Step1B_Spinnet2::unlockAllThings() {
    updateScore();
    auto* record = gameData();
    if (!record) return;
    for (const char* item : lockables) {
        const std::string name = item;
        bool* unlocked = record->flag("isFree_" + name);
        if (!unlocked || !*unlocked) continue;
        bool* star = record->flag("isStar_" + name);
        if (star && !*star) {
            *star = true;
            record->updateSharedObject();
            playSound(SC::SOUND_SPARKLE);
            if (name == statics().goingToUnlock) {
                const std::string starName = "star" + name;
                for (auto* panel : {&propsselection, &musicselection})
                    if (*panel && (*panel)->parent() == this)
                        if (auto s = (*panel)->child<rt::MovieClip>(starName)) s->gotoAndPlay(2);
            }
        }
        if (propPanelOpen())
            if (auto c = propsselection->child<rt::MovieClip>(name)) {
                c->gotoAndStop("unlocked");
                if (name == selectedProp) {
                    glowOnly(*propsselection, name, propItems, PROPS);
                    if (auto done = propsselection->child<rt::MovieClip>("btnDone")) done->gotoAndStop(1);
                }
            }
        if (songPanelOpen())
            if (auto c = musicselection->child<rt::MovieClip>(name)) {
                c->gotoAndStop("unlocked");
                if (name == selectedMusic) {
                    glowOnly(*musicselection, name, songs, SONGS);
                    if (auto done = musicselection->child<rt::MovieClip>("btnMusicDone")) done->gotoAndStop(1);
                }
            }
    }
}

// ---- the dance ----------------------------------------------------------------------------------------------

void Step1B_Spinnet2::afterDance() {
    frameOf("musicIcon1", 1);
    if (auto prop = part("prop")) prop->prevFrame();
    if (auto* s = sound()) {
        s->stopMusic();
        s->playMusic(SC::MUSIC_INGAME1);
    }
    playEffects("laugh");
    playEffects("group_clap");
    addNew("pemmy", "pemmyfrontlaugh");
    addNew("granny", "grannysitlaughgift");
    addNew("char", "momclap");
    addNew("grandpa", "grandpaclap");
}

void Step1B_Spinnet2::afterFrontLaugh() {
    stopSound(SC::SOUND_LAUGH);
    stopSound(SC::SOUND_GROUP_CLAP);
    addNew("pemmy", "pemmyfrontnormal");
    addNew("granny", "grannysitnormalgift");
    addNew("char", "momlookdoor");
    addNew("grandpa", "grandpasitnormal");
    demands().show(Bubble::Pemmy, "h_wantsofa");
    demands().place(370, 260);
}
