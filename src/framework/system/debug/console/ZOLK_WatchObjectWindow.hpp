#pragma once
#include "framework/display/ui/ZOLK_SystemWindow.hpp"
#include "framework/system/debug/console/ZOLK_WatchObjectStruct.hpp"
#include "platform/text/TextField.hpp"

#include <memory>
#include <string>

// A window over one watch: the watch's name in "tfText" and, refreshed on every console tick
// (hidden or not), one "name: value" line per property in "tfTextVars".
class ZOLK_WatchObjectWindow : public ZOLK_SystemWindow {
public:
    static inline const std::string NO_PROPERTY = "(no such property)";
    static inline const std::string UNREADABLE = "(unreadable)";

    ZOLK_WatchObjectWindow(const ZOLK_CreateKey& key, std::string id, platform::ClipPtr source,
                           ZOLK_WatchObjectStructPtr watch);

    // The watch's name.
    std::string objectID() const;
    const ZOLK_WatchObjectStructPtr& watch() const { return watch_; }
    void show() override;
    void update() override;
    void destroy() override;

private:
    ZOLK_WatchObjectStructPtr watch_;
    platform::TextFieldPtr values_;
    bool toldUnreadable_ = false;
};

using ZOLK_WatchObjectWindowPtr = std::shared_ptr<ZOLK_WatchObjectWindow>;
