// Level 5's mood ladders, the song and prop unlocks, and the mends of the level's faults.
#include "level5/Level5Run.hpp"

using level5_test::Choices;
using level5_test::kitchen;
using level5_test::Level5Run;
using level5_test::livingRoom;
using level5_test::played;

namespace {

// From the living room's start to its song pop-up, open.
void toSongPanel(Level5Run& t) {
    // Default choices are enough here, because the song pop-up is reached the same way whatever
    // was cooked. The empty first name makes the script start at the living room's beginning and
    // stop before its music section.
    t.toLivingRoom(Choices{});
    t.script(livingRoom("", "music"));
    t.script("wait-for hint.hint h_musicplayer 60\nwait-for hint end 30\ntap musicplayer");
}

// To the prop pop-up, open, after the first song.
void toPropPanel(Level5Run& t) {
    // Builds on the song helper, so a test calling this one must not open the song pop-up itself
    // first.
    toSongPanel(t);
    t.script("tap musicselection.song1\ntap musicselection.btnMusicDone\n"
             "wait-for hint.hint h_prop 60\nwait-for hint end 30\ntap prop");
}

// One rung of a ladder. The counts run from the bubble's opening, not from the rung before, so a
// table must list them in rising order, and two neighbours must differ in posture or the check one
// frame early would fail.
struct Step {
    int frames;          // frame steps since the bubble opened
    const char* posture; // the posture shown from then on
    const char* sound;   // the sound that starts with it ("" none)
};

// Runs a ladder from an open bubble: each posture comes exactly on its frame.
void expectLadder(Level5Run& t, const std::function<std::string()>& posture, const std::vector<Step>& steps) {
    // Frames already run since the bubble opened. For rungs at 51 and 101 the loop runs 50 frames,
    // checks, runs 1 and checks again, then runs 101 - 1 - 51 = 49 before the next early check.
    int at = 0;
    for (const auto& s : steps) {
        t.frames(s.frames - 1 - at);
        EXPECT_NE(posture(), s.posture) << "a frame early at " << s.frames;
        // Throws away what was heard so far, so that the sound looked for below can only have
        // started on the very frame of the change.
        t.takeSounds();
        t.frames(1);
        at = s.frames;
        EXPECT_EQ(posture(), s.posture) << "on frame " << s.frames;
        // An empty string skips the sound check. The pointer is read straight away, so a rung must
        // never hold a null sound.
        if (*s.sound) {
            EXPECT_TRUE(played(t.takeSounds(), "play", s.sound)) << s.posture;
        }
    }
}

} // namespace

// ---- mood ladders -------------------------------------------------------------------------------------

TEST(Level5Moods, PemmyWithHerBallGoesStraightToTenseEvery50Frames) {
    Level5Run t;
    t.toKitchen();
    // Plays the kitchen only up to the first tap on Pemmy, which leaves her waiting with her ball.
    // If that tap were renamed in the script, find would give npos and substr would return the
    // whole section, so the posture check below guards the starting point.
    t.script(kitchen("kitchen", "").substr(0, kitchen("kitchen", "").find("tap pemmy1")));
    auto* scene = t.kitchenScene();
    ASSERT_TRUE(scene);
    ASSERT_EQ(scene->currentPemmy(), "pemmyBallNormal");
    // Each posture lasts 50 frames, so the changes fall on frames 51, 101 and 151. Sobbing leads
    // back to tense, not to a further posture, which is why the third rung repeats the first.
    expectLadder(t, [&] { return scene->currentPemmy(); },
                 {{51, "pemmyBallTense", "TensedSound_Step1"},
                  {101, "pemmyBallSobbing", "SobSound_Step1"},
                  {151, "pemmyBallTense", "TensedSound_Step1"}});
}

TEST(Level5Moods, PemmyWaitingForMomWatchesThenTurnsTenseAndSobs) {
    Level5Run t;
    t.toKitchen();
    std::string script = kitchen("kitchen", "");
    // The longer search text picks the tap that is followed by this particular move, and not an
    // earlier tap on pemmy1. The script thus stops when she is ready to be carried but still
    // waits.
    t.script(script.substr(0, script.find("tap pemmy1\nmove 640 360")));
    auto* scene = t.kitchenScene();
    ASSERT_TRUE(scene);
    // The ladder's count starts once the bubble has fully opened. Starting from any other moment
    // would shift every frame number in the table below.
    ASSERT_TRUE(scene->demands().atEnd(Bubble::Pemmy, "h_mom"));
    // Without the ball there is one more posture, watching, before the tense one. After frame 101
    // she swaps between tense and sobbing every 50 frames.
    expectLadder(t, [&] { return scene->currentPemmy(); },
                 {{51, "pemmyWatch", "WatchSound_Step1"},
                  {101, "pemmytense", "TensedSound_Step1"},
                  {151, "pemmySobbing", "SobSound_Step1"},
                  {201, "pemmytense", "TensedSound_Step1"}});
    // Carried, she is quiet, and her ladder stands still.
    t.script("tap pemmy1");
    t.frames(120);
    EXPECT_EQ(scene->currentPemmy(), "pemmytense");
}

TEST(Level5Moods, MomWaitingForTheSpoonTurnsTenseOnceAndStaysSo) {
    Level5Run t;
    t.toKitchen();
    t.script("wait-for mhint.hint h_spoon 60\nwait-for mhint end 30");
    auto* scene = t.kitchenScene();
    ASSERT_TRUE(scene);
    // Mom's change has no sound of its own, so the rung leaves it empty and only the posture is
    // checked.
    expectLadder(t, [&] { return scene->currentMom(); }, {{51, "momTense", ""}});
    t.frames(200);
    EXPECT_EQ(scene->currentMom(), "momTense");
}

TEST(Level5Moods, GrannyHoldingOutTheGiftTurnsTenseAfterTenFrames) {
    Level5Run t;
    t.toLivingRoom(Choices{});
    t.script(livingRoom("", "gift"));
    // Granny's gift comes only after Pemmy has been carried to the sofa, so that wish is met
    // first. The gift's own bubble is the mhint one, and its end is the zero point for the ladder.
    t.script("wait-for hint.hint h_wantsofa 600\nwait-for hint end 30\ntap pemmy5\nmove 380 340\ntap droppemmy2\n"
             "wait-for mhint.hint h_gift 60\nwait-for mhint end 30");
    auto* scene = t.livingRoomScene();
    ASSERT_TRUE(scene);
    // Ten frames of waiting put the change on frame 11, much sooner than the 50 frames of the
    // other ladders.
    expectLadder(t, [&] { return scene->currentGM(); }, {{11, "grannysittensegift", ""}});
    // Taking the gift calms her.
    t.script("tap hitgift");
    EXPECT_EQ(scene->currentGM(), "grannysitnormal");
    // Given to Pemmy, it is Granny's wish that is met: she waits no more, and Mom's wait stays shut.
    t.frames(5);
    t.script("move 380 340\ntap pemmy2");
    // Closed alone would not be enough: the count must be back at 0 too, or a later wait of
    // Granny's could start partly used up.
    EXPECT_FALSE(scene->waits().isOpen("GM"));
    EXPECT_EQ(scene->waits().framesOf("GM"), 0);
    EXPECT_FALSE(scene->waits().isOpen("M"));
}

TEST(Level5Moods, AMissedTrayFliesBackAndMakesTheWaitingMomTense) {
    Level5Run t;
    t.toSecondVisit(Choices{});
    t.script("wait-for mhint.hint h_tray 60\nwait-for mhint end 30\ntap DGtray\nmove 700 100");
    auto* scene = t.kitchenScene();
    ASSERT_TRUE(scene);
    // The tray's clip shows its state by frame: 3 while it is on the finger, and 2 again once it
    // has flown back, as checked at the end.
    EXPECT_EQ(scene->part("DGtray")->currentFrame(), 3);
    t.takeSounds();
    // Taps a bare point where nothing takes the tray, which makes it a miss. The sound and Mom's
    // mood are checked at once, before the flight back has had time to end.
    t.script("tap-at 700 100");
    EXPECT_TRUE(played(t.takeSounds(), "play", "DropSound_Step1"));
    EXPECT_EQ(scene->currentMom(), "momTense");
    t.frames(12); // 0.4 seconds
    EXPECT_EQ(scene->carrying().proxy(), nullptr);
    EXPECT_EQ(scene->part("DGtray")->currentFrame(), 2);
}

TEST(Level5Moods, AMissedSpoonStaysOnTheFingerWithNoSound) {
    Level5Run t;
    t.toKitchen();
    t.script("wait-for mhint.hint h_spoon 60\nwait-for mhint end 30\ntap DGspoon\nmove 100 100");
    auto* scene = t.kitchenScene();
    ASSERT_TRUE(scene);
    t.takeSounds();
    // The same 12 frames in which a missed tray gets home. The spoon must still be carried after
    // them, and Mom's mood must not have changed.
    t.script("tap-at 100 100\nframes 12");
    EXPECT_FALSE(played(t.takeSounds(), "play", "DropSound_Step1"));
    EXPECT_EQ(scene->carrying().imageName(), "dragspoon");
    EXPECT_EQ(scene->currentMom(), "momnormal");
    // The next tap over Mom gives it to her.
    t.script("move 500 300\ntap mom1");
    EXPECT_EQ(scene->currentMom(), "momstir");
}

TEST(Level5Moods, AMissedMagazineOrPropFliesBackAndTheWaitingOneWorsens) {
    {
        SCOPED_TRACE("the magazine while Mom wants the sofa");
        Level5Run t;
        t.toLivingRoom(Choices{});
        t.script("wait-for mhint.hint h_wantsofa 60\nwait-for mhint end 30\ntap DGmagzine\nmove 300 100\ntap-at 300 100");
        auto* scene = t.livingRoomScene();
        // The mood drops on the miss itself, so it is read before the 12 frames of the flight.
        // Only after these is the magazine home and the finger free.
        EXPECT_EQ(scene->currentMom(), "mombreakfasttense");
        t.frames(12);
        EXPECT_EQ(scene->part("DGmagzine")->currentFrame(), 1);
        EXPECT_EQ(scene->carrying().proxy(), nullptr);
    }
    {
        SCOPED_TRACE("the telephone: not before it rings; missed, it rings on");
        Level5Run t;
        t.toLivingRoom(Choices{});
        auto* scene = t.livingRoomScene();
        // No call has come yet, so the tap must pick nothing up and leave the carrying proxy null.
        t.script("tap DGphone");
        EXPECT_EQ(scene->carrying().proxy(), nullptr);
        t.script(livingRoom("", "phone"));
        t.script("wait-for mhint.hint h_phone 300\nwait-for mhint end 30\ntap DGphone\nmove 300 100");
        EXPECT_EQ(scene->carrying().imageName(), "dragphone");
        t.script("tap-at 300 100\nframes 12");
        EXPECT_EQ(scene->part("DGphone")->currentFrame(), 2);
        EXPECT_EQ(scene->currentMom(), "momsittense");
        t.takeSounds();
        // Plays the phone section from its tap onwards, since its waits have already been passed
        // above. Here find gives the start, not the length, so a missing tap would make substr
        // throw std::out_of_range instead of playing too much.
        t.script(livingRoom("phone", "door").substr(livingRoom("phone", "door").find("tap DGphone")));
        EXPECT_TRUE(played(t.takeSounds(), "stop", "RingSound_Step1"));
        EXPECT_EQ(scene->currentMom(), "momphonetalk");
    }
    {
        SCOPED_TRACE("the ribbon dropped beside Pemmy, twice");
        Level5Run t;
        toPropPanel(t);
        t.script("tap propsselection.propribbin\ntap propsselection.btnDone\n"
                 "wait-for hint.hint propribbin 60\nwait-for hint end 30");
        auto* scene = t.livingRoomScene();
        // Each miss takes her one step further down, tense and then sobbing. The 12 frames inside
        // the loop matter: the ribbon must be back in its place, with its label shown, before the
        // next round can tap it.
        for (const char* mood : {"pemmyfronttense", "pemmyfrontsobbing"}) {
            t.script("tap prop\nmove 200 250\ntap-at 200 250");
            EXPECT_EQ(scene->currentPemmy(), mood);
            t.frames(12);
            EXPECT_EQ(scene->part("prop")->currentLabel(), "propribbin");
        }
        t.script("tap prop\nmove 450 410\ntap pemmy5");
        EXPECT_EQ(scene->currentPemmy(), "pemmypropribbin");
    }
}

// ---- unlocks ------------------------------------------------------------------------------------------

TEST(Level5Unlocks, ASongBoughtForTwentyCoinsIsChosenAndStaysUnlocked) {
    Level5Run t;
    toSongPanel(t);
    auto* scene = t.livingRoomScene();
    ASSERT_TRUE(scene && scene->songAndProp().songPanelOpen());
    auto song = scene->songAndProp().musicselection()->child<rt::MovieClip>("song5");
    EXPECT_EQ(song->currentLabel(), "locked");
    // Read before the purchase, so the test checks the difference and does not depend on the coins
    // a fresh run starts with.
    int coins = t.record().TotalCoins;

    // A tap on a locked song buys nothing yet. It notes the song and its price and opens the
    // buying screen, and the coins go only when that screen's button is tapped.
    t.script("tap musicselection.song5");
    EXPECT_EQ(Step1::goingToUnlock, "song5");
    EXPECT_EQ(t.record().requiredAmt, 20);
    EXPECT_TRUE(t.shell().isBuyObjectScreen);
    t.script("tap btnBuyObject\nframes 30");
    EXPECT_FALSE(t.shell().isBuyObjectScreen);
    EXPECT_EQ(t.record().TotalCoins, coins - 20);
    EXPECT_EQ(song->currentLabel(), "unlocked");
    EXPECT_TRUE(song->glow() != nullptr);
    EXPECT_TRUE(t.record().isStar_song5);
    EXPECT_EQ(scene->songAndProp().musicselection()->child<rt::MovieClip>("btnMusicDone")->currentFrame(), 1);
    // These two read the saved store, not the record in memory, and the store spells its keys
    // differently: isStarSong5 there, isStar_song5 in the record.
    EXPECT_EQ(t.persisted("isFreeSong5"), rt::StoreValue{true});
    EXPECT_EQ(t.persisted("isStarSong5"), rt::StoreValue{true});
    // The song is not tapped a second time. Done starts it as the music, which shows that buying
    // it also chose it.
    t.script("tap musicselection.btnMusicDone");
    EXPECT_EQ(t.level()->sound()->currentMusicIndex, SoundController_Step1::MUSIC_SONG5);
}

TEST(Level5Unlocks, TooFewCoinsOfferTheOutOfCoinsPopUp) {
    Level5Run t;
    toSongPanel(t);
    // One coin short of the price of 20, the closest amount that must still be refused.
    t.record().TotalCoins = 19;
    t.script("tap musicselection.song4");
    EXPECT_TRUE(t.shell().isOutOfCoinsScreen);
    EXPECT_EQ(t.livingRoomScene()->songAndProp().musicselection()->child<rt::MovieClip>("song4")->currentLabel(), "locked");
}

TEST(Level5Unlocks, ASongAndAPropUnlockedByVideoPayTenCoinsAndAreChosen) {
    struct Case {
        const char* item;
        bool prop;
    };
    // Both panels go through the same steps, one song and one prop, with a fresh level for each so
    // that coins and flags don't carry over.
    for (auto c : {Case{"song2", false}, Case{"propfan", true}}) {
        SCOPED_TRACE(c.item);
        Level5Run t;
        if (c.prop) toPropPanel(t);
        else toSongPanel(t);
        auto* scene = t.livingRoomScene();
        ASSERT_TRUE(scene);
        auto panel = c.prop ? scene->songAndProp().propsselection() : scene->songAndProp().musicselection();
        auto item = panel->child<rt::MovieClip>(c.item);
        EXPECT_EQ(item->currentLabel(), "video");
        int coins = t.record().TotalCoins;

        // The panel's own name is the first part of the tap's path, which gives
        // musicselection.song2 for the first case.
        t.script(std::string("tap ") + panel->name() + "." + c.item);
        ASSERT_TRUE(rt::showingAdvert());
        EXPECT_TRUE(t.record().isObjVideoAd);
        // The reward is looked for one frame after the video ends. The flag that marks an item
        // video must be cleared by then, or it would still be set for the next advert.
        t.script("advert finish\nframes 1");
        EXPECT_TRUE(*t.record().flag(std::string("isFree_") + c.item));
        EXPECT_FALSE(t.record().isObjVideoAd);
        EXPECT_EQ(t.record().TotalCoins, coins + 10);
        EXPECT_EQ(item->currentLabel(), "unlocked");
        EXPECT_TRUE(item->glow() != nullptr);
        auto star = panel->child<rt::MovieClip>(std::string("star") + c.item);
        // The star is a separate clip named after its item, such as starsong2. Being past frame 1
        // shows that it has begun to play.
        EXPECT_GT(star->currentFrame(), 1) << "its unlock star plays";
        EXPECT_EQ(panel->child<rt::MovieClip>(c.prop ? "btnDone" : "btnMusicDone")->currentFrame(), 1);
        EXPECT_EQ(Step1::addedCoin, "10");
    }
}

// ---- mends ---------------------------------------------------------------------------------------------

TEST(Level5Library, EverySymbolIsMadeWithoutAMiss) {
    Level5Run t;
    t.toStartCard();
    std::string error;
    auto lib = rt::AssetLibrary::loadFile(PEMMY_TEST_DIR "/../assets/Step1/level5.lib", error);
    ASSERT_TRUE(lib) << error;
    for (const auto& [name, symbol] : lib->symbols) EXPECT_TRUE(t.run->classes().create(name)) << name;
    // The message reads front() of a list that is empty when all is well. That is allowed, because
    // the text after a gtest check is only evaluated when the check fails.
    EXPECT_TRUE(t.run->misses().empty()) << t.run->misses().front();
}

TEST(Level5Mends, AnObjectVideoUnlocksTheItemItWasAskedForNotTheLastNameTapped) {
    Level5Run t;
    toSongPanel(t);
    auto* scene = t.livingRoomScene();
    ASSERT_TRUE(scene);
    t.script("tap musicselection.song2");
    ASSERT_TRUE(rt::showingAdvert());
    // Something else was tapped last before the video paid.
    scene->str = "song3";
    t.script("advert finish\nframes 1");
    EXPECT_TRUE(t.record().isFree_song2);
    EXPECT_FALSE(t.record().isFree_song3);
}

TEST(Level5Mends, TheUnlockRewardIsWrittenToTheStoreAtOnce) {
    Level5Run t;
    toSongPanel(t);
    t.script("tap musicselection.song3\nadvert finish\nframes 1");
    // Compares the store with the record one frame after the reward, with no level end or other
    // saving step between. The cast gives the value the 32-bit type it is stored with.
    EXPECT_EQ(t.persisted("totalCoins"), rt::StoreValue{std::int32_t{t.record().TotalCoins}});
}

TEST(Level5Mends, PemmysOatmealMakesNoCallAndTheLastDemandFollowsGrannysMeal) {
    Level5Run t;
    Choices c;
    // Oatmeal for all four and no pastry. The missing pastry is the text "null", not an empty
    // string or a null pointer.
    c.grandpa = c.pemmy = c.granny = c.mom = "oat";
    c.pastry = "null";
    t.toLivingRoom(c);
    auto* scene = t.livingRoomScene();
    ASSERT_TRUE(scene);
    // Without a pastry Pemmy has no cakes to carry and the pastry plate stays away.
    EXPECT_EQ(scene->currentPemmy(), "pemmynormal");
    t.script("wait-for mhint end 30\ntap mom1");
    EXPECT_EQ(scene->carrying().proxy()->currentFrame(), 3);
    t.script("move 430 320\ntap dropmom2");
    EXPECT_EQ(scene->part("pastryplate")->currentLabel(), "blank");
    // The serving is cut in two at the grandfather's dish. The first half feeds Pemmy and Mom,
    // then the test waits, and the second half starts at exactly the size of the first, so no step
    // is lost or played twice.
    std::string serving = livingRoom("breakfast", "pastry");
    std::string untilPemmy = serving.substr(0, serving.find("wait-for hand grandpadish"));
    std::string toBreakfast = livingRoom("", "breakfast");
    // Starts at the script's second part, because the first was just played by hand with its own
    // checks.
    t.script(toBreakfast.substr(toBreakfast.find("# 2:")));
    t.script(untilPemmy);
    EXPECT_EQ(scene->currentPemmy(), "pemmyEatOat");
    EXPECT_EQ(scene->currentMom(), "momEatOat");
    // She eats on, pass after pass, and nothing asks for Mom while the grandparents wait.
    t.frames(200);
    EXPECT_EQ(scene->currentPemmy(), "pemmyEatOat");
    EXPECT_NE(scene->demands().label(Bubble::Other), "h_askmom");
    t.script(serving.substr(untilPemmy.size()));
    EXPECT_EQ(scene->currentGM(), "grannyEatOat");
    // The demand must come by itself after Granny's meal has begun, within 3 * 44 + 5 = 137
    // frames.
    EXPECT_TRUE(t.until([&] { return scene->demands().label(Bubble::Other) == "h_askmom"; }, 3 * 44 + 5));
}

TEST(Level5Mends, AClipTakenOutOfItsHolderStopsAndSoundsNoMore) {
    Level5Run t;
    t.toLivingRoom(Choices{});
    auto* scene = t.livingRoomScene();
    ASSERT_TRUE(scene);
    scene->setHolder("pemmy", "pemmy2");
    scene->addNew("pemmy", "pemmyeatcandy");
    t.frames(2);
    // Keeps hold of the clip itself, since after the next addNew the holder shows another one and
    // this one could no longer be reached through it.
    auto candy = scene->character("pemmy").shown;
    ASSERT_TRUE(candy && candy->isPlaying());
    scene->addNew("pemmy", "pemmysitnormal");
    EXPECT_FALSE(candy->isPlaying());
    int frame = candy->currentFrame();
    // Drops the sounds made while the clip was still shown, so that the 80 frames below are judged
    // alone.
    t.takeSounds();
    t.frames(80);
    EXPECT_EQ(candy->currentFrame(), frame);
    EXPECT_FALSE(played(t.takeSounds(), "play", "LollySound_Step1"));
}

TEST(Level5Mends, APriceComesFromThePriceTableNotFromTheTagShown) {
    Level5Run t;
    toSongPanel(t);
    auto* scene = t.livingRoomScene();
    ASSERT_TRUE(scene);
    auto tag = scene->songAndProp().musicselection()->path<rt::TextField>("song4.intag.priceText");
    ASSERT_TRUE(tag);
    EXPECT_EQ(tag->text, "20");
    tag->text = "5"; // a tag drawn wrong, or unreadable ("20 coins")
    t.script("tap musicselection.song4");
    EXPECT_EQ(t.record().requiredAmt, 20);
}

TEST(Level5Mends, TheCreamMixesAgainWhenTheLevelStartsAgain) {
    Level5Run t;
    t.toKitchen();
    t.script("wait-for mhint.hint h_spoon 60\nwait-for mhint end 30\ntap DGspoon\nmove 500 300\ntap mom1");
    auto* scene = t.kitchenScene();
    ASSERT_TRUE(scene);
    // creamDone is static and so outlives the scene. It has to become true first, or finding it
    // false after the restart would prove nothing.
    EXPECT_TRUE(t.until([] { return Step1::creamDone; }, 40)) << "Mom's stirring mixes the cream";
    // A replay from the reward screen starts the level again.
    Step1::isReplayCalled = true;
    t.level()->startLevel1A();
    EXPECT_FALSE(Step1::creamDone);
    t.script("wait-for mhint.hint h_spoon 60\nwait-for mhint end 30\ntap DGspoon\nmove 500 300\ntap mom1\nframes 2");
    // Asks the level for its kitchen scene again, because the pointer taken before the restart may
    // no longer be the scene being played.
    auto cream = t.kitchenScene()->character("char").shown->path<rt::MovieClip>("soup1.soup2");
    ASSERT_TRUE(cream);
    EXPECT_TRUE(cream->visible);
    EXPECT_GT(cream->currentFrame(), 1);
}
