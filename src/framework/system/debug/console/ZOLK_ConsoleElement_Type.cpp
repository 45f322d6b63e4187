/*
 * Shows the console's log types as check boxes in a scrolling column and writes each released box
 * back into the type objects it holds. updateTypes takes the current list from the console,
 * showFrom builds boxes for the slots in view, and onBox stores the new state before it tells the
 * owner. The owner can then read the outcome through getCheckBoxs.
 */
#include "framework/system/debug/console/ZOLK_ConsoleElement_Type.hpp"

#include "framework/system/debug/console/ZOLK_Console.hpp"
#include "framework/system/debug/console/ZOLK_ConsoleMessageTypes.hpp"

ZOLK_ConsoleElement_Type::ZOLK_ConsoleElement_Type(platform::ClipPtr source, FilterChanged callback) {
    if (!source || !callback) {
        ZOLK_Console::log("Constructor ConsoleTypes", "source or actionCallback null ",
                          ZOLK_ConsoleMessageTypes::FRAMEWORK_ERROR);
        return;
    }
    source_ = std::move(source);
    callback_ = std::move(callback);
    list_ = std::make_unique<ZOLK_ConsoleScrollList>(
        source_, ZOLK_ConsoleScrollList::Layout{"mcType_", MAX_TYPES, "mcTypeBarButton", "mcTypeBarButtonDown",
                                                "mcTypeBarButtonUp", 102.5, 17.85, 218.1});
    // The count is read from types_ at each call, so updateTypes can replace the list without
    // building the scroll list again.
    list_->build([this] { return int(types_.size()); }, [this] { showFrom(); });
    list_->hideSlots();
}

void ZOLK_ConsoleElement_Type::destroyBoxes() {
    for (auto& box : boxes_) box->destroy();
    boxes_.clear();
}

void ZOLK_ConsoleElement_Type::updateTypes(int firstIndex) {
    // No scroll list exists when the constructor refused its arguments.
    if (!list_) return;
    types_ = ZOLK_Console::messagesTypes();
    list_->index(firstIndex);
    showFrom();
}

void ZOLK_ConsoleElement_Type::showFrom() {
    destroyBoxes();
    // The panel owns the boxes, so their callbacks hold it weakly; a strong pointer would make a
    // cycle that keeps both alive.
    std::weak_ptr<ZOLK_ConsoleElement_Type> self = weak_from_this();
    list_->showFrom(int(types_.size()), [&](const platform::ClipPtr& clip, int position) {
        // The position counts in types_, not in the visible slots.
        const auto& type = types_[std::size_t(position)];
        auto box = ZOLK_Create<ZOLK_GenericCheckBoxWithText>(
            type->id(), clip, type->id(), "",
            [self](const std::string& event, const std::shared_ptr<ZOLK_GenericButton>& button) {
                if (auto panel = self.lock()) panel->onBox(event, button);
            });
        box->checked(type->value());
        boxes_.push_back(box);
    });
}

void ZOLK_ConsoleElement_Type::onBox(const std::string& event, const std::shared_ptr<ZOLK_GenericButton>& button) {
    if (event != platform::EventType::MOUSE_UP || !button) return;
    auto box = std::dynamic_pointer_cast<ZOLK_GenericCheckBoxWithText>(button);
    if (!box) return;
    // Every type of that name follows the box, so that a repeated name still filters.
    for (auto& type : types_)
        if (type->id() == box->id()) type->value(box->checked());
    auto callback = callback_;
    if (callback) callback();
}

// Asks the console rather than types_, so the answer does not depend on updateTypes having run or
// on which boxes are in view.
ZOLK_ConsoleElement_Type::Filter ZOLK_ConsoleElement_Type::getCheckBoxs() const {
    Filter filter;
    for (const auto& type : ZOLK_Console::messagesTypes()) filter[type->id()] = type->value();
    return filter;
}
