#pragma once
#include "runtime/Sound.hpp"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

struct Mix_Chunk;

namespace rt {

// Plays through the audio device. A sound without a readable file plays a short tone so that
// something is heard.
class MixerSoundBackend : public SoundBackend {
public:
    // The backend, or null when no audio device can be opened (the caller falls back to silent).
    static std::unique_ptr<MixerSoundBackend> open();
    ~MixerSoundBackend() override;
    MixerSoundBackend(const MixerSoundBackend&) = delete;
    MixerSoundBackend& operator=(const MixerSoundBackend&) = delete;

    int start(const std::string& className, double startMs, int loops, const SoundTransform& t) override;
    void stop(int channel) override;
    void setTransform(int channel, const SoundTransform& t) override;
    bool playing(int channel) const override;
    void stopAll() override;
    // Pauses the audio device once nothing plays; starting a sound resumes it.
    void advance(double seconds) override;
    // The audio device the mixer plays through; its lock guards the mixer's channels.
    std::uint32_t device() const { return device_; }

private:
    MixerSoundBackend(int frequency, int bytesPerFrame, std::uint32_t device);
    Mix_Chunk* chunkFor(const std::string& className);
    int mixChannelOf(int channel) const;
    void pause(bool paused);

    int frequency_;
    int bytesPerFrame_;
    std::uint32_t device_;
    std::map<std::string, Mix_Chunk*> chunks_;   // by file path or tone
    struct Voice {
        int id = 0;                 // our channel id now playing here (ids are never reused)
        Mix_Chunk* tail = nullptr;  // a view into a cached chunk when started part way in
    };
    std::vector<Voice> voices_;     // by mixer channel
    int nextId_ = 1;
    bool paused_ = false;
};

} // namespace rt
