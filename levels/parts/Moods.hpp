// The mood ladders of a scene: while a character waits, its counter climbs and at each threshold
// its face goes one step along its posture family (normal, watch, tense, sobbing), with the
// family's sounds; a miss moves it one step toward sobbing at once. The part knows the families
// and the ladders; the scene shows a posture and plays a sound when asked (MoodStage).
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace rt {
class MovieClip;
}

// Whose turn a mood step is: Pemmy (normal, watch, tense, sobbing), a friend (no watch) or a
// grown-up (normal, tense only).
enum class MoodKind { Pemmy, Friend, GrownUp };

// One posture family: clip labels (or mood labels of a timeline clip) that differ only in mood.
// An empty `watch` means the family has none; a grown-up's family has no `sobbing`.
struct MoodFamily {
    std::string normal, watch, tense, sobbing;
};

// Which labels a family by frames holds (the classic levels' faces).
using MoodLabels = std::function<bool(const std::string&)>;

// The mood sounds of a character: the keys its steps play ("" none) and the identifiers the stops
// use. A grown-up's tense step plays her tenseKey as Pemmy's and a friend's do; none stops it.
struct MoodSounds {
    std::string watchKey, tenseKey, sobKey;           // playEffects keys
    int watch = -1, tense = -1, sob = -1, laugh = -1; // identifiers to stop
};

// Pemmy's looping mood sounds the loop-stop looks after (-1: none); her crying has no mood of its
// own and is only read by word (MoodRules::loopStopsByWord).
struct PemmyLoops {
    int watch = -1, tense = -1, sob = -1, cry = -1;
};

// One mood ladder of a scene: who it moves, its counter, threshold and gates.
struct MoodLadder {
    std::string who;                        // character key ("pemmy", "mom", "duz", ...)
    MoodKind kind = MoodKind::Pemmy;
    int* counter = nullptr;                 // the wait counter (Waits::frames)
    int threshold = 60;                     // frames per step (level 5: 50)
    std::function<bool()> counts;           // the counter runs while this holds (null: always)
    std::function<bool()> steps;            // a due step is taken while this holds (null: always)
    // A timeline clip whose own mood labels carry the moods (pemmy1, swing, miamom, judge), used
    // when the character's holder shows nothing, or always with `labelClipOnly`.
    std::string labelClip;
    bool labelClipOnly = false;
    std::vector<int> labelClipQuietFrames;  // frames of the label clip that show no mood (swing 1, 2)
    std::function<bool()> open;             // the wish is open (null: always; see glancesWhileShut)
};

// A scene's ways with moods.
struct MoodRules {
    bool byLabel = false;                    // the posture is the label last shown, kept while carried (levels 5, 6)
    bool stopsInStep = true;                 // a step stops the sound of the mood it leaves (not levels 5, 6)
    bool babySoundBeforeNoWatchTense = false;// normal -> tense without watch stops all of Pemmy's sounds (level 7)
    bool missStops = true;                   // a miss stops the sound of the mood it leaves (not the classic levels)
    bool easingStopsSob = false;             // a sob easing back to tense stops the sob's sound (classic levels)
    // While a ladder's wish is shut its face only glances: normal to watch and back, the watch's
    // sound stopped (classic levels).
    bool glancesWhileShut = false;
    // The loop-stop reads Pemmy's label by words: a sound goes on while the label holds its word
    // ("sob" in "sob_pony", "cry"), crying and sobbing stopped first, and a face with no label
    // stops them all (classic levels).
    bool loopStopsByWord = false;
};

// What the mood part asks of its scene.
struct MoodStage {
    std::function<std::string(const std::string&)> posture;                  // "" when nothing is shown
    std::function<void(const std::string&, const std::string&)> show;        // the posture's clip, from frame 2
    std::function<std::shared_ptr<rt::MovieClip>(const std::string&)> clipAt;// a clip of the scene, or null
    std::function<void(const std::string&)> play;                            // a sound by key
    std::function<void(int)> stop;                                           // a sound by identifier
    std::function<MoodSounds(const std::string&)> sounds;                    // a character's mood sounds
    std::function<void()> stopPemmy;                                         // all of Pemmy's mood sounds
    std::function<rt::MovieClip*(const std::string&)> face;                  // the clip a family by frames moves
};

class Moods {
public:
    Moods(MoodStage stage, MoodRules rules) : stage_(std::move(stage)), rules_(rules) {}

    // Ladders run in the order added.
    void addLadder(MoodLadder ladder);
    void addLadder(const std::string& who, MoodKind kind, int& counter, int threshold,
                   std::function<bool()> counts = {}, std::function<bool()> steps = {});
    void addFamily(const std::string& who, MoodFamily family);
    // A family by frames: its moods are parts of the labels it holds ("normal_", "tense_", ...), and
    // a step goes on (or back) by as many frames as the moods lie apart.
    void addFrameFamily(const std::string& who, MoodFamily parts, MoodLabels holds);
    // Every ladder once (the frame step's ladder step).
    void runLadders();
    // One ladder step of the character: the next posture of its family, with its sounds.
    void step(const std::string& who, MoodKind kind);
    // One step toward sobbing at once (a miss): normal/watch -> tense, tense -> sobbing. True when
    // the face shows a mood of its families, whether or not it could worsen.
    bool stepNow(const std::string& who, MoodKind kind);
    // The kind of the character's ladder (GrownUp when it has none, Pemmy for "pemmy").
    MoodKind kindOf(const std::string& who) const;
    // The loop-stop step: each of Pemmy's mood sounds stops unless a posture of its mood is shown;
    // the same for a friend's tense and sob sounds.
    void stopPemmyLoops(const PemmyLoops& loops);
    void stopFriendLoops(const std::string& who);

private:
    enum class Mood { None, Normal, Watch, Tense, Sobbing };
    struct Family {
        MoodFamily moods;
        MoodLabels holds; // a family by frames when set
        Mood moodOf(const std::string& posture) const;
        const std::string& posture(Mood mood) const;
        // Where the mood lies in the family's frames (normal first, watch where it has one).
        int rank(Mood mood) const;
    };
    // The next mood of a ladder step, and of a miss (one toward sobbing, never back); None: no step.
    static Mood nextMood(const Family& f, Mood mood, MoodKind kind);
    static Mood worseMood(const Family& f, Mood mood, MoodKind kind);
    // The family of a face that reads its mood from its clip's own labels.
    static const Family& labelFamily(MoodKind kind);

    // What a character's face shows: its posture (a label of the label clip when the holder shows
    // nothing, or always with `onlyLabels`) and the family it belongs to.
    struct Face {
        std::string posture;
        std::shared_ptr<rt::MovieClip> labelClip;
        const Family* family = nullptr;
    };
    bool read(const std::string& who, MoodKind kind, bool onlyLabels, Face& face) const;
    // One step of the face: the next mood chosen from its mood, the sounds of the mood it leaves
    // stopped (where the rules say so), the posture shown, the new mood's sound played. False when
    // the face shows no mood of its families.
    template <class NextOf, class StopsOf>
    bool move(const std::string& who, MoodKind kind, bool miss, NextOf nextOf, StopsOf stopsOf);
    void stepFace(const std::string& who, MoodKind kind, bool shut);
    const Family* familyOf(const std::string& who, const std::string& posture) const;
    std::shared_ptr<rt::MovieClip> labelClipOf(const std::string& who) const;
    void stopPemmyLoopsByWord(const PemmyLoops& loops);

    MoodStage stage_;
    MoodRules rules_;
    std::vector<MoodLadder> ladders_;
    std::map<std::string, std::vector<Family>> families_;
};
