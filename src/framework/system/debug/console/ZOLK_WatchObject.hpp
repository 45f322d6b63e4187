#pragma once
#include "framework/display/ui/ZOLK_GenericButtonWithText.hpp"
#include "framework/system/debug/console/ZOLK_WatchObjectStruct.hpp"
#include "platform/display/Clip.hpp"
#include "platform/system/Liveness.hpp"

#include <functional>
#include <memory>
#include <string>

// One row of the watch list: the watch's name in the slot's "tfText" and a Show and a Hide button,
// which report their action and the row id on press.
class ZOLK_WatchObject {
public:
    using Callback = std::function<void(const std::string& action, const std::string& rowId)>;

    ZOLK_WatchObject(platform::ClipPtr source, ZOLK_WatchObjectStructPtr watch, std::string rowId, Callback callback);
    ZOLK_WatchObject(const ZOLK_WatchObject&) = delete;
    ZOLK_WatchObject& operator=(const ZOLK_WatchObject&) = delete;

    void destroy();
    const std::string& rowId() const { return rowId_; }
    const ZOLK_WatchObjectStructPtr& watch() const { return watch_; }

private:
    platform::ClipPtr source_;
    ZOLK_WatchObjectStructPtr watch_;
    std::string rowId_;
    Callback callback_;
    std::shared_ptr<ZOLK_GenericButtonWithText> show_, hide_;
    platform::Liveness alive_;
};
