/*
 * Shows the current property values of one watched object as text. show looks up the text fields,
 * and update then reads every property from the object and replaces the whole text. The object is
 * held weakly by the watch, so it is locked anew on each update and may have gone in between.
 */
#include "framework/system/debug/console/ZOLK_WatchObjectWindow.hpp"

#include "framework/system/debug/console/ZOLK_Console.hpp"
#include "framework/system/debug/console/ZOLK_ConsoleMessageTypes.hpp"
#include "framework/system/debug/console/ZOLK_ConsoleGenericConstants.hpp"

ZOLK_WatchObjectWindow::ZOLK_WatchObjectWindow(const ZOLK_CreateKey& key, std::string id, platform::ClipPtr source,
                                               ZOLK_WatchObjectStructPtr watch)
    : ZOLK_SystemWindow(key, std::move(id), std::move(source)), watch_(std::move(watch)) {}

std::string ZOLK_WatchObjectWindow::objectID() const { return watch_ ? watch_->id() : std::string(); }

void ZOLK_WatchObjectWindow::show() {
    ZOLK_SystemWindow::show();
    if (!_source) return;
    auto field = [&](const char* name) {
        return std::dynamic_pointer_cast<platform::TextField>(_source->getChildByName(name));
    };
    if (auto name = field(ZOLK_ConsoleGenericConstants::MSG_TEXT); name && watch_ && watch_->toWatch())
        name->setText(watch_->id());
    // The field is found here and not in the constructor, so update does nothing until the window
    // has been shown once.
    values_ = field(ZOLK_ConsoleGenericConstants::TF_VAR);
}

void ZOLK_WatchObjectWindow::update() {
    if (!values_ || !watch_ || watch_->vars().empty()) return;
    auto object = watch_->toWatch();
    // Once the object is gone the text is left alone, so the last values read remain on screen.
    if (!object) return;
    std::string text;
    for (const auto& property : watch_->vars()) {
        // A property that fails to read leaves the others to show; told once, not on every tick.
        std::string value;
        try {
            // An empty optional means the object does not know the property; a throw means that
            // reading it failed. The two get different texts.
            value = object->watchValue(property).value_or(NO_PROPERTY);
        } catch (...) {
            value = UNREADABLE;
            if (!toldUnreadable_) {
                // One flag serves the whole window: after the first failure is logged, a different
                // property that fails shows its text but logs nothing more.
                toldUnreadable_ = true;
                ZOLK_Console::log("ZOLK_WatchObjectWindow::update",
                                  "The property " + property + " of " + objectID() + " cannot be read",
                                  ZOLK_ConsoleMessageTypes::WARNING);
            }
        }
        text += property + ": " + value + "\n";
    }
    values_->setText(text);
}

void ZOLK_WatchObjectWindow::destroy() {
    ZOLK_SystemWindow::destroy();
    // With the field released, a late update returns at its first check.
    values_.reset();
}
