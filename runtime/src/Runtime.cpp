#include "runtime/Runtime.hpp"

#include "runtime/LocalStore.hpp"
#include "runtime/MovieClip.hpp"
#include "PressWalk.hpp"
#include "runtime/Sound.hpp"
#include "runtime/Timer.hpp"
#include "runtime/Tween.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <iostream>
#include <utility>

namespace rt {

namespace {
Runtime* currentRun = nullptr;

// Plays nothing; the front end installs a real backend.
class NullSoundBackend : public SoundBackend {
public:
    int start(const std::string&, double, int, const SoundTransform&) override { return next_++; }
    void stop(int) override {}
    void setTransform(int, const SoundTransform&) override {}
    bool playing(int) const override { return false; }
    void stopAll() override {}

private:
    int next_ = 1;
};
} // namespace

Runtime& runtime() {
    if (!currentRun) {
        std::cerr << "[pemmy] no runtime in this thread\n";
        std::abort();
    }
    return *currentRun;
}

Runtime* Runtime::current() { return currentRun; }

Runtime::Runtime(RuntimeOptions options) : options_(std::move(options)), rng_(options_.seed) {
    if (options_.frameRate <= 0) options_.frameRate = 24;
    currentRun = this;
    stage_ = make<Stage>();
    overlay_ = make<Sprite>();
    overlay_->setName("overlay");
}

Runtime::~Runtime() {
    // Drop the trees while this run is still current, so that destructors can unregister.
    overlay_.reset();
    stage_.reset();
    queue_.clear();
    countdowns_.clear();
    multiTweens_.clear();
    libraries_.clear();
    voices_.clear();
    sound_.reset();
    if (currentRun == this) currentRun = nullptr;
}

void Runtime::shutdown() {
    LocalStore::flushAll();
    LocalStore::putAllToRest();
}

void Runtime::log(const std::string& line) { std::cerr << "[pemmy] " << line << std::endl; }

// ---- time and chance ----------------------------------------------------------------------------

double Runtime::wallClockMs() const {
    if (wallBase_) return *wallBase_ + (nowMs_ - wallSetAt_);
    using namespace std::chrono;
    return static_cast<double>(duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
}

void Runtime::setWallClock(double ms) {
    wallBase_ = ms;
    wallSetAt_ = nowMs_;
}

void Runtime::moveWallClock(double ms) { setWallClock(wallClockMs() + ms); }

double Runtime::random() {
    if (!randomQueue_.empty()) {
        double v = randomQueue_.front();
        randomQueue_.pop_front();
        return v;
    }
    return std::uniform_real_distribution<double>(0.0, 1.0)(rng_);
}

// ---- the tick -----------------------------------------------------------------------------------

void Runtime::tick(double seconds) {
    // What the tick saves reaches the disk in one transaction, when it ends.
    LocalStore::Step step;
    ++ticks_;
    nowMs_ += seconds * 1000.0;
    processInput();
    runTimers();
    runFrameListeners();
    playheads_.advance(ticks_, *stage_);
    advanceTweens(seconds);
    voices_.advance();
    playFrameSounds();
    sound().advance(seconds);
}

void Runtime::queuePointer(PointerKind kind, double x, double y) {
    Queued q;
    q.kind = Queued::Kind::Pointer;
    q.pointer = kind;
    q.x = x;
    q.y = y;
    queue_.push_back(std::move(q));
}

void Runtime::queueKey(unsigned keyCode) {
    Queued q;
    q.kind = Queued::Kind::Key;
    q.key = keyCode;
    queue_.push_back(std::move(q));
}

void Runtime::queueActivation(bool active) {
    Queued q;
    q.kind = Queued::Kind::Activation;
    q.active = active;
    queue_.push_back(std::move(q));
}

void Runtime::post(const Lifetime& owner, std::function<void()> fn) {
    Queued q;
    q.kind = Queued::Kind::Task;
    q.owner = owner.lifetimeToken();
    q.task = std::move(fn);
    queue_.push_back(std::move(q));
}

void Runtime::processInput() {
    // Only what arrived before this tick; what handlers queue now waits for the next one.
    std::size_t n = queue_.size();
    for (std::size_t i = 0; i < n && !queue_.empty(); ++i) {
        Queued q = std::move(queue_.front());
        queue_.pop_front();
        switch (q.kind) {
        case Queued::Kind::Pointer:
            dispatchPointer(q.pointer, q.x, q.y);
            break;
        case Queued::Kind::Key: {
            KeyboardEvent e(KeyboardEvent::KEY_DOWN, q.key);
            application_.dispatchEvent(e);
            // The device's own answer to an unhandled back key is to leave the game.
            if (q.key == KeyboardEvent::BACK && !e.isDefaultPrevented()) application_.exit();
            break;
        }
        case Queued::Kind::Activation: {
            if (application_.active == q.active) break;
            application_.active = q.active;
            Event e(q.active ? Event::ACTIVATE : Event::DEACTIVATE);
            application_.dispatchEvent(e);
            // The player may never come back: keep what the game wrote so far.
            if (!q.active) LocalStore::flushAll();
            break;
        }
        case Queued::Kind::Task:
            if (!q.owner.expired()) q.task();
            break;
        }
    }
}

namespace {
std::shared_ptr<DisplayObject> shared(DisplayObject* o) { return o ? o->shared_from_this() : nullptr; }
} // namespace

std::shared_ptr<DisplayObject> Runtime::pointerTarget(double x, double y) {
    if (overlay_->numChildren() > 0)
        if (auto* t = PressWalk::target(*overlay_, x, y); t && t != overlay_.get()) return shared(t);
    return shared(PressWalk::target(*stage_, x, y));
}

void Runtime::dispatchPointer(PointerKind kind, double x, double y) {
    stage_->mouseX = x;
    stage_->mouseY = y;
    auto target = pointerTarget(x, y);
    auto over = overTarget_.lock();
    if (target != over) {
        if (over) {
            MouseEvent out(MouseEvent::MOUSE_OUT, x, y);
            over->dispatchEvent(out);
        }
        overTarget_ = target;
        if (target) {
            MouseEvent in(MouseEvent::MOUSE_OVER, x, y);
            target->dispatchEvent(in);
        }
    }
    if (!target) return;
    switch (kind) {
    case PointerKind::Down: {
        downTarget_ = target;
        MouseEvent e(MouseEvent::MOUSE_DOWN, x, y);
        target->dispatchEvent(e);
        break;
    }
    case PointerKind::Up: {
        MouseEvent e(MouseEvent::MOUSE_UP, x, y);
        target->dispatchEvent(e);
        auto down = downTarget_.lock();
        downTarget_.reset();
        if (down && down == target) {
            MouseEvent click(MouseEvent::CLICK, x, y);
            target->dispatchEvent(click);
        }
        break;
    }
    case PointerKind::Move: {
        MouseEvent e(MouseEvent::MOUSE_MOVE, x, y);
        target->dispatchEvent(e);
        break;
    }
    }
}

void Runtime::registerTimer(Timer* timer) {
    for (auto& [t, w] : timers_)
        if (t == timer) return;
    timers_.emplace_back(timer, timer->lifetimeToken());
}

void Runtime::unregisterTimer(Timer* timer) {
    std::erase_if(timers_, [&](const auto& p) { return p.first == timer; });
}

void Runtime::runTimers() {
    // Most frames fire none: nothing is copied or sorted for them.
    auto fires = [&](const auto& p) { return !p.second.expired() && p.first->dueBy(nowMs_); };
    if (std::none_of(timers_.begin(), timers_.end(), fires)) return;
    auto due = timers_;
    std::stable_sort(due.begin(), due.end(), [](const auto& a, const auto& b) {
        return a.first->nextDue() < b.first->nextDue();
    });
    for (auto& entry : due) {
        const auto& timer = entry.first;
        if (entry.second.expired()) continue;
        if (std::none_of(timers_.begin(), timers_.end(), [&](const auto& p) { return p.first == timer; })) continue;
        timer->fireDue(nowMs_);
    }
}

void Runtime::registerFrameListener(const std::shared_ptr<ListenerRecord>& record) {
    frameListeners_.push_back(record);
    frameListenersDirty_ = true;
}

void Runtime::runFrameListeners() {
    std::erase_if(frameListeners_, [](const auto& r) {
        return r->removed || r->alive.expired() || r->dispatcherAlive.expired();
    });
    if (frameListenersDirty_) {
        std::stable_sort(frameListeners_.begin(), frameListeners_.end(), [](const auto& a, const auto& b) {
            return a->priority != b->priority ? a->priority > b->priority : a->order < b->order;
        });
        frameListenersDirty_ = false;
    }
    // A listener may add or remove listeners: the ones of now run, from a copy. The copy's storage
    // is kept for the next frame (taken out while it is used, should a listener tick the run).
    std::vector<std::shared_ptr<ListenerRecord>> snapshot;
    snapshot.swap(listenerSnapshot_);
    snapshot.assign(frameListeners_.begin(), frameListeners_.end());
    for (auto& r : snapshot) {
        if (r->removed) continue;
        auto owner = r->alive.lock();
        auto dispatcher = r->dispatcherAlive.lock();
        if (!owner || !dispatcher) continue;
        // Keep a display object alive while its own handler runs.
        std::shared_ptr<DisplayObject> keep;
        if (auto* d = r->dispatcher->asDisplayObject()) keep = d->weak_from_this().lock();
        Event e(Event::ENTER_FRAME);
        e.target_ = r->dispatcher;
        e.currentTarget_ = r->dispatcher;
        r->fn(e);
    }

    // The countdowns of now, by id: what runs may add or cancel some.
    std::vector<std::size_t> due;
    for (const auto& c : countdowns_) due.push_back(c.id);
    for (std::size_t id : due) {
        auto it = std::find_if(countdowns_.begin(), countdowns_.end(), [&](const auto& x) { return x.id == id; });
        if (it == countdowns_.end()) continue;
        if (it->owner.expired()) {
            countdowns_.erase(it);
            continue;
        }
        if (--it->frames > 0) continue;
        auto fn = std::move(it->fn);
        countdowns_.erase(it);
        fn();
    }
    snapshot.clear();
    if (listenerSnapshot_.capacity() < snapshot.capacity()) listenerSnapshot_.swap(snapshot);
}

std::size_t Runtime::afterFrames(const Lifetime& owner, int frames, std::function<void()> fn) {
    std::size_t id = nextId_++;
    countdowns_.push_back({id, std::max(1, frames), owner.lifetimeToken(), std::move(fn)});
    return id;
}

void Runtime::cancelCountdown(std::size_t id) {
    std::erase_if(countdowns_, [&](const auto& c) { return c.id == id; });
}

void Runtime::registerTween(Tween* tween) {
    for (auto& [t, w] : tweens_)
        if (t == tween) return;
    tweens_.emplace_back(tween, tween->lifetimeToken());
}

void Runtime::unregisterTween(Tween* tween) {
    std::erase_if(tweens_, [&](const auto& p) { return p.first == tween; });
}

std::size_t Runtime::tweenTo(const Lifetime& owner, const std::shared_ptr<DisplayObject>& target, TweenTo request) {
    MultiTween m;
    m.id = nextId_++;
    m.owner = owner.lifetimeToken();
    m.target = target;
    for (auto& [prop, to] : request.to) m.from_to[prop] = {target->property(prop).value_or(0), to};
    if (!request.easing) request.easing = ease::quadOut;
    m.request = std::move(request);
    multiTweens_.push_back(std::move(m));
    return multiTweens_.back().id;
}

void Runtime::cancelTween(std::size_t id) {
    std::erase_if(multiTweens_, [&](const auto& m) { return m.id == id; });
}

void Runtime::advanceTweens(double seconds) {
    auto singles = tweens_;
    for (auto& [t, alive] : singles)
        if (!alive.expired()) t->advance(seconds);

    std::vector<std::size_t> ids;
    for (auto& m : multiTweens_) ids.push_back(m.id);
    for (auto id : ids) {
        auto it = std::find_if(multiTweens_.begin(), multiTweens_.end(), [&](const auto& m) { return m.id == id; });
        if (it == multiTweens_.end()) continue;
        auto target = it->target.lock();
        if (!target || it->owner.expired()) {
            multiTweens_.erase(it);
            continue;
        }
        it->time = std::min(it->request.seconds, it->time + seconds);
        bool done = it->time >= it->request.seconds;
        for (auto& [prop, ft] : it->from_to) {
            double v = done || it->request.seconds <= 0
                           ? ft.second
                           : it->request.easing(it->time, ft.first, ft.second - ft.first, it->request.seconds);
            target->setProperty(prop, v);
        }
        if (done) {
            auto fn = std::move(it->request.onComplete);
            multiTweens_.erase(it);
            if (fn) fn();
        }
    }
}

// ---- misses and services ------------------------------------------------------------------------

void Runtime::reportMiss(const std::string& kind, const std::string& what) {
    std::string text = "asset miss: " + kind + " " + what;
    misses_.push_back(text);
    if (options_.strict) throw AssetMiss(text);
    if (missesLogged_.insert(text).second) log(text);
}

// ---- sounds of frames ---------------------------------------------------------------------------

void Runtime::frameSoundDue(MovieClip& clip) {
    // A clip made and sent on in one tick says only the frame it lands on, once.
    for (auto& due : frameSoundsDue_)
        if (due.lock().get() == &clip) return;
    frameSoundsDue_.push_back(std::static_pointer_cast<MovieClip>(clip.shared_from_this()));
}

void Runtime::setFrameSoundPlayer(const Lifetime& owner, FrameSoundPlayer player) {
    std::erase_if(frameSoundPlayers_, [](const auto& p) { return p.first.expired(); });
    frameSoundPlayers_.emplace_back(owner.lifetimeToken(), std::move(player));
}

void Runtime::playFrameSounds() {
    if (frameSoundsDue_.empty()) return;
    auto due = std::exchange(frameSoundsDue_, {});
    for (auto& weak : due) {
        auto clip = weak.lock();
        if (!clip || !clip->isOnStage()) continue;
        std::string sound = clip->frameSound();
        if (sound.empty()) continue;
        if (!clip->effectivelyVisible()) {
            frameSoundDue(*clip);
            continue;
        }
        // A line that must wait its turn is kept, however late, while its frame is still shown.
        VoiceQueue::HeldBy held(voices_, [shown = std::weak_ptr<MovieClip>(clip), sound] {
            auto c = shown.lock();
            return c && c->isOnStage() && c->frameSound() == sound && c->effectivelyVisible();
        });
        std::erase_if(frameSoundPlayers_, [](const auto& p) { return p.first.expired(); });
        if (!frameSoundPlayers_.empty()) {
            auto player = frameSoundPlayers_.back().second; // it may set another player
            player(sound);
        } else if (auto s = Sound::create(sound)) {
            s->play();
        }
    }
}

SoundBackend& Runtime::sound() {
    if (!sound_) sound_ = std::make_unique<NullSoundBackend>();
    return *sound_;
}

void Runtime::setSoundBackend(std::unique_ptr<SoundBackend> backend) {
    voices_.clear();
    sound_ = std::move(backend);
}

} // namespace rt
