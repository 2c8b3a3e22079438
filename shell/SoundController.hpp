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

// One line of a table written in the order of its identifiers, counted from 0: the asset's name
// before the module's suffix ("" for an identifier without a sound).
struct SoundLine {
    SoundLine(const char* name, double gain = 1, bool loops = false) : name(name), gain(gain), loops(loops) {}
    // An asset named in full, with no suffix added.
    static SoundLine whole(const char* name, double gain = 1, bool loops = false) {
        SoundLine l(name, gain, loops);
        l.suffixed = false;
        return l;
    }
    std::string name;
    double gain;
    bool loops;
    bool suffixed = true;
};

// The entries of the lines, numbered from 0; the assets are named <name>_<module>.
std::vector<SoundEntry> numberedSounds(const std::string& module, std::initializer_list<SoundLine> lines);

// The shell's controller is a SoundController made with no arguments. A module's controller derives,
// publishes its own identifiers (which hide the shell's) and passes its table, e.g.
//
//   class SoundController_Kitchen : public SoundController {
//   public:
//       enum : int { MUSIC_INGAME1 = 0, SOUND_WATCH = 0, SOUND_CLICK };
//       SoundController_Kitchen() : SoundController({
//           .sounds = numberedSounds("Kitchen", {"WatchSound", {"ClickSound", 0.5}}),
//           .musics = numberedSounds("Kitchen", {{"InGame1", 0.4, true}})}) {}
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

    // The entry of an identifier, or null.
    std::shared_ptr<CustomSound> soundEntry(int id) const;
    std::shared_ptr<CustomSound> musicEntry(int id) const;

protected:
    // A table entry; plain ones play once at gain 1.
    static SoundEntry entry(int id, const char* asset, double gain = 1, bool loops = false) {
        return {id, asset, gain, loops};
    }

private:
    void build();
    static std::shared_ptr<CustomSound> makeEntry(const std::vector<SoundEntry>& table, int id);
    SoundTable table_;
    std::map<std::string, std::shared_ptr<CustomSound>> lines_;
};
