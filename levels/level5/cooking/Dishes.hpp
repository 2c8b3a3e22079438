// The six dish games of level 5, each a script on the dish-game engine.
#pragma once
#include "levels/level5/cooking/DishGame.hpp"

// A burger stacked on the plate: bun, egg, bacon, cheese, bun.
class Burger_Step1 : public DishGame {
public:
    Burger_Step1();

protected:
    void start() override;
    std::string imageFor(const std::string& source) override;
};

// A biscuit on the plate, gravy poured over it, cherries, two shakes of salt.
class Biscuit_Step1 : public DishGame {
public:
    Biscuit_Step1();
    // One shake of the salt clip has ended.
    void afterSaltAnim();

protected:
    void start() override;
};

// Bread, butter from the dish spread by a tap, syrup, the second slice, cut with the knife.
class ChocoSandwich_Step1 : public DishGame {
public:
    ChocoSandwich_Step1();
    // The knife has been dipped in the butter: it hangs on the finger.
    void attachButterKnife();
    // The cut has ended: the star.
    void afterBreadCut();

protected:
    void start() override;
};

// Two slices dipped in egg, fried on both sides with the clocks, lifted to the plate, ketchup, salt.
class FrenchToast_Step1 : public DishGame {
public:
    FrenchToast_Step1();
    void afterBreadDip();
    void attachSpatula();
    void afterSaltAnim();
    int breadCntr = 0, sauceCntr = 0, saltCntr = 0;

protected:
    void start() override;
    void clickActivity(const std::string& name) override;
};

// Water, oats, stirring with the clock, served into the bowl with the spoon, four toppings.
class Oatmeal_Step1 : public DishGame {
public:
    Oatmeal_Step1();
    void afterWaterDrop();
    void afterMixing();
    void timerDone();
    void attachWoodenSpoon();
    void afterServed();
    void afterOatDrop();
    int toppingCount = 0;
    void removeListeners() override;

protected:
    void start() override;
    void clickActivity(const std::string& name) override;

private:
    void onWaterWait(rt::Event& e);
};

// Oil, two eggs, mashed and fried, laid on the bread with the spatula, parsley, ketchup.
class ScrumbledEgg_Step1 : public DishGame {
public:
    ScrumbledEgg_Step1();
    std::string& nextActionH = nextAction;
    void attachSpatula();
    void afterKetchupAnim();

protected:
    void start() override;
    void clickActivity(const std::string& name) override;
};

// Registers the dishes and their clips.
void defineDishes(rt::ClassRegistry& r);
