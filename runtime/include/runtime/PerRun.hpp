#pragma once
#include "runtime/Runtime.hpp"

#include <memory>

namespace rt {

// One T for each run, made on first use. The run's application holds it, so it goes with the run
// and the next run starts afresh (tests make many runs in one process).
template <class T>
T& perRun() {
    static std::weak_ptr<T> slot;
    static std::weak_ptr<char> owner;
    Application& app = runtime().application();
    std::weak_ptr<char> token = app.lifetimeToken();
    auto held = slot.lock();
    if (held && !owner.owner_before(token) && !token.owner_before(owner)) return *held;
    auto fresh = std::make_shared<T>();
    app.addEventListener("runtime.perRunState", app, [fresh](Event&) {});
    slot = fresh;
    owner = token;
    return *fresh;
}

} // namespace rt
