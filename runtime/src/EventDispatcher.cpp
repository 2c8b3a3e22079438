#include "runtime/EventDispatcher.hpp"

#include "runtime/DisplayObject.hpp"
#include "runtime/Runtime.hpp"

#include <algorithm>

namespace rt {

namespace {
std::size_t nextOrder = 1;
std::size_t nextSerial = 1;
} // namespace

DisplayObject* Event::targetObject() const { return target_ ? target_->asDisplayObject() : nullptr; }

EventDispatcher::~EventDispatcher() {
    for (auto& l : listeners_) l->removed = true;
}

void EventDispatcher::addListener(const std::string& type, const ListenerKey& key, std::weak_ptr<char> alive,
                                  Callback fn, int priority) {
    if (findListener(type, key)) return;
    auto record = std::make_shared<ListenerRecord>();
    record->type = type;
    record->key = key;
    record->alive = std::move(alive);
    record->dispatcherAlive = lifetimeToken();
    record->dispatcher = this;
    record->fn = std::move(fn);
    record->priority = priority;
    record->order = nextOrder++;
    listeners_.push_back(record);
    if (type == Event::ENTER_FRAME) {
        if (auto* run = Runtime::current()) run->registerFrameListener(record);
    }
}

ListenerKey EventDispatcher::addEventListener(const std::string& type, const Lifetime& owner, Callback fn,
                                              int priority) {
    ListenerKey key;
    key.owner = &owner;
    key.serial = nextSerial++;
    addListener(type, key, owner.lifetimeToken(), std::move(fn), priority);
    return key;
}

void EventDispatcher::removeListener(const std::string& type, const ListenerKey& key) {
    auto it = std::find_if(listeners_.begin(), listeners_.end(),
                           [&](const auto& l) { return l->type == type && l->key == key; });
    if (it == listeners_.end()) return;
    (*it)->removed = true;
    listeners_.erase(it);
}

void EventDispatcher::removeListenersOf(const void* owner) {
    for (auto& l : listeners_)
        if (l->key.owner == owner) l->removed = true;
    std::erase_if(listeners_, [](const auto& l) { return l->removed; });
}

bool EventDispatcher::findListener(const std::string& type, const ListenerKey& key) const {
    return std::any_of(listeners_.begin(), listeners_.end(),
                       [&](const auto& l) { return l->type == type && l->key == key && !l->alive.expired(); });
}

bool EventDispatcher::hasEventListener(const std::string& type) const {
    return std::any_of(listeners_.begin(), listeners_.end(),
                       [&](const auto& l) { return l->type == type && !l->alive.expired(); });
}

void EventDispatcher::invokeListeners(Event& event) {
    if (listeners_.empty()) return; // most objects in a tree listen to nothing
    // A snapshot, so handlers may add or remove listeners (themselves included) while this runs.
    std::vector<std::shared_ptr<ListenerRecord>> snapshot;
    for (auto& l : listeners_)
        if (l->type == event.type()) snapshot.push_back(l);
    std::stable_sort(snapshot.begin(), snapshot.end(), [](const auto& a, const auto& b) {
        return a->priority > b->priority;
    });
    auto self = lifetimeToken();
    for (auto& l : snapshot) {
        if (self.expired()) return; // a handler destroyed this dispatcher
        if (l->removed) continue;
        auto owner = l->alive.lock();
        if (!owner) continue;
        event.currentTarget_ = this;
        l->fn(event);
    }
    if (self.expired()) return;
    std::erase_if(listeners_, [](const auto& l) { return l->removed || l->alive.expired(); });
}

bool EventDispatcher::dispatchEvent(Event& event) {
    event.target_ = this;
    invokeListeners(event);
    return !event.isDefaultPrevented();
}

} // namespace rt
