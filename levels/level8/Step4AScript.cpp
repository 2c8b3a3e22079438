// The evening's script after its first wish: what each clip's end call does, in the order the wishes
// come (chips for Duz, Dad goes for food, the teacher and the TV, the guitar, cookies for all four,
// the teacher's message and the stage icon).
#include "levels/level8/SoundController_Step4.hpp"
#include "levels/level8/Step4A_Spinnet2.hpp"

namespace {
using SC = SoundController_Step4;
// Frames of the clapping after Pemmy's guitar before Dad comes back.
constexpr int CLAP_FRAMES = 30;
} // namespace

void Step4A_Spinnet2::afterPemmyHungry() {
    // Her hungry face repeats until Dad answers; only the first pass asks him.
    if (hungryCount++ == 0) {
        // Dad's mood ladder runs only while the other bubble is open and currentChar is "dad", so
        // the name is set before the bubble opens.
        currentChar = "dad";
        openOther("h_clickdad", 600, 175);
    }
}

void Step4A_Spinnet2::afterHurray() {
    // The first call only counts; the second goes on. Several of these callbacks share
    // actionCount, so each of them sets it back to 0 before the next one counts.
    if (++counts.actionCount < 2) return;
    counts.actionCount = 0;
    stopSound(SC::SOUND_HURRAY);
    playEffects("dadlaugh");
    addNew("dad", "dadlaugh");
    addNew("pemmy", "pemmynormalsitblue");
}

void Step4A_Spinnet2::afterDadLaugh() {
    if (++counts.actionCount < 4) return;
    counts.actionCount = 0;
    stopSound(SC::SOUND_DADLAUGH);
    addNew("dad", "dadnormalsit");
    openOther("h_door", 600, 175);
}

void Step4A_Spinnet2::afterDadGo() {
    stopSound(SC::SOUND_APPEAR);
    empty("dad");
    auto teacher = part("teacher");
    // The teacher's place is noted before teacherBehindSofa may lower it; setMamIndex puts her
    // back there later.
    if (teacher) mamIndex = getChildIndex(teacher.get());
    teacherBehindSofa();
    setHolder("mam", "teacher");
    addNew("mam", "mamcome");
}

void Step4A_Spinnet2::setMamIndex() {
    auto teacher = part("teacher");
    // An index outside the present child list is ignored, since children may have come or gone
    // after afterDadGo stored it.
    if (teacher && mamIndex >= 0 && mamIndex < numChildren()) setChildIndex(teacher, mamIndex);
}

void Step4A_Spinnet2::afterMamCome() {
    stopSound(SC::SOUND_APPEAR);
    stopSound(SC::SOUND_EAT);
    currentChar = "mam";
    openOther("h_clickmam", 690, 175);
    addNew("vez", "jasnormalsit");
    addNew("rose", "rosenormalsit");
    addNew("mam", "mamnormal");
    addNew("duz", "mianormalsit");
    showFrame1("DGchips");
    addNew("mom", "momlooktv");
    addNew("pemmy", "pemmylooktv");
}

void Step4A_Spinnet2::afterMamAllDBest() {
    playEffects("groupclap");
    addNew("mam", "mamnormal");
    addNew("granny", "grannyclap");
    addNew("grandpa", "grandpaclap");
    addNew("mom", "momlaughsit");
    addNew("pemmy", "pemmyclapsit");
    addNew("duz", "miaclapsit");
    addNew("vez", "jasclapsit");
    addNew("rose", "roseclapsit");
}

void Step4A_Spinnet2::afterAllClap() {
    // Five calls return at once and the sixth ends the clapping; with fewer, the applause would
    // run on and h_mamwantdoor would not open.
    if (++counts.actionCount < 6) return;
    counts.actionCount = 0;
    stopSound(SC::SOUND_GROUPCLAP);
    addNew("duz", "mianormalsit");
    allSeated();
    addNew("pemmy", "pemmynormalsitblue");
    aunty("normal");
    openOther("h_mamwantdoor", 480, 175);
}

void Step4A_Spinnet2::afterMamGo() {
    stopSound(SC::SOUND_APPEAR);
    empty("mam");
    // The guitar wish uses Pemmy's own bubble, which is what her mood ladder and the DGguitar test
    // in pickUp look at.
    demands().show(Bubble::Pemmy, "h_guitar");
    demands().place(300, 190);
}

void Step4A_Spinnet2::afterPlayGuitar() {
    if (++counts.actionCount < 3) return;
    counts.actionCount = 0;
    stopSound(SC::SOUND_GUITAR);
    addNew("pemmy", "pemmynormalsitblue");
    showFrame1("DGguitar");
    playEffects("groupclap");
    addNew("granny", "grannyclappemmy");
    addNew("grandpa", "grandpaclap");
    setHolder("duz", "aunty.inaunty.duz1");
    addNew("duz", "miaclapsit");
    addNew("vez", "jasclapsit");
    addNew("rose", "roseclapsit");
    // The clapping has its own count, which runs on under the pause screen.
    countdowns().add(counts.enterCount, CLAP_FRAMES, [this] { onPlayGuitar(); });
}

void Step4A_Spinnet2::onPlayGuitar() {
    stopSound(SC::SOUND_GROUPCLAP);
    allSeated();
    aunty("normal");
    addNew("duz", "mianormalsit");
    // Dad comes back in "dad2", the name pickUp expects once h_pickdad is open.
    setHolder("dad", "dad2");
    playEffects("appear");
    addNew("dad", "dadcome");
}

void Step4A_Spinnet2::afterDadCome() {
    stopSound(SC::SOUND_APPEAR);
    currentChar = "dad";
    openOther("h_pickdad", 690, 175);
    addNew("dad", "dadnormalfood");
}

void Step4A_Spinnet2::afterDuzEatCookie() {
    // The eating effect that dropTests starts with Pemmy's cookie is stopped by the third call,
    // which also seats the four eaters again and opens Dad's TV wish.
    if (++counts.actionCount < 3) return;
    stopSound(SC::SOUND_EAT);
    counts.actionCount = 0;
    addNew("duz", "mianormalsit");
    addNew("pemmy", "pemmynormalsitblue");
    addNew("vez", "jasnormalsit");
    addNew("rose", "rosenormalsit");
    tvPicture("blink");
    openOther("h_dadtv", 600, 175);
}

void Step4A_Spinnet2::afterMamCallAll() {
    playEffects("popup");
    tvPicture("");
    if (stageIcon) {
        stageIcon->x = 400;
        stageIcon->y = 250;
        // Taking the hand's index pushes the hand up by one: with the hand at 12, the icon gets 12
        // and the hand 13, so the hand is still drawn on top.
        if (hand && hand->parent() == this) addChildAt(stageIcon, getChildIndex(hand.get()));
        else addChild(stageIcon);
        // ownButton does nothing with a tap until this play has reached the "end" label and the
        // bubble opened below has finished.
        stageIcon->gotoAndPlay(2);
    }
    demands().show(Bubble::Pemmy, "h_stageIcon");
    demands().place(300, 190);
}
