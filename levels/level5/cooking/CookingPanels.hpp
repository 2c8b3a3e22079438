// The three cooking panels of level 5: whom to cook for, which dish, which pastry. They share the
// click handling, the widget set and the coin refresh; each writes its choices into Step1.
#pragma once
#include "levels/frame/StoryScreen.hpp"

#include <array>
#include <string>
#include <vector>

namespace rt {
class Event;
class MouseEvent;
} // namespace rt

class Step1;

class CookingPanel : public StoryScreen {
public:
    explicit CookingPanel(std::string symbolName);
    // Refresh, click listener, the panel's own start, then taps are taken and the pop-up sound.
    void init() override;
    // Click listener off, every clip of the panel stopped.
    void remove() override;
    Step1* level() const;
    // The clip at a '.' path, or null.
    std::shared_ptr<rt::MovieClip> clip(const std::string& path) const;

protected:
    virtual void start() {}
    // The panel's own names; false for a name it has no case for.
    virtual bool tapped(const std::string&) { return false; }

private:
    void onClick(rt::MouseEvent& e);
    bool accepting_ = false;
};

// Whom to cook for: grandpa, Pemmy, granny, mom, in this order.
class Selection_Step1 : public CookingPanel {
public:
    static const std::array<std::string, 4> members;
    Selection_Step1();
    std::string selectedChar;

protected:
    void start() override;
    bool tapped(const std::string& name) override;
};

// Which dish: burger free, biscuit and chocolate sandwich by video, the other three for coins.
class FoodSelection_Step1 : public CookingPanel {
public:
    static const std::vector<std::string> lockable;   // in the order of the refresh
    static const std::vector<std::string> bought;     // sold for coins, in the order of priceArray
    static const std::array<int, 3> priceArray;
    FoodSelection_Step1();
    void setObjectPrice();
    void unlockAllThings() override;
    void addCoins() override;
    void getFreeVideo(const std::string& dish);
    void getLockedObject(const std::string& dish, int price);
    // The price the table gives a dish sold for coins (0 for the others).
    static int priceOf(const std::string& dish);

protected:
    void start() override;
    bool tapped(const std::string& name) override;
};

// Which pastry, if any; then the kitchen again.
class PastrySelection_Step1 : public CookingPanel {
public:
    static const std::vector<std::string> pastries;   // in the order of the refresh
    PastrySelection_Step1();
    void unlockAllThings() override;
    void addCoins() override;
    void remove() override;
    void getFreeVideo(const std::string& pastry);
    std::string str;

protected:
    void start() override;
    bool tapped(const std::string& name) override;

private:
    void onEnter(rt::Event& e);
    void glowOn(const std::string& pastry);
    void choose(const std::string& pastry);
    void leave(bool withPastry);
    bool refreshed_ = false;
};
