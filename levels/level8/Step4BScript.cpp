// The competition's script: the drops that meet its wishes and what each clip's end call does, in
// the order the wishes come (the welcome, four performances, Pemmy comforted, the results, Duz's
// mother, Pemmy and Rose).
#include "levels/level8/SoundController_Step4.hpp"
#include "levels/level8/Step4B_Spinnet2.hpp"

namespace {
using SC = SoundController_Step4;
// Frames of the cheering after a child's entrance.
constexpr int ENTRANCE_FRAMES = 35;
} // namespace

// ---- drops ----------------------------------------------------------------------------------------

bool Step4B_Spinnet2::dropTests() {
    // Something must be in hand when this runs, because the proxy is used without a null test. The
    // label is copied before anything closes, so the comparisons further down still see the wish
    // the drop was made for.
    const std::string proxy = carrying().proxy()->name();
    const std::string other = demands().label(Bubble::Other);
    const bool otherOpen = demands().atEnd(Bubble::Other);
    // A zone that is not on the stage counts as a miss.
    auto on = [this](const char* zone) {
        auto z = part(zone);
        return z && carrying().proxyOverlaps(*z);
    };
    // Every success closes the bubble, puts the zone back and puts the proxy down.
    auto met = [this](const char* zone, bool pemmys = false) {
        if (pemmys) demands().close(Bubble::Pemmy);
        else demands().close(Bubble::Other);
        // An empty name means the target is a character and not a drop area, as when the pad is
        // given at teacher1; nothing is blanked then.
        if (*zone) blank(zone);
        removeDragObject();
    };

    // pickUp hid the bubble but left its label, so the label still names the wish here.
    if (proxy == "Dmam" && other == "h_mam2" && on("dropleftmom")) {
        met("dropleftmom");
        setHolder("mam", "teacher");
        addNew("mam", "mamwrite");
        // Marks this writing turn as the one that afterWrite answers by calling Vez.
        isWrite1 = true;
        return true;
    }
    if (proxy == "Dmam" && other == "h_mam5" && on("dropchar")) {
        met("dropchar");
        setHolder("mam", "teacher1");
        addNew("mam", "mamnormal");
        // pickall is shown along with its wish because pickUp listens for a press on that part
        // while h_pickall stands open.
        showFrame1("pickall");
        openOther("h_pickall");
        return true;
    }
    if (proxy == "Dmam" && other == "h_mam6" && on("dropleftmom")) {
        met("dropleftmom");
        setHolder("mam", "teacher");
        addNew("mam", "mamwrite");
        // The first writing turn has cleared isWrite1, so the writing clip's calls no longer move
        // the story on; the next wish has to be opened from here.
        afterJudgeGone();
        return true;
    }
    if (proxy == "Dbaby" && demands().atEnd(Bubble::Pemmy, "h_pemmy1") && on("dropchar")) {
        entrance("pemmy");
        return true;
    }
    if (proxy == "Dbaby" && demands().atEnd(Bubble::Pemmy, "h_wantrose") && on("dropchar")) {
        // The second argument closes Pemmy's bubble and not the other one, since h_wantrose was
        // shown in hers.
        met("dropchar", true);
        setHolder("pemmy", "pemmy2");
        setLabel("miamom1", "normal");
        addNew("pemmy", "pemmytalkrose");
        return true;
    }
    if (proxy == "Dobject" && carrying().imageName() == "dragwritingpad" && demands().atEnd(Bubble::Other, "h_pad") &&
        on("teacher1")) {
        met("");
        // Raises the count that afterLookPad reads. The later steps come from taps on teacher1 in
        // clickActivity.
        ++lookpadCount;
        addNew("mam", "mamlookpad");
        return true;
    }
    // From here on the other bubble must stand at its end label. The tests above either make their
    // own check or read the label alone, so moving this gate up would refuse Pemmy's drops
    // whenever the other bubble is not there.
    if (!otherOpen) return false;
    if (proxy == "Djas" && other == "h_vez1" && on("dropchar")) entrance("vez");
    else if (proxy == "Drose" && other == "h_rose1" && on("dropchar")) entrance("rose");
    else if (proxy == "Dmia" && other == "h_duz1" && on("dropchar")) entrance("duz");
    else if (proxy == "Djas" && other == "h_vez" && on("dropchar1")) {
        met("dropchar1");
        // Vez has gone back: her exit takes no more presses (Duz's drop there is tested by its box).
        if (auto exit = part("dropchar1")) exit->mouseEnabled = false;
        setHolder("vez", "vez1");
        addNew("vez", "jasnormal");
        addNew("mam", "mamcallrose");
    } else if (proxy == "Drose" && other == "h_rose" && on("droprose")) {
        met("droprose");
        setHolder("rose", "rose1");
        addNew("rose", "rosenormal");
        addNew("mam", "mamcallmia");
    } else if (proxy == "Dmia" && other == "h_duz" && on("dropchar1")) {
        met("dropchar1");
        setHolder("duz", "duz1");
        addNew("duz", "mianormal");
        addNew("mam", "mamcallpemmy");
    } else if (proxy == "Dbaby" && other == "h_wantpemmy" && on("droppemmy")) {
        met("droppemmy");
        setHolder("pemmy", "pemmy3");
        addNew("pemmy", "pemmymybellytorn");
        addNew("mom", "momlookdown");
        addNew("mam", "mamwrite");
    } else if (proxy == "Dall" && other == "h_pickall" && on("dropchar")) {
        met("dropchar");
        // pickUp emptied the old holders of these four. The new holders come first because a
        // character's clips live in its current holder; a clip added earlier would go to the old
        // place.
        setHolder("pemmy", "pemmy4");
        setHolder("duz", "duz3");
        setHolder("vez", "vez3");
        setHolder("rose", "rose3");
        addNew("mam", "mamnormal");
        addNew("pemmy", "pemmylooksad");
        addNew("duz", "mianormal");
        addNew("vez", "jasnormal");
        addNew("rose", "rosetense");
        openOther("h_pad");
    } else if (proxy == "Dmiamom" && other == "h_miamom" && on("droppemmy")) {
        met("droppemmy");
        setLabel("miamom1", "talk");
        addNew("mom", "momnormal");
        playEffects("tense");
        addNew("pemmy", "pemmylookrose");
    } else {
        // No wish was met, so nothing has been closed or blanked and the character stays in hand.
        return false;
    }
    return true;
}

// ---- the performances ------------------------------------------------------------------------------

void Step4B_Spinnet2::entrance(const std::string& who) {
    // Does the same clean-up as met, then moves the performer to the stage and starts the
    // applause. The wish to dance opens later, in onPerformanceStart.
    if (who == "pemmy") demands().close(Bubble::Pemmy);
    else demands().close(Bubble::Other);
    blank("dropchar");
    removeDragObject();
    // The value doubles as the holder's name: "vez" becomes "vez2", which clickActivity receives
    // when the performer is tapped and onPerformanceStart compares.
    currentPerformer = who + "2";
    setHolder(who, currentPerformer);
    plain({who == "vez" ? "vez" : who == "rose" ? "rose" : who == "duz" ? "duz" : "pemmy"});
    if (who == "vez" || who == "rose") {
        playEffects("cheer");
        playEffects("groupclap");
    } else if (who == "duz") {
        playEffects("groupclap");
        playEffects("cheer");
    } else {
        playEffects("groupclap");
        playEffects("crowdhurray");
        playEffects("cheer");
    }
    // The performer is skipped so that the plain clip placed above stays. Pemmy's seat is skipped
    // for her own entrance because pickUp set it to "blank" when she was lifted.
    if (who != "vez") addNew("vez", "jascheer");
    if (who != "rose") addNew("rose", "rosecheer");
    if (who != "duz") addNew("duz", "miacheer");
    addNew("mom", "momclap");
    addNew("mam", "mamclap");
    if (who != "pemmy") setLabel("pemmy1", "cheer");
    setLabel("miamom", "clap");
    // After 35 frames the cheering gives way to the dance wish. This countdown uses clapCount, a
    // different counter from the one pause uses.
    countdowns().add(counts.clapCount, ENTRANCE_FRAMES, [this] { onPerformanceStart(); });
}

// Opens the dance wish of the child in currentPerformer. currentChar needs no change:
// afterCallVez, afterCallRose or afterCallDuz has already set it, and Pemmy's ladder goes by her
// own bubble.
void Step4B_Spinnet2::onPerformanceStart() {
    stopSound(SC::SOUND_CHEER);
    stopSound(SC::SOUND_GROUPCLAP);
    stopSound(SC::SOUND_CROWDHURRAY);
    plain({"vez", "mom", "duz", "rose"});
    addNew("mam", "mamlookleft");
    setLabel("miamom", "normal");
    if (currentPerformer == "vez2") {
        setLabel("pemmy1", "lookleft");
        openOther("h_dancejas");
    } else if (currentPerformer == "rose2") {
        setLabel("pemmy1", "lookleft");
        // afterCallRose flipped this bubble for h_rose1; negating the scale a second time turns it
        // back for h_dancerose.
        mirror(Bubble::Other);
        openOther("h_dancerose");
    } else if (currentPerformer == "duz2") {
        setLabel("pemmy1", "lookleft");
        openOther("h_dancemia");
    } else if (currentPerformer == "pemmy2") {
        openPemmys("h_dancepemmy");
        // Undoes the flip made in afterCallPemmy.
        mirror(Bubble::Pemmy);
    }
}

void Step4B_Spinnet2::afterMamIPresentYou() {
    stopSound(SC::SOUND_GROUPCLAP);
    currentChar = "mam";
    openOther("h_mam2");
    addNew("mam", "mamnormal");
}

void Step4B_Spinnet2::afterWrite() {
    // Only the first writing turn calls anybody; the later ones only count.
    if (++counts.actionCount < 2 || !isWrite1) return;
    // The first call raises the count to 1 and returns; the second makes it 2 and gets here. It
    // goes back to 0 because the dances of Vez and Duz count on the same field.
    counts.actionCount = 0;
    stopSound(SC::SOUND_WRITE);
    isWrite1 = false;
    addNew("mam", "mamcalljas");
}

void Step4B_Spinnet2::afterCallVez() {
    // currentChar decides whose mood ladder runs while the other bubble is open, so it has to
    // change together with the wish.
    currentChar = "vez";
    openOther("h_vez1");
    addNew("mam", "mamnormal");
}

void Step4B_Spinnet2::afterVezDance() {
    // Call 1 returns with the music still playing; call 2 ends the dance and starts the thanks.
    if (++counts.actionCount < 2) return;
    counts.actionCount = 0;
    stopSound(SC::MUSIC_JASBG);
    stopSound(SC::SOUND_CHEER);
    playEffects("cheer");
    playEffects("groupclap");
    addNew("duz", "miaclap");
    addNew("rose", "roseclap");
    addNew("mom", "momclap");
    addNew("mam", "mamclap");
    addNew("vez", "jasthanks");
    setLabel("miamom", "clap");
    // Switches the audience to clapping. afterVezThanks calls it again to switch them back, so the
    // two calls must stay paired.
    AudienceClap();
}

void Step4B_Spinnet2::afterVezThanks() {
    stopSound(SC::SOUND_CHEER);
    stopSound(SC::SOUND_JASTHANKS);
    stopSound(SC::SOUND_GROUPCLAP);
    plain({"vez", "duz", "rose", "mom", "mam"});
    setLabel("miamom", "normal");
    currentChar = "mam";
    openOther("h_mam3");
    AudienceClap();
}

void Step4B_Spinnet2::afterMamVezGood() {
    playEffects("groupclap");
    // Queued before the clapping starts, this runs 30 frames later. It opens h_vez while Vez still
    // stands in vez2, the holder where pickUp expects her for that wish.
    pause([this] {
        currentChar = "vez";
        openOther("h_vez");
        stopSound(SC::SOUND_GROUPCLAP);
        plain({"duz", "rose", "mom", "mam"});
        setLabel("miamom", "normal");
    });
    addNew("duz", "miaclap");
    addNew("rose", "roseclap");
    addNew("mom", "momclap");
    addNew("mam", "mamclap");
    setLabel("miamom", "clap");
}

void Step4B_Spinnet2::afterCallRose() {
    currentChar = "rose";
    mirror(Bubble::Other);
    openOther("h_rose1");
    addNew("mam", "mamnormal");
}

void Step4B_Spinnet2::afterRoseDance() {
    stopSound(SC::MUSIC_ROSEBG);
    playEffects("rosesobbing");
    addNew("rose", "rosefalltense");
    // The hand points at Rose with no bubble: nobody's mood moves until she is tapped.
    if (hand) hand->gotoAndStop(8);
    addNew("duz", "miatense");
    setLabel("pemmy1", "tense");
}

void Step4B_Spinnet2::afterRoseDontWorry() {
    addNew("rose", "rosenormal");
    playEffects("groupclap");
    pause([this] {
        // currentChar has been "rose" since afterCallRose, so it is her ladder that counts once
        // this wish opens.
        openOther("h_rose");
        stopSound(SC::SOUND_GROUPCLAP);
        plain({"mom", "mam", "duz", "vez"});
        setLabel("pemmy1", "normal");
        setLabel("miamom", "normal");
    });
    addNew("mom", "momclap");
    addNew("mam", "mamclap");
    addNew("duz", "miaclap");
    addNew("vez", "jasclap");
    setLabel("pemmy1", "clap");
    setLabel("miamom", "clap");
}

void Step4B_Spinnet2::afterCallDuz() {
    currentChar = "duz";
    openOther("h_duz1");
    addNew("mam", "mamnormal");
}

void Step4B_Spinnet2::afterDuzDance() {
    // Duz's dance takes three calls where Vez's takes two. The counter must start from 0, which
    // afterVezDance sees to.
    if (++counts.actionCount < 3) return;
    counts.actionCount = 0;
    stopSound(SC::MUSIC_MIABG);
    stopSound(SC::SOUND_CHEER);
    playEffects("cheer");
    playEffects("groupclap");
    addNew("vez", "jasclap");
    addNew("duz", "miathanks");
    addNew("rose", "roseclap");
    addNew("mom", "momclap");
    addNew("mam", "mamclap");
    setLabel("pemmy1", "clap");
    setLabel("miamom", "clap");
    AudienceClap();
}

void Step4B_Spinnet2::afterDuzThanks() {
    stopSound(SC::SOUND_MIATHANKS);
    stopSound(SC::SOUND_CHEER);
    stopSound(SC::SOUND_GROUPCLAP);
    plain({"vez", "duz", "rose", "mom", "mam"});
    setLabel("pemmy1", "normal");
    setLabel("miamom", "normal");
    // currentChar is still "duz" from afterCallDuz.
    openOther("h_duz");
    AudienceClap();
}

void Step4B_Spinnet2::afterCallPemmy() {
    // Turns Pemmy's bubble until onPerformanceStart turns it back. currentChar is left alone
    // because her ladder looks at her bubble and not at that name.
    mirror(Bubble::Pemmy);
    openPemmys("h_pemmy1");
    addNew("mam", "mamnormal");
}

void Step4B_Spinnet2::afterPemmyDance() {
    stopSound(SC::MUSIC_PEMMYBG);
    stopSound(SC::SOUND_CHEER);
    playEffects("aww");
    playEffects("sobbing");
    addNew("pemmy", "pemmysobbingsit");
    addNew("mom", "momtense");
    currentChar = "mam";
    openOther("h_pemmymam");
    addNew("mam", "mamnormal");
    // Raises the in-game music again from the 30 that clickActivity set when Vez began to dance.
    danceVolume(90);
}

void Step4B_Spinnet2::afterMamOkPemmy() {
    playEffects("groupclap");
    pause([this] {
        currentChar = "mom";
        // Flips the bubble for h_wantpemmy; afterMomDontWorry flips it back for h_mam5. Dropping
        // either call would leave later bubbles facing the wrong way.
        mirror(Bubble::Other);
        openOther("h_wantpemmy");
        stopSound(SC::SOUND_LAUGH);
        stopSound(SC::SOUND_GROUPCLAP);
        stopSound(SC::SOUND_CHEER);
        plain({"vez", "mom", "mam", "rose", "duz"});
        setLabel("miamom", "normal");
        addNew("pemmy", "pemmyfallnormal");
    });
    addNew("vez", "jasclap");
    addNew("mom", "momclap");
    addNew("mam", "mamclap");
    addNew("rose", "roseclap");
    addNew("duz", "miaclap");
    setLabel("miamom", "clap");
    playEffects("laugh");
    addNew("pemmy", "pemmyfalllaugh");
    stopSound(SC::SOUND_SOB);
}

// ---- the results and the ending ----------------------------------------------------------------------

void Step4B_Spinnet2::afterMomDontWorry() {
    addNew("mom", "momnormal");
    addNew("pemmy", "pemmylooksad");
    currentChar = "mam";
    addNew("mam", "mamnormal");
    mirror(Bubble::Other);
    openOther("h_mam5");
}

// Counting from 0, the pad's drop makes 1 and announces Pemmy, then the taps on h_pad1 make 2 for
// Duz and 3 for the winner. Any other value starts no clip.
void Step4B_Spinnet2::afterLookPad() {
    if (lookpadCount == 1) addNew("mam", "mamannouncepemmy");
    else if (lookpadCount == 2) addNew("mam", "mamannouncemia");
    else if (lookpadCount == 3) addNew("mam", "mamannouncewinner");
}

namespace {
// The result pauses come before the scene's frame step.
constexpr bool BEFORE_STEP = true;
} // namespace

void Step4B_Spinnet2::afterMamAnnoucePemmy() {
    addNew("mam", "mamnormalpad");
    playEffects("laugh");
    playEffects("groupclap");
    addNew("pemmy", "pemmylaugh");
    addNew("duz", "miaclap");
    addNew("vez", "jasclap");
    addNew("rose", "roseclap");
    addNew("mom", "momclap");
    setLabel("miamom", "clap");
    pause([this] { onResultAnnounce(); }, BEFORE_STEP);
}

void Step4B_Spinnet2::afterMamAnnouceDuz() {
    addNew("mam", "mamnormalpad");
    playEffects("mialaugh");
    playEffects("groupclap");
    addNew("pemmy", "pemmyclap");
    addNew("duz", "mialaugh");
    addNew("vez", "jasclap");
    addNew("rose", "roseclap");
    addNew("mom", "momclap");
    setLabel("miamom", "clap");
    pause([this] { onResultAnnounce(); }, BEFORE_STEP);
}

void Step4B_Spinnet2::onResultAnnounce() {
    // "mam" is left out so that the teacher keeps her mamnormalpad clip, pad in hand, for the next
    // h_pad1 tap.
    plain({"pemmy", "duz", "vez", "rose", "mom"});
    setLabel("miamom", "normal");
    openOther("h_pad1");
    // Both result steps end here, so the list covers Pemmy's laugh as well as Duz's.
    for (int id : {SC::SOUND_LAUGH, SC::SOUND_MIALAUGH, SC::SOUND_GROUPCLAP, SC::SOUND_CHEER}) stopSound(id);
}

void Step4B_Spinnet2::afterMamAnnouce() {
    playEffects("groupclap");
    playEffects("jaslaugh");
    playEffects("rosesobbing");
    addNew("pemmy", "pemmyclap");
    addNew("duz", "miaclap");
    addNew("vez", "jaslaugh");
    addNew("rose", "rosesobbing");
    addNew("mom", "momclap");
    addNew("mam", "mamclap");
    setLabel("miamom", "clap");
    pause(
        [this] {
            // Rose is not in this list, so her sobbing clip stays on while the teacher announces
            // the second round.
            plain({"pemmy", "duz", "vez", "mom"});
            setLabel("miamom", "normal");
            addNew("mam", "mamsecondround");
            for (int id : {SC::SOUND_LAUGH, SC::SOUND_MIALAUGH, SC::SOUND_GROUPCLAP, SC::SOUND_CHEER}) stopSound(id);
        },
        BEFORE_STEP);
    // pickUp hid the pad when it was carried off. The teacher now claps without it, so it shows
    // again in its own place.
    if (auto pad = part("writingpad")) pad->visible = true;
}

void Step4B_Spinnet2::afterSecondRound() {
    addNew("mam", "mamnormal");
    // currentChar is still "mam" from afterMomDontWorry, and the teacher stands in teacher1, where
    // pickUp takes her for this wish.
    openOther("h_mam6");
}

// Called straight from dropTests when the teacher is put down. Naming "miamom" hands the waiting
// to the ladder that works through labels alone.
void Step4B_Spinnet2::afterJudgeGone() {
    currentChar = "miamom";
    openOther("h_miamom");
}

void Step4B_Spinnet2::afterSadLook() {
    // This wish goes in Pemmy's own bubble, so her ladder does the waiting and currentChar plays
    // no part in it.
    openPemmys("h_wantrose");
    playEffects("tense");
    addNew("pemmy", "pemmytense");
}

void Step4B_Spinnet2::afterPemmyTalkRose() {
    playEffects("laugh");
    playEffects("alllaugh");
    addNew("rose", "roselaugh");
    addNew("pemmy", "pemmyhappy");
    addNew("vez", "jaslaugh");
    addNew("duz", "mialaugh1");
    addNew("mom", "momlaugh");
    // She now stands at miamom1, where the drop on droppemmy put her; the seat miamom has been
    // blank since she was lifted.
    setLabel("miamom1", "laugh");
}
