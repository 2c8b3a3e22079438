// The screens the title menu opens: instructions and credits (each with Back) and the rate-us dialog.
#pragma once
#include "runtime/MovieClip.hpp"

namespace rt {
class MouseEvent;
}

// A full screen shown instead of the menu; its Back button returns to a new menu.
class BackScreen_Welcome : public rt::MovieClip {
public:
    explicit BackScreen_Welcome(std::string symbol);
    void initialize() override;
    void init();
    void removeListeners();

private:
    void onDown(rt::MouseEvent& e);
};

class Instruction_Welcome : public BackScreen_Welcome {
public:
    Instruction_Welcome() : BackScreen_Welcome("Instruction_Welcome") {}
};

class CreditScreen_Welcome : public BackScreen_Welcome {
public:
    CreditScreen_Welcome() : BackScreen_Welcome("CreditScreen_Welcome") {}
};

// The rate-us dialog over the menu: Yes and No open this product's store page, Close closes it.
class RateUs_Welcome : public rt::MovieClip {
public:
    RateUs_Welcome();
    void initialize() override;
    void init();
    void remove();

private:
    void onClick(rt::MouseEvent& e);
};
