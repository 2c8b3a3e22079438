#include "classic/SoundController_StudiolaN.hpp"

SoundController_StudiolaN::SoundController_StudiolaN()
    : SoundController({.sounds = {
                           entry(SOUND_WATCH, "WatchSound_StudiolaN", 2),
                           entry(SOUND_TENSE, "TensedSound_StudiolaN", 2),
                           entry(SOUND_CRY, "CrySound_StudiolaN", 1, true),
                           entry(SOUND_CLAP, "ClapSound_StudiolaN", 1, true),
                           entry(SOUND_LAUGH, "LaughSound_StudiolaN", 1, true),
                           entry(SOUND_SOB, "SobSound_StudiolaN", 2, true),
                           entry(SOUND_TALK, "TalkSound_StudiolaN", 2, true),
                           entry(SOUND_CLICK, "ClickSound_StudiolaN"),
                           entry(SOUND_DROP, "DropSound_StudiolaN"),
                           entry(SOUND_LEVELUP, "LevelUpSound_StudiolaN", 3),
                           entry(SOUND_MOUSEOVER, "MouseOver_StudiolaN", 0),
                           entry(SOUND_SELECTION, "ClickSound_StudiolaN", 4),
                           entry(SOUND_LAUGHM, "MomLaugh_StudiolaN", 4),
                           entry(SOUND_SHOWER, "ShowerSound_StudiolaN", 1, true),
                           entry(SOUND_SPLASH, "SplashSound_StudiolaN", 0.5),
                           entry(SOUND_FLY, "FlySound_StudiolaN", 1, true),
                           entry(SOUND_OK, "OkSound_StudiolaN", 7),
                           entry(SOUND_NO, "NoSound_StudiolaN"),
                           entry(SOUND_HURRAY, "HurraySound_StudiolaN"),
                           entry(SOUND_YES, "YesSound_StudiolaN"),
                           entry(SOUND_APPEAR, "AppearSound_StudiolaN"),
                           entry(SOUND_OPEND, "DoorOpen_StudiolaN"),
                           entry(SOUND_CLOSED, "DoorClose_StudiolaN"),
                           entry(SOUND_GIFTM, "GiftMusic_StudiolaN", 1, true),
                           entry(SOUND_BARK, "DogBark_StudiolaN"),
                           entry(SOUND_JUMP, "JumpSound_StudiolaN"),
                           entry(SOUND_EAT, "EatSound_StudiolaN"),
                           entry(SOUND_CAMERA, "CameraSound_StudiolaN"),
                           entry(SOUND_DRINK, "DrinkSound_StudiolaN", 0.3),
                           entry(SOUND_CAR, "CarSound_StudiolaN"),
                           entry(SOUND_HI, "HiSound_StudiolaN"),
                           entry(SOUND_KNOCK, "KnockSound_StudiolaN"),
                           entry(SOUND_WATCHJ, "WatchVez_StudiolaN"),
                           entry(SOUND_TENSEJ, "TenseVez_StudiolaN", 0.5),
                           entry(SOUND_SOBJ, "SobVez_StudiolaN"),
                           entry(SOUND_WATCHM, "WatchDuz_StudiolaN"),
                           entry(SOUND_TENSEM, "TenseDuz_StudiolaN"),
                           entry(SOUND_SOBM, "SobDuz_StudiolaN"),
                           entry(SOUND_WATCHL, "WatchZizuz_StudiolaN"),
                           entry(SOUND_TENSEL, "TenseZizuz_StudiolaN", 0.5),
                           entry(SOUND_SOBL, "SobZizuz_StudiolaN"),
                           entry(SOUND_CLAP1, "Clap1Sound_StudiolaN"),
                           entry(SOUND_COMB, "CombSound_StudiolaN"),
                           entry(SOUND_SEARCHL, "SearchLetter_StudiolaN", 2),
                           entry(SOUND_SPIN, "SpinSound_StudiolaN"),
                           entry(SOUND_GLOW, "GlowSound_StudiolaN"),
                           entry(SOUND_LIGHTER, "LighterSound_StudiolaN"),
                           entry(SOUND_STAR, "StarAppear_StudiolaN"),
                           entry(SOUND_MUSICON, "MusicOn_StudiolaN"),
                           entry(SOUND_PULLOUT, "PullOutThing_StudiolaN"),
                           entry(SOUND_SOAPSLIP, "SoapSlip_StudiolaN"),
                           entry(SOUND_LAUGHL, "LaughZizuz_StudiolaN"),
                           entry(SOUND_LAUGHJ, "LaughVez_StudiolaN"),
                           entry(SOUND_LAUGHN, "LaughDuz_StudiolaN", 0.5),
                           entry(SOUND_BLAST, "BalloonBlast_StudiolaN"),
                           entry(SOUND_FALL, "FallSound_StudiolaN"),
                           entry(SOUND_FALL1, "Fall1Sound_StudiolaN"),
                           entry(SOUND_SHOCK, "ShockSound_StudiolaN"),
                           entry(SOUND_WATCH1, "WatchSound_StudiolaN", 2),
                           entry(SOUND_SCREAM, "ScreamSound_StudiolaN"),
                           entry(SOUND_MIAONE, "DuzOne_StudiolaN"),
                           entry(SOUND_MIATWO, "DuzTwo_StudiolaN"),
                           entry(SOUND_MIATHREE, "DuzThree_StudiolaN"),
                           entry(SOUND_MIAFOUR, "DuzFour_StudiolaN"),
                           entry(SOUND_TEACHERHI, "TeacherHi_StudiolaN"),
                           entry(SOUND_TAPPING, "TappingSound_StudiolaN"),
                           entry(SOUND_LETSGO, "LetsGo_StudiolaN"),
                           entry(SOUND_MIAHI, "DuzHi_StudiolaN"),
                           entry(SOUND_MOMHI, "MomHi_StudiolaN"),
                           entry(SOUND_GRR, "PemmyGrrrr_StudiolaN"),
                           entry(SOUND_BLOWBUBBLE, "BlowBubble_StudiolaN"),
                           entry(SOUND_CHEAR, "PemmyChear_StudiolaN"),
                           entry(SOUND_WATERMOVE, "WaterMovement_StudiolaN"),
                           entry(SOUND_TEACHERNO, "TeacherNoNo_StudiolaN"),
                           entry(SOUND_LAILAHI, "ZizuzHi_StudiolaN"),
                           entry(SOUND_COINSADDED, "CoinsAdded_StudiolaN"),
                           entry(SOUND_WELLAUGH, "LaughSound_StudiolaN"),
                           entry(SOUND_WOW, "WowSound_StudiolaN"),
                       },
                       .musics = {
                           entry(MUSIC_INGAME1, "IngameSound1_StudiolaN", music_gain::calm, true),
                           entry(MUSIC_INGAME2, "IngameSound2_StudiolaN", music_gain::happy, true),
                           entry(MUSIC_INGAME3, "IngameSound3_StudiolaN", music_gain::dance, true),
                           entry(MUSIC_INGAME4, "IngameSound4_StudiolaN", music_gain::dance, true),
                           entry(MUSIC_MP, "MPSound_StudiolaN", 0.4, true),
                       }}) {}

FrameSounds SoundController_StudiolaN::frameIds() {
    FrameSounds f;
    f.MUSIC_INGAME1 = MUSIC_INGAME1;
    f.MUSIC_INGAME2 = MUSIC_INGAME2;
    f.SOUND_WATCH = SOUND_WATCH;
    f.SOUND_TENSED = SOUND_TENSE;
    f.SOUND_LAUGH = SOUND_LAUGH;
    f.SOUND_SOB = SOUND_SOB;
    f.SOUND_CLAP = SOUND_CLAP;
    // The module's widgets, screens and cards click with the selection sound.
    f.SOUND_CLICK = SOUND_SELECTION;
    f.SOUND_DROP = SOUND_DROP;
    f.SOUND_TALK = SOUND_TALK;
    f.SOUND_LEVELUP = SOUND_LEVELUP;
    f.SOUND_APPEAR = SOUND_APPEAR;
    f.SOUND_COINSADDED = SOUND_COINSADDED;
    f.SOUND_HURRAY = SOUND_HURRAY;
    f.SOUND_LEVELUP_LAUGH = SOUND_WELLAUGH;
    return f;
}
