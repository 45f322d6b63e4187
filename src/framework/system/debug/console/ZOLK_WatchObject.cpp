/*
 * Fills one slot clip as a row of the watch list and reports presses on its two buttons to the
 * owner. Both buttons share one handler, which tells them apart by the action stored as the button
 * id. The owner may destroy the row during that report, so the handler works on copies by then.
 */
#include "framework/system/debug/console/ZOLK_WatchObject.hpp"

#include "framework/system/debug/console/ZOLK_ConsoleGenericConstants.hpp"
#include "platform/text/TextField.hpp"

ZOLK_WatchObject::ZOLK_WatchObject(platform::ClipPtr source, ZOLK_WatchObjectStructPtr watch, std::string rowId,
                                   Callback callback)
    : source_(std::move(source)), watch_(std::move(watch)), rowId_(std::move(rowId)), callback_(std::move(callback)) {
    if (!source_) return;
    auto pressed = [this, alive = alive_.weak()](const std::string& type, const std::shared_ptr<ZOLK_GenericButton>& button) {
        // The liveness test comes first because the lines after it read members through `this`.
        if (alive.expired() || type != platform::EventType::MOUSE_DOWN || !button) return;
        // Copies: the owner rebuilds its rows, and so drops this one, from inside the callback.
        auto callback = callback_;
        const std::string action = button->id(), row = rowId_;
        if (callback) callback(action, row);
    };
    auto button = [&](const char* child, const char* action) -> std::shared_ptr<ZOLK_GenericButtonWithText> {
        auto clip = std::dynamic_pointer_cast<platform::Clip>(source_->getChildByName(child));
        // A slot without this child simply has no such button, and destroy allows for that.
        if (!clip) return nullptr;
        return ZOLK_Create<ZOLK_GenericButtonWithText>(action, clip, action, pressed);
    };
    show_ = button("mcButtonShow", ZOLK_ConsoleGenericConstants::SHOW);
    hide_ = button("mcButtonHide", ZOLK_ConsoleGenericConstants::HIDE);
    if (auto name = std::dynamic_pointer_cast<platform::TextField>(
            source_->getChildByName(ZOLK_ConsoleGenericConstants::MSG_TEXT));
        name && watch_)
        name->setText(watch_->id());
}

void ZOLK_WatchObject::destroy() {
    if (show_) show_->destroy();
    if (hide_) hide_->destroy();
    // Letting go of the buttons makes a repeated destroy harmless, while the row id and the watch
    // stay readable.
    show_.reset();
    hide_.reset();
}
