/*
 * Carries one occurrence, named by a type string, to the listeners registered for that string. The
 * dispatching classes are friends and keep the two target pointers, while listeners read them and
 * may ask to prevent the default. EventDispatcher picks listeners by the string but casts the
 * event statically to the handler's parameter type, so string and class must agree: a "click" sent
 * as a plain Event to a MouseEvent handler is undefined behaviour.
 */
#pragma once
#include <string>

namespace rt {

// Forward declarations are enough for pointers, and EventDispatcher.hpp includes this header, so
// including it here would be circular.
class EventDispatcher;
class DisplayObject;

// An event travelling through dispatchers. Targets are plain pointers: they are only valid during
// the dispatch, which holds the objects alive.
class Event {
public:
    static constexpr const char* ENTER_FRAME = "enterFrame";
    static constexpr const char* ADDED = "added";
    static constexpr const char* REMOVED = "removed";
    static constexpr const char* ADDED_TO_STAGE = "addedToStage";
    static constexpr const char* REMOVED_FROM_STAGE = "removedFromStage";
    static constexpr const char* ACTIVATE = "activate";
    static constexpr const char* DEACTIVATE = "deactivate";
    static constexpr const char* COMPLETE = "complete";

    explicit Event(std::string type, bool bubbles = false, bool cancelable = false)
        : type_(std::move(type)), bubbles_(bubbles), cancelable_(cancelable) {}
    virtual ~Event() = default;

    const std::string& type() const { return type_; }
    bool bubbles() const { return bubbles_; }
    bool cancelable() const { return cancelable_; }
    // The object the event was dispatched to.
    EventDispatcher* target() const { return target_; }
    // The object whose listeners run now.
    EventDispatcher* currentTarget() const { return currentTarget_; }
    // The target as a display object, or null.
    DisplayObject* targetObject() const;
    // Has no effect unless the event was built cancelable: a KeyboardEvent records the call, a
    // MouseEvent ignores it.
    void preventDefault() { if (cancelable_) prevented_ = true; }
    bool isDefaultPrevented() const { return prevented_; }

private:
    friend class EventDispatcher;
    friend class DisplayObject;
    friend class Runtime;
    std::string type_;
    bool bubbles_;
    bool cancelable_;
    bool prevented_ = false;
    // Both stay null until a friend sets them, so an event not yet dispatched has no target.
    EventDispatcher* target_ = nullptr;
    EventDispatcher* currentTarget_ = nullptr;
};

class MouseEvent : public Event {
public:
    static constexpr const char* MOUSE_DOWN = "mouseDown";
    static constexpr const char* MOUSE_UP = "mouseUp";
    static constexpr const char* MOUSE_MOVE = "mouseMove";
    static constexpr const char* CLICK = "click";
    static constexpr const char* MOUSE_OVER = "mouseOver";
    static constexpr const char* MOUSE_OUT = "mouseOut";

    // Mouse events bubble and cannot be cancelled.
    MouseEvent(std::string type, double stageX, double stageY)
        : Event(std::move(type), true, false), stageX(stageX), stageY(stageY) {}
    double stageX;
    double stageY;
};

class KeyboardEvent : public Event {
public:
    static constexpr const char* KEY_DOWN = "keyDown";
    static constexpr const char* KEY_UP = "keyUp";
    static constexpr unsigned BACK = 16777238; // the device back key
    static constexpr unsigned ESCAPE = 27;

    // The reverse of a mouse event: no bubbling, but a listener can prevent the default.
    KeyboardEvent(std::string type, unsigned keyCode)
        : Event(std::move(type), false, true), keyCode(keyCode) {}
    unsigned keyCode;
};

// Inherits Event's constructor, so both flags are false unless the caller passes them.
class TimerEvent : public Event {
public:
    static constexpr const char* TIMER = "timer";
    static constexpr const char* TIMER_COMPLETE = "timerComplete";
    using Event::Event;
};

} // namespace rt
