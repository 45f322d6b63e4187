#pragma once
#include "framework/core/ICommonBehaviour.hpp"
#include "framework/display/ui/ZOLK_GenericButton.hpp"
#include "framework/system/debug/console/ZOLK_ConsoleMessage.hpp"
#include "framework/system/debug/console/ZOLK_ConsoleMessageWindow.hpp"
#include "framework/system/debug/console/ZOLK_ConsoleScrollList.hpp"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

// The console's log list: six rows of the log store, filtered by type, newest at the bottom, with a
// scroll bar. While the list is paused it keeps the entries it shows (copies: the store may drop or
// clear them meanwhile) and takes in nothing new. A press on a row opens the entry in a window.
class ZOLK_ConsoleElement_Log : public ICommonBehaviour, public std::enable_shared_from_this<ZOLK_ConsoleElement_Log> {
public:
    static constexpr int TOTAL_MSG = 6;
    using FilterReader = std::function<std::map<std::string, bool>()>;

    // Without a clip or a filter reader it writes to the debug output and builds nothing.
    ZOLK_ConsoleElement_Log(platform::ClipPtr source, FilterReader filter);

    void updateLog(bool logPaused);
    void update() override {}
    void destroy() override {}

    bool built() const { return list_ != nullptr; }
    const std::vector<ZOLK_ConsoleMessage>& shown() const { return shown_; }
    const std::vector<std::shared_ptr<ZOLK_ConsoleMessageWindow>>& windows() const { return windows_; }
    const ZOLK_ConsoleScrollList* list() const { return list_.get(); }

private:
    void refresh(bool logPaused);
    // Runs a refresh or a scroll step; refreshes asked for meanwhile follow it.
    void guarded(const std::function<void()>& work);
    void showFrom();
    void filterShown();
    void onRow(const std::string& type, const std::shared_ptr<ZOLK_GenericButton>& button);
    void destroyRows();

    platform::ClipPtr source_;
    FilterReader filter_;
    std::vector<ZOLK_ConsoleMessage> shown_;
    bool refreshed_ = false;
    // An entry logged while the rows are being built is taken in once they are done.
    bool refreshing_ = false;
    std::optional<bool> pendingRefresh_;
    std::vector<std::shared_ptr<ZOLK_GenericButton>> rows_;
    std::vector<std::shared_ptr<ZOLK_ConsoleMessageWindow>> windows_;
    std::unique_ptr<ZOLK_ConsoleScrollList> list_;
};

using ZOLK_ConsoleElement_LogPtr = std::shared_ptr<ZOLK_ConsoleElement_Log>;
