#include "levels/parts/Moods.hpp"

#include "runtime/MovieClip.hpp"

#include <algorithm>

namespace {

enum class Mood { None, Normal, Watch, Tense, Sobbing };

Mood moodIn(const MoodFamily& f, const std::string& posture) {
    if (posture.empty()) return Mood::None;
    if (posture == f.normal) return Mood::Normal;
    if (!f.watch.empty() && posture == f.watch) return Mood::Watch;
    if (posture == f.tense) return Mood::Tense;
    if (!f.sobbing.empty() && posture == f.sobbing) return Mood::Sobbing;
    return Mood::None;
}

// Moods written as a timeline clip's own labels.
const MoodFamily labelMoods{"normal", "watch", "tense", "sobbing"};
const MoodFamily labelMoodsGrownUp{"normal", "", "tense", ""};

// The next posture of a ladder step; "" when the family takes no step.
std::string nextPosture(const MoodFamily& f, Mood mood, MoodKind kind) {
    switch (kind) {
    case MoodKind::Pemmy:
        if (mood == Mood::Normal) return f.watch.empty() ? f.tense : f.watch;
        if (mood == Mood::Watch) return f.tense;
        if (mood == Mood::Tense) return f.sobbing;
        if (mood == Mood::Sobbing) return f.tense;
        return "";
    case MoodKind::Friend:
        if (mood == Mood::Normal || mood == Mood::Sobbing) return f.tense;
        if (mood == Mood::Tense) return f.sobbing;
        return "";
    case MoodKind::GrownUp: return mood == Mood::Normal ? f.tense : "";
    }
    return "";
}

// The next posture of a miss: one step toward sobbing, never back.
std::string worsePosture(const MoodFamily& f, Mood mood, MoodKind kind) {
    if (mood == Mood::Normal || mood == Mood::Watch) return f.tense;
    if (mood == Mood::Tense && kind != MoodKind::GrownUp) return f.sobbing;
    return "";
}

} // namespace

void Moods::addLadder(MoodLadder ladder) { ladders_.push_back(std::move(ladder)); }

void Moods::addLadder(const std::string& who, MoodKind kind, int& counter, int threshold,
                      std::function<bool()> counts, std::function<bool()> steps) {
    MoodLadder l;
    l.who = who;
    l.kind = kind;
    l.counter = &counter;
    l.threshold = threshold;
    l.counts = std::move(counts);
    l.steps = std::move(steps);
    ladders_.push_back(std::move(l));
}

void Moods::addFamily(const std::string& who, MoodFamily family) { families_[who].push_back(std::move(family)); }

const MoodFamily* Moods::familyOf(const std::string& who, const std::string& posture) const {
    auto it = families_.find(who);
    if (it == families_.end()) return nullptr;
    for (const auto& f : it->second)
        if (moodIn(f, posture) != Mood::None) return &f;
    return nullptr;
}

std::shared_ptr<rt::MovieClip> Moods::labelClipOf(const std::string& who) const {
    for (const auto& l : ladders_)
        if (l.who == who && !l.labelClip.empty()) {
            auto c = stage_.clipAt(l.labelClip);
            if (!c) return nullptr;
            if (std::find(l.labelClipQuietFrames.begin(), l.labelClipQuietFrames.end(), c->currentFrame()) !=
                l.labelClipQuietFrames.end())
                return nullptr;
            return c;
        }
    return nullptr;
}

MoodKind Moods::kindOf(const std::string& who) const {
    for (const auto& l : ladders_)
        if (l.who == who) return l.kind;
    return who == "pemmy" ? MoodKind::Pemmy : MoodKind::GrownUp;
}

void Moods::runLadders() {
    for (auto& l : ladders_) {
        if (!l.counter) continue;
        if (l.counts && !l.counts()) continue;
        // Tested before it counts, so the first step comes one frame after the threshold and
        // the next ones every threshold frames.
        if (*l.counter >= l.threshold) {
            if (!l.steps || l.steps()) step(l.who, l.kind);
            *l.counter = 0;
        }
        ++*l.counter;
    }
}

bool Moods::read(const std::string& who, MoodKind kind, bool onlyLabels, Face& face) const {
    face.posture = stage_.posture(who);
    if (face.posture.empty() || onlyLabels) {
        face.labelClip = labelClipOf(who);
        if (!face.labelClip) return false;
        face.posture = face.labelClip->currentLabel();
        face.family = familyOf(who, face.posture);
        if (!face.family) face.family = kind == MoodKind::GrownUp ? &labelMoodsGrownUp : &labelMoods;
    } else {
        face.family = familyOf(who, face.posture);
    }
    return face.family != nullptr;
}

template <class NextOf, class StopsOf>
void Moods::move(const std::string& who, MoodKind kind, bool miss, NextOf nextOf, StopsOf stopsOf) {
    // A ladder step of a character whose ladder reads only its label clip looks there first.
    bool onlyLabels = false;
    if (!miss)
        for (const auto& l : ladders_)
            if (l.who == who && l.labelClipOnly) onlyLabels = true;
    Face face;
    if (!read(who, kind, onlyLabels, face)) return;
    const MoodFamily& family = *face.family;
    Mood mood = moodIn(family, face.posture);
    std::string next = nextOf(family, mood);
    if (next.empty()) return;
    auto sounds = stage_.sounds(who);
    if (rules_.stopsInStep) stopsOf(family, mood, sounds);
    if (face.labelClip) face.labelClip->gotoAndPlay(next);
    else stage_.show(who, next);
    if (kind == MoodKind::GrownUp) return;
    Mood now = moodIn(family, next);
    // A miss only worsens: its sound is the sob's or else the tense one's.
    if (miss) stage_.play(now == Mood::Sobbing ? sounds.sobKey : sounds.tenseKey);
    else if (now == Mood::Watch) stage_.play(sounds.watchKey);
    else if (now == Mood::Tense) stage_.play(sounds.tenseKey);
    else if (now == Mood::Sobbing) stage_.play(sounds.sobKey);
}

void Moods::step(const std::string& who, MoodKind kind) {
    move(
        who, kind, false, [kind](const MoodFamily& f, Mood mood) { return nextPosture(f, mood, kind); },
        [this, kind](const MoodFamily& f, Mood mood, const MoodSounds& sounds) {
            if (kind == MoodKind::Pemmy) {
                if (mood == Mood::Normal && !f.watch.empty()) stage_.stopPemmy();
                else if (mood == Mood::Normal && rules_.babySoundBeforeNoWatchTense) stage_.stopPemmy();
                else if (mood == Mood::Watch) stage_.stop(sounds.watch);
                else if (mood == Mood::Tense) stage_.stop(sounds.tense);
                else if (mood == Mood::Sobbing) stage_.stop(sounds.sob);
            } else if (kind == MoodKind::Friend) {
                if (mood == Mood::Tense) stage_.stop(sounds.tense);
                else if (mood == Mood::Sobbing) stage_.stop(sounds.sob);
            }
        });
}

void Moods::stepNow(const std::string& who, MoodKind kind) {
    move(
        who, kind, true, [kind](const MoodFamily& f, Mood mood) { return worsePosture(f, mood, kind); },
        [this, kind](const MoodFamily&, Mood mood, const MoodSounds& sounds) {
            if (mood == Mood::Tense) stage_.stop(sounds.tense);
            else if (kind == MoodKind::Pemmy && rules_.babySoundBeforeNoWatchTense) stage_.stopPemmy();
            else if (mood == Mood::Watch) stage_.stop(sounds.watch);
        });
}

void Moods::stopPemmyLoops(int watch, int tense, int sob) {
    std::string p = stage_.posture("pemmy");
    const MoodFamily* family = nullptr;
    if (p.empty()) {
        auto lc = labelClipOf("pemmy");
        if (!lc) return;
        p = lc->currentLabel();
        family = &labelMoods;
    } else {
        family = familyOf("pemmy", p);
    }
    Mood mood = family ? moodIn(*family, p) : Mood::None;
    if (mood != Mood::Watch) stage_.stop(watch);
    if (mood != Mood::Tense) stage_.stop(tense);
    if (mood != Mood::Sobbing) stage_.stop(sob);
}

void Moods::stopFriendLoops(const std::string& who) {
    std::string p = stage_.posture(who);
    if (p.empty()) return;
    const MoodFamily* family = familyOf(who, p);
    Mood mood = family ? moodIn(*family, p) : Mood::None;
    auto m = stage_.sounds(who);
    if (mood != Mood::Tense) stage_.stop(m.tense);
    if (mood != Mood::Sobbing) stage_.stop(m.sob);
}
