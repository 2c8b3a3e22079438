#include "levels/parts/Moods.hpp"

#include "runtime/MovieClip.hpp"

#include <algorithm>
#include <utility>

Moods::Mood Moods::Family::moodOf(const std::string& posture) const {
    if (posture.empty()) return Mood::None;
    if (holds) {
        if (!holds(posture)) return Mood::None;
        auto in = [&](const std::string& part) { return !part.empty() && posture.find(part) != std::string::npos; };
        if (in(moods.normal)) return Mood::Normal;
        if (in(moods.watch)) return Mood::Watch;
        if (in(moods.tense)) return Mood::Tense;
        if (in(moods.sobbing)) return Mood::Sobbing;
        return Mood::None;
    }
    if (posture == moods.normal) return Mood::Normal;
    if (!moods.watch.empty() && posture == moods.watch) return Mood::Watch;
    if (posture == moods.tense) return Mood::Tense;
    if (!moods.sobbing.empty() && posture == moods.sobbing) return Mood::Sobbing;
    return Mood::None;
}

const std::string& Moods::Family::posture(Mood mood) const {
    static const std::string none;
    switch (mood) {
    case Mood::Normal: return moods.normal;
    case Mood::Watch: return moods.watch;
    case Mood::Tense: return moods.tense;
    case Mood::Sobbing: return moods.sobbing;
    case Mood::None: break;
    }
    return none;
}

int Moods::Family::rank(Mood mood) const {
    int watch = moods.watch.empty() ? 0 : 1;
    switch (mood) {
    case Mood::Normal: return 0;
    case Mood::Watch: return 1;
    case Mood::Tense: return 1 + watch;
    case Mood::Sobbing: return 2 + watch;
    case Mood::None: break;
    }
    return 0;
}

const Moods::Family& Moods::labelFamily(MoodKind kind) {
    // Moods written as a timeline clip's own labels.
    static const Family moods{{"normal", "watch", "tense", "sobbing"}, {}}, grownUp{{"normal", "", "tense", ""}, {}};
    return kind == MoodKind::GrownUp ? grownUp : moods;
}

Moods::Mood Moods::nextMood(const Family& f, Mood mood, MoodKind kind) {
    const bool sobs = !f.moods.sobbing.empty();
    switch (kind) {
    case MoodKind::Pemmy:
        if (mood == Mood::Normal) return f.moods.watch.empty() ? Mood::Tense : Mood::Watch;
        if (mood == Mood::Watch || mood == Mood::Sobbing) return Mood::Tense;
        if (mood == Mood::Tense && sobs) return Mood::Sobbing;
        return Mood::None;
    case MoodKind::Friend:
        if (mood == Mood::Normal || mood == Mood::Sobbing) return Mood::Tense;
        if (mood == Mood::Tense && sobs) return Mood::Sobbing;
        return Mood::None;
    case MoodKind::GrownUp: return mood == Mood::Normal ? Mood::Tense : Mood::None;
    }
    return Mood::None;
}

Moods::Mood Moods::worseMood(const Family& f, Mood mood, MoodKind kind) {
    if (mood == Mood::Normal || mood == Mood::Watch) return Mood::Tense;
    if (mood == Mood::Tense && kind != MoodKind::GrownUp && !f.moods.sobbing.empty()) return Mood::Sobbing;
    return Mood::None;
}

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

void Moods::addFamily(const std::string& who, MoodFamily family) { families_[who].push_back({std::move(family), {}}); }

void Moods::addFrameFamily(const std::string& who, MoodFamily parts, MoodLabels holds) {
    families_[who].push_back({std::move(parts), std::move(holds)});
}

const Moods::Family* Moods::familyOf(const std::string& who, const std::string& posture) const {
    auto it = families_.find(who);
    if (it == families_.end()) return nullptr;
    for (const auto& f : it->second)
        if (f.moodOf(posture) != Mood::None) return &f;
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
            if (!l.steps || l.steps()) stepFace(l.who, l.kind, rules_.glancesWhileShut && l.open && !l.open());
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
        if (!face.family) face.family = &labelFamily(kind);
    } else {
        face.family = familyOf(who, face.posture);
    }
    return face.family != nullptr;
}

template <class NextOf, class StopsOf>
bool Moods::move(const std::string& who, MoodKind kind, bool miss, NextOf nextOf, StopsOf stopsOf) {
    // A ladder step of a character whose ladder reads only its label clip looks there first.
    bool onlyLabels = false;
    if (!miss)
        for (const auto& l : ladders_)
            if (l.who == who && l.labelClipOnly) onlyLabels = true;
    Face face;
    if (!read(who, kind, onlyLabels, face)) return false;
    const Family& family = *face.family;
    Mood mood = family.moodOf(face.posture);
    Mood now = nextOf(family, mood);
    if (now == Mood::None) return mood != Mood::None;
    auto sounds = stage_.sounds(who);
    stopsOf(family, mood, sounds);
    if (family.holds) {
        // The moods of a family by frames lie that many frames apart.
        auto* c = stage_.face ? stage_.face(who) : nullptr;
        if (!c) return true;
        int by = family.rank(now) - family.rank(mood);
        if (by == 1) c->nextFrame();
        else if (by == -1) c->prevFrame();
        else c->gotoAndStop(c->currentFrame() + by);
    } else if (face.labelClip) {
        face.labelClip->gotoAndPlay(family.posture(now));
    } else {
        stage_.show(who, family.posture(now));
    }
    if (kind != MoodKind::GrownUp) {
        if (rules_.easingStopsSob && mood == Mood::Sobbing) stage_.stop(sounds.sob);
        if (mood == Mood::Watch && now == Mood::Normal) stage_.stop(sounds.watch);
    }
    // A miss only worsens: its sound is the sob's or else the tense one's.
    const std::string* key = nullptr;
    if (miss) key = now == Mood::Sobbing ? &sounds.sobKey : &sounds.tenseKey;
    else if (now == Mood::Watch) key = &sounds.watchKey;
    else if (now == Mood::Tense) key = &sounds.tenseKey;
    else if (now == Mood::Sobbing) key = &sounds.sobKey;
    if (key && !key->empty()) stage_.play(*key);
    return true;
}

void Moods::step(const std::string& who, MoodKind kind) { stepFace(who, kind, false); }

void Moods::stepFace(const std::string& who, MoodKind kind, bool shut) {
    move(
        who, kind, false,
        [kind, shut](const Family& f, Mood mood) {
            // A shut wish: a face of a family by labels glances, any other stays.
            if (shut) {
                if (f.holds) return Mood::None;
                if (mood == Mood::Normal) return f.moods.watch.empty() ? Mood::None : Mood::Watch;
                return mood == Mood::Watch ? Mood::Normal : Mood::None;
            }
            return nextMood(f, mood, kind);
        },
        [this, kind](const Family& f, Mood mood, const MoodSounds& sounds) {
            if (!rules_.stopsInStep) return;
            if (kind == MoodKind::Pemmy) {
                if (mood == Mood::Normal && !f.moods.watch.empty()) stage_.stopPemmy();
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

bool Moods::stepNow(const std::string& who, MoodKind kind) {
    return move(
        who, kind, true, [kind](const Family& f, Mood mood) { return worseMood(f, mood, kind); },
        [this, kind](const Family&, Mood mood, const MoodSounds& sounds) {
            if (!rules_.missStops) return;
            if (mood == Mood::Tense) stage_.stop(sounds.tense);
            else if (kind == MoodKind::Pemmy && rules_.babySoundBeforeNoWatchTense) stage_.stopPemmy();
            else if (mood == Mood::Watch) stage_.stop(sounds.watch);
        });
}

void Moods::stopPemmyLoops(const PemmyLoops& loops) {
    if (rules_.loopStopsByWord) {
        stopPemmyLoopsByWord(loops);
        return;
    }
    std::string p = stage_.posture("pemmy");
    const Family* family = nullptr;
    if (p.empty()) {
        auto lc = labelClipOf("pemmy");
        if (!lc) return;
        p = lc->currentLabel();
        family = &labelFamily(MoodKind::Pemmy);
    } else {
        family = familyOf("pemmy", p);
    }
    Mood mood = family ? family->moodOf(p) : Mood::None;
    if (mood != Mood::Watch) stage_.stop(loops.watch);
    if (mood != Mood::Tense) stage_.stop(loops.tense);
    if (mood != Mood::Sobbing) stage_.stop(loops.sob);
}

void Moods::stopPemmyLoopsByWord(const PemmyLoops& loops) {
    auto* face = stage_.face ? stage_.face("pemmy") : nullptr;
    if (!face) return;
    const std::string label = face->currentLabel();
    const std::pair<const char*, int> words[] = {
        {"cry", loops.cry}, {"sob", loops.sob}, {"watch", loops.watch}, {"tense", loops.tense}};
    for (const auto& [word, id] : words)
        if (label.find(word) == std::string::npos) stage_.stop(id);
}

void Moods::stopFriendLoops(const std::string& who) {
    std::string p = stage_.posture(who);
    if (p.empty()) return;
    const Family* family = familyOf(who, p);
    Mood mood = family ? family->moodOf(p) : Mood::None;
    auto m = stage_.sounds(who);
    if (mood != Mood::Tense) stage_.stop(m.tense);
    if (mood != Mood::Sobbing) stage_.stop(m.sob);
}
