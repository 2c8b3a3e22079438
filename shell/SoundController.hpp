// The sound controller of every module: effect and music tables of CustomSounds built from a table.
#pragma once
#include "runtime/Lifetime.hpp"
#include "shell/CustomSound.hpp"

#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <vector>

// Gains for the kit's music loops under a level, so that its music stays under the wishes' voice
// lines. Measured with sox: the lines average -19.2 dB RMS and play at the effects volume 0.8
// (-21.2 dB); the loops are made at -17 dB RMS (a dance plays one at 80 %) and play under a level at
// the music volume 0.9 times the gain (so -38, -34.4 and -29.9 dB).
namespace music_gain {
constexpr double happy = 0.1;
constexpr double calm = 0.15;
constexpr double dance = 0.25;
} // namespace music_gain

// One entry of a module's sound table.
struct SoundEntry {
    int id;            // the identifier the module publishes as a constant
    std::string asset; // the audio asset's class name
    double gain = 1;
    bool loops = false;
};

// A module's whole table: effects and musics are two number spaces, each counted from 0.
struct SoundTable {
    std::vector<SoundEntry> sounds;
    std::vector<SoundEntry> musics;
};

// One row of a module's sound list: the library class it plays ("" for an identifier without a
// sound), its gain, whether it loops, and the key its scenes play it by ("" for none).
struct SoundRow {
    const char* asset;
    double gain;
    bool loops;
    const char* key;
};

// A module writes each sound once, as a row S(constant, class, gain, loops, key) of a list macro in
// the order of its identifiers, counted from 0. The list names the constants
// (enum : int { LIST(PEMMY_SOUND_ID) };) and its rows ({LIST(PEMMY_SOUND_ROW)}) make the table and
// the key map, so the three cannot drift apart.
#define PEMMY_SOUND_ID(id, asset, gain, loops, key) id,
#define PEMMY_SOUND_ROW(id, asset, gain, loops, key) SoundRow{asset, gain, loops, key},

// The entries of the rows, numbered from 0.
std::vector<SoundEntry> numberedSounds(std::initializer_list<SoundRow> rows);
// The keys of the rows, each to its row's number.
std::map<std::string, int> soundKeysOf(std::initializer_list<SoundRow> rows);

// The shell's controller is a SoundController made with no arguments. A module's controller derives,
// publishes its own identifiers (which hide the shell's) and passes its table, e.g.
//
//   #define KITCHEN_SOUNDS(S) S(SOUND_WATCH, "WatchSound_Kitchen", 1, false, "watch")
//                             S(SOUND_CLICK, "ClickSound_Kitchen", 0.5, false, "click")
//   #define KITCHEN_MUSICS(S) S(MUSIC_INGAME1, "InGame1_Kitchen", 0.4, true, "")
//
//   class SoundController_Kitchen : public SoundController {
//   public:
//       enum : int { KITCHEN_SOUNDS(PEMMY_SOUND_ID) };
//       enum : int { KITCHEN_MUSICS(PEMMY_SOUND_ID) };
//       SoundController_Kitchen() : SoundController({
//           .sounds = numberedSounds({KITCHEN_SOUNDS(PEMMY_SOUND_ROW)}),
//           .musics = numberedSounds({KITCHEN_MUSICS(PEMMY_SOUND_ROW)})}) {}
//   };
//
// The controller made last and still alive also says the lines library frames carry (a wish's
// words as its bubble opens): as effects, at the effects volume, stopped with every effect.
class SoundController : public rt::Lifetime {
public:
    // The shell's identifiers.
    static constexpr int SOUND_ORVO = 0;
    static constexpr int SOUND_CLICK = 1;
    static constexpr int SOUND_COINSADDED = 2;
    static constexpr int SOUND_ASK_GROWN_UP = 3; // "Ask a grown-up to help.", said by the grown-up gate

    // The shell's controller.
    SoundController();
    // A controller of this table: every entry is built at once.
    explicit SoundController(SoundTable table);
    virtual ~SoundController() = default;

    // The effect table and the music table by identifier; a slot may be empty.
    std::vector<std::shared_ptr<CustomSound>> sounds;
    std::vector<std::shared_ptr<CustomSound>> musics;
    int currentSoundIndex = -1;
    int currentMusicIndex = -1;
    // The masters: volume fraction and pan.
    rt::SoundTransform _soundTransform{0.6, 0};
    rt::SoundTransform _musicTransform{0.6, 0};

    // Builds the effect entry of the identifier from the table (an identifier it lacks stays empty).
    void createSoundObject(int id);
    // Builds the music entry of the identifier from the table.
    void createMusicObject(int id);

    // Makes it the current sound and starts that effect with the effect master.
    void playSound(int id);
    // Stops that effect.
    void stopSound(int id);
    // Stops the current sound.
    void stopCurrentSound();
    // Stops every effect.
    void stopAllSoundEffects();
    // Makes that music the one that plays (one at a time; the current one playing goes on).
    void playMusic(int id);
    // Stops the current music, whatever the identifier; it stays current.
    void stopMusic(int id = -1);
    // Stops the current music.
    void stopCurrentMusic();
    // Stops every music.
    void stopAllMusics();
    // Starts the current music again with the music master (a playing one goes on).
    void startCurrentMusic();
    // Effect master in percent (below 0 counts as 0, no upper bound), applied to every held effect.
    void setSoundVolume(int percent);
    // Music master in percent (0 to 100), applied to the current music.
    void setMusicVolume(int percent);

    // Says a library frame's line: starts that sound at the effects volume (again from its start
    // when it was playing).
    void playLine(const std::string& asset);
    // The lines being said now, or waiting their turn.
    std::vector<std::string> linesBeingSaid() const;

    // The entry of an identifier, or null.
    std::shared_ptr<CustomSound> soundEntry(int id) const;
    std::shared_ptr<CustomSound> musicEntry(int id) const;

private:
    void build();
    static std::shared_ptr<CustomSound> makeEntry(const std::vector<SoundEntry>& table, int id);
    SoundTable table_;
    std::map<std::string, std::shared_ptr<CustomSound>> lines_;
};
