// One playable sound of a sound table: an audio asset with a gain, a loop flag and at most one channel.
#pragma once
#include "runtime/Sound.hpp"

#include <memory>
#include <optional>
#include <string>

class CustomSound {
public:
    // Binds the audio asset of this class name (an unknown name plays nothing).
    explicit CustomSound(const std::string& assetClassName);

    // The sound's gain, multiplied into every volume it is given.
    double customVolumeMax = 1;
    bool isLooping = false;
    // The channel of the last start; null before it, after stopSound, or when none was given.
    std::shared_ptr<rt::SoundChannel> _channel;
    // The sound's own transform, made at its first start.
    std::optional<rt::SoundTransform> _transform;

    // Sets the gain.
    void setCustomVolume(double gain = 1);
    // Sets the loop flag: a looping sound repeats 9999 times.
    void setLoop(bool loop);
    // Starts at the master's volume times the gain; a plain sound restarts, a held loop is left alone.
    void playSound(const rt::SoundTransform& master);
    // Stops the sound and drops its channel.
    void stopSound();
    // While it holds a channel: its volume becomes percent x gain / 100.
    void setVolume(double percent);
    // It holds a channel (from a start until stopSound).
    bool holdsChannel() const { return _channel != nullptr; }
    const std::string& assetName() const { return asset_; }

private:
    std::string asset_;
    std::shared_ptr<rt::Sound> sound_;
};
