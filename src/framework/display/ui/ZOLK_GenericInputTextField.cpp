/*
 * Passes key and focus events from a text field to one owner callback. Construction checks both
 * requirements before any listener is added; events then go through a handler to `report`, which
 * calls the owner with the wrapper itself. `destroy` removes the listeners and clears both
 * pointers, after which the accessors fall back to their defaults.
 */
#include "framework/display/ui/ZOLK_GenericInputTextField.hpp"

#include "framework/core/ZOLK_LogSink.hpp"
#include "framework/system/input/ZOLK_KeyCodes.hpp"
#include "platform/display/Stage.hpp"

void ZOLK_GenericInputTextField::runConstruction() {
    // The field is tested first, so when both are missing only the field is named in the log.
    const char* missing = !_textField ? "TextField is null" : !_callback ? "Callback is null" : nullptr;
    if (missing) {
        ZOLK_LogSink::log("ZOLK_GenericInputTextField::ZOLK_GenericInputTextField", missing,
                          ZOLK_ConsoleMessageTypes::FRAMEWORK_ERROR);
        _textField = nullptr;
        _callback = nullptr;
        return;
    }
    // The id is set only once both checks pass, so an inert wrapper returns an empty `id()`.
    _id = std::move(pendingId_);
    create();
    finishConstruction();
}

void ZOLK_GenericInputTextField::create() {
    if (!_textField) return;
    // The field holds the listeners, so they keep only a weak pointer and do not keep the wrapper
    // alive. When an event arrives, `lock` gives a strong pointer that lasts until the handler
    // returns.
    std::weak_ptr<ZOLK_GenericInputTextField> self = weak_from_this();
    auto listen = [&](const char* type, void (ZOLK_GenericInputTextField::*handler)(platform::Event&)) {
        // A type that already has a listener is skipped and not recorded, so `destroy` removes
        // only listeners this wrapper added. A second wrapper on the same field gets no events of
        // the types the first one took.
        if (_textField->hasEventListener(type)) return;
        listeners_.emplace_back(type, _textField->addEventListener(type, [self, handler](platform::Event& e) {
            if (auto wrapper = self.lock()) (wrapper.get()->*handler)(e);
        }));
    };
    listen(platform::EventType::KEY_DOWN, &ZOLK_GenericInputTextField::onKeyDown);
    listen(platform::EventType::FOCUS_IN, &ZOLK_GenericInputTextField::onFocus);
    listen(platform::EventType::FOCUS_OUT, &ZOLK_GenericInputTextField::onFocus);
}

void ZOLK_GenericInputTextField::onKeyDown(platform::Event& event) {
    auto* key = dynamic_cast<platform::KeyboardEvent*>(&event);
    if (key && key->keyCode == int(ZOLK_KeyCodes::KEY_ENTER)) report(EVENT_ENTER_KEY);
}

// Both focus directions share this handler; the owner tells them apart by the event type passed
// on.
void ZOLK_GenericInputTextField::onFocus(platform::Event& event) { report(event.type()); }

void ZOLK_GenericInputTextField::report(const std::string& type) {
    // A copy: the owner may destroy the wrapper while its function runs.
    auto callback = _callback;
    if (callback) callback(type, shared_from_this());
}

// Removal needs the field, so it comes before the pointer is cleared. A second call finds no field
// and an empty list and changes nothing.
void ZOLK_GenericInputTextField::destroy() {
    if (_textField)
        for (const auto& [type, id] : listeners_) _textField->removeEventListener(type, id);
    listeners_.clear();
    _textField = nullptr;
    _callback = nullptr;
}

int ZOLK_GenericInputTextField::maxChars() const { return _textField ? _textField->maxChars() : -1; }

void ZOLK_GenericInputTextField::maxChars(int value) {
    if (_textField) _textField->setMaxChars(value);
}

void ZOLK_GenericInputTextField::setFocus() {
    if (!_textField) return;
    // A field that is not on a stage has a null one, and the request is then dropped.
    if (auto* stage = _textField->stage()) stage->setFocus(_textField);
}

std::string ZOLK_GenericInputTextField::text() const { return _textField ? _textField->text() : std::string(); }

void ZOLK_GenericInputTextField::text(const std::string& value) {
    if (_textField) _textField->setText(value);
}
