/*
 * Plays one asset on at most one channel, with volume worked out from the sound's gain at each
 * start or change; a new gain or loop flag leaves a running channel as it is until then.
 */
#include "shell/CustomSound.hpp"

CustomSound::CustomSound(const std::string& assetClassName)
    : asset_(assetClassName), sound_(rt::Sound::create(assetClassName)) {}

void CustomSound::setCustomVolume(double gain) { customVolumeMax = gain; }

void CustomSound::setLoop(bool loop) { isLooping = loop; }

void CustomSound::playSound(const rt::SoundTransform& master) {
    if (!_transform) _transform = rt::SoundTransform{customVolumeMax, 0};
    _transform->volume = master.volume * customVolumeMax;
    if (_channel) {
        // A running loop goes on where it is, at the volume it has.
        if (isLooping) return;
        _channel->stop();
        _channel.reset();
    }
    if (!sound_) return;
    _channel = sound_->play(0, isLooping ? 9999 : 0, *_transform);
}

void CustomSound::stopSound() {
    if (!_channel) return;
    _channel->stop();
    _channel.reset();
}

void CustomSound::setVolume(double percent) {
    if (!_channel) return;
    if (!_transform) _transform = rt::SoundTransform{customVolumeMax, 0};
    // Percent runs on a scale of 100, unlike the master's fraction in playSound: 50 with a gain of
    // 0.8 gives 0.4.
    _transform->volume = percent * customVolumeMax / 100.0;
    _channel->setSoundTransform(*_transform);
}
