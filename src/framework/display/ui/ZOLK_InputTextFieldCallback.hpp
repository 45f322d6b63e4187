#pragma once
#include <functional>
#include <memory>
#include <string>

class ZOLK_GenericInputTextField;

// What an input field's owner is told: "enterKey", or the platform's focus event type ("focusIn",
// "focusOut"), and the wrapper that reports it.
using ZOLK_InputTextFieldCallback =
    std::function<void(const std::string& type, const std::shared_ptr<ZOLK_GenericInputTextField>& field)>;
