#pragma once
#include "framework/core/ICommonBehaviour.hpp"
#include "framework/core/ZOLK_Create.hpp"
#include "framework/display/ui/ZOLK_InputTextFieldCallback.hpp"
#include "platform/display/EventDispatcher.hpp"
#include "platform/text/TextField.hpp"

#include <memory>
#include <string>
#include <utility>
#include <vector>

// Wraps an editable text field that a designer placed in a clip and tells the owner when Enter
// goes down in it and when it gains or loses the keyboard focus. It does not own the field.
// Built only through ZOLK_Create: the construction runs `create`.
class ZOLK_GenericInputTextField : public ICommonBehaviour,
                                   public ZOLK_TwoPhase,
                                   public std::enable_shared_from_this<ZOLK_GenericInputTextField> {
public:
    static inline const std::string EVENT_ENTER_KEY = "enterKey";

    // Both the field and the callback are required; without either the wrapper stays inert.
    ZOLK_GenericInputTextField(const ZOLK_CreateKey& key, std::string id, platform::TextFieldPtr field,
                               ZOLK_InputTextFieldCallback callback)
        : ZOLK_TwoPhase(key), _textField(std::move(field)), _callback(std::move(callback)),
          pendingId_(std::move(id)) {}

    // Puts the key-down, focus-in and focus-out listeners on the field, each only where the field
    // has none of that type yet.
    virtual void create();
    void update() override {}
    void destroy() override;

    // The field's character limit (0: none); -1 without a field.
    int maxChars() const;
    void maxChars(int value);
    // Gives the field the keyboard focus when it is on the stage.
    void setFocus();
    const std::string& id() const { return _id; }
    // The field's plain text; "" without a field.
    std::string text() const;
    void text(const std::string& value);

protected:
    void onKeyDown(platform::Event& event);
    void onFocus(platform::Event& event);

    std::string _id;
    platform::TextFieldPtr _textField;
    ZOLK_InputTextFieldCallback _callback;

private:
    void runConstruction() final;
    void report(const std::string& type);

    std::string pendingId_;
    std::vector<std::pair<std::string, platform::ListenerId>> listeners_;
};

using ZOLK_GenericInputTextFieldPtr = std::shared_ptr<ZOLK_GenericInputTextField>;
