/*
 * Runs the choices that lead to a cooking game and back: a member, a dish for that member, then
 * perhaps a pastry. A tap enters through CookingPanel::onClick, which offers the target's name to
 * the panel's tapped() and gives the names it turns down to the widget set. Each panel closes
 * itself with remove(), writes its choice into Step1 and asks Step1 for the next screen. What is
 * open and what is locked comes from flags in the game record, which unlockAllThings() reads again
 * after a paid video.
 */
#include "levels/level5/cooking/CookingPanels.hpp"

#include "levels/level5/SoundController_Step1.hpp"
#include "levels/level5/Step1.hpp"
#include "runtime/Event.hpp"
#include "runtime/Runtime.hpp"
#include "screens/widgets/WidgetSet.hpp"
#include "shell/SWCClass.hpp"
#include "shell/SoundController.hpp"

#include <algorithm>

namespace {

using S = SoundController_Step1;

bool listed(const std::vector<std::string>& list, const std::string& name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

// The Boolean member field `is` + key of the main class.
bool* memberDone(Step1& main, const std::string& key) {
    // Callers get a pointer so that they can both read and set the flag. A key outside the four,
    // such as the empty selectedChar before a choice, gives null and has to be checked.
    if (key == "grandpa") return &main.isgrandpa;
    if (key == "pemmy") return &main.ispemmy;
    if (key == "granny") return &main.isgranny;
    if (key == "mom") return &main.ismom;
    return nullptr;
}

// The static `selFood` + key.
std::string* memberDish(const std::string& key) {
    // These strings hold the text "null" while a member has no dish, which
    // FoodSelection_Step1::tapped compares against.
    if (key == "grandpa") return &Step1::selFoodgrandpa;
    if (key == "pemmy") return &Step1::selFoodpemmy;
    if (key == "granny") return &Step1::selFoodgranny;
    if (key == "mom") return &Step1::selFoodmom;
    return nullptr;
}

} // namespace

// ---- shared --------------------------------------------------------------------------------------

CookingPanel::CookingPanel(std::string symbolName) : StoryScreen(std::move(symbolName), Step1::statics) { stop(); }

// Null when the panel is not a direct child of a Step1, so each caller checks it.
Step1* CookingPanel::level() const { return dynamic_cast<Step1*>(parent()); }

std::shared_ptr<rt::MovieClip> CookingPanel::clip(const std::string& path) const {
    return as<rt::MovieClip>(getByPath(path));
}

void CookingPanel::init() {
    updateScore();
    addEventListener(rt::MouseEvent::CLICK, this, &CookingPanel::onClick);
    start();
    // Set after start(), so no tap is acted on while the panel is still being laid out.
    accepting_ = true;
    playSound(S::SOUND_POPUP);
}

void CookingPanel::remove() {
    // With the flag down, onClick returns at once should a click still arrive after the panel has
    // closed.
    accepting_ = false;
    removeEventListener(rt::MouseEvent::CLICK, this, &CookingPanel::onClick);
    widgets::stopAll(*this);
}

void CookingPanel::onClick(rt::MouseEvent& e) {
    if (!accepting_) return;
    // A tap can lead into Step1, which may let go of this panel. The extra reference keeps it
    // alive until the last line here has run.
    auto keep = shared_from_this();
    auto* target = e.targetObject();
    std::string name = target ? target->name() : "";
    if (!tapped(name)) widgets().press(name);
    widgets().closePanelUnlessOwn(name);
}

// ---- family panel ----------------------------------------------------------------------------------

const std::array<std::string, 4> Selection_Step1::members{"grandpa", "pemmy", "granny", "mom"};

Selection_Step1::Selection_Step1() : CookingPanel("Selection_Step1") {}

// Skip and Play start hidden. Skip appears once at least one member has been cooked for, and Play
// only after a new member is picked in tapped(). Without a Step1 parent no member counts as done.
void Selection_Step1::start() {
    auto* main = level();
    auto skip = clip("selectionPanel.btnSkip");
    auto play = clip("selectionPanel.btnPlay");
    if (skip) skip->visible = false;
    if (play) play->visible = false;
    auto skipText = [&](const char* text) {
        if (auto t = std::dynamic_pointer_cast<rt::TextField>(getByPath("selectionPanel.btnSkip.valueTxt")))
            t->text = text;
        if (skip) skip->visible = true;
    };
    int done = 0;
    for (const auto& key : members) {
        bool* flag = main ? memberDone(*main, key) : nullptr;
        if (!flag || !*flag) continue;
        skipText("Skip");
        if (auto b = clip("selectionPanel.btn" + key)) b->gotoAndStop(2);
        if (auto c = clip("chk" + key)) c->gotoAndStop(2);
    }
    // Counts ticks standing on frame 2, not the flags. Three ticks leave the text "Skip"; the
    // fourth turns it into "Done".
    for (const auto& key : members)
        if (auto c = clip("chk" + key); c && c->currentFrame() == 2) ++done;
    if (done == 4) skipText("Done");
}

bool Selection_Step1::tapped(const std::string& name) {
    auto* main = level();
    // The prefix test comes first because substr(3) throws on names shorter than three characters.
    // "btnmom" yields "mom" and is taken here, while "btnSkip" yields "Skip", which is no member,
    // and falls through to its own case.
    if (name.rfind("btn", 0) == 0 && std::find(members.begin(), members.end(), name.substr(3)) != members.end()) {
        // Members not yet cooked for go back to frame 1, so only the newest pick stays marked.
        // Those already done stay on frame 2 and therefore fail the frame 1 test below, which is
        // what keeps them from being picked again.
        for (const auto& key : members) {
            bool* flag = main ? memberDone(*main, key) : nullptr;
            if (flag && !*flag)
                if (auto b = clip("selectionPanel.btn" + key)) b->gotoAndStop(1);
        }
        auto button = clip("selectionPanel." + name);
        if (button && button->currentFrame() == 1) {
            button->gotoAndStop(2);
            if (auto play = clip("selectionPanel.btnPlay")) play->visible = true;
            selectedChar = name.substr(3);
            playSound(S::SOUND_CLICK);
        }
        return true;
    }
    if (name == "btnPlay") {
        remove();
        // The flag goes up before the dish panel is made. A member who is done but whose dish is
        // still "null" is how that panel finds whom the dish is for.
        if (main)
            if (bool* flag = memberDone(*main, selectedChar)) *flag = true;
        if (main) main->createFoodSelection();
        playSound(S::SOUND_CLICK);
        return true;
    }
    if (name == "btnSkip") {
        remove();
        if (main) main->createPastrySelection();
        playSound(S::SOUND_CLICK);
        return true;
    }
    return false;
}

// ---- dish panel --------------------------------------------------------------------------------------

const std::vector<std::string> FoodSelection_Step1::lockable{"biscuit", "chocosandwich", "frenchtoast", "egg", "oat"};
const std::vector<std::string> FoodSelection_Step1::bought{"frenchtoast", "egg", "oat"};
// Each price belongs to the dish at the same place in bought. Both lists must keep the same order
// and length, since priceOf indexes one by the other.
const std::array<int, 3> FoodSelection_Step1::priceArray{20, 20, 20};

FoodSelection_Step1::FoodSelection_Step1() : CookingPanel("FoodSelection_Step1") {}

// "egg" stands at place 1 in bought, so it costs priceArray[1], which is 20. "biscuit" is not in
// bought and gives 0.
int FoodSelection_Step1::priceOf(const std::string& dish) {
    auto it = std::find(bought.begin(), bought.end(), dish);
    return it == bought.end() ? 0 : priceArray[static_cast<std::size_t>(it - bought.begin())];
}

// Unlocking comes before pricing, because setObjectPrice writes only on items still labelled
// "locked". A dish already free has left that label and gets no price.
void FoodSelection_Step1::start() {
    unlockAllThings();
    updateScore();
    setObjectPrice();
}

void FoodSelection_Step1::setObjectPrice() {
    for (const auto& dish : bought) {
        auto item = clip("foodselectionPanel." + dish);
        if (!item || item->currentLabel() != "locked") continue;
        if (auto t = std::dynamic_pointer_cast<rt::TextField>(item->getByPath("intag.priceText")))
            t->text = std::to_string(priceOf(dish));
    }
}

// Two flags work together: isFree_ opens the dish at each refresh, and isStar_ remembers that its
// first opening has been handled. The sparkle plays only for the dish the player was last trying
// to unlock, yet isStar_ is set for the others too, so they do not sparkle at a later refresh.
void FoodSelection_Step1::unlockAllThings() {
    updateScore();
    auto* record = gameData();
    if (!record) return;
    for (const auto& dish : lockable) {
        if (!record->getFlag("isFree_" + dish)) continue;
        if (!record->getFlag("isStar_" + dish)) {
            record->setFlag("isStar_" + dish, true);
            record->updateSharedObject();
            if (statics().goingToUnlock == dish) {
                playSound(S::SOUND_SPARKLE);
                if (auto star = clip("star" + dish)) star->gotoAndPlay(2);
            }
        }
        if (auto item = clip("foodselectionPanel." + dish)) item->gotoAndStop("unlocked");
    }
}

void FoodSelection_Step1::getFreeVideo(const std::string& dish) { requestObjectVideo(dish); }

// Exactly enough is enough: with a price of 20, 20 coins open the purchase and 19 offer a video
// instead. requiredAmt is set before createBuy so that it is in place when the purchase screen is
// made.
void FoodSelection_Step1::getLockedObject(const std::string& dish, int price) {
    auto* s = shell();
    if (!s || !s->gameData) return;
    if (price <= s->gameData->TotalCoins) {
        s->gameData->requiredAmt = price;
        s->createBuy(dish);
    } else {
        s->createWatchVideo();
    }
}

// A name counts only if the panel has such an item and it is the burger or a lockable dish. Other
// names return false and go on to the widget set.
bool FoodSelection_Step1::tapped(const std::string& name) {
    auto item = clip("foodselectionPanel." + name);
    if (!item || (name != "burger" && !listed(lockable, name))) return false;
    auto keep = shared_from_this();
    std::string label = item->currentLabel();
    if (label == "video") {
        statics().goingToUnlock = name;
        getFreeVideo(name);
    } else if (label == "locked") {
        statics().goingToUnlock = name;
        // The price table decides what a dish costs, not what its tag happens to show.
        getLockedObject(name, priceOf(name));
    } else if (label == "unlocked") {
        remove();
        if (auto* main = level()) {
            main->selectedFood = name;
            // The dish goes to members who are done and still have "null". If grandpa already has
            // "burger" and mom was just marked, choosing "egg" changes only mom's entry.
            for (const auto& key : Selection_Step1::members) {
                bool* done = memberDone(*main, key);
                std::string* dish = memberDish(key);
                if (done && *done && dish && *dish == "null") *dish = name;
            }
            main->startCookingGame();
        }
    }
    playSound(S::SOUND_CLICK);
    return true;
}

// After a paid video the method calls itself again to refresh the score. The repeat ends when
// payObjectVideo answers false, and only then does the widget set add its coins.
void FoodSelection_Step1::addCoins() {
    updateScore();
    if (payObjectVideo("isFree_" + videoObject, [this] { unlockAllThings(); })) {
        addCoins();
        return;
    }
    widgets().addCoins();
}

// ---- pastry panel ------------------------------------------------------------------------------------

const std::vector<std::string> PastrySelection_Step1::pastries{"blackforest", "rasberry", "chocolate"};

PastrySelection_Step1::PastrySelection_Step1() : CookingPanel("PastrySelection_Step1") {}

void PastrySelection_Step1::start() {
    updateScore();
    unlockAllThings();
    // The first frame after opening runs one more unlock refresh; refreshed_ then keeps later
    // frames idle for the life of this panel.
    addEventListener(rt::Event::ENTER_FRAME, this, &PastrySelection_Step1::onEnter);
    if (auto add = clip("pastryPanel.btnAddPastry")) add->visible = false;
}

// Takes the frame listener off before the shared clean-up. leave() reaches this version, so both
// are undone whichever button closes the panel.
void PastrySelection_Step1::remove() {
    removeEventListener(rt::Event::ENTER_FRAME, this, &PastrySelection_Step1::onEnter);
    CookingPanel::remove();
}

void PastrySelection_Step1::onEnter(rt::Event&) {
    if (refreshed_) return;
    refreshed_ = true;
    unlockAllThings();
}

// The glow is cleared from all pastries first, so at most one glows at a time.
void PastrySelection_Step1::glowOn(const std::string& pastry) {
    for (const auto& p : pastries)
        if (auto item = clip("pastryPanel." + p)) item->setGlow(std::nullopt);
    if (auto item = clip("pastryPanel." + pastry)) item->setGlow(rt::GlowFilter{});
}

// Unlike the dish panel, each newly free pastry sparkles once, whether or not it was the one asked
// for. The one asked for also gets the glow, but glowing alone does not choose it; that is left to
// choose().
void PastrySelection_Step1::unlockAllThings() {
    updateScore();
    auto* record = gameData();
    if (!record) return;
    for (const auto& pastry : pastries) {
        if (!record->getFlag("isFree_" + pastry)) continue;
        if (!record->getFlag("isStar_" + pastry)) {
            record->setFlag("isStar_" + pastry, true);
            record->updateSharedObject();
            playSound(S::SOUND_SPARKLE);
            if (auto star = clip("star" + pastry)) star->gotoAndPlay(2);
        }
        if (auto item = clip("pastryPanel." + pastry)) item->gotoAndStop("unlocked");
        if (statics().goingToUnlock == pastry) glowOn(pastry);
    }
}

void PastrySelection_Step1::getFreeVideo(const std::string& pastry) { requestObjectVideo(pastry); }

// Keeps the stored pastry, the glow and the buttons in step. The Add button becomes visible here
// and nowhere else.
void PastrySelection_Step1::choose(const std::string& pastry) {
    Step1::selectedPastry = pastry;
    glowOn(pastry);
    if (auto add = clip("pastryPanel.btnAddPastry")) add->visible = true;
    if (auto skip = clip("pastryPanel.btnSkip")) skip->gotoAndStop(2);
}

// selectedPastry and cookingMiniGameDone are settled before startLevel1A, so the kitchen starts
// with their final values. Leaving by Skip wipes a pastry that was already chosen.
void PastrySelection_Step1::leave(bool withPastry) {
    remove();
    if (!withPastry) Step1::selectedPastry = "null";
    Step1::cookingMiniGameDone = true;
    auto keep = shared_from_this();
    if (auto* main = level()) main->startLevel1A();
    playSound(S::SOUND_CLICK);
    if (auto* c = sound()) c->playMusic(S::MUSIC_INGAME1);
}

bool PastrySelection_Step1::tapped(const std::string& name) {
    str = name;
    if (listed(pastries, name)) {
        auto item = clip("pastryPanel." + name);
        std::string label = item ? item->currentLabel() : "";
        if (label == "video") {
            statics().goingToUnlock = name;
            // The pastry is chosen once its video has paid, not before (see addCoins).
            getFreeVideo(name);
        } else if (label == "unlocked") {
            choose(name);
        }
        // A pastry tap counts as handled even when its label is neither "video" nor "unlocked", so
        // it never reaches the widget set.
        return true;
    }
    if (name == "btnSkip") {
        leave(false);
        return true;
    }
    if (name == "btnAddPastry") {
        // With no pastry chosen the tap is swallowed and the panel stays open.
        if (Step1::selectedPastry != "null") leave(true);
        return true;
    }
    return false;
}

void PastrySelection_Step1::addCoins() {
    updateScore();
    // The name is copied first, so the paid step below works with this pastry even if videoObject
    // changes during the call. Unlocking comes before choosing there, so the item is already on
    // its "unlocked" label when it is selected.
    std::string pastry = videoObject;
    bool paid = payObjectVideo("isFree_" + pastry, [this, pastry] {
        unlockAllThings();
        choose(pastry);
    });
    if (paid) {
        addCoins();
        return;
    }
    widgets().addCoins();
}
