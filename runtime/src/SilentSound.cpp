#include "runtime/SilentSound.hpp"

#include "runtime/Runtime.hpp"

#include <algorithm>
#include <iterator>
#include <utility>

namespace rt {

int SilentSoundBackend::start(const std::string& className, double startMs, int loops, const SoundTransform& t) {
    const SoundAsset* asset = runtime().libraries().findSound(className);
    if (!asset) return -1;
    // Each repeat starts again at startMs, as the mixer does.
    double once = asset->milliseconds - std::max(0.0, startMs);
    if (once <= 0) return -1;
    int id = nextId_++;
    channels_[id] = Channel{className, loops, once * (std::max(0, loops) + 1.0), t};
    record("play", className, t.volume, loops);
    return id;
}

void SilentSoundBackend::stop(int channel) {
    auto it = channels_.find(channel);
    if (it == channels_.end()) return;
    record("stop", it->second.sound, it->second.transform.volume, it->second.loops);
    channels_.erase(it);
}

void SilentSoundBackend::setTransform(int channel, const SoundTransform& t) {
    auto it = channels_.find(channel);
    if (it == channels_.end()) return;
    bool changed = it->second.transform.volume != t.volume;
    it->second.transform = t;
    if (changed) record("volume", it->second.sound, t.volume, it->second.loops);
}

void SilentSoundBackend::stopAll() {
    channels_.clear();
    record("stopAll", "", 0, 0);
}

void SilentSoundBackend::advance(double seconds) {
    for (auto it = channels_.begin(); it != channels_.end();)
        it = (it->second.remainingMs -= seconds * 1000) <= 0 ? channels_.erase(it) : std::next(it);
}

std::vector<SoundEvent> SilentSoundBackend::takeLog() { return std::exchange(log_, {}); }

void SilentSoundBackend::record(const std::string& event, const std::string& sound, double volume, int loops) {
    Runtime* run = Runtime::current();
    log_.push_back(SoundEvent{run ? run->tickCount() : 0, event, sound, volume, loops});
}

} // namespace rt
