// The mood part's loop-stop on its own: which of Pemmy's looping sounds stop, and in what order, for
// a face read by its mood families and for one read by the words of its label.
#include "support/TestRun.hpp"

#include "levels/parts/Moods.hpp"

#include <string>
#include <vector>

using testing_support::TestRun;

namespace {

const char* kLibrary = R"(
symbol TestFace labels=normal,sob_pony,cry,look_watch,tense_crown,watch stop
)";

enum : int { WATCH = 1, TENSE = 2, SOB = 3, CRY = 4 };
const PemmyLoops kLoops{.watch = WATCH, .tense = TENSE, .sob = SOB, .cry = CRY};

struct LoopStops {
    TestRun t{kLibrary};
    std::shared_ptr<rt::MovieClip> face = rt::make<rt::MovieClip>("TestFace");
    bool hasFace = true;
    std::vector<int> stopped;
    Moods moods;
    explicit LoopStops(bool byWord)
        : moods(MoodStage{.posture = [this](const std::string&) { return hasFace ? face->currentLabel() : ""; },
                          .show = {},
                          .clipAt = {},
                          .play = {},
                          .stop = [this](int id) { stopped.push_back(id); },
                          .sounds = {},
                          .stopPemmy = {},
                          .face = [this](const std::string&) { return hasFace ? face.get() : nullptr; }},
                MoodRules{.loopStopsByWord = byWord}) {
        moods.addFamily("pemmy", {"normal", "watch", "tense", "sob"});
    }
    std::vector<int> stopsFor(const std::string& label) {
        face->gotoAndStop(label);
        stopped.clear();
        moods.stopPemmyLoops(kLoops);
        return stopped;
    }
};

} // namespace

// By words a sound goes on while the label holds its word, whatever family the label is of, and
// crying and sobbing stop first; by families only a mood of a family keeps its sound.
TEST(Moods, TheLoopStopKeepsTheSoundsOfWhatTheFaceShows) {
    struct Case {
        bool byWord;
        const char* label;
        std::vector<int> stops;
    };
    for (const auto& c : {Case{true, "normal", {CRY, SOB, WATCH, TENSE}}, Case{true, "sob_pony", {CRY, WATCH, TENSE}},
                          Case{true, "cry", {SOB, WATCH, TENSE}}, Case{true, "look_watch", {CRY, SOB, TENSE}},
                          Case{true, "tense_crown", {CRY, SOB, WATCH}}, Case{false, "normal", {WATCH, TENSE, SOB}},
                          Case{false, "watch", {TENSE, SOB}}, Case{false, "look_watch", {WATCH, TENSE, SOB}},
                          Case{false, "cry", {WATCH, TENSE, SOB}}}) {
        LoopStops l(c.byWord);
        EXPECT_EQ(l.stopsFor(c.label), c.stops) << c.label << (c.byWord ? " by word" : " by family");
    }
}

// With no face to read nothing is stopped, either way.
TEST(Moods, TheLoopStopLeavesTheSoundsWithoutAFace) {
    for (bool byWord : {false, true}) {
        LoopStops l(byWord);
        l.hasFace = false;
        l.moods.stopPemmyLoops(kLoops);
        EXPECT_TRUE(l.stopped.empty()) << byWord;
    }
}
