#pragma once
#include "runtime/Application.hpp"
#include "runtime/AssetLibrary.hpp"
#include "runtime/ClassRegistry.hpp"
#include "runtime/EventDispatcher.hpp"
#include "runtime/Libraries.hpp"
#include "runtime/Modules.hpp"
#include "runtime/Playheads.hpp"
#include "runtime/Stage.hpp"
#include "runtime/Tween.hpp"
#include "runtime/VoiceQueue.hpp"

#include <deque>
#include <functional>
#include <memory>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace rt {

class MovieClip;
class Timer;
class Tween;
class SoundBackend;
class Renderer;
class BitmapData;
class RegularFiles;

struct RuntimeOptions {
    double frameRate = 24;
    std::string assetsDir;       // folder holding one folder per module library
    std::string dataDir;         // the player's data folder
    std::string stateDir;        // what the run leaves behind (the screen log, the window's size); dataDir when empty
    bool strict = false;         // every asset miss is an error
    unsigned seed = 1;
    // Where the run's state goes.
    const std::string& stateFolder() const { return stateDir.empty() ? dataDir : stateDir; }
};

// An asset miss in strict mode.
class AssetMiss : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The run: stage, clock, frame loop, input, timers, tweens, assets, classes and modules.
// One exists at a time; game code reaches it through rt::runtime().
class Runtime {
public:
    explicit Runtime(RuntimeOptions options = {});
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime* current();
    // Ends the run: flushes every store with unsaved changes and leaves each file whole on its own
    // (each exit path calls this).
    void shutdown();
    const RuntimeOptions& options() const { return options_; }

    Stage& stage() { return *stage_; }
    std::shared_ptr<Stage> stagePtr() { return stage_; }
    Application& application() { return application_; }

    // --- frame loop --------------------------------------------------------------------------
    // One tick, in this fixed order:
    //   1. queued input (pointer, keys, activation) and posted completions, in arrival order;
    //   2. due timers;
    //   3. per-frame listeners, by priority (highest first) then registration, and frame countdowns;
    //   4. playheads of playing clips advance one frame each, in tree order (stage first, then clips
    //      held off the stage), running the scripts of the frames entered;
    //   5. tweens advance by the tick's time and fire their completions;
    //   6. a voice line waiting takes its turn if the one said has ended (see VoiceQueue); sounds
    //      of frames newly shown play (see frameSoundDue); sound time moves on; the flushes the tick
    //      asked of the stores are written (see LocalStore::Step); the caller renders.
    // `seconds` is the tick's time: exactly one frame headless, the real time elapsed in the window.
    void tick(double seconds);
    void tickFrame() { tick(1.0 / options_.frameRate); }
    double frameRate() const { return options_.frameRate; }
    std::uint64_t tickCount() const { return ticks_; }
    // The run's clock in ms since start.
    double nowMs() const { return nowMs_; }

    // --- time and chance -------------------------------------------------------------------------
    // Wall clock in ms since the epoch (real unless set).
    double wallClockMs() const;
    void setWallClock(double msSinceEpoch);
    void moveWallClock(double ms);
    // Uniform in [0, 1): queued values first, then the seeded source.
    double random();
    void queueRandom(double v) { randomQueue_.push_back(v); }

    // --- input -----------------------------------------------------------------------------------
    enum class PointerKind { Down, Up, Move };
    void queuePointer(PointerKind kind, double stageX, double stageY);
    void queueKey(unsigned keyCode);
    void queueActivation(bool active);
    // Runs fn at the start of the next tick unless the owner is gone by then.
    void post(const Lifetime& owner, std::function<void()> fn);
    // The object a press at this stage point goes to, or null.
    std::shared_ptr<DisplayObject> pointerTarget(double stageX, double stageY);

    // --- scheduling ------------------------------------------------------------------------------
    // Calls fn after `frames` per-frame steps unless the owner is gone; returns an id to cancel.
    std::size_t afterFrames(const Lifetime& owner, int frames, std::function<void()> fn);
    void cancelCountdown(std::size_t id);
    // Tweens several properties of target; stops when owner or target is gone. Returns an id.
    std::size_t tweenTo(const Lifetime& owner, const std::shared_ptr<DisplayObject>& target, TweenTo request);
    void cancelTween(std::size_t id);
    // Code is about to add, remove or reorder children.
    void treeWillChange() { playheads_.treeWillChange(); }
    // The clips' pass whose order code is changing now (0 when none is).
    std::uint64_t placingPass() const { return playheads_.placingPass(); }
    // The tree of this object is about to change (by code or timeline), or its container to go.
    void treeChanging(DisplayObject& o) { playheads_.treeChanging(o); }

    // --- assets, classes, modules ----------------------------------------------------------------
    // The loaded asset libraries: adding, removing, and finding symbols and sounds in them.
    Libraries& libraries() { return libraries_; }
    const Libraries& libraries() const { return libraries_; }
    ClassRegistry& classes() { return classes_; }
    // Module loading: load, check, unload, the drawing kit.
    Modules& modules() { return modules_; }

    // --- sounds of frames -------------------------------------------------------------------------
    // A clip entered a frame its library gives a sound, or came onto the stage on one. The sound
    // plays at the end of the tick if the clip is still on such a frame and seen (on the stage, it
    // and every parent visible); one on the stage but hidden waits until it is seen.
    void frameSoundDue(MovieClip& clip);
    // Who plays those sounds: the game, at its effects volume. The owner set last and still alive
    // plays them; without one they play at full volume.
    using FrameSoundPlayer = std::function<void(const std::string& soundClass)>;
    void setFrameSoundPlayer(const Lifetime& owner, FrameSoundPlayer player);

    // --- misses and logging ----------------------------------------------------------------------
    // An unknown class, label or instance name: an error in strict mode, else logged once.
    void reportMiss(const std::string& kind, const std::string& what);
    const std::vector<std::string>& misses() const { return misses_; }
    void setStrict(bool strict) { options_.strict = strict; }
    static void log(const std::string& line);

    // --- services set by the front end ----------------------------------------------------------
    SoundBackend& sound();
    void setSoundBackend(std::unique_ptr<SoundBackend> backend);
    // The voice lines waiting their turn (only voice lines; effects and music never wait).
    VoiceQueue& voices() { return voices_; }
    // Makes a renderer that draws into the bitmap (for snapshots); set by the front end.
    using SoftwareRendererFactory = std::function<void(BitmapData&, const DisplayObject&)>;
    void setSnapshotRenderer(SoftwareRendererFactory f) { snapshot_ = std::move(f); }
    const SoftwareRendererFactory& snapshotRenderer() const { return snapshot_; }
    // Overlays the runtime draws above the stage (native dialogs, adverts).
    std::shared_ptr<DisplayObjectContainer> overlay() { return overlay_; }

private:
    // What timers, tweens, clips and per-frame listeners tell the run of themselves.
    friend class EventDispatcher;
    friend class MovieClip;
    friend class Timer;
    friend class Tween;
    Playheads& playheads() { return playheads_; }
    void registerFrameListener(const std::shared_ptr<ListenerRecord>& record);
    void registerTimer(Timer* timer);
    void unregisterTimer(Timer* timer);
    void registerTween(Tween* tween);
    void unregisterTween(Tween* tween);

    void processInput();
    void dispatchPointer(PointerKind kind, double x, double y);
    void runTimers();
    void runFrameListeners();
    void advanceTweens(double seconds);
    void playFrameSounds();

    RuntimeOptions options_;
    std::shared_ptr<Stage> stage_;
    std::shared_ptr<DisplayObjectContainer> overlay_;
    Application application_;
    std::uint64_t ticks_ = 0;
    double nowMs_ = 0;
    std::optional<double> wallBase_;
    double wallSetAt_ = 0;
    std::mt19937 rng_;
    std::deque<double> randomQueue_;

    struct Queued {
        enum class Kind { Pointer, Key, Activation, Task } kind = Kind::Task;
        PointerKind pointer = PointerKind::Down;
        double x = 0, y = 0;
        unsigned key = 0;
        bool active = true;
        std::weak_ptr<char> owner;
        std::function<void()> task;
    };
    std::deque<Queued> queue_;
    std::weak_ptr<DisplayObject> downTarget_;
    std::weak_ptr<DisplayObject> overTarget_;

    std::vector<std::shared_ptr<ListenerRecord>> frameListeners_;
    std::vector<std::shared_ptr<ListenerRecord>> listenerSnapshot_; // storage for runFrameListeners
    bool frameListenersDirty_ = false;
    std::vector<std::pair<Timer*, std::weak_ptr<char>>> timers_;
    std::vector<std::pair<Tween*, std::weak_ptr<char>>> tweens_;
    struct Countdown {
        std::size_t id;
        int frames;
        std::weak_ptr<char> owner;
        std::function<void()> fn;
    };
    std::vector<Countdown> countdowns_;
    struct MultiTween {
        std::size_t id;
        std::weak_ptr<char> owner;
        std::weak_ptr<DisplayObject> target;
        std::map<std::string, std::pair<double, double>> from_to;
        double time = 0;
        TweenTo request;
    };
    std::vector<MultiTween> multiTweens_;
    std::size_t nextId_ = 1;
    Playheads playheads_;

    Libraries libraries_;
    ClassRegistry classes_;
    Modules modules_{*this};
    std::vector<std::string> misses_;
    std::set<std::string> missesLogged_;
    std::unique_ptr<SoundBackend> sound_;
    VoiceQueue voices_;
    std::vector<std::weak_ptr<MovieClip>> frameSoundsDue_;
    std::vector<std::pair<std::weak_ptr<char>, FrameSoundPlayer>> frameSoundPlayers_;
    SoftwareRendererFactory snapshot_;
};

// The run in progress.
Runtime& runtime();

} // namespace rt
