#include "runtime/Sound.hpp"

#include "runtime/Runtime.hpp"

namespace rt {

namespace {
// A channel outlives its backend when the run ends or the backend is swapped; it is finished then.
bool live(const SoundBackend* backend) {
    Runtime* run = Runtime::current();
    return backend && run && &run->sound() == backend;
}
} // namespace

std::shared_ptr<Sound> Sound::create(const std::string& className) {
    if (!runtime().findSound(className)) {
        runtime().reportMiss("sound", className);
        return nullptr;
    }
    return std::make_shared<Sound>(className);
}

std::shared_ptr<SoundChannel> Sound::play(double startMs, int loops, SoundTransform t) {
    SoundBackend& backend = runtime().sound();
    int id = backend.start(className_, startMs, loops, t);
    if (id < 0) return nullptr;
    auto channel = std::make_shared<SoundChannel>(&backend, id, className_);
    channel->transform_ = t;
    return channel;
}

void SoundChannel::stop() {
    if (live(backend_)) backend_->stop(id_);
}

void SoundChannel::setSoundTransform(const SoundTransform& t) {
    transform_ = t;
    if (live(backend_)) backend_->setTransform(id_, t);
}

bool SoundChannel::playing() const { return live(backend_) && backend_->playing(id_); }

void stopAllSounds() { runtime().sound().stopAll(); }

} // namespace rt
