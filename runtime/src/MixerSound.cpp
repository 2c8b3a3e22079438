#include "runtime/MixerSound.hpp"

#include "runtime/Runtime.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <numbers>

namespace rt {

namespace {

constexpr int VOICES = 16;

// The game's sounds are all recorded at 16 kHz: the device plays them at that rate, so nothing is
// resampled as they load and the mixer mixes no more samples than they hold (at 44.1 kHz it did
// 2.75 times the work, all the time the title's music loops). Stereo, for panning. Most audio
// drivers take buffers of a power of two frames only (another is rounded up, with a converting
// stream in between): 512 frames, 32 ms, keep a tap's sound within about as long as before (the
// 1024 frames at 44.1 kHz were 23 ms) at 31 wakings of the audio thread a second, not 43.
constexpr int DEVICE_RATE = 16000;
constexpr int DEVICE_FRAMES = 512;

// A mono 16-bit WAV image of a sine tone with short fades, so that it starts and ends without clicks.
std::vector<std::uint8_t> toneWav(double hz, double ms) {
    constexpr std::uint32_t rate = DEVICE_RATE;
    const auto frames = static_cast<std::uint32_t>(std::max(1.0, rate * ms / 1000));
    const double fade = std::min(frames / 2.0, rate * 0.01);
    std::vector<std::uint8_t> wav(44 + std::size_t{frames} * 2);
    std::size_t at = 0;
    auto put = [&](std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) wav[at++] = static_cast<std::uint8_t>(v >> (8 * i));
    };
    auto tag = [&](const char* s) { for (int i = 0; i < 4; ++i) wav[at++] = static_cast<std::uint8_t>(s[i]); };
    tag("RIFF"), put(36 + frames * 2, 4), tag("WAVE");
    tag("fmt "), put(16, 4), put(1, 2), put(1, 2), put(rate, 4), put(rate * 2, 4), put(2, 2), put(16, 2);
    tag("data"), put(frames * 2, 4);
    for (std::uint32_t i = 0; i < frames; ++i) {
        double gain = std::min({1.0, i / fade, (frames - 1 - i) / fade});
        double s = 0.3 * gain * std::sin(2 * std::numbers::pi * hz * i / rate);
        put(static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(s * 32767))), 2);
    }
    return wav;
}

void apply(int mixChannel, const SoundTransform& t) {
    Mix_Volume(mixChannel, static_cast<int>(std::lround(std::clamp(t.volume, 0.0, 1.0) * MIX_MAX_VOLUME)));
    double pan = std::clamp(t.pan, -1.0, 1.0);
    // Panning is an effect that stays on the mixer channel, so it is always set (255/255 clears it).
    Mix_SetPanning(mixChannel, static_cast<Uint8>(std::lround(255 * std::min(1.0, 1 - pan))),
                   static_cast<Uint8>(std::lround(255 * std::min(1.0, 1 + pan))));
}

// The device the mixer opened: the one open device (ids from 2; 1 is the legacy device the mixer
// never uses). 0 when none is found, which makes the lock below do nothing.
SDL_AudioDeviceID mixerDevice() {
    for (SDL_AudioDeviceID id = 2; id < 2 + 64; ++id)
        if (SDL_GetAudioDeviceStatus(id) != SDL_AUDIO_STOPPED) return id;
    return 0;
}

// The audio thread plays from the mixer's channel table under the device's lock; the game thread
// takes the same lock to read or change it (the lock is recursive, so the mixer's calls within
// may take it again).
class DeviceLock {
public:
    explicit DeviceLock(SDL_AudioDeviceID device) : device_(device) { SDL_LockAudioDevice(device_); }
    ~DeviceLock() { SDL_UnlockAudioDevice(device_); }
    DeviceLock(const DeviceLock&) = delete;
    DeviceLock& operator=(const DeviceLock&) = delete;

private:
    SDL_AudioDeviceID device_;
};

} // namespace

std::unique_ptr<MixerSoundBackend> MixerSoundBackend::open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return nullptr;
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    if (Mix_OpenAudio(DEVICE_RATE, MIX_DEFAULT_FORMAT, 2, DEVICE_FRAMES) != 0 ||
        Mix_QuerySpec(&frequency, &format, &channels) == 0) {
        Runtime::log(std::string("sound: no audio device (") + Mix_GetError() + ")");
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(VOICES);
    return std::unique_ptr<MixerSoundBackend>(
        new MixerSoundBackend(frequency, SDL_AUDIO_BITSIZE(format) / 8 * channels, mixerDevice()));
}

MixerSoundBackend::MixerSoundBackend(int frequency, int bytesPerFrame, std::uint32_t device)
    : frequency_(frequency), bytesPerFrame_(bytesPerFrame), device_(device), voices_(VOICES) {
    pause(true);
}

// A paused device takes nothing from the mixer, which would otherwise mix silence all the time.
void MixerSoundBackend::pause(bool paused) {
    if (paused == paused_) return;
    SDL_PauseAudioDevice(device_, paused ? 1 : 0);
    paused_ = paused;
}

void MixerSoundBackend::advance(double) {
    if (paused_) return;
    DeviceLock lock(device_);
    if (Mix_Playing(-1) == 0) pause(true);
}

MixerSoundBackend::~MixerSoundBackend() {
    Mix_HaltChannel(-1);
    for (auto& v : voices_) Mix_FreeChunk(v.tail);
    for (auto& [key, chunk] : chunks_) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerSoundBackend::chunkFor(const std::string& className) {
    const SoundAsset* asset = runtime().libraries().findSound(className);
    if (!asset) return nullptr;
    std::string path;
    if (!asset->file.empty()) {
        for (const auto& lib : runtime().libraries().all()) {
            auto it = lib->sounds.find(className);
            if (it != lib->sounds.end() && &it->second == asset) path = (std::filesystem::path(lib->folder) / asset->file).string();
        }
    }
    std::error_code ec;
    bool hasFile = !path.empty() && std::filesystem::is_regular_file(path, ec);
    std::string key = hasFile ? path : "tone " + std::to_string(asset->toneHz) + " " + std::to_string(asset->milliseconds);
    if (auto it = chunks_.find(key); it != chunks_.end()) return it->second;
    Mix_Chunk* chunk = nullptr;
    if (hasFile) {
        chunk = Mix_LoadWAV(path.c_str());
        if (!chunk) {
            Runtime::log("sound: cannot read " + path + " (" + Mix_GetError() + "), playing a tone");
            runtime().reportMiss("sound file", path); // a strict run ends on it, as on a missing file
        }
    }
    if (!chunk) {
        auto wav = toneWav(asset->toneHz, asset->milliseconds);
        chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
    }
    if (chunk) chunks_[key] = chunk;
    return chunk;
}

int MixerSoundBackend::start(const std::string& className, double startMs, int loops, const SoundTransform& t) {
    Mix_Chunk* chunk = chunkFor(className);
    if (!chunk) return -1;
    Mix_Chunk* tail = nullptr;
    if (startMs > 0) {
        double frames = std::floor(startMs / 1000 * frequency_);
        if (frames * bytesPerFrame_ >= chunk->alen) return -1;
        auto offset = static_cast<Uint32>(frames) * static_cast<Uint32>(bytesPerFrame_);
        // Shares the cached samples; freeing it leaves them alone.
        tail = chunk = Mix_QuickLoad_RAW(chunk->abuf + offset, chunk->alen - offset);
        if (!tail) return -1;
    }
    // A free channel gets the transform before it starts, so nothing is heard at a previous volume.
    DeviceLock lock(device_);
    int ch = 0;
    while (ch < static_cast<int>(voices_.size()) && Mix_Playing(ch)) ++ch;
    if (ch == static_cast<int>(voices_.size())) {
        Mix_FreeChunk(tail);
        return -1;
    }
    Voice& voice = voices_[static_cast<std::size_t>(ch)];
    Mix_FreeChunk(voice.tail);   // the previous part-way view; nothing plays it now
    int id = nextId_++;
    voice = Voice{id, tail};
    apply(ch, t);
    if (Mix_PlayChannel(ch, chunk, std::max(0, loops)) < 0) return -1;
    // Heard from its first sample at the device's next buffer, as on a device that never paused.
    pause(false);
    return id;
}

int MixerSoundBackend::mixChannelOf(int channel) const {
    for (std::size_t ch = 0; ch < voices_.size(); ++ch)
        if (voices_[ch].id == channel && Mix_Playing(static_cast<int>(ch))) return static_cast<int>(ch);
    return -1;
}

void MixerSoundBackend::stop(int channel) {
    DeviceLock lock(device_);
    if (int ch = mixChannelOf(channel); ch >= 0) Mix_HaltChannel(ch);
}

void MixerSoundBackend::setTransform(int channel, const SoundTransform& t) {
    DeviceLock lock(device_);
    if (int ch = mixChannelOf(channel); ch >= 0) apply(ch, t);
}

bool MixerSoundBackend::playing(int channel) const {
    DeviceLock lock(device_);
    return mixChannelOf(channel) >= 0;
}

void MixerSoundBackend::stopAll() { Mix_HaltChannel(-1); }

} // namespace rt
