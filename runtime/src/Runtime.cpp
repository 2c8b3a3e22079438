#include "runtime/Runtime.hpp"

#include "runtime/FileRead.hpp"
#include "runtime/LocalStore.hpp"
#include "runtime/MovieClip.hpp"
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

void Runtime::shutdown() { LocalStore::flushAll(); }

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
    ++ticks_;
    nowMs_ += seconds * 1000.0;
    processInput();
    runTimers();
    runFrameListeners();
    advanceClips();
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
// Nothing runs during the walk, so plain pointers do.
struct Hit {
    DisplayObject* target = nullptr;
    bool covered = false;
};

// parentMatrix * o.localMatrix(), without the products by the zeros of an unrotated object: most
// of what a press walks past. The values are the same.
[[gnu::always_inline]] inline Matrix placedUnder(const Matrix& p, const DisplayObject& o) {
    if (o.turned()) return p * o.localMatrix();
    return {p.a * o.scaleX, p.b * o.scaleX, p.c * o.scaleY, p.d * o.scaleY,
            p.a * o.x + p.c * o.y + p.tx, p.b * o.x + p.d * o.y + p.ty};
}

// m.mapRect(own).contains(px, py), in place: the walk asks it of every part.
[[gnu::always_inline]] inline bool boxHolds(const Rect& own, const Matrix& m, double px, double py) {
    if (m.b != 0 || m.c != 0) return m.mapRect(own).contains(px, py);
    double x0 = m.a * own.x + m.tx, x1 = m.a * own.right() + m.tx;
    double y0 = m.d * own.y + m.ty, y1 = m.d * own.bottom() + m.ty;
    Rect box{std::min(x0, x1), std::min(y0, y1), std::abs(x1 - x0), std::abs(y1 - y0)};
    return box.contains(px, py);
}

// One pass over the tree below a shown container placed by m: the deepest object that takes
// presses, topmost first. Bounding boxes decide, not drawn shapes. A container that takes presses
// answers for parts that do not. The parts that hold nothing are looked at in the loop itself: they
// are most of what a press walks past. Children whose kept box lies elsewhere are not walked: none
// of them could answer.
Hit hitWalk(DisplayObjectContainer& c, const Matrix& m, double px, double py) {
    Hit result;
    const auto& kids = c.children();
    using Held = DisplayObjectContainer::Held;
    Rect box;
    const Held held = c.heldBox(box);
    const bool walk = held == Held::Open || held == Held::Unknown || (held == Held::Box && boxHolds(box, m, px, py));
    // A box out of date is worked out on the way, when the walk passes all the children.
    HeldBoxTally tally;
    bool tallying = held == Held::Unknown;
    for (auto it = kids.rbegin(); walk && it != kids.rend(); ++it) {
        DisplayObject& k = **it;
        // The next part's line is on its way while this one is looked at: most of a press's walk
        // is waiting for parts that are no longer in the nearest cache.
        if (it + 1 != kids.rend()) (it + 1)->get()->prefetchWalked();
        if (!k.visible) {
            if (tallying) tally.takeWorkingOut(k); // passed by, so not worked out on the way
            continue;
        }
        Hit h;
        if (auto* kc = k.asContainer()) {
            h = hitWalk(*kc, placedUnder(m, k), px, py);
        } else if (auto own = k.ownBox(); own && boxHolds(*own, placedUnder(m, k), px, py)) {
            h = {k.mouseEnabled ? &k : nullptr, true};
        }
        tallying = tallying && tally.take(k);
        if (h.target && c.mouseChildren) return h;
        if (h.covered || h.target) {
            result.covered = true;
            if (!c.mouseEnabled || !c.mouseChildren) {
                tallying = false;
                break;
            }
        }
    }
    if (tallying) tally.keepIn(c);
    if (!result.covered)
        if (auto own = c.ownBounds()) result.covered = boxHolds(*own, m, px, py);
    if (result.covered && c.mouseEnabled) result.target = &c;
    return result;
}

Hit hitTop(DisplayObjectContainer& root, double px, double py) {
    if (!root.visible) return {};
    return hitWalk(root, placedUnder(Matrix{}, root), px, py);
}

std::shared_ptr<DisplayObject> shared(DisplayObject* o) { return o ? o->shared_from_this() : nullptr; }
} // namespace

std::shared_ptr<DisplayObject> Runtime::pointerTarget(double x, double y) {
    if (overlay_->numChildren() > 0)
        if (auto h = hitTop(*overlay_, x, y); h.target && h.target != overlay_.get())
            return shared(h.target);
    return shared(hitTop(*stage_, x, y).target);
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
    auto snapshot = frameListeners_;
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

    auto due = countdowns_;
    for (auto& c : due) {
        auto it = std::find_if(countdowns_.begin(), countdowns_.end(), [&](const auto& x) { return x.id == c.id; });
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
}

std::size_t Runtime::afterFrames(const Lifetime& owner, int frames, std::function<void()> fn) {
    std::size_t id = nextId_++;
    countdowns_.push_back({id, std::max(1, frames), owner.lifetimeToken(), std::move(fn)});
    return id;
}

void Runtime::cancelCountdown(std::size_t id) {
    std::erase_if(countdowns_, [&](const auto& c) { return c.id == id; });
}

void Runtime::unregisterClip(MovieClip* clip) {
    // What it holds may outlive it, in a tree of its own from now on.
    if (clip->numChildren() > 0) treeChanging(*clip);
    unregisterRunning(clip);
}

void Runtime::unregisterRunning(MovieClip* clip) {
    if (clip->runningAt_ >= running_.size() || running_[clip->runningAt_] != clip) return;
    ++runningChanges_;
    MovieClip* last = running_.back();
    running_[clip->runningAt_] = last;
    last->runningAt_ = clip->runningAt_;
    running_.pop_back();
    clip->runningAt_ = SIZE_MAX;
}

// A clip's turn in a tick. Clips take their turns in the order of their trees at the start of the
// pass: the stage's tree first, then each tree off the stage in the order its first clip was made,
// each depth first.
struct Runtime::ClipTurn {
    std::size_t tree = 0; // 0 for the stage, else the first clip id of the tree
    std::size_t path = 0; // where the child indexes from the root down start in the pass's paths
    std::size_t depth = 0;
    const DisplayObject* root = nullptr; // of its tree when the turn was placed
    std::shared_ptr<MovieClip> clip;
};

struct Runtime::ClipPass {
    std::uint64_t tick = 0;
    std::size_t firstNewId = 0; // clips made from here on were made during the pass
    std::vector<ClipTurn> turns;
    std::size_t at = 0;
    std::vector<int> paths;
    std::vector<std::pair<const DisplayObject*, std::size_t>> trees;
    // Once code changed a tree during the pass, places are taken from the order at that moment:
    // each tree's places are taken just before it first changes, or when asked for.
    bool placed = false;
    Runtime* run = nullptr;
    bool before(const ClipTurn& a, const ClipTurn& b) const {
        if (placed) return placedBefore(a, b);
        if (a.tree != b.tree) return a.tree < b.tree;
        const int* pa = paths.data() + a.path;
        const int* pb = paths.data() + b.path;
        return std::lexicographical_compare(pa, pa + a.depth, pb, pb + b.depth);
    }
    // Kept out of the sort's comparison, which it would weigh down with calls it never makes there.
    [[gnu::noinline]] bool placedBefore(const ClipTurn& a, const ClipTurn& b) const {
        MovieClip* ca = a.clip.get();
        MovieClip* cb = b.clip.get();
        run->treeChanging(*ca);
        run->treeChanging(*cb);
        if (ca->startTree_ != cb->startTree_) return ca->startTree_ < cb->startTree_;
        return ca->startPlace_ < cb->startPlace_;
    }
};

struct Runtime::ClipOrder {
    std::uint64_t treeChanges = 0, runningChanges = 0;
    std::vector<ClipTurn> turns; // without their clips, which are in `clips`
    std::vector<MovieClip*> clips;
    std::vector<int> paths;
    std::vector<std::pair<const DisplayObject*, std::size_t>> trees;
};

std::size_t Runtime::firstClipId(DisplayObject& o) {
    if (o.firstClipAt_ && o.firstClipAt_ >= o.heldChangedAt_) return o.firstClip_;
    std::size_t first = SIZE_MAX;
    if (auto* clip = o.asMovieClip(); clip && clip->registryId_) first = clip->registryId_;
    if (auto* c = o.asContainer())
        for (auto& k : c->children()) first = std::min(first, firstClipId(*k));
    o.firstClipAt_ = std::max<std::uint64_t>(treeChanges(), 1);
    o.firstClip_ = first;
    return first;
}

bool Runtime::orderHolds(ClipOrder& kept) {
    if (kept.runningChanges != runningChanges_) return false;
    if (kept.treeChanges == treeChanges()) return true;
    // Trees changed, but turns move only when what holds a running clip changed its children, a
    // tree got another root, or a tree another first clip.
    for (std::size_t i = 0; i < kept.clips.size(); ++i) {
        const DisplayObject* o = kept.clips[i];
        for (const DisplayObjectContainer* p = o->parent(); p; p = p->parent()) {
            if (p->childrenChangedAt_ > kept.treeChanges) return false;
            o = p;
        }
        if (o != kept.turns[i].root) return false;
    }
    for (auto& [root, first] : kept.trees)
        if (firstClipId(const_cast<DisplayObject&>(*root)) != first) return false;
    kept.treeChanges = treeChanges();
    return true;
}

void Runtime::advanceClips() {
    // Only a clip that plays can change this tick; one stopped when the pass starts takes a turn only
    // if an earlier clip's script starts it (see clipMayPlay). A clip made during the pass waits.
    ClipPass pass;
    pass.tick = ticks_;
    pass.firstNewId = nextId_;
    for (std::size_t i = 0; i < running_.size();) {
        MovieClip* clip = running_[i];
        if (!clip->isPlaying() || clip->removedByTimeline()) {
            unregisterRunning(clip);
            continue;
        }
        ++i;
    }
    if (running_.empty()) return;
    pass.turns.reserve(running_.size());
    ClipOrder* kept = clipOrder_.get();
    if (kept && orderHolds(*kept)) {
        pass.paths = kept->paths;
        pass.trees = kept->trees;
        for (std::size_t i = 0; i < kept->clips.size(); ++i) {
            pass.turns.push_back(kept->turns[i]);
            pass.turns.back().clip = std::static_pointer_cast<MovieClip>(kept->clips[i]->shared_from_this());
            kept->clips[i]->collectedAt_ = ticks_;
        }
    } else {
        for (MovieClip* clip : running_) {
            auto self = std::static_pointer_cast<MovieClip>(clip->weak_from_this().lock());
            if (!self) continue;
            clip->collectedAt_ = ticks_;
            pass.turns.push_back(placeTurn(pass, std::move(self)));
        }
        std::sort(pass.turns.begin(), pass.turns.end(),
                  [&pass](const ClipTurn& a, const ClipTurn& b) { return pass.before(a, b); });
        if (!kept) clipOrder_ = std::make_unique<ClipOrder>();
        kept = clipOrder_.get();
        kept->treeChanges = treeChanges();
        kept->runningChanges = runningChanges_;
        kept->paths = pass.paths;
        kept->trees = pass.trees;
        kept->turns.clear();
        kept->clips.clear();
        for (const ClipTurn& t : pass.turns) {
            kept->turns.push_back({t.tree, t.path, t.depth, t.root, nullptr});
            kept->clips.push_back(t.clip.get());
        }
    }
    pass.run = this;
    ClipPass* outer = std::exchange(clipPass_, &pass);
    std::uint64_t outerPlacing = std::exchange(placingPass_, 0);
    for (pass.at = 0; pass.at < pass.turns.size(); ++pass.at) {
        // Its turn holds it to the end of the pass, wherever a script that starts a clip after it
        // moves the turns: looked at through the turn, without a count of its own.
        MovieClip* clip = pass.turns[pass.at].clip.get();
        if (!clip->removedByTimeline()) clip->advance();
    }
    clipPass_ = outer;
    placingPass_ = outerPlacing;
}

Runtime::ClipTurn Runtime::placeTurn(ClipPass& pass, std::shared_ptr<MovieClip> clip) {
    ClipTurn turn;
    turn.path = pass.paths.size();
    DisplayObject* o = clip.get();
    while (auto* parent = o->parent()) {
        pass.paths.push_back(parent->getChildIndex(o));
        o = parent;
    }
    std::reverse(pass.paths.begin() + static_cast<std::ptrdiff_t>(turn.path), pass.paths.end());
    turn.depth = pass.paths.size() - turn.path;
    turn.root = o;
    if (o != stage_.get()) {
        auto known = std::find_if(pass.trees.begin(), pass.trees.end(), [o](const auto& t) { return t.first == o; });
        if (known == pass.trees.end()) known = pass.trees.insert(pass.trees.end(), {o, firstClipId(*o)});
        turn.tree = known->second;
    }
    turn.clip = std::move(clip);
    return turn;
}

void Runtime::placeInOrder(DisplayObject& o, std::uint64_t pass, std::size_t tree, std::size_t& next) {
    o.placedAt_ = pass;
    if (auto* clip = o.asMovieClip()) {
        clip->startTree_ = tree;
        clip->startPlace_ = next++;
    }
    // Only containers hold clips; a drawn part is looked at again only once it is a tree of its own.
    if (auto* c = o.asContainer())
        for (auto& k : c->children())
            if (k->asContainer()) placeInOrder(*k, pass, tree, next);
}

void Runtime::placeTree(DisplayObject& root) {
    // The tree is as it was when code first changed a tree in the pass: the stage's comes first,
    // then the others by their first clip, each depth first.
    std::size_t next = 0;
    placeInOrder(root, placingPass_, &root == stage_.get() ? 0 : firstClipId(root), next);
}

void Runtime::treeWillChange() {
    ClipPass* pass = clipPass_;
    if (!pass || pass->placed) return;
    // Code is about to move things during the pass: every clip's place in the order of this moment
    // is kept for the clips that scripts start later in the pass. A tree's places are taken just
    // before it changes, so a tree nobody touches costs nothing.
    pass->placed = true;
    placingPass_ = pass->tick;
}

void Runtime::clipMayPlay(MovieClip* clip) {
    ++runningChanges_;
    clip->runningAt_ = running_.size();
    running_.push_back(clip);
    // Started by a script during the pass: it takes its turn if its place is after the clip whose
    // script started it, as if it had been looked at in its place.
    ClipPass* pass = clipPass_;
    if (!pass || clip->collectedAt_ == pass->tick || clip->registryId_ >= pass->firstNewId) return;
    auto self = std::static_pointer_cast<MovieClip>(clip->weak_from_this().lock());
    if (!self) return;
    ClipTurn turn = placeTurn(*pass, std::move(self));
    auto before = [pass](const ClipTurn& a, const ClipTurn& b) { return pass->before(a, b); };
    if (pass->at < pass->turns.size() && !before(pass->turns[pass->at], turn)) return;
    clip->collectedAt_ = pass->tick;
    auto from = pass->turns.begin() + static_cast<std::ptrdiff_t>(std::min(pass->at + 1, pass->turns.size()));
    pass->turns.insert(std::upper_bound(from, pass->turns.end(), turn, before), std::move(turn));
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

namespace {
// It and every parent are visible.
bool seen(const DisplayObject& clip) {
    for (const DisplayObject* o = &clip; o; o = o->parent())
        if (!o->visible) return false;
    return true;
}
} // namespace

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
        if (!seen(*clip)) {
            frameSoundDue(*clip);
            continue;
        }
        // A line that must wait its turn is kept, however late, while its frame is still shown.
        VoiceQueue::HeldBy held(voices_, [shown = std::weak_ptr<MovieClip>(clip), sound] {
            auto c = shown.lock();
            return c && c->isOnStage() && c->frameSound() == sound && seen(*c);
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
