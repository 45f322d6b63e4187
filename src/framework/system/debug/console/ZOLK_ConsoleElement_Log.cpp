/*
 * Shows the log as a scrolling list of rows and opens a window for a clicked one. A refresh copies
 * the console's store, drops the types the filter leaves out, moves to the newest entries and
 * fills the row slots; scrolling only repeats the last step. Both run under one guard, because
 * drawing can log and so ask for another refresh.
 */
#include "framework/system/debug/console/ZOLK_ConsoleElement_Log.hpp"

#include "framework/core/ZOLK_LogSink.hpp"
#include "framework/system/debug/console/ZOLK_Console.hpp"
#include "framework/system/debug/console/ZOLK_ConsoleArt.hpp"
#include "framework/system/debug/console/ZOLK_ConsoleGenericConstants.hpp"
#include "platform/text/TextField.hpp"

#include <algorithm>
#include <utility>

ZOLK_ConsoleElement_Log::ZOLK_ConsoleElement_Log(platform::ClipPtr source, FilterReader filter) {
    // Without a clip or a filter list_ stays null, and updateLog then does nothing.
    if (!source || !filter) {
        ZOLK_LogSink::trace("FrameWork.ERROR: source  or checker function in 'ConsoleLog' is NULL");
        return;
    }
    source_ = std::move(source);
    filter_ = std::move(filter);
    list_ = std::make_unique<ZOLK_ConsoleScrollList>(
        source_, ZOLK_ConsoleScrollList::Layout{"mcTextMsg_", TOTAL_MSG, "mcLogBarButton", "mcLogBarButtonDown",
                                                "mcLogBarButtonUp", 414.55, 51.6, 161.1});
    list_->hideSlots();
    // Scrolling redraws through the guard too, so a scroll reported during a refresh is ignored.
    list_->build([this] { return int(shown_.size()); }, [this] { guarded([this] { showFrom(); }); });
    // The thumb exists once the list is built: on the top of its track, whatever the art says.
    list_->placeThumb(0);
}

// Must run before the slots are filled again, since the new buttons are bound to the same clips.
void ZOLK_ConsoleElement_Log::destroyRows() {
    for (auto& row : rows_) row->destroy();
    rows_.clear();
}

void ZOLK_ConsoleElement_Log::filterShown() {
    const auto filter = filter_();
    std::erase_if(shown_, [&](const ZOLK_ConsoleMessage& entry) {
        auto it = filter.find(entry.typeMessage());
        // A type the filter does not mention counts as switched off.
        return it == filter.end() || !it->second;
    });
}

void ZOLK_ConsoleElement_Log::updateLog(bool logPaused) {
    if (!list_) return;
    if (refreshing_) {
        // Only the latest request is kept; guarded carries it out when the current work is done.
        pendingRefresh_ = logPaused;
        return;
    }
    guarded([&] { refresh(logPaused); });
}

void ZOLK_ConsoleElement_Log::guarded(const std::function<void()>& work) {
    if (refreshing_) return;
    refreshing_ = true;
    work();
    while (pendingRefresh_) {
        // Cleared before the refresh, so a request raised during it is seen by the next pass.
        const bool paused = *std::exchange(pendingRefresh_, std::nullopt);
        refresh(paused);
    }
    refreshing_ = false;
}

void ZOLK_ConsoleElement_Log::refresh(bool logPaused) {
    // The first refresh loads the store even when paused, as there is nothing to freeze yet.
    if (logPaused && refreshed_) {
        // A frozen list only loses what the filter now leaves out.
        filterShown();
    } else {
        auto console = ZOLK_Console::getInstance();
        if (!console->everLogged()) return;
        const auto& store = ZOLK_Console::messages();
        // A copy, because entries logged while drawing change the store.
        shown_.assign(store.begin(), store.end());
        filterShown();
        refreshed_ = true;
    }
    const int items = int(shown_.size());
    // TOTAL_MSG is the number of slots here. With 6 slots and 20 entries the list starts at 14 and
    // shows 14 to 19.
    list_->index(items > TOTAL_MSG ? items - TOTAL_MSG : 0);
    showFrom();
    list_->placeThumb(items);
}

void ZOLK_ConsoleElement_Log::showFrom() {
    destroyRows();
    filterShown();
    const auto& types = ZOLK_Console::messagesTypes();
    // Weak, because the panel owns the rows and a shared pointer in their callbacks would keep it
    // alive for good.
    std::weak_ptr<ZOLK_ConsoleElement_Log> self = weak_from_this();
    list_->showFrom(int(shown_.size()), [&](const platform::ClipPtr& clip, int position) {
        const auto& entry = shown_[std::size_t(position)];
        // The id is the entry's position in shown_, which onRow turns back into a number.
        rows_.push_back(ZOLK_Create<ZOLK_GenericButton>(
            std::to_string(position), clip,
            [self](const std::string& type, const std::shared_ptr<ZOLK_GenericButton>& button) {
                if (auto panel = self.lock()) panel->onRow(type, button);
            }));
        auto field = std::dynamic_pointer_cast<platform::TextField>(
            clip->getChildByName(ZOLK_ConsoleGenericConstants::MSG_TEXT));
        if (!field) return;
        field->setText(std::to_string(entry.msgCount()) + ". " + entry.origin() + " :: " + entry.message());
        auto type = std::find_if(types.begin(), types.end(),
                                 [&](const auto& t) { return t->id() == entry.typeMessage(); });
        // With an unregistered type the field keeps its present colour.
        if (type != types.end()) {
            auto format = field->getTextFormat();
            format.color = (*type)->color() & 0xFFFFFF;
            field->setTextFormat(format);
        }
    });
}

void ZOLK_ConsoleElement_Log::onRow(const std::string& type, const std::shared_ptr<ZOLK_GenericButton>& button) {
    if (type != platform::EventType::MOUSE_DOWN || !button) return;
    const std::string id = button->id();
    // One window per position: a second click replaces the open window instead of adding another.
    auto open = std::find_if(windows_.begin(), windows_.end(), [&](const auto& w) { return w->messageID() == id; });
    if (open != windows_.end()) {
        // This copy keeps the window alive through destroy, after it has left the list.
        auto old = *open;
        windows_.erase(open);
        old->destroy();
    }
    const std::size_t position = std::stoul(id);
    std::optional<ZOLK_ConsoleMessage> entry;
    // The list may have shrunk since the row was drawn; the window then gets no entry.
    if (position < shown_.size()) entry = shown_[position];
    auto window = ZOLK_Create<ZOLK_ConsoleMessageWindow>(id, ZOLK_ConsoleArt::make(ZOLK_ConsoleArt::ENTRY_WINDOW), entry);
    windows_.push_back(window);
    window->show();
}
