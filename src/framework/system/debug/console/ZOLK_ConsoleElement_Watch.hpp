#pragma once
#include "framework/core/ICommonBehaviour.hpp"
#include "framework/system/debug/console/IWatchable.hpp"
#include "framework/system/debug/console/ZOLK_ConsoleScrollList.hpp"
#include "framework/system/debug/console/ZOLK_WatchObject.hpp"
#include "framework/system/debug/console/ZOLK_WatchObjectStruct.hpp"
#include "framework/system/debug/console/ZOLK_WatchObjectWindow.hpp"

#include <memory>
#include <string>
#include <vector>

// The console's watch tab: the watched objects, twelve rows at a time, each with a Show and a Hide
// button. Show opens a window of the watch's properties, refreshed on every console tick. Windows
// belong to their watch: a row's Show and Hide reach the window of the watch the row shows, and
// removing a watch destroys that window.
class ZOLK_ConsoleElement_Watch : public ICommonBehaviour,
                                  public std::enable_shared_from_this<ZOLK_ConsoleElement_Watch> {
public:
    static constexpr int TOTAL_WATCH_VAR = 12;

    // Without a clip it logs and builds nothing.
    explicit ZOLK_ConsoleElement_Watch(platform::ClipPtr source);

    void addWatch(const std::shared_ptr<IWatchable>& object, const std::string& name,
                  const std::vector<std::string>& properties);
    void removeWatch(const std::shared_ptr<IWatchable>& object);
    // Refreshes every window opened so far, hidden ones included.
    void update() override;
    void destroy() override {}

    bool built() const { return list_ != nullptr; }
    const std::vector<ZOLK_WatchObjectStructPtr>& watches() const { return watches_; }
    const std::vector<std::unique_ptr<ZOLK_WatchObject>>& rows() const { return rows_; }
    const std::vector<ZOLK_WatchObjectWindowPtr>& windows() const { return windows_; }

private:
    void rebuildFrom(int index);
    void destroyRows();
    void showFrom();
    void onRow(const std::string& action, const std::string& rowId);
    ZOLK_WatchObjectWindowPtr windowOf(const ZOLK_WatchObjectStructPtr& watch) const;

    platform::ClipPtr source_;
    std::vector<ZOLK_WatchObjectStructPtr> watches_;
    std::vector<std::unique_ptr<ZOLK_WatchObject>> rows_;
    std::vector<ZOLK_WatchObjectWindowPtr> windows_;
    std::unique_ptr<ZOLK_ConsoleScrollList> list_;
};

using ZOLK_ConsoleElement_WatchPtr = std::shared_ptr<ZOLK_ConsoleElement_Watch>;
