#pragma once
#include <memory>

namespace rt {

// Anything that registers listeners, timers or tweens derives from Lifetime. Registrations keep a
// weak reference to the token, so a callback can never reach an owner that has been destroyed.
class Lifetime {
public:
    Lifetime() = default;
    Lifetime(const Lifetime&) {}
    Lifetime& operator=(const Lifetime&) { return *this; }
    virtual ~Lifetime() = default;

    // Weak view of this owner's life: expires when the owner is destroyed. The token is made when
    // first asked for: most display objects never register anything.
    std::weak_ptr<char> lifetimeToken() const {
        if (!token_) token_ = std::make_shared<char>(0);
        return token_;
    }

private:
    mutable std::shared_ptr<char> token_;
};

} // namespace rt
