// A strict run of the whole game for the cooking tests: the level-5 module in front, its cooking
// started where the kitchen hands over, with helpers to press, drag and release on a dish.
#pragma once
#include "support/GameRun.hpp"
#include "levels/level5/Step1.hpp"
#include "levels/level5/cooking/CookingPanels.hpp"
#include "levels/level5/cooking/Dishes.hpp"
#include "runtime/Adverts.hpp"
#include "runtime/Runtime.hpp"
#include "shell/SWCClass.hpp"

#include <gtest/gtest.h>

#include <string>

namespace cooking_test {

class CookingRun : public testing_support::GameRun {
public:
    CookingRun() : GameRun(options()) {
        script("wait-for start2 200\ntap start2\nframes 1");
        waitFor("Welcome");
        record().isGotBonus = true;
        shell().loadRequiredGame("Step1");
        waitFor("Step1");
        frames(2);
        // Rewarded videos are ready once the advert networks have loaded one.
        until([this] { return shell().isRewardAvailable(); }, 600);
    }
    ~CookingRun() override {
        if (run) run->shutdown();
        Step1::statics = Step1::initialStatics();
        Step1::currentLevel = 1;
        Step1::cookingMiniGameDone = false;
    }

    void waitFor(const std::string& module) {
        for (int i = 0; i < 200; ++i) {
            if (shell().loadedObject && shell().loadedObject->className() == module && !shell().loading) return;
            frames(1);
        }
        ADD_FAILURE() << "module " << module << " not in front";
    }
    Step1* level() { return dynamic_cast<Step1*>(shell().loadedObject.get()); }
    // Where the kitchen's first visit hands over: the family panel.
    void toFamilyPanel() {
        Step1::GameState = "game"; // as the kitchen leaves it
        level()->createSelection();
        frames(1);
    }
    // Family panel: the member and Play; then the dish panel.
    void chooseMember(const std::string& key) {
        tap("btn" + key);
        tap("btnPlay");
        frames(1);
    }
    // Straight to a dish for grandpa.
    DishGame* toDish(const std::string& dish) {
        toFamilyPanel();
        chooseMember("grandpa");
        if (dish != "burger") record().setFlag("isFree_" + dish, true);
        level()->foodselection->unlockAllThings();
        tap(dish);
        frames(1);
        return this->dish();
    }
    DishGame* dish() { return level() ? dynamic_cast<DishGame*>(level()->container.get()) : nullptr; }
    template <class T> T* dishAs() { return dynamic_cast<T*>(dish()); }

    // The centre of a shown object, in stage units.
    rt::Point centre(const std::string& path) {
        auto o = driver->resolve(path);
        auto b = o->getBounds();
        if (!b) throw std::runtime_error("no bounds: " + path);
        return {b->x + b->width / 2, b->y + b->height / 2};
    }
    void down(rt::Point p) { pointer(rt::Runtime::PointerKind::Down, p); }
    void up(rt::Point p) { pointer(rt::Runtime::PointerKind::Up, p); }
    void move(rt::Point p) { pointer(rt::Runtime::PointerKind::Move, p); }
    // Press on a source, drag it to the target's centre and release there.
    void drag(const std::string& from, const std::string& to) {
        rt::Point a = centre(from), b = centre(to);
        down(a);
        move({(a.x + b.x) / 2, (a.y + b.y) / 2});
        move(b);
        up(b);
    }
    // A press (and its release) at an object's centre.
    void pressOn(const std::string& path) {
        rt::Point p = centre(path);
        down(p);
        up(p);
    }
    // Runs frames until the condition holds (fails after max).
    template <class F> bool until(F f, int max = 400) {
        for (int i = 0; i < max; ++i) {
            if (f()) return true;
            frames(1);
        }
        return f();
    }
    // Waits for the star to end: Next shown.
    bool waitForNext(int max = 400) {
        return until([this] { return dish() && dish()->nextShown(); }, max);
    }
    std::string pemmyShows() {
        auto* d = dish();
        if (!d || !d->currentBaby1 || d->currentBaby1->numChildren() == 0) return "";
        return d->currentBaby1->getChildAt(0)->className();
    }
    int played(const std::string& sound) {
        int n = 0;
        for (const auto& e : takeSoundsKept())
            if (e.event == "play" && e.sound == sound) ++n;
        return n;
    }
    // Sounds since the last call, kept for played().
    std::vector<rt::SoundEvent> takeSoundsKept() { return log_ = takeSounds(); }

private:
    void pointer(rt::Runtime::PointerKind kind, rt::Point p) {
        run->queuePointer(kind, p.x, p.y);
        frames(1);
    }
    std::vector<rt::SoundEvent> log_;
    static Options options() {
        Options o;
        o.wallClock = 1'700'000'000'000;
        return o;
    }
};

} // namespace cooking_test
