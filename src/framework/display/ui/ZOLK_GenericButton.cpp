/*
 * Turns a clip into a button: pointer events on the clip change its frame, then reach the owner's
 * callback. Construction prepares the clip, adds the listeners and subscribes to the input's stage
 * events; destroy undoes the listeners and the subscription and lets go of the clip. Listeners
 * hold the button weakly and lock it while an event is handled, so the owner may destroy it from
 * the callback. The enabled, tab and visible states are kept on the clip itself, so they read as
 * false once it is gone.
 */
#include "framework/display/ui/ZOLK_GenericButton.hpp"

#include "framework/core/ZOLK_LogSink.hpp"
#include "framework/system/input/ZOLK_InputMouse.hpp"
#include "framework/utils/ZOLK_FontTools.hpp"

#include <algorithm>

namespace {

// The label field of the labelled buttons and check boxes.
const char* const LABEL_FIELD = "tfText";

// Each type listed here gets a listener and needs a branch in mouseEvents, which ignores types it
// does not know.
const char* const POINTER_EVENTS[] = {platform::EventType::MOUSE_OVER, platform::EventType::MOUSE_OUT,
                                      platform::EventType::MOUSE_DOWN, platform::EventType::MOUSE_UP,
                                      platform::EventType::MOUSE_MOVE};
} // namespace

ZOLK_GenericButton::~ZOLK_GenericButton() {
    // A button dropped without destroy leaves no listener behind on a clip that may live on.
    if (_source)
        for (const auto& [type, id] : listeners_) _source->removeEventListener(type, id);
}

// Runs once a shared pointer owns the button, because the listeners and the stage subscription
// both need one.
void ZOLK_GenericButton::runConstruction() {
    prepareButton();
    finishConstruction();
}

void ZOLK_GenericButton::prepareButton() {
    if (!_source) {
        ZOLK_LogSink::log("ZOLK_GenericButton::prepareButton", "The source is null",
                          ZOLK_ConsoleMessageTypes::FRAMEWORK_ERROR);
        return;
    }
    _source->setButtonMode(true);
    for (const auto& child : _source->children()) child->setTabEnabled(false);
    _source->setTabEnabled(false);
    _source->setMouseChildren(false);
    enabled(true);
    onMouseOut();
    addListeners();
    // The result is kept so that destroy cancels only a subscription that was accepted.
    subscribed_ = ZOLK_InputMouse::getInstance()->suscribeStage(shared_from_this());
    // Comes last because enabled(true) has reopened the children to the pointer and onMouseOut may
    // have brought in others with a new frame.
    deactivateChildrens(_source);
}

void ZOLK_GenericButton::addListeners() {
    if (!_source) return;
    // A strong reference would form a cycle: the button holds the clip, and the clip holds the
    // listener.
    std::weak_ptr<ZOLK_GenericButton> self = weak_from_this();
    for (const char* type : POINTER_EVENTS)
        listeners_.emplace_back(type, _source->addEventListener(type, [self](platform::Event& e) {
            // Held for the whole dispatch: the owner may drop the button inside its callback.
            if (auto button = self.lock()) button->mouseEvents(e);
        }));
}

void ZOLK_GenericButton::removeListeners() {
    if (_source)
        for (const auto& [type, id] : listeners_) _source->removeEventListener(type, id);
    // Cleared so that neither a second call nor the destructor removes the same ids again.
    listeners_.clear();
}

bool ZOLK_GenericButton::existFrameLabel(const std::string& label) {
    if (label.empty()) {
        ZOLK_LogSink::log("ZOLK_GenericButton::existFrameLabel", "FrameLabel can't be null",
                          ZOLK_ConsoleMessageTypes::FRAMEWORK_ERROR);
        return false;
    }
    if (!_source) {
        ZOLK_LogSink::log("ZOLK_GenericButton::existFrameLabel", "The source button is null",
                          ZOLK_ConsoleMessageTypes::FRAMEWORK_ERROR);
        return false;
    }
    auto* frames = clip();
    // A source that is not a timeline clip has no labels; this is a normal case and is not logged.
    if (!frames) return false;
    const auto& labels = frames->currentLabels();
    return std::any_of(labels.begin(), labels.end(), [&](const platform::FrameLabel& l) { return l.name == label; });
}

// A missing label leaves the current frame in place, which is what makes the looks optional. A
// true result also guarantees that clip() is not null.
void ZOLK_GenericButton::showFrame(const std::string& label) {
    if (_source && existFrameLabel(label)) clip()->gotoAndStop(label);
}

// A borrowed pointer, valid only while _source holds the object; null for a plain container.
platform::Clip* ZOLK_GenericButton::clip() const { return dynamic_cast<platform::Clip*>(_source.get()); }

platform::TextFieldPtr ZOLK_GenericButton::attachLabel(const std::string& text, const std::string& origin) {
    auto field = _source ? std::dynamic_pointer_cast<platform::TextField>(_source->getChildByName(LABEL_FIELD)) : nullptr;
    if (!field) {
        ZOLK_LogSink::log(origin, " The button textfield is null", ZOLK_ConsoleMessageTypes::FRAMEWORK_ERROR);
        return nullptr;
    }
    // Keeps the text from taking the pointer away from the button's clip.
    field->setMouseEnabled(false);
    ZOLK_FontTools::setTextInTextField(field, text);
    return field;
}

// The look changes before the owner is told, so the callback sees the button in its new state.
void ZOLK_GenericButton::mouseEvents(platform::Event& event) {
    // This is how a disabled button stays silent: enabled(false) turns off the flag tested here.
    if (!_source || !_source->mouseEnabled()) return;
    const std::string type = event.type();
    bool transparent = true;
    if (type == platform::EventType::MOUSE_OVER) onMouseOver();
    else if (type == platform::EventType::MOUSE_OUT) onMouseOut();
    else if (type == platform::EventType::MOUSE_DOWN) onMouseDown();
    else if (type == platform::EventType::MOUSE_UP) onMouseUp();
    else if (type == platform::EventType::MOUSE_MOVE) {
        onMouseMove();
        // Moves come often and the default handler changes no frame, so the walk over the children
        // is skipped.
        transparent = false;
    } else {
        return;
    }
    // Checked again because an overridden handler may have destroyed the button.
    if (transparent && _source) deactivateChildrens(_source);
    callCallback(type);
    if (_stopPropagation) event.stopImmediatePropagation();
}

void ZOLK_GenericButton::callCallback(const std::string& type) {
    // A copy: the owner may destroy the button, and so drop this function, while it runs.
    auto callback = _callback;
    if (callback) callback(type, shared_from_this());
}

void ZOLK_GenericButton::onMouseOver() { showFrame(FRAME_MOUSE_OVER); }
void ZOLK_GenericButton::onMouseOut() { showFrame(FRAME_MOUSE_NORMAL); }
void ZOLK_GenericButton::onMouseDown() { showFrame(FRAME_MOUSE_DOWN); }
// A release goes to the resting look, not the over look, even with the pointer still on the
// button. The call is virtual, so a derived resting look applies here too.
void ZOLK_GenericButton::onMouseUp() { onMouseOut(); }
void ZOLK_GenericButton::onMouseMove() {}

void ZOLK_GenericButton::deactivateChildrens(const platform::DisplayObjectPtr& object) {
    if (!object) return;
    // This closes the object itself as well as everything below it, so its own flag has to be
    // turned on again afterwards.
    deactivateChildrensRecursive(object);
    // A frame change can bring in children whose flags are on; the clip takes the pointer as one unit.
    object->setMouseEnabled(true);
    if (auto container = object->asContainer()) container->setMouseChildren(false);
}

void ZOLK_GenericButton::deactivateChildrensRecursive(const platform::DisplayObjectPtr& object) {
    if (!object) return;
    // Objects that are not interactive are left alone, but containers are still searched below.
    if (object->isInteractive()) object->setMouseEnabled(false);
    if (auto container = object->asContainer())
        for (const auto& child : container->children()) deactivateChildrensRecursive(child);
}

void ZOLK_GenericButton::mouseUpStage(platform::Point) {
    auto* frames = clip();
    if (!frames) return;
    const std::string frame = frames->currentFrameLabel();
    // Resets only the over and down looks, for a release that happens away from the button; any
    // other frame the clip shows is kept.
    if ((frame == FRAME_MOUSE_OVER || frame == FRAME_MOUSE_DOWN) && existFrameLabel(FRAME_MOUSE_NORMAL))
        frames->gotoAndStop(FRAME_MOUSE_NORMAL);
}

void ZOLK_GenericButton::x(int value) {
    _x = value;
    if (_source) _source->setX(value);
}

void ZOLK_GenericButton::y(int value) {
    _y = value;
    if (_source) _source->setY(value);
}

bool ZOLK_GenericButton::enabled() const { return _source && _source->mouseEnabled(); }

void ZOLK_GenericButton::enabled(bool value) {
    if (!_source) return;
    _source->setMouseEnabled(value);
    _source->setMouseChildren(value);
    if (value) {
        // Enabling restores full opacity, not the earlier value: a clip at 0.5 becomes 1.
        if (_source->alpha() != 1) _source->setAlpha(1);
    } else {
        _source->setAlpha(_disabledAlpha);
    }
}

bool ZOLK_GenericButton::tabEnabled() const { return _source && _source->tabEnabled(); }

void ZOLK_GenericButton::tabEnabled(bool value) {
    if (_source) _source->setTabEnabled(value);
}

bool ZOLK_GenericButton::visible() const { return _source && _source->visible(); }

void ZOLK_GenericButton::show() {
    if (_source) _source->setVisible(true);
}

void ZOLK_GenericButton::hide() {
    if (_source) _source->setVisible(false);
}

void ZOLK_GenericButton::destroy() {
    // The input's subscription may be the last reference; the button must outlive this call.
    auto self = shared_from_this();
    // Needs _source to find the listeners, so it must run before the clip is dropped below.
    removeListeners();
    if (subscribed_) {
        // Cleared before the call, so a destroy that runs again meanwhile does not unsubscribe
        // twice.
        subscribed_ = false;
        ZOLK_InputMouse::getInstance()->unsuscribeStage(self);
    }
    // Drops whatever the callback captured; a callback already running continues on the copy made
    // in callCallback.
    _callback = nullptr;
    _source = nullptr;
}
