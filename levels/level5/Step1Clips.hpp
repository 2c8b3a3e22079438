// The tables of level 5's scripted clips: each entry is a library symbol and the binder of its
// frame scripts. Character clips are Step1Clips; the props of the art (bubble pictures, dish
// pictures, Pemmy's face and hair, the cream, the glass ...) are PropClips, whose frame 1 has no
// rest of its own.
#pragma once
#include "levels/level5/Step1Clip.hpp"

#include "runtime/ClassRegistry.hpp"
#include "runtime/MovieClip.hpp"

#include <cstddef>
#include <string>

struct Step1ClipScript {
    const char* className;
    Step1Clip::Binder bind;
};

class PropClip : public rt::MovieClip {
public:
    using Binder = void (*)(PropClip&);
    PropClip(std::string symbolName, Binder bind) : rt::MovieClip(std::move(symbolName)) { bind(*this); }
};

struct PropScript {
    const char* className;
    PropClip::Binder bind;
};

template <std::size_t N> void defineClips(rt::ClassRegistry& registry, const Step1ClipScript (&table)[N]) {
    for (const auto& entry : table) {
        std::string name = entry.className;
        auto bind = entry.bind;
        registry.define(name, [name, bind] { return std::static_pointer_cast<rt::DisplayObject>(rt::make<Step1Clip>(name, bind)); });
    }
}

template <std::size_t N> void defineProps(rt::ClassRegistry& registry, const PropScript (&table)[N]) {
    for (const auto& entry : table) {
        std::string name = entry.className;
        auto bind = entry.bind;
        registry.define(name, [name, bind] { return std::static_pointer_cast<rt::DisplayObject>(rt::make<PropClip>(name, bind)); });
    }
}

void defineKitchenClips(rt::ClassRegistry& registry);
void defineLivingRoomClips(rt::ClassRegistry& registry);
void defineLevel5Props(rt::ClassRegistry& registry);
