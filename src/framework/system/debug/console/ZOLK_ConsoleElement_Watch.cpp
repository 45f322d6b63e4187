/*
 * Keeps the watched objects, the rows in view and the windows opened from those rows. Adding or
 * removing a watch changes the list first and then rebuilds the rows from the top, while scrolling
 * rebuilds them through showFrom alone. A row's button reaches onRow, which goes from the row id
 * to the row, to its watch and on to that watch's window. Windows therefore outlast the rows that
 * opened them.
 */
#include "framework/system/debug/console/ZOLK_ConsoleElement_Watch.hpp"

#include "framework/core/ZOLK_Contain.hpp"
#include "framework/system/debug/console/ZOLK_Console.hpp"
#include "framework/system/debug/console/ZOLK_ConsoleArt.hpp"
#include "framework/system/debug/console/ZOLK_ConsoleGenericConstants.hpp"
#include "framework/system/debug/console/ZOLK_ConsoleMessageTypes.hpp"

#include <algorithm>

ZOLK_ConsoleElement_Watch::ZOLK_ConsoleElement_Watch(platform::ClipPtr source) {
    if (!source) {
        ZOLK_Console::log("Constructor::ZOLK_ConsoleElement_Watch", "Source Null",
                          ZOLK_ConsoleMessageTypes::FRAMEWORK_ERROR);
        return;
    }
    source_ = std::move(source);
    list_ = std::make_unique<ZOLK_ConsoleScrollList>(
        source_, ZOLK_ConsoleScrollList::Layout{"mcWatchVar_", TOTAL_WATCH_VAR, "mcWatchBarButton",
                                                "mcWatchBarButtonDown", "mcWatchBarButtonUp", 414.5, 33.4, 180.9});
    list_->hideSlots();
    list_->build([this] { return int(watches_.size()); }, [this] { showFrom(); });
    // The thumb exists once the list is built: on the top of its track, whatever the art says.
    list_->placeThumb(0);
}

void ZOLK_ConsoleElement_Watch::addWatch(const std::shared_ptr<IWatchable>& object, const std::string& name,
                                         const std::vector<std::string>& properties) {
    const char* origin = "ZOLK_ConsoleElement_Watch::addWatch";
    if (!object || properties.empty()) {
        ZOLK_Console::log(origin, "The parameters are null or invalid", ZOLK_ConsoleMessageTypes::ERROR);
        return;
    }
    // An object is accepted once, even if the second call brings another name or other properties,
    // so removeWatch has a single entry to look for.
    if (std::any_of(watches_.begin(), watches_.end(), [&](const auto& w) { return w->watches(object); })) {
        ZOLK_Console::log(origin, "The object is already in the vector", ZOLK_ConsoleMessageTypes::ERROR);
        return;
    }
    // Rows and windows are given this same shared entry, not a copy of it, because windowOf
    // compares the pointers.
    watches_.push_back(std::make_shared<const ZOLK_WatchObjectStruct>(object, name, properties));
    rebuildFrom(0);
}

void ZOLK_ConsoleElement_Watch::removeWatch(const std::shared_ptr<IWatchable>& object) {
    const char* origin = "ZOLK_ConsoleElement_Watch::removeWatch";
    if (!object) {
        ZOLK_Console::log(origin, "The parameters are null or invalid", ZOLK_ConsoleMessageTypes::ERROR);
        return;
    }
    auto it = std::find_if(watches_.begin(), watches_.end(), [&](const auto& w) { return w->watches(object); });
    if (it == watches_.end()) {
        ZOLK_Console::log(origin, "The object is not in the vector", ZOLK_ConsoleMessageTypes::ERROR);
        return;
    }
    const auto watch = *it;
    if (auto window = windowOf(watch)) {
        // Taken out of the list before it is destroyed, so windows_ does not hold a destroyed
        // window; the local pointer keeps it alive for the call.
        std::erase(windows_, window);
        window->destroy();
    }
    watches_.erase(it);
    rebuildFrom(0);
}

void ZOLK_ConsoleElement_Watch::destroyRows() {
    for (auto& row : rows_) row->destroy();
    rows_.clear();
}

void ZOLK_ConsoleElement_Watch::rebuildFrom(int index) {
    // Without a clip the watches are still recorded, but there are no rows to build.
    if (!list_) return;
    destroyRows();
    // When the last watch is removed the method returns just below, and the slots have to be
    // hidden by then.
    list_->hideSlots();
    if (watches_.empty()) return;
    list_->index(index);
    showFrom();
}

void ZOLK_ConsoleElement_Watch::showFrom() {
    // Clears the old rows when the scroll list calls in; after rebuildFrom they are already gone
    // and this does nothing.
    destroyRows();
    std::weak_ptr<ZOLK_ConsoleElement_Watch> self = weak_from_this();
    list_->showFrom(int(watches_.size()), [&](const platform::ClipPtr& clip, int position) {
        // The row id is the position in watches_ written as text: the row for the entry at
        // position 3 has the id "3", whichever slot it sits in.
        rows_.push_back(std::make_unique<ZOLK_WatchObject>(
            clip, watches_[std::size_t(position)], std::to_string(position),
            [self](const std::string& action, const std::string& rowId) {
                if (auto panel = self.lock()) panel->onRow(action, rowId);
            }));
    });
}

ZOLK_WatchObjectWindowPtr ZOLK_ConsoleElement_Watch::windowOf(const ZOLK_WatchObjectStructPtr& watch) const {
    auto it = std::find_if(windows_.begin(), windows_.end(), [&](const auto& w) { return w->watch() == watch; });
    return it == windows_.end() ? nullptr : *it;
}

// The id is looked up among the rows in view, so a call from a row that is gone is ignored.
void ZOLK_ConsoleElement_Watch::onRow(const std::string& action, const std::string& rowId) {
    auto row = std::find_if(rows_.begin(), rows_.end(), [&](const auto& r) { return r->rowId() == rowId; });
    if (row == rows_.end()) return;
    const auto watch = (*row)->watch();
    // Found by watch because positions move. With watches A and B, B's window opens under the id
    // "1"; once A is removed B's row has the id "0", yet it still finds that window.
    auto window = windowOf(watch);
    if (action == ZOLK_ConsoleGenericConstants::SHOW) {
        if (!window) {
            window = ZOLK_Create<ZOLK_WatchObjectWindow>(rowId, ZOLK_ConsoleArt::make(ZOLK_ConsoleArt::WATCH_WINDOW), watch);
            windows_.push_back(window);
        }
        // Showing again brings it to the front.
        window->show();
    } else if (action == ZOLK_ConsoleGenericConstants::HIDE && window) {
        // The window stays in windows_, so a later Show brings back the same one instead of making
        // another.
        window->hide();
    }
}

void ZOLK_ConsoleElement_Watch::update() {
    // A copy: a window's refresh must not see the list change under it.
    const auto windows = windows_;
    // The copied pointers also keep a window alive if its watch is removed during the loop.
    for (const auto& window : windows)
        ZOLK_Contain("ZOLK_ConsoleElement_Watch::update", *window, [&] { window->update(); });
}
