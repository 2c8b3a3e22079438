/*
 * Keeps a dispatcher's listeners as shared records and calls those of an event's type, highest
 * priority first. A record holds a weak token of its owner, so a listener falls silent once the
 * owner is gone and is swept out by a later dispatch. Making and destroying records also keeps
 * shared counts for the types in countedTypes, from which anyoneMayHear answers without looking at
 * any dispatcher. Removal marks a record before dropping it, because a dispatch under way may
 * still hold it in its snapshot.
 */
#include "runtime/EventDispatcher.hpp"

#include "runtime/DisplayObject.hpp"
#include "runtime/Runtime.hpp"

#include <algorithm>
#include <atomic>
#include <iterator>

namespace rt {

namespace {
std::size_t nextOrder = 1;
std::size_t nextSerial = 1;

// The listeners alive for each event of objects coming and going: every object added or removed
// would otherwise look for them on its way up or down its tree.
constexpr std::string_view countedTypes[] = {Event::ADDED, Event::REMOVED, Event::ADDED_TO_STAGE,
                                             Event::REMOVED_FROM_STAGE};
std::atomic<long> listening[std::size(countedTypes)];

int countedIndex(std::string_view type) {
    for (std::size_t i = 0; i < std::size(countedTypes); ++i)
        if (type == countedTypes[i]) return static_cast<int>(i);
    return -1;
}
} // namespace

ListenerRecord::~ListenerRecord() {
    // The count drops when the record dies, not when it is removed, so a record held by a snapshot
    // or left by a dead owner still counts. The count can thus err only towards asking in vain.
    if (counted >= 0) listening[counted].fetch_sub(1, std::memory_order_relaxed);
}

bool EventDispatcher::anyoneMayHear(std::string_view type) {
    const int i = countedIndex(type);
    // A type without a count answers true, since nothing is known about its listeners.
    return i < 0 || listening[i].load(std::memory_order_relaxed) > 0;
}

bool EventDispatcher::anyoneMayHear(const char* type) {
    // The runtime asks with the names Event gives, on every object added or removed: told by
    // where they lie, without reading them.
    for (std::size_t i = 0; i < std::size(countedTypes); ++i)
        if (type == countedTypes[i].data()) return listening[i].load(std::memory_order_relaxed) > 0;
    return anyoneMayHear(std::string_view(type));
}

DisplayObject* Event::targetObject() const { return target_ ? target_->asDisplayObject() : nullptr; }

EventDispatcher::~EventDispatcher() {
    for (auto& l : listeners_) l->removed = true;
}

void EventDispatcher::addListener(const std::string& type, const ListenerKey& key, std::weak_ptr<char> alive,
                                  Callback fn, int priority) {
    // A second add with the same type and key changes nothing, not even the priority or callback,
    // as long as the first owner lives.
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
    record->counted = countedIndex(type);
    if (record->counted >= 0) listening[record->counted].fetch_add(1, std::memory_order_relaxed);
    listeners_.push_back(record);
    if (type == Event::ENTER_FRAME) {
        if (auto* run = Runtime::current()) run->registerFrameListener(record);
    }
}

ListenerKey EventDispatcher::addEventListener(const std::string& type, const Lifetime& owner, Callback fn,
                                              int priority) {
    ListenerKey key;
    key.owner = &owner;
    // A fresh serial makes each call a listener of its own, even for the same owner and callback,
    // so the returned key is needed to remove just this one.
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
    // Stable, so equal priorities keep the order they were added in: priorities 0, 5, 0 run as the
    // 5, the first 0, then the second 0.
    std::stable_sort(snapshot.begin(), snapshot.end(), [](const auto& a, const auto& b) {
        return a->priority > b->priority;
    });
    auto self = lifetimeToken();
    for (auto& l : snapshot) {
        if (self.expired()) return; // a handler destroyed this dispatcher
        // Removed by an earlier handler of this same dispatch, though the snapshot still holds it.
        if (l->removed) continue;
        auto owner = l->alive.lock();
        if (!owner) continue;
        event.currentTarget_ = this;
        l->fn(event);
    }
    if (self.expired()) return;
    // Sweeps records of every type, not only this event's, whose owners have died since the last
    // dispatch here.
    std::erase_if(listeners_, [](const auto& l) { return l->removed || l->alive.expired(); });
}

bool EventDispatcher::dispatchEvent(Event& event) {
    event.target_ = this;
    invokeListeners(event);
    return !event.isDefaultPrevented();
}

} // namespace rt
