#pragma once
#include "runtime/Sound.hpp"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace rt {

struct SoundEvent {
    std::uint64_t tick = 0;
    std::string event;   // "play", "stop", "volume" or "stopAll"
    std::string sound;   // class name ("" for stopAll)
    double volume = 1;
    int loops = 0;
    bool operator==(const SoundEvent&) const = default;
};

// Plays nothing; logs what would be heard. A sound lasts its asset's length times (loops + 1) of
// simulated time. Stopping or changing a finished channel logs nothing; "volume" is logged only
// when a playing channel's volume changes.
class SilentSoundBackend : public SoundBackend {
public:
    int start(const std::string& className, double startMs, int loops, const SoundTransform& t) override;
    void stop(int channel) override;
    void setTransform(int channel, const SoundTransform& t) override;
    bool playing(int channel) const override { return channels_.count(channel) > 0; }
    void stopAll() override;
    void advance(double seconds) override;

    // The events since the last take.
    const std::vector<SoundEvent>& log() const { return log_; }
    // Returns the events since the last take and clears them.
    std::vector<SoundEvent> takeLog();

private:
    struct Channel {
        std::string sound;
        int loops;
        double remainingMs;
        SoundTransform transform;
    };
    void record(const std::string& event, const std::string& sound, double volume, int loops);
    std::map<int, Channel> channels_;
    int nextId_ = 1;
    std::vector<SoundEvent> log_;
};

} // namespace rt
