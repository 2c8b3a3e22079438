#pragma once
#include "runtime/PerRun.hpp"
#include "runtime/Runtime.hpp"

#include <memory>

namespace rt::detail {

using rt::perRun;

} // namespace rt::detail

namespace rt::detail {

// Keeps an object alive until the next tick, so that one removed from inside its own event
// handler is not destroyed while the dispatch still runs through it.
template <class T>
void releaseLater(std::shared_ptr<T> object) {
    if (!object) return;
    runtime().post(runtime().application(), [held = std::move(object)] {});
}

} // namespace rt::detail
