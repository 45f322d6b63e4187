#pragma once
#include <functional>
#include <memory>
#include <string>

class ZOLK_GenericButton;

// What every button owner is told: the event type ("mouseOver", "mouseOut", "mouseDown", "mouseUp",
// "mouseMove", or "onDrag" from a drag button) and the button that reports it. Owners tell their
// buttons apart by id.
using ZOLK_ButtonCallback = std::function<void(const std::string& type, const std::shared_ptr<ZOLK_GenericButton>& button)>;
