#include "runtime/VoiceQueue.hpp"

#include "runtime/Runtime.hpp"

#include <algorithm>

namespace rt {

namespace {
bool heard(const std::shared_ptr<SoundChannel>& channel) {
    return channel && channel->playing() && channel->soundTransform().volume > 0;
}
} // namespace

bool VoiceQueue::busy() const { return !waiting_.empty() || heard(said_); }

void VoiceQueue::wait(const std::shared_ptr<SoundChannel>& channel, double startMs) {
    channel->waiting_ = true;
    waiting_.push_back(Waiting{channel, startMs, runtime().nowMs(), holds_});
}

void VoiceQueue::advance() {
    if (heard(said_)) return;
    said_.reset();
    const double now = runtime().nowMs();
    while (!waiting_.empty()) {
        Waiting next = std::move(waiting_.front());
        waiting_.pop_front();
        next.channel->waiting_ = false;
        if (now - next.sinceMs > maxWaitMs && !(next.holds && next.holds())) continue;
        if (next.channel->begin(next.startMs, 0)) {
            said_ = next.channel;
            return;
        }
    }
}

void VoiceQueue::drop(SoundChannel& channel) {
    channel.waiting_ = false;
    std::erase_if(waiting_, [&](const Waiting& w) { return w.channel.get() == &channel; });
}

void VoiceQueue::clear() {
    for (auto& w : waiting_) w.channel->waiting_ = false;
    waiting_.clear();
    said_.reset();
}

} // namespace rt
