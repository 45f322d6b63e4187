#pragma once
#include "framework/display/ui/ZOLK_ButtonCallback.hpp"
#include "platform/display/Clip.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class ZOLK_GenericWindow;

// The creation record of a generic window, read-only once made. A title that is absent or blank
// leaves "tfTitle" as drawn; absent texts or button texts count as empty lists.
class ZOLK_GenericWindowParams {
public:
    using CloseCallback = std::function<void(const std::shared_ptr<ZOLK_GenericWindow>& window)>;
    using DragCallback = std::function<void(bool dragging)>;

    ZOLK_GenericWindowParams(std::string id, std::optional<std::string> title, platform::ClipPtr source,
                             std::optional<std::vector<std::string>> texts,
                             std::optional<std::vector<std::string>> buttonTexts,
                             CloseCallback closeCallback = nullptr, ZOLK_ButtonCallback buttonsCallback = nullptr,
                             DragCallback dragCallback = nullptr)
        : id_(std::move(id)), title_(std::move(title)), source_(std::move(source)), texts_(std::move(texts)),
          buttonTexts_(std::move(buttonTexts)), closeCallback_(std::move(closeCallback)),
          buttonsCallback_(std::move(buttonsCallback)), dragCallback_(std::move(dragCallback)) {}

    const std::string& id() const { return id_; }
    const std::optional<std::string>& title() const { return title_; }
    const platform::ClipPtr& source() const { return source_; }
    const std::optional<std::vector<std::string>>& texts() const { return texts_; }
    const std::optional<std::vector<std::string>>& buttonTexts() const { return buttonTexts_; }
    // Called with the window after every hide.
    const CloseCallback& closeCallback() const { return closeCallback_; }
    // Receives the events of every "btnText" and "btn" button.
    const ZOLK_ButtonCallback& buttonsCallback() const { return buttonsCallback_; }
    // True when a drag of the window starts, false when it ends.
    const DragCallback& dragCallback() const { return dragCallback_; }

private:
    std::string id_;
    std::optional<std::string> title_;
    platform::ClipPtr source_;
    std::optional<std::vector<std::string>> texts_;
    std::optional<std::vector<std::string>> buttonTexts_;
    CloseCallback closeCallback_;
    ZOLK_ButtonCallback buttonsCallback_;
    DragCallback dragCallback_;
};
