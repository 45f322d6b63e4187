/*
 * Writes the log entry it holds into the window's two text fields when the window is shown. The
 * base class shows the window first and the fields are filled after that; a field missing from the
 * art is skipped.
 */
#include "framework/system/debug/console/ZOLK_ConsoleMessageWindow.hpp"

#include "framework/system/debug/console/ZOLK_Console.hpp"
#include "framework/system/debug/console/ZOLK_ConsoleGenericConstants.hpp"
#include "framework/system/debug/console/ZOLK_ConsoleMessageTypes.hpp"
#include "framework/utils/ZOLK_StringTools.hpp"
#include "platform/text/TextField.hpp"

ZOLK_ConsoleMessageWindow::ZOLK_ConsoleMessageWindow(const ZOLK_CreateKey& key, std::string id,
                                                     platform::ClipPtr source,
                                                     std::optional<ZOLK_ConsoleMessage> message)
    : ZOLK_SystemWindow(key, std::move(id), std::move(source)), message_(std::move(message)) {}

void ZOLK_ConsoleMessageWindow::show() {
    ZOLK_SystemWindow::show();
    if (!message_) {
        // The window is already up at this point; without an entry its fields are left as they
        // were.
        ZOLK_Console::log("ZOLK_ConsoleMessageWindow::show", "The msg to show is null", ZOLK_ConsoleMessageTypes::ERROR);
        return;
    }
    if (!_source) return;
    auto field = [&](const char* name) {
        return std::dynamic_pointer_cast<platform::TextField>(_source->getChildByName(name));
    };
    // The origin also needs an id that passes the string check, while the message below is written
    // without that test.
    if (auto origin = field(ZOLK_ConsoleGenericConstants::MSG_TEXT); origin && ZOLK_StringTools::validateString(id()))
        origin->setText(message_->origin());
    if (auto text = field(ZOLK_ConsoleGenericConstants::TF_VAR)) text->setText(message_->message());
}

void ZOLK_ConsoleMessageWindow::destroy() {
    ZOLK_SystemWindow::destroy();
    // A show after this logs the missing entry and fills nothing.
    message_.reset();
}
