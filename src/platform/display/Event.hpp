/*
 * Defines the event objects passed to listeners, along with the names used to look those listeners
 * up. The base class carries the type, the propagation and cancel flags and the two target
 * pointers, and derived classes add public payload fields. A dispatcher writes the targets,
 * listeners raise flags through the methods, and the dispatcher reads the flags back to decide
 * whether to go on and what to return. No method lowers a flag, so build a new event for each
 * dispatch.
 */
#pragma once
#include <memory>
#include <string>

namespace platform {

class EventDispatcher;

// Event type names, as the runtime spells them.
namespace EventType {
inline constexpr const char* ENTER_FRAME = "enterFrame";
inline constexpr const char* ADDED_TO_STAGE = "addedToStage";
inline constexpr const char* REMOVED_FROM_STAGE = "removedFromStage";
inline constexpr const char* MOUSE_DOWN = "mouseDown";
inline constexpr const char* MOUSE_UP = "mouseUp";
inline constexpr const char* CLICK = "click";
inline constexpr const char* DOUBLE_CLICK = "doubleClick";
inline constexpr const char* MOUSE_MOVE = "mouseMove";
inline constexpr const char* MOUSE_WHEEL = "mouseWheel";
inline constexpr const char* MOUSE_OVER = "mouseOver";
inline constexpr const char* MOUSE_OUT = "mouseOut";
inline constexpr const char* KEY_DOWN = "keyDown";
inline constexpr const char* KEY_UP = "keyUp";
inline constexpr const char* FOCUS_IN = "focusIn";
inline constexpr const char* FOCUS_OUT = "focusOut";
inline constexpr const char* ACTIVATE = "activate";
inline constexpr const char* DEACTIVATE = "deactivate";
inline constexpr const char* TIMER = "timer";
inline constexpr const char* COMPLETE = "complete";
inline constexpr const char* PROGRESS = "progress";
inline constexpr const char* IO_ERROR = "ioError";
inline constexpr const char* SECURITY_ERROR = "securityError";
inline constexpr const char* SOUND_COMPLETE = "soundComplete";
inline constexpr const char* CHANGE = "change";
} // namespace EventType

class Event {
public:
    explicit Event(std::string type, bool bubbles = false, bool cancelable = false)
        : type_(std::move(type)), bubbles_(bubbles), cancelable_(cancelable) {}
    virtual ~Event() = default;

    const std::string& type() const { return type_; }
    bool bubbles() const { return bubbles_; }
    bool cancelable() const { return cancelable_; }

    // The object the event was dispatched to, and the one whose listeners run now.
    EventDispatcher* target() const { return target_; }
    EventDispatcher* currentTarget() const { return currentTarget_; }

    void stopPropagation() { stopped_ = true; }
    // Raises both flags, so code that checks only propagationStopped() also sees the stop.
    // stopPropagation() alone still lets the remaining listeners of the current object run.
    void stopImmediatePropagation() { stopped_ = true; stoppedImmediate_ = true; }
    bool propagationStopped() const { return stopped_; }
    bool immediatePropagationStopped() const { return stoppedImmediate_; }

    // Ignored without an error unless the event was built as cancelable, so isDefaultPrevented()
    // stays false for the others.
    void preventDefault() { if (cancelable_) prevented_ = true; }
    bool isDefaultPrevented() const { return prevented_; }

private:
    // The targets have getters but no setters; the friends write them directly during dispatch.
    friend class EventDispatcher;
    friend class DisplayObject;
    std::string type_;
    bool bubbles_;
    bool cancelable_;
    bool stopped_ = false;
    bool stoppedImmediate_ = false;
    bool prevented_ = false;
    // Plain pointers that own nothing. They are null before the first dispatch, and a listener
    // that keeps the event's data for later must not rely on them staying valid.
    EventDispatcher* target_ = nullptr;
    EventDispatcher* currentTarget_ = nullptr;
};

class MouseEvent : public Event {
public:
    // Bubbles unless told otherwise. Cancelable is left at its default of false, so
    // preventDefault() has no effect on a mouse event.
    MouseEvent(std::string type, double stageX, double stageY, bool bubbles = true)
        : Event(std::move(type), bubbles), stageX(stageX), stageY(stageY) {}
    double stageX;
    double stageY;
    double localX = 0; // in the current target's space, set while its listeners run
    double localY = 0;
    int delta = 0;     // wheel steps, positive away from the user
    bool buttonDown = false;
};

// Key codes follow the runtime's virtual-key numbering: letters are upper-case ASCII, digits ASCII.
namespace Keyboard {
inline constexpr int BACKSPACE = 8, TAB = 9, ENTER = 13, SHIFT = 16, CONTROL = 17, ALTERNATE = 18,
    CAPS_LOCK = 20, ESCAPE = 27, SPACE = 32, PAGE_UP = 33, PAGE_DOWN = 34, END = 35, HOME = 36,
    LEFT = 37, UP = 38, RIGHT = 39, DOWN = 40, INSERT = 45, DELETE = 46,
    NUMPAD_0 = 96, NUMPAD_MULTIPLY = 106, NUMPAD_ADD = 107, NUMPAD_ENTER = 108, NUMPAD_SUBTRACT = 109,
    NUMPAD_DECIMAL = 110, NUMPAD_DIVIDE = 111, F1 = 112,
    SEMICOLON = 186, EQUAL = 187, COMMA = 188, MINUS = 189, PERIOD = 190, SLASH = 191, BACKQUOTE = 192,
    LEFTBRACKET = 219, BACKSLASH = 220, RIGHTBRACKET = 221, QUOTE = 222;
// The device keys of a phone.
inline constexpr int BACK = 0x01000016, MENU = 0x01000012, SEARCH = 0x0100001F;
} // namespace Keyboard

class KeyboardEvent : public Event {
public:
    // Key events bubble in every case, but they can be cancelled only when the sender asks for it.
    KeyboardEvent(std::string type, int keyCode, unsigned charCode = 0, bool cancelable = false)
        : Event(std::move(type), true, cancelable), keyCode(keyCode), charCode(charCode) {}
    int keyCode;
    unsigned charCode;
    bool ctrlKey = false;
    bool shiftKey = false;
    bool altKey = false;
};

class FocusEvent : public Event {
public:
    FocusEvent(std::string type, std::weak_ptr<EventDispatcher> related)
        : Event(std::move(type), true), relatedObject(std::move(related)) {}
    // Weak, so the event does not prolong the other object's life; lock it and check for null
    // before use.
    std::weak_ptr<EventDispatcher> relatedObject;
};

// Failures of network and decoding work carry a message and a numeric id.
class ErrorEvent : public Event {
public:
    // Neither bubbles nor can be cancelled, so a listener has to sit on the object that dispatches
    // it.
    ErrorEvent(std::string type, std::string text, int errorID = 0)
        : Event(std::move(type)), text(std::move(text)), errorID(errorID) {}
    std::string text;
    int errorID;
};

class ProgressEvent : public Event {
public:
    ProgressEvent(std::string type, double loaded, double total)
        : Event(std::move(type)), bytesLoaded(loaded), bytesTotal(total) {}
    // Doubles hold whole byte counts exactly up to 2^53, well past the range of a 32-bit integer.
    double bytesLoaded;
    double bytesTotal;
};

} // namespace platform
