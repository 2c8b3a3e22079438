/*
 * Drives a song pop-up and a prop pop-up laid over a black patch on the scene. The scene's wish
 * opens a panel, tap() routes names to it while it is up, and a confirmed choice closes it and
 * hands the song or prop back to the scene. An item's current label decides what a tap does:
 * "video", and for songs also "locked", starts an unlock, while confirming needs "unlocked". The
 * name being unlocked is kept in the scene's statics, and unlockAll later matches it against the
 * game record's flags. prepareClips must come first, since the panels are empty pointers until
 * then.
 */
#include "levels/level5/Step1BSongAndProp.hpp"

#include "levels/level5/SoundController_Step1.hpp"
#include "levels/level5/Step1.hpp"
#include "levels/level5/Step1B_Spinnet2.hpp"

#include "shell/SWCClass.hpp"

namespace {
using SC = SoundController_Step1;
const char* const songs[] = {"song1", "song2", "song3", "song4", "song5", "song6"};
const char* const propItems[] = {"propribbin", "propfan", "propdrum"};
// These counts bound the loops in glowOnly, so they must change together with the two lists above.
constexpr int SONGS = 6, PROPS = 3;
} // namespace

// song1 and propribbin are absent, so unlockAll never relabels or stars them.
const char* const Step1BSongAndProp::lockables[7] = {"propdrum", "propfan", "song2", "song3", "song4", "song5", "song6"};

const std::map<std::string, int>& Step1BSongAndProp::priceTable() {
    static const std::map<std::string, int> prices{{"song4", 20}, {"song5", 20}, {"song6", 20}};
    return prices;
}

// Being a child of the scene is the only record of a panel being open; there is no separate flag
// to keep in step.
bool Step1BSongAndProp::songPanelOpen() const { return musicselection_ && musicselection_->parent() == &s_; }

bool Step1BSongAndProp::propPanelOpen() const { return propsselection_ && propsselection_->parent() == &s_; }

void Step1BSongAndProp::prepareClips() {
    musicselection_ = s_.makeClip("MusicSelection_Step1", "musicselection");
    propsselection_ = s_.makeClip("PropsSelection_Step1", "propsselection");
    blackPatch = s_.makeClip("BlackPatch", "blackPatch");
}

// Writes prices only on songs still labelled "locked", so it runs before the panel is shown and
// leaves other items alone.
void Step1BSongAndProp::setObjectPrice() {
    if (!musicselection_) return;
    for (const auto& [song, price] : priceTable()) {
        auto item = musicselection_->child<rt::MovieClip>(song);
        if (!item || item->currentLabel() != "locked") continue;
        if (auto text = item->path<rt::TextField>("intag.priceText")) text->text = std::to_string(price);
    }
}

void Step1BSongAndProp::getFreeVideo(const std::string& item) { s_.requestObjectVideo(item); }

void Step1BSongAndProp::getLockedObject(const std::string& item, int price) {
    auto* s = s_.shell();
    auto* record = s_.gameData();
    if (!s || !record) return;
    // Having exactly the price is enough: with a price of 20, 20 coins lead to the purchase and 19
    // to the video offer. No coins are taken here; only the amount is noted before the purchase
    // opens.
    if (price <= record->TotalCoins) {
        record->requiredAmt = price;
        s->createBuy(item);
    } else {
        s->createWatchVideo();
    }
}

void Step1BSongAndProp::openPanel(const std::shared_ptr<rt::MovieClip>& panel, const char* doneButton) {
    if (!panel || !blackPatch) return;
    // The cast only gives both pointers one type for the loop; the caller's pointer is not
    // replaced.
    for (auto* p : {&blackPatch, const_cast<std::shared_ptr<rt::MovieClip>*>(&panel)}) {
        (*p)->x = 400;
        (*p)->y = 240;
    }
    // The order of adding is the stacking order: patch, then panel, then the coins and logo put
    // back over both.
    s_.addChild(blackPatch);
    s_.playEffects("popup");
    s_.addChild(panel);
    // Frame 2 is the button's state before a choice; tapping an available item moves it to frame
    // 1.
    if (auto done = panel->child<rt::MovieClip>(doneButton)) done->gotoAndStop(2);
    s_.unlockAllThings();
    for (const char* w : {"Coins", "circleLogo"})
        if (auto o = s_.getChildByName(w)) s_.addChild(o);
}

void Step1BSongAndProp::closePanel(std::shared_ptr<rt::MovieClip>& panel) {
    if (panel && panel->parent() == &s_) s_.removeChild(panel);
    if (blackPatch && blackPatch->parent() == &s_) s_.removeChild(blackPatch);
}

// Lights the one matching item and clears the others, so a name outside the list clears them all.
void Step1BSongAndProp::glowOnly(rt::MovieClip& panel, const std::string& item, const char* const* items, int count) {
    for (int i = 0; i < count; ++i)
        if (auto c = panel.child<rt::MovieClip>(items[i])) {
            if (item == items[i]) c->setGlow(s_.gf);
            else c->setGlow(std::nullopt);
        }
}

// ---- songs --------------------------------------------------------------------------------------------

void Step1BSongAndProp::openSongPanel() {
    s_.demands().close(Bubble::Pemmy);
    s_.addNew("pemmy", "pemmyfrontnormal");
    setObjectPrice();
    openPanel(musicselection_, "btnMusicDone");
}

void Step1BSongAndProp::tapSong(const std::string& song) {
    auto item = musicselection_->child<rt::MovieClip>(song);
    if (!item) return;
    // Remembered even when the song is not yet available, so that unlockAll can light it and ready
    // the done button once it is unlocked.
    selectedMusic = song;
    const std::string label = item->currentLabel();
    if (label == "video" || label == "locked") {
        s_.statics().goingToUnlock = song;
        glowOnly(*musicselection_, "", songs, SONGS);
        if (label == "video") {
            getFreeVideo(song);
        } else {
            // The price is the table's, whatever the tag happens to show.
            auto it = priceTable().find(song);
            // A locked song missing from the price table starts no purchase.
            if (it != priceTable().end()) getLockedObject(song, it->second);
        }
        return;
    }
    glowOnly(*musicselection_, song, songs, SONGS);
    if (auto done = musicselection_->child<rt::MovieClip>("btnMusicDone")) done->gotoAndStop(1);
}

void Step1BSongAndProp::confirmSong() {
    // "null" is the text standing for no choice yet, not a null pointer. The label is checked
    // again here, so a remembered song that is still locked cannot be confirmed.
    auto item = selectedMusic == "null" ? nullptr : musicselection_->child<rt::MovieClip>(selectedMusic);
    if (!item || item->currentLabel() != "unlocked") return;
    closePanel(musicselection_);
    if (auto icon = s_.part("musicIcon1")) icon->gotoAndPlay(2);
    s_.addNew("pemmy", "pemmyfrontnormal");
    s_.playEffects(selectedMusic);
    s_.demands().show(Bubble::Pemmy, "h_prop");
    s_.playSound(SC::SOUND_CLICK);
}

// ---- props --------------------------------------------------------------------------------------------

void Step1BSongAndProp::openPropPanel() {
    s_.demands().close(Bubble::Pemmy);
    s_.addNew("pemmy", "pemmyfrontnormal");
    openPanel(propsselection_, "btnDone");
}

void Step1BSongAndProp::tapProp(const std::string& prop) {
    selectedProp_ = prop;
    s_.playEffects("objectselection");
    auto item = propsselection_->child<rt::MovieClip>(prop);
    if (!item) return;
    // Only "video" leads to an unlock here; unlike songs, props have no coin price.
    if (propPanelOpen() && item->currentLabel() == "video") {
        s_.statics().goingToUnlock = prop;
        getFreeVideo(prop);
        glowOnly(*propsselection_, "", propItems, PROPS);
        return;
    }
    glowOnly(*propsselection_, prop, propItems, PROPS);
    if (auto done = propsselection_->child<rt::MovieClip>("btnDone")) done->gotoAndStop(1);
}

void Step1BSongAndProp::confirmProp() {
    auto item = selectedProp_ == "null" ? nullptr : propsselection_->child<rt::MovieClip>(selectedProp_);
    if (!item || item->currentLabel() != "unlocked") return;
    closePanel(propsselection_);
    // The chosen name serves twice, as the label for the scene's prop and as the key of Pemmy's
    // bubble.
    s_.labelOf("prop", selectedProp_);
    s_.demands().show(Bubble::Pemmy, selectedProp_);
    s_.demands().place(370, 260);
    s_.turn(Bubble::Pemmy, false);
    s_.addNew("pemmy", "pemmyfrontnormal");
    if (auto star = s_.part("starAnim")) star->gotoAndPlay(2);
    s_.playSound(SC::SOUND_SPARKLE);
    s_.playSound(SC::SOUND_CLICK);
}

// The song panel is asked first, and a name the open panel does not know returns false so the
// caller can handle it. Song names must be "song" plus one character: "song4" passes, "song10"
// does not.
bool Step1BSongAndProp::tap(const std::string& name) {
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

void Step1BSongAndProp::unlockAll() {
    auto* record = s_.gameData();
    if (!record) return;
    for (const char* item : lockables) {
        const std::string name = item;
        bool* unlocked = record->flag("isFree_" + name);
        // A missing flag counts as still locked, and the item keeps its label.
        if (!unlocked || !*unlocked) continue;
        bool* star = record->flag("isStar_" + name);
        // The star flag makes the celebration happen once. If isFree_song4 is true and
        // isStar_song4 false, the star is set, the record updated and the sparkle played; the next
        // call skips this and only refreshes the label.
        if (star && !*star) {
            *star = true;
            record->updateSharedObject();
            s_.playSound(SC::SOUND_SPARKLE);
            // Only the item the player last set out to unlock plays its star clip, and only on a
            // panel that is open.
            if (name == s_.statics().goingToUnlock) {
                const std::string starName = "star" + name;
                for (auto* panel : {&propsselection_, &musicselection_})
                    if (*panel && (*panel)->parent() == &s_)
                        if (auto s = (*panel)->child<rt::MovieClip>(starName)) s->gotoAndPlay(2);
            }
        }
        if (propPanelOpen())
            if (auto c = propsselection_->child<rt::MovieClip>(name)) {
                // This label is what confirmProp tests, so the prop becomes confirmable from here.
                c->gotoAndStop("unlocked");
                if (name == selectedProp_) {
                    glowOnly(*propsselection_, name, propItems, PROPS);
                    if (auto done = propsselection_->child<rt::MovieClip>("btnDone")) done->gotoAndStop(1);
                }
            }
        if (songPanelOpen())
            if (auto c = musicselection_->child<rt::MovieClip>(name)) {
                c->gotoAndStop("unlocked");
                // If the unlocked song is the one last tapped, it is selected at once, with no
                // second tap needed.
                if (name == selectedMusic) {
                    glowOnly(*musicselection_, name, songs, SONGS);
                    if (auto done = musicselection_->child<rt::MovieClip>("btnMusicDone")) done->gotoAndStop(1);
                }
            }
    }
}
