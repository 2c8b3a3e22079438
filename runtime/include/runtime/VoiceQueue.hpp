#pragma once
#include "runtime/Sound.hpp"

#include <deque>
#include <functional>
#include <memory>
#include <utility>

namespace rt {

// One voice at a time: a voice line that would start while another one is said waits until it
// ends. A line whose turn comes more than maxWaitMs late is dropped, unless what said it still
// holds it (a wish's bubble still open). A looping or silent voice neither waits nor holds the
// others; effects and music never wait.
class VoiceQueue {
public:
    static constexpr double maxWaitMs = 3000;
    // Whether a waiting line is still wanted however late its turn comes.
    using Holds = std::function<bool()>;

    // Whether a line starting now must wait: one is being said, or others wait before it.
    bool busy() const;
    // Keeps the channel's line waiting, to start from startMs when its turn comes.
    void wait(const std::shared_ptr<SoundChannel>& channel, double startMs);
    // The channel's line is being said now.
    void saying(const std::shared_ptr<SoundChannel>& channel) { said_ = channel; }
    // Once the line said has ended, starts the next waiting one, dropping those whose turn came late.
    void advance();
    // Takes the channel's line out of the queue: it will not be said.
    void drop(SoundChannel& channel);
    // Drops every waiting line.
    void clear();

    // While one lives, the lines that start waiting are held as long as `holds` says.
    class HeldBy {
    public:
        HeldBy(VoiceQueue& queue, Holds holds) : queue_(queue), before_(std::exchange(queue.holds_, std::move(holds))) {}
        ~HeldBy() { queue_.holds_ = std::move(before_); }
        HeldBy(const HeldBy&) = delete;
        HeldBy& operator=(const HeldBy&) = delete;

    private:
        VoiceQueue& queue_;
        Holds before_;
    };

private:
    struct Waiting {
        std::shared_ptr<SoundChannel> channel;
        double startMs;
        double sinceMs;
        Holds holds;
    };
    std::deque<Waiting> waiting_;
    std::shared_ptr<SoundChannel> said_; // kept while said, whoever else still holds it
    Holds holds_;
};

} // namespace rt
