// Who waits for a wish and for how long: per character, whether a wish of theirs is open and the
// frames their mood ladder has counted since the last change. The scripts say what happened (a
// wish opened, was met, a face changed) and this part keeps the books.
#pragma once
#include <map>
#include <string>

class Waits {
public:
    // A wish of the character opens: it is waited for from now.
    void ask(const std::string& who) {
        auto& w = wait(who);
        w.open = true;
        w.frames = 0;
    }
    // The character's wish was met or taken back: nothing is open, the count starts again.
    void settle(const std::string& who) {
        auto& w = wait(who);
        w.open = false;
        w.frames = 0;
    }
    // The count starts again (a new face, a miss, a bubble shown).
    void restart(const std::string& who) { wait(who).frames = 0; }
    // Only whether a wish is open, the count going on.
    void setOpen(const std::string& who, bool open) { wait(who).open = open; }
    bool isOpen(const std::string& who) const {
        auto it = waits_.find(who);
        return it != waits_.end() && it->second.open;
    }
    // The frames counted (a ladder counts in it; the reference stays valid).
    int& frames(const std::string& who) { return wait(who).frames; }
    int framesOf(const std::string& who) const {
        auto it = waits_.find(who);
        return it == waits_.end() ? 0 : it->second.frames;
    }

private:
    struct Wait {
        bool open = false;
        int frames = 0;
    };
    Wait& wait(const std::string& who) { return waits_[who]; }
    std::map<std::string, Wait> waits_;
};
