/*
 * Holds the title bar's clip and looks up its text field once, on construction; if the clip has no
 * such field, the clip is kept and the text field stays null.
 */
#include "framework/system/debug/console/ZOLK_ConsoleBar.hpp"

#include "framework/core/ZOLK_LogSink.hpp"
#include "framework/system/debug/console/ZOLK_ConsoleGenericConstants.hpp"

ZOLK_ConsoleBar::ZOLK_ConsoleBar(platform::ClipPtr source) : source_(std::move(source)) {
    if (!source_) {
        ZOLK_LogSink::trace("FrameWork.ERROR: source for 'ConsoleBarController' is null");
        return;
    }
    textField_ = std::dynamic_pointer_cast<platform::TextField>(
        source_->getChildByName(ZOLK_ConsoleGenericConstants::MSG_TEXT));
}

void ZOLK_ConsoleBar::detroy() {
    source_.reset();
    textField_.reset();
}
