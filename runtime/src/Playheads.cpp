#include "runtime/Playheads.hpp"

#include "runtime/MovieClip.hpp"

#include <algorithm>
#include <utility>

namespace rt {

void Playheads::unregisterClip(MovieClip* clip) {
    // What it holds may outlive it, in a tree of its own from now on.
    if (clip->numChildren() > 0) treeChanging(*clip);
    unregisterRunning(clip);
}

void Playheads::unregisterRunning(MovieClip* clip) {
    if (clip->runningAt_ >= running_.size() || running_[clip->runningAt_] != clip) return;
    ++runningChanges_;
    MovieClip* last = running_.back();
    running_[clip->runningAt_] = last;
    last->runningAt_ = clip->runningAt_;
    running_.pop_back();
    clip->runningAt_ = SIZE_MAX;
}

// A clip's turn in a tick.
struct Playheads::Turn {
    std::size_t tree = 0; // 0 for the stage, else the first clip id of the tree
    std::size_t path = 0; // where the child indexes from the root down start in the pass's paths
    std::size_t depth = 0;
    const DisplayObject* root = nullptr; // of its tree when the turn was placed
    std::shared_ptr<MovieClip> clip;
};

struct Playheads::Pass {
    std::uint64_t tick = 0;
    std::size_t firstNewId = 0; // clips made from here on were made during the pass
    std::vector<Turn> turns;
    std::size_t at = 0;
    std::vector<int> paths;
    std::vector<std::pair<const DisplayObject*, std::size_t>> trees;
    // Once code changed a tree during the pass, places are taken from the order at that moment:
    // each tree's places are taken just before it first changes, or when asked for.
    bool placed = false;
    Playheads* playheads = nullptr;
    const DisplayObject* stage = nullptr;
    bool before(const Turn& a, const Turn& b) const {
        if (placed) return placedBefore(a, b);
        if (a.tree != b.tree) return a.tree < b.tree;
        const int* pa = paths.data() + a.path;
        const int* pb = paths.data() + b.path;
        return std::lexicographical_compare(pa, pa + a.depth, pb, pb + b.depth);
    }
    // Kept out of the sort's comparison, which it would weigh down with calls it never makes there.
    [[gnu::noinline]] bool placedBefore(const Turn& a, const Turn& b) const {
        MovieClip* ca = a.clip.get();
        MovieClip* cb = b.clip.get();
        playheads->treeChanging(*ca);
        playheads->treeChanging(*cb);
        if (ca->startTree_ != cb->startTree_) return ca->startTree_ < cb->startTree_;
        return ca->startPlace_ < cb->startPlace_;
    }
};

struct Playheads::Order {
    std::uint64_t treeChanges = 0, runningChanges = 0;
    std::vector<Turn> turns; // without their clips, which are in `clips`
    std::vector<MovieClip*> clips;
    std::vector<int> paths;
    std::vector<std::pair<const DisplayObject*, std::size_t>> trees;
};

std::size_t Playheads::firstClipId(DisplayObject& o) {
    if (o.firstClipAt_ && o.firstClipAt_ >= o.heldChangedAt_) return o.firstClip_;
    std::size_t first = SIZE_MAX;
    if (auto* clip = o.asMovieClip(); clip && clip->registryId_) first = clip->registryId_;
    if (auto* c = o.asContainer())
        for (auto& k : c->children()) first = std::min(first, firstClipId(*k));
    o.firstClipAt_ = std::max<std::uint64_t>(treeChanges(), 1);
    o.firstClip_ = first;
    return first;
}

bool Playheads::orderHolds(Order& kept) {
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

void Playheads::advance(std::uint64_t tick, const DisplayObject& stage) {
    // Only a clip that plays can change this tick; one stopped when the pass starts takes a turn only
    // if an earlier clip's script starts it (see clipMayPlay). A clip made during the pass waits.
    for (std::size_t i = 0; i < running_.size();) {
        MovieClip* clip = running_[i];
        if (!clip->isPlaying() || clip->removedByTimeline()) {
            unregisterRunning(clip);
            continue;
        }
        ++i;
    }
    if (running_.empty()) return;
    // The last pass's storage, emptied, so that a tick allocates nothing (a pass within a pass,
    // from a script that ticks, makes its own).
    std::unique_ptr<Pass> storage = spare_ ? std::move(spare_) : std::make_unique<Pass>();
    Pass& pass = *storage;
    pass.turns.clear();
    pass.paths.clear();
    pass.trees.clear();
    pass.at = 0;
    pass.placed = false;
    pass.tick = tick;
    pass.stage = &stage;
    pass.firstNewId = nextClipId_;
    pass.playheads = nullptr;
    pass.turns.reserve(running_.size());
    Order* kept = order_.get();
    if (kept && orderHolds(*kept)) {
        pass.paths = kept->paths;
        pass.trees = kept->trees;
        for (std::size_t i = 0; i < kept->clips.size(); ++i) {
            pass.turns.push_back(kept->turns[i]);
            pass.turns.back().clip = std::static_pointer_cast<MovieClip>(kept->clips[i]->shared_from_this());
            kept->clips[i]->collectedAt_ = tick;
        }
    } else {
        for (MovieClip* clip : running_) {
            auto self = std::static_pointer_cast<MovieClip>(clip->weak_from_this().lock());
            if (!self) continue;
            clip->collectedAt_ = tick;
            pass.turns.push_back(placeTurn(pass, std::move(self)));
        }
        std::sort(pass.turns.begin(), pass.turns.end(),
                  [&pass](const Turn& a, const Turn& b) { return pass.before(a, b); });
        if (!kept) order_ = std::make_unique<Order>();
        kept = order_.get();
        kept->treeChanges = treeChanges();
        kept->runningChanges = runningChanges_;
        kept->paths = pass.paths;
        kept->trees = pass.trees;
        kept->turns.clear();
        kept->clips.clear();
        for (const Turn& t : pass.turns) {
            kept->turns.push_back({t.tree, t.path, t.depth, t.root, nullptr});
            kept->clips.push_back(t.clip.get());
        }
    }
    pass.playheads = this;
    Pass* outer = std::exchange(pass_, &pass);
    std::uint64_t outerPlacing = std::exchange(placingPass_, 0);
    for (pass.at = 0; pass.at < pass.turns.size(); ++pass.at) {
        // Its turn holds it to the end of the pass, wherever a script that starts a clip after it
        // moves the turns: looked at through the turn, without a count of its own.
        MovieClip* clip = pass.turns[pass.at].clip.get();
        if (!clip->removedByTimeline()) clip->advance();
    }
    pass_ = outer;
    placingPass_ = outerPlacing;
    pass.turns.clear();
    spare_ = std::move(storage);
}

Playheads::Turn Playheads::placeTurn(Pass& pass, std::shared_ptr<MovieClip> clip) {
    Turn turn;
    turn.path = pass.paths.size();
    DisplayObject* o = clip.get();
    while (auto* parent = o->parent()) {
        pass.paths.push_back(parent->getChildIndex(o));
        o = parent;
    }
    std::reverse(pass.paths.begin() + static_cast<std::ptrdiff_t>(turn.path), pass.paths.end());
    turn.depth = pass.paths.size() - turn.path;
    turn.root = o;
    if (o != pass.stage) {
        auto known = std::find_if(pass.trees.begin(), pass.trees.end(), [o](const auto& t) { return t.first == o; });
        if (known == pass.trees.end()) known = pass.trees.insert(pass.trees.end(), {o, firstClipId(*o)});
        turn.tree = known->second;
    }
    turn.clip = std::move(clip);
    return turn;
}

void Playheads::placeInOrder(DisplayObject& o, std::uint64_t pass, std::size_t tree, std::size_t& next) {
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

void Playheads::placeTree(DisplayObject& root) {
    // The tree is as it was when code first changed a tree in the pass: the stage's comes first,
    // then the others by their first clip, each depth first.
    std::size_t next = 0;
    placeInOrder(root, placingPass_, &root == pass_->stage ? 0 : firstClipId(root), next);
}

void Playheads::treeWillChange() {
    Pass* pass = pass_;
    if (!pass || pass->placed) return;
    // Code is about to move things during the pass: every clip's place in the order of this moment
    // is kept for the clips that scripts start later in the pass. A tree's places are taken just
    // before it changes, so a tree nobody touches costs nothing.
    pass->placed = true;
    placingPass_ = pass->tick;
}

void Playheads::clipMayPlay(MovieClip* clip) {
    ++runningChanges_;
    clip->runningAt_ = running_.size();
    running_.push_back(clip);
    // Started by a script during the pass: it takes its turn if its place is after the clip whose
    // script started it, as if it had been looked at in its place.
    Pass* pass = pass_;
    if (!pass || clip->collectedAt_ == pass->tick || clip->registryId_ >= pass->firstNewId) return;
    auto self = std::static_pointer_cast<MovieClip>(clip->weak_from_this().lock());
    if (!self) return;
    Turn turn = placeTurn(*pass, std::move(self));
    auto before = [pass](const Turn& a, const Turn& b) { return pass->before(a, b); };
    if (pass->at < pass->turns.size() && !before(pass->turns[pass->at], turn)) return;
    clip->collectedAt_ = pass->tick;
    auto from = pass->turns.begin() + static_cast<std::ptrdiff_t>(std::min(pass->at + 1, pass->turns.size()));
    pass->turns.insert(std::upper_bound(from, pass->turns.end(), turn, before), std::move(turn));
}

Playheads::Playheads() = default;
Playheads::~Playheads() = default;

} // namespace rt
