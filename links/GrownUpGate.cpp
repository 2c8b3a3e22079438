#include "links/GrownUpGate.hpp"

#include "runtime/Application.hpp"
#include "runtime/Links.hpp"
#include "runtime/PerRun.hpp"
#include "runtime/Runtime.hpp"

#include <algorithm>
#include <numeric>

namespace {

std::weak_ptr<GrownUpGate> current;

const char* const numberWords[] = {"zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"};

// 0 to n - 1 from the run's random source, so that a run's seed gives the same tasks.
std::size_t below(std::size_t n) {
    auto i = static_cast<std::size_t>(rt::runtime().random() * static_cast<double>(n));
    return std::min(i, n - 1);
}

std::string keyName(int digit) { return "digit" + std::to_string(digit); }

// What the run remembers of its gates: a child who closes the gate and asks again meets the rest
// she left.
struct GateMemory {
    int wrongTasks = 0;     // in a row, since the last pass
    double restUntilMs = 0; // on the run's clock
    double lastPressMs = 0;
};

GateMemory& memory() {
    auto& m = rt::perRun<GateMemory>();
    const double now = rt::runtime().nowMs();
    if (now - m.lastPressMs > GrownUpGate::FORGET_AFTER_S * 1000) m = GateMemory{0, 0, m.lastPressMs};
    return m;
}

void restFromNow(GateMemory& m) { m.restUntilMs = rt::runtime().nowMs() + GrownUpGate::restSeconds(m.wrongTasks) * 1000; }

// The keys keep their places and numbers while grey; only their look says they take nothing.
constexpr double RESTING_ALPHA = 0.3;
constexpr const char* RESTING_WORDS = "Wait until the keys light up.";
// Above the shell's back key, which would act on the screen beneath.
constexpr int BACK_KEY_PRIORITY = 1000;

} // namespace

GrownUpGate::GrownUpGate() : rt::MovieClip("GrownUpGate_Kit") { setName("grownUpGate"); }

void GrownUpGate::initialize() {
    rt::MovieClip::initialize();
    stop();
    for (int d = 0; d < 10; ++d) {
        auto key = child<rt::MovieClip>(keyName(d));
        if (!key) continue;
        key->mouseChildren = false;
        key->buttonMode = key->useHandCursor = true;
        places_[static_cast<std::size_t>(d)] = {key->x, key->y};
        if (auto label = key->child<rt::TextField>("label")) label->text = std::to_string(d);
    }
    if (auto close = child<rt::MovieClip>("btnClose")) {
        close->mouseChildren = false;
        close->buttonMode = close->useHandCursor = true;
    }
    addEventListener(rt::MouseEvent::MOUSE_DOWN, this, &GrownUpGate::onDown);
    addEventListener(rt::MouseEvent::CLICK, this, &GrownUpGate::onClick);
    addEventListener(rt::Event::ENTER_FRAME, this, &GrownUpGate::onEnterFrame);
    auto& app = rt::runtime().application();
    app.addEventListener(rt::Event::DEACTIVATE, this, &GrownUpGate::onDeactivate);
    app.addEventListener(rt::KeyboardEvent::KEY_DOWN, this, &GrownUpGate::onKey, BACK_KEY_PRIORITY);
    newTask();
}

double GrownUpGate::restSeconds(int wrongTasks) {
    if (wrongTasks <= 0) return 0;
    return std::min(LONGEST_REST_S, 2.0 * double(1u << std::min(wrongTasks - 1, 8)));
}

bool GrownUpGate::resting() const { return rt::runtime().nowMs() < memory().restUntilMs; }

std::shared_ptr<GrownUpGate> GrownUpGate::shown() {
    auto gate = current.lock();
    return gate && gate->parent() ? gate : nullptr;
}

void GrownUpGate::ask(const std::string& url) {
    if (shown()) {
        rt::Runtime::log("links: the grown-up gate is up already; '" + url + "' is not asked for");
        return;
    }
    // A gate asked for again soon after wrong tasks comes up resting.
    if (auto& m = memory(); m.wrongTasks > 0) m.restUntilMs = std::max(m.restUntilMs, rt::runtime().nowMs() + restSeconds(m.wrongTasks) * 1000);
    auto gate = rt::make<GrownUpGate>();
    gate->held_ = rt::Links::hold(url, HELD_REASON);
    // Above the stage, with the native dialogs: nothing the game adds later covers it.
    rt::runtime().overlay()->addChild(gate);
    current = gate;
    tell(SHOWN);
    tell(ASK_FOR_HELP);
}

std::string GrownUpGate::instructionFor(const std::vector<int>& numbers) {
    std::string words = "Tap";
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        // Two lines of two numbers each read at a glance.
        if (i > 0) words += i == 2 ? ",\nthen" : ", then";
        words += std::string(" ") + numberWords[numbers[i]];
    }
    return words + ".";
}

std::string GrownUpGate::instruction() const { return instructionFor(task_); }

std::vector<std::size_t> GrownUpGate::dealOut(std::size_t n) {
    std::vector<std::size_t> out(n);
    std::iota(out.begin(), out.end(), std::size_t{0});
    for (std::size_t i = n; i > 1; --i) std::swap(out[i - 1], out[below(i)]);
    return out;
}

void GrownUpGate::newTask() {
    // Four different numbers, and the keys dealt out over the pad's places afresh: neither the
    // words nor where to tap can be learnt from the last time.
    const auto digits = dealOut(10);
    task_.assign(digits.begin(), digits.begin() + TASK_LENGTH);
    tapped_ = 0;
    const auto places = dealOut(places_.size());
    for (int d = 0; d < 10; ++d)
        if (auto key = child<rt::MovieClip>(keyName(d))) {
            const rt::Point& at = places_[places[static_cast<std::size_t>(d)]];
            key->x = at.x;
            key->y = at.y;
        }
    showRest(resting());
}

void GrownUpGate::showRest(bool on) {
    shownResting_ = on;
    for (int d = 0; d < 10; ++d)
        if (auto key = child<rt::MovieClip>(keyName(d))) key->alpha = on ? RESTING_ALPHA : 1;
    if (auto question = child<rt::TextField>("question")) question->text = on ? RESTING_WORDS : instruction();
}

void GrownUpGate::onEnterFrame(rt::Event&) {
    if (shownResting_ && !resting()) showRest(false);
}

void GrownUpGate::wrongTask() {
    auto& m = memory();
    ++m.wrongTasks;
    restFromNow(m);
    newTask();
    if (m.wrongTasks >= CLOSE_AFTER) close();
}

void GrownUpGate::onDown(rt::MouseEvent& e) {
    auto* target = e.targetObject();
    const std::string name = target ? target->name() : "";
    if (name == "btnClose") return; // it closes on its click
    auto keep = shared_from_this();
    auto& m = memory();
    m.lastPressMs = rt::runtime().nowMs();
    const bool key = name.size() == 6 && name.starts_with("digit");
    if (resting()) {
        restFromNow(m);
        if (!key) tell(ASK_FOR_HELP);
        return;
    }
    if (key) {
        if (name[5] - '0' != task_[tapped_]) return wrongTask();
        if (++tapped_ < task_.size()) return;
        m = GateMemory{0, 0, m.lastPressMs};
        std::size_t held = held_;
        close();
        if (!rt::Links::release(held)) tellNotOpened(held);
        return;
    }
    // The card or the shade: a child's tap. It starts again, and the child hears whom to ask.
    newTask();
    tell(ASK_FOR_HELP);
}

void GrownUpGate::onClick(rt::MouseEvent& e) {
    auto* target = e.targetObject();
    if (!target || target->name() != "btnClose") return;
    auto keep = shared_from_this();
    close();
}

void GrownUpGate::onDeactivate(rt::Event&) {
    // Whatever was tapped before the game went away counts for nothing.
    if (parent()) newTask();
}

void GrownUpGate::onKey(rt::KeyboardEvent& e) {
    // As a phone's back key closes a dialog: the screen beneath hears nothing of it.
    if (e.keyCode != rt::KeyboardEvent::BACK || !parent()) return;
    e.preventDefault();
    auto keep = shared_from_this();
    close();
}

void GrownUpGate::close() {
    auto* parent = this->parent();
    if (!parent) return;
    parent->removeChild(this);
    auto& app = rt::runtime().application();
    app.removeEventListener(rt::Event::DEACTIVATE, this, &GrownUpGate::onDeactivate);
    app.removeEventListener(rt::KeyboardEvent::KEY_DOWN, this, &GrownUpGate::onKey);
    tell(CLOSED);
}

void GrownUpGate::tellNotOpened(std::size_t held) {
    const auto& history = rt::Links::history();
    const std::string why = held < history.size() ? history[held].reason : "";
    auto notice = rt::runtime().classes().createAs<rt::MovieClip>("LinkNotOpened_Kit");
    if (!notice) return;
    notice->setName("linkNotOpened");
    if (auto text = notice->child<rt::TextField>("message"))
        text->text = why.starts_with("browser") ? "No web browser could be opened." : "This link cannot be opened.";
    auto overlay = rt::runtime().overlay();
    if (auto told = overlay->getChildByName("linkNotOpened")) overlay->removeChild(told);
    overlay->addChild(notice);
}

void GrownUpGate::tell(const char* type) {
    rt::Event e(type);
    rt::runtime().application().dispatchEvent(e);
}
