#pragma once
#include "runtime/Lifetime.hpp"

#include <memory>
#include <string>

namespace rt {

struct SoundTransform {
    double volume = 1;
    double pan = 0;
};

class SoundBackend;

// A playing (or finished) sound, or a voice line waiting its turn (see VoiceQueue), which counts
// as playing. Stopping or changing a finished channel is harmless; stopping a waiting one, or
// silencing it, drops it from the queue.
class SoundChannel {
public:
    SoundChannel(SoundBackend* backend, int id, std::string sound) : backend_(backend), id_(id), sound_(std::move(sound)) {}
    void stop();
    const SoundTransform& soundTransform() const { return transform_; }
    void setSoundTransform(const SoundTransform& t);
    bool playing() const;
    // It waits behind another voice line, not started yet.
    bool waiting() const { return waiting_; }
    int id() const { return id_; }
    const std::string& soundName() const { return sound_; }

private:
    friend class Sound;
    friend class VoiceQueue;
    // Starts the sound on its backend at the channel's transform; false when it cannot play.
    bool begin(double startMs, int loops);
    SoundBackend* backend_;
    int id_;
    std::string sound_;
    SoundTransform transform_;
    bool waiting_ = false;
};

// A sound asset by class name from the loaded libraries.
class Sound {
public:
    // The library sound of this class name, or null (an asset miss).
    static std::shared_ptr<Sound> create(const std::string& className);
    explicit Sound(std::string className) : className_(std::move(className)) {}
    // Plays from startMs, repeating `loops` more times; returns the channel or null when none is free.
    // A voice line said once waits while another one is said (see VoiceQueue).
    std::shared_ptr<SoundChannel> play(double startMs = 0, int loops = 0, SoundTransform t = {});
    const std::string& className() const { return className_; }

private:
    std::string className_;
};

// Plays sounds. The window uses a mixer; tests and the headless driver a silent one with a log.
class SoundBackend {
public:
    virtual ~SoundBackend() = default;
    // Starts a sound; returns a channel id, or -1 when it cannot play.
    virtual int start(const std::string& className, double startMs, int loops, const SoundTransform& t) = 0;
    virtual void stop(int channel) = 0;
    virtual void setTransform(int channel, const SoundTransform& t) = 0;
    virtual bool playing(int channel) const = 0;
    virtual void stopAll() = 0;
    // Moves simulated time on (silent backend: ends finished sounds).
    virtual void advance(double /*seconds*/) {}
};

// Stops every sound the runtime plays, and drops the voice lines waiting.
void stopAllSounds();

} // namespace rt
