#include "runtime/Sound.hpp"

#include "runtime/Runtime.hpp"
#include "runtime/VoiceQueue.hpp"

namespace rt {

namespace {
// A channel outlives its backend when the run ends or the backend is swapped; it is finished then.
bool live(const SoundBackend* backend) {
    Runtime* run = Runtime::current();
    return backend && run && &run->sound() == backend;
}
} // namespace

std::shared_ptr<Sound> Sound::create(const std::string& className) {
    if (!runtime().libraries().findSound(className)) {
        runtime().reportMiss("sound", className);
        return nullptr;
    }
    return std::make_shared<Sound>(className);
}

std::shared_ptr<SoundChannel> Sound::play(double startMs, int loops, SoundTransform t) {
    Runtime& run = runtime();
    auto channel = std::make_shared<SoundChannel>(&run.sound(), -1, className_);
    channel->transform_ = t;
    // Only a line said once and heard takes its turn; a loop (a laugh, a sob) goes on beside it.
    const SoundAsset* asset = run.libraries().findSound(className_);
    const bool line = asset && asset->voice && loops <= 0 && t.volume > 0;
    if (line && run.voices().busy()) {
        run.voices().wait(channel, startMs);
        return channel;
    }
    if (!channel->begin(startMs, loops)) return nullptr;
    if (line) run.voices().saying(channel);
    return channel;
}

bool SoundChannel::begin(double startMs, int loops) {
    if (!live(backend_)) return false;
    id_ = backend_->start(sound_, startMs, loops, transform_);
    return id_ >= 0;
}

void SoundChannel::stop() {
    if (waiting_) {
        if (Runtime* run = Runtime::current()) run->voices().drop(*this);
        waiting_ = false;
    } else if (live(backend_)) {
        backend_->stop(id_);
    }
}

void SoundChannel::setSoundTransform(const SoundTransform& t) {
    transform_ = t;
    // A line silenced before its turn (a pause, the game sent away, effects off) is not said later.
    if (waiting_) {
        if (t.volume <= 0) stop();
    } else if (live(backend_)) {
        backend_->setTransform(id_, t);
    }
}

bool SoundChannel::playing() const { return waiting_ || (live(backend_) && backend_->playing(id_)); }

void stopAllSounds() {
    runtime().voices().clear();
    runtime().sound().stopAll();
}

} // namespace rt
