/*
 * Plays effects, music and voice lines through CustomSound objects held in three stores: two
 * vectors indexed by identifier, and a map of lines keyed by asset name. A constructor keeps its
 * table and builds both vectors from it, while a line's object is made the first time it is said.
 * Effects and lines share one volume master and music has its own; a start passes the master
 * along, and a volume change is also pushed to sounds already under way. The two current indexes,
 * -1 until something is played, let the stop and restart calls work without an identifier.
 */
#include "shell/SoundController.hpp"

#include "runtime/Runtime.hpp"

#include <algorithm>

namespace {

// The shell's own sounds: the maker's jingle, a click, coins added and the grown-up gate's line.
SoundTable shellTable() {
    return {.sounds = {{SoundController::SOUND_ORVO, "OrvoLogoSound"},
                       {SoundController::SOUND_CLICK, "ClickSound_SWCClass"},
                       {SoundController::SOUND_COINSADDED, "DiamondsAdded_SWCClass"},
                       {SoundController::SOUND_ASK_GROWN_UP, "AskGrownUp_SWCClass"}},
            .musics = {}};
}

int highestId(const std::vector<SoundEntry>& entries) {
    // Starting at -1 makes an empty table give size 0 in build(); the shell's effects, with
    // highest identifier 3, give 4 slots.
    int highest = -1;
    for (const auto& e : entries) highest = std::max(highest, e.id);
    return highest;
}

std::shared_ptr<CustomSound> at(const std::vector<std::shared_ptr<CustomSound>>& table, int id) {
    // The sign is tested before the cast, since -1 as a size_t would be a huge index. Callers can
    // therefore pass a current index of -1 and get null.
    if (id < 0 || id >= static_cast<int>(table.size())) return nullptr;
    return table[static_cast<std::size_t>(id)];
}

} // namespace

SoundController::SoundController() : SoundController(shellTable()) {}

std::vector<SoundEntry> numberedSounds(std::initializer_list<SoundRow> rows) {
    std::vector<SoundEntry> out;
    int id = 0;
    for (const auto& r : rows) {
        if (*r.asset) out.push_back({id, r.asset, r.gain, r.loops});
        // Counts skipped rows too, so identifiers match the list's constants: assets "A", "" and
        // "C" give entries 0 and 2.
        ++id;
    }
    return out;
}

std::map<std::string, int> soundKeysOf(std::initializer_list<SoundRow> rows) {
    std::map<std::string, int> out;
    int id = 0;
    for (const auto& r : rows) {
        // emplace keeps the first row when a key appears twice.
        if (*r.key) out.emplace(r.key, id);
        ++id;
    }
    return out;
}

SoundController::SoundController(SoundTable table) : table_(std::move(table)) {
    build();
    if (auto* run = rt::Runtime::current())
        run->setFrameSoundPlayer(*this, [this](const std::string& asset) { playLine(asset); });
}

void SoundController::build() {
    // The vectors must be sized before the loops below, because the create methods ignore an
    // identifier outside them.
    sounds.assign(static_cast<std::size_t>(highestId(table_.sounds) + 1), nullptr);
    musics.assign(static_cast<std::size_t>(highestId(table_.musics) + 1), nullptr);
    currentSoundIndex = -1;
    currentMusicIndex = -1;
    _soundTransform = {0.6, 0};
    _musicTransform = {0.6, 0};
    for (int id = 0; id < static_cast<int>(musics.size()); ++id) createMusicObject(id);
    for (int id = 0; id < static_cast<int>(sounds.size()); ++id) createSoundObject(id);
}

std::shared_ptr<CustomSound> SoundController::makeEntry(const std::vector<SoundEntry>& table, int id) {
    auto it = std::find_if(table.begin(), table.end(), [&](const SoundEntry& e) { return e.id == id; });
    if (it == table.end()) return nullptr;
    auto sound = std::make_shared<CustomSound>(it->asset);
    sound->setCustomVolume(it->gain);
    if (it->loops) sound->setLoop(true);
    return sound;
}

void SoundController::createSoundObject(int id) {
    if (id >= 0 && id < static_cast<int>(sounds.size())) sounds[static_cast<std::size_t>(id)] = makeEntry(table_.sounds, id);
}

void SoundController::createMusicObject(int id) {
    if (id >= 0 && id < static_cast<int>(musics.size())) musics[static_cast<std::size_t>(id)] = makeEntry(table_.musics, id);
}

std::shared_ptr<CustomSound> SoundController::soundEntry(int id) const { return at(sounds, id); }
std::shared_ptr<CustomSound> SoundController::musicEntry(int id) const { return at(musics, id); }

void SoundController::playSound(int id) {
    if (id == -1) return;
    // Recorded even if the slot is empty; stopping the current sound then does nothing.
    currentSoundIndex = id;
    if (auto s = soundEntry(id)) s->playSound(_soundTransform);
}

void SoundController::stopSound(int id) {
    if (auto s = soundEntry(id)) s->stopSound();
}

void SoundController::stopCurrentSound() {
    if (currentSoundIndex != -1) stopSound(currentSoundIndex);
}

void SoundController::stopAllSoundEffects() {
    for (auto& s : sounds)
        if (s) s->stopSound();
    for (auto& [asset, line] : lines_) line->stopSound();
}

void SoundController::playLine(const std::string& asset) {
    // Indexing adds a null slot for a new asset, filled at once on the next line, so loops over
    // lines_ need no null check.
    auto& line = lines_[asset];
    if (!line) line = std::make_shared<CustomSound>(asset);
    line->playSound(_soundTransform);
}

std::vector<std::string> SoundController::linesBeingSaid() const {
    std::vector<std::string> out;
    // Finished lines stay in the map for reuse, hence the channel test; names come out in
    // alphabetical order.
    for (const auto& [asset, line] : lines_)
        if (line->_channel && (line->_channel->playing() || line->_channel->waiting())) out.push_back(asset);
    return out;
}

void SoundController::playMusic(int id) {
    auto music = musicEntry(id);
    if (!music) return;
    if (currentMusicIndex != -1 && currentMusicIndex != id)
        if (auto current = musicEntry(currentMusicIndex)) current->stopSound();
    // A change of music starts here. For the music already current, only the next line can start
    // it, and only if it holds no channel.
    if (id != currentMusicIndex) music->playSound(_musicTransform);
    if (!music->holdsChannel()) music->playSound(_musicTransform);
    currentMusicIndex = id;
}

void SoundController::stopMusic(int) { stopCurrentMusic(); }

void SoundController::stopCurrentMusic() {
    if (auto current = musicEntry(currentMusicIndex)) current->stopSound();
}

void SoundController::stopAllMusics() {
    for (auto& m : musics)
        if (m) m->stopSound();
}

void SoundController::startCurrentMusic() {
    auto current = musicEntry(currentMusicIndex);
    if (current && !current->holdsChannel()) current->playSound(_musicTransform);
}

void SoundController::setSoundVolume(int percent) {
    percent = std::max(percent, 0);
    _soundTransform.volume = percent / 100.0;
    // Idle effects are skipped because they take the new master at their next start; 150 percent
    // becomes a fraction of 1.5.
    for (auto& s : sounds)
        if (s && s->holdsChannel()) s->setVolume(percent);
    for (auto& [asset, line] : lines_)
        if (line->holdsChannel()) line->setVolume(percent);
}

void SoundController::setMusicVolume(int percent) {
    percent = std::clamp(percent, 0, 100);
    _musicTransform.volume = percent / 100.0;
    if (auto current = musicEntry(currentMusicIndex)) current->setVolume(percent);
}
