#pragma once
#include "runtime/Event.hpp"
#include "runtime/Lifetime.hpp"

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace rt {

// Identity of a listener, so that adding the same handler twice counts once and removing works.
struct ListenerKey {
    const void* owner = nullptr;
    const std::type_info* methodType = nullptr;
    std::array<unsigned char, 16> method{};
    std::size_t serial = 0; // for anonymous (lambda) listeners
    bool operator==(const ListenerKey& o) const {
        return owner == o.owner && methodType == o.methodType && method == o.method && serial == o.serial;
    }
};

class EventDispatcher;
class DisplayObject;

// One registration. Frame listeners are also held by the run's frame list, in global order.
struct ListenerRecord {
    std::string type;
    ListenerKey key;
    std::weak_ptr<char> alive;          // the owner's life
    std::weak_ptr<char> dispatcherAlive; // the dispatcher's life
    EventDispatcher* dispatcher = nullptr;
    std::function<void(Event&)> fn;
    int priority = 0;
    std::size_t order = 0;
    bool removed = false;
    int counted = -1; // which of the counted event types it hears, while it lives

    ListenerRecord() = default;
    ListenerRecord(const ListenerRecord&) = delete;
    ListenerRecord& operator=(const ListenerRecord&) = delete;
    ~ListenerRecord();
};

class EventDispatcher : public Lifetime {
public:
    using Callback = std::function<void(Event&)>;

    EventDispatcher() = default;
    ~EventDispatcher() override;

    // Registers owner->method for the event type; a second registration of the same pair does nothing.
    template <class T, class E>
    void addEventListener(const std::string& type, T* owner, void (T::*method)(E&), int priority = 0) {
        static_assert(std::is_base_of_v<Lifetime, T>, "listener owners must derive from rt::Lifetime");
        static_assert(std::is_base_of_v<Event, E>, "handlers take an event");
        ListenerKey key = makeKey(owner, method);
        addListener(type, key, owner->lifetimeToken(),
                    [owner, method](Event& e) { (owner->*method)(static_cast<E&>(e)); }, priority);
    }
    template <class T, class E>
    void removeEventListener(const std::string& type, T* owner, void (T::*method)(E&)) {
        removeListener(type, makeKey(owner, method));
    }
    template <class T, class E>
    bool hasListener(const std::string& type, T* owner, void (T::*method)(E&)) const {
        return findListener(type, makeKey(owner, method));
    }
    // Anonymous listener bound to an owner's life; returns a key to remove it with.
    ListenerKey addEventListener(const std::string& type, const Lifetime& owner, Callback fn, int priority = 0);
    void removeEventListener(const std::string& type, const ListenerKey& key) { removeListener(type, key); }
    // Removes every listener that the owner registered here.
    void removeListenersOf(const void* owner);
    bool hasEventListener(const std::string& type) const;
    // Any listener at all is registered here (of any type, its owner alive or not).
    bool hasEventListeners() const { return !listeners_.empty(); }
    // Whether a listener anywhere may hear an event of the type. Only the events of objects coming
    // and going are counted, which most games hardly listen to; for any other type, true.
    static bool anyoneMayHear(std::string_view type);
    static bool anyoneMayHear(const char* type);

    // Runs the listeners of this object for the event (no bubbling); returns !isDefaultPrevented.
    virtual bool dispatchEvent(Event& event);
    // A cheap type test for the frame listeners' pass.
    virtual DisplayObject* asDisplayObject() { return nullptr; }

protected:
    void invokeListeners(Event& event);
    // A registration of the type is here (its owner alive or not).
    bool hasListenersFor(std::string_view type) const {
        for (auto& l : listeners_)
            if (l->type == type) return true;
        return false;
    }

private:
    template <class T, class M>
    static ListenerKey makeKey(T* owner, M method) {
        static_assert(sizeof(M) <= 16, "member pointer too large");
        ListenerKey key;
        key.owner = static_cast<const void*>(owner);
        key.methodType = &typeid(M);
        std::memcpy(key.method.data(), &method, sizeof(M));
        return key;
    }
    void addListener(const std::string& type, const ListenerKey& key, std::weak_ptr<char> alive, Callback fn,
                     int priority);
    void removeListener(const std::string& type, const ListenerKey& key);
    bool findListener(const std::string& type, const ListenerKey& key) const;

    std::vector<std::shared_ptr<ListenerRecord>> listeners_;
};

} // namespace rt
