#pragma once
#include "framework/display/ui/ZOLK_SystemWindow.hpp"
#include "framework/system/debug/console/ZOLK_ConsoleMessage.hpp"

#include <memory>
#include <optional>
#include <string>

// One log entry opened from the log list: its origin in "tfText", its message in "tfTextVars",
// both as plain text.
class ZOLK_ConsoleMessageWindow : public ZOLK_SystemWindow {
public:
    ZOLK_ConsoleMessageWindow(const ZOLK_CreateKey& key, std::string id, platform::ClipPtr source,
                              std::optional<ZOLK_ConsoleMessage> message);

    const std::string& messageID() const { return id(); }
    const std::optional<ZOLK_ConsoleMessage>& message() const { return message_; }
    void show() override;
    void destroy() override;

private:
    std::optional<ZOLK_ConsoleMessage> message_;
};

using ZOLK_ConsoleMessageWindowPtr = std::shared_ptr<ZOLK_ConsoleMessageWindow>;
