#pragma once
#include "runtime/DisplayObject.hpp"
#include "runtime/MovieClip.hpp"

#include <memory>
#include <string>

namespace testing_support {

// The first clip of that class below o, depth first, or null: for a clip the game makes where no
// name reaches it (a coin flying in, a shaker's animation).
inline std::shared_ptr<rt::MovieClip> clipOfClass(const rt::DisplayObject& o, const std::string& className) {
    if (const auto* box = o.asContainer())
        for (const auto& k : box->children()) {
            if (k->className() == className) return std::dynamic_pointer_cast<rt::MovieClip>(k);
            if (auto found = clipOfClass(*k, className)) return found;
        }
    return nullptr;
}

} // namespace testing_support
