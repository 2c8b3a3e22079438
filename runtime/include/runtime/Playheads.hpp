#pragma once
#include "runtime/DisplayObject.hpp"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace rt {

class MovieClip;

// The clips' playheads: which clips may advance, and the order their turns take in a tick. Clips
// take their turns in the order of their trees at the start of the pass: the stage's tree first,
// then each tree off the stage in the order its first clip was made, each depth first. A script
// that moves things during the pass changes that order for nobody after it.
class Playheads {
public:
    Playheads();
    ~Playheads();
    Playheads(const Playheads&) = delete;
    Playheads& operator=(const Playheads&) = delete;

    // Advances every playing clip one frame, running the scripts of the frames entered.
    void advance(std::uint64_t tick, const DisplayObject& stage);

    // A new clip's id: the clips made later have higher ones.
    std::size_t registerClip() { return nextClipId_++; }
    void unregisterClip(MovieClip* clip);
    // A clip that may advance from now on (it plays and has frames to go to).
    void clipMayPlay(MovieClip* clip);

    // Code is about to add, remove or reorder children.
    void treeWillChange();
    // The pass whose order code is changing now (0 when none is).
    std::uint64_t placingPass() const { return placingPass_; }
    // The tree of this object is about to change (by code or timeline), or its container to go.
    void treeChanging(DisplayObject& o) {
        if (placingPass_ && o.placedAt_ != placingPass_) placeTree(*o.root());
    }

private:
    struct Turn;
    struct Pass;
    struct Order;
    bool orderHolds(Order& kept);
    Turn placeTurn(Pass& pass, std::shared_ptr<MovieClip> clip);
    static std::size_t firstClipId(DisplayObject& tree);
    void unregisterRunning(MovieClip* clip);
    void placeTree(DisplayObject& root);
    static void placeInOrder(DisplayObject& o, std::uint64_t pass, std::size_t tree, std::size_t& next);

    std::size_t nextClipId_ = 1;
    // Every clip that may advance; the others (stopped, of one frame, taken away) cost a tick nothing.
    std::vector<MovieClip*> running_;
    Pass* pass_ = nullptr;          // the pass of this tick, while it runs
    std::unique_ptr<Pass> spare_;   // a pass's storage, kept for the next tick's
    std::uint64_t placingPass_ = 0; // that pass, once code changed a tree in it
    // The last pass's order, taken again while no running clip changed and nothing moved them.
    std::unique_ptr<Order> order_;
    std::uint64_t runningChanges_ = 0;
};

} // namespace rt
