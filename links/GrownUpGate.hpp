// The grown-up gate: before anything leaves the game (the studio's site, a store page), a grown-up
// taps four numbers that the gate asks for in words, on a pad whose keys it deals out anew. A child
// who cannot read has nothing to learn by watching and nothing to win by tapping about: any other
// press starts a new task, and so does the game going to the background. A wrong number also rests
// the pad, longer for each wrong task in a row, and a press on the resting pad starts its rest
// again: a grown-up waits for the keys to light up, a child who taps on keeps them grey. After a few
// wrong tasks the gate closes by itself, and the run remembers the rest for the next gate.
#pragma once
#include "runtime/Event.hpp"
#include "runtime/Geometry.hpp"
#include "runtime/MovieClip.hpp"

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

class GrownUpGate : public rt::MovieClip {
public:
    static constexpr std::size_t TASK_LENGTH = 4;
    // The wrong task in a row that closes the gate, and the longest rest (the first is 2 s, each
    // next one twice as long).
    static constexpr int CLOSE_AFTER = 4;
    static constexpr double LONGEST_REST_S = 30;
    // With no press on a gate for this long, the wrong tasks are forgotten.
    static constexpr double FORGET_AFTER_S = 5 * 60;
    static constexpr const char* HELD_REASON = "waiting for a grown-up";
    // Told on the application: the gate has come up, has gone down (passed or closed), and wants
    // the child told to ask a grown-up (as it comes up, and when the child taps it).
    static constexpr const char* SHOWN = "grownUpGateShown";
    static constexpr const char* CLOSED = "grownUpGateClosed";
    static constexpr const char* ASK_FOR_HELP = "grownUpGateAskForHelp";

    GrownUpGate();
    void initialize() override;

    // Holds the address back (the link history shows it not opened) and puts the gate up, above
    // everything; the address opens on the tap that completes the task. While a gate is up, another
    // address is not taken: the one held stays the one a grown-up lets out.
    static void ask(const std::string& url);
    // The gate on the screen, or null.
    static std::shared_ptr<GrownUpGate> shown();

    // The numbers to tap, in order, and the words that ask for them.
    const std::vector<int>& task() const { return task_; }
    std::string instruction() const;
    // "Tap seven, then two,\nthen five, then one."
    static std::string instructionFor(const std::vector<int>& numbers);
    // 0 to n - 1 in an order dealt from the run's random source, every order as likely.
    static std::vector<std::size_t> dealOut(std::size_t n);
    // Takes the gate down as its close button does; the address stays unopened.
    void close();
    // The pad is grey and takes no press.
    bool resting() const;
    // The rest a wrong task starts, by the count of wrong tasks in a row (1, 2, ...).
    static double restSeconds(int wrongTasks);

private:
    void newTask();
    void onDown(rt::MouseEvent& e);
    void onClick(rt::MouseEvent& e);
    void onDeactivate(rt::Event& e);
    void onKey(rt::KeyboardEvent& e);
    void onEnterFrame(rt::Event& e);
    void wrongTask();
    // Greys the pad (and says why on the card) or lights it up with the task's words.
    void showRest(bool on);
    // The address was let out and did not open: the grown-up is told so.
    static void tellNotOpened(std::size_t held);
    static void tell(const char* type);

    std::size_t held_ = 0;
    std::vector<int> task_;
    std::size_t tapped_ = 0;
    bool shownResting_ = false;
    std::array<rt::Point, 10> places_{}; // the pad's ten places, as the kit draws them
};
