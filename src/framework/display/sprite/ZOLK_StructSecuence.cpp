/*
 * Stores rasterised frames in playing order and hands them out by position. Null frames are logged
 * and not stored, so they take up no position.
 */
#include "framework/display/sprite/ZOLK_StructSecuence.hpp"

#include "framework/core/ZOLK_LogSink.hpp"

#include <new>

void ZOLK_StructSecuence::addFrame(const std::shared_ptr<ZOLK_FrameBitmapData>& frame) {
    if (!frame) {
        ZOLK_LogSink::log("ZOLK_StructSecuence::addFrame", "NULL parameter!.",
                          ZOLK_ConsoleMessageTypes::FRAMEWORK_ERROR);
        return;
    }
    try {
        frames_.push_back(frame);
    } catch (const std::bad_alloc&) {
        ZOLK_LogSink::log("ZOLK_StructSecuence::addFrame", "Vector type Error.",
                          ZOLK_ConsoleMessageTypes::FRAMEWORK_ERROR);
    }
}

std::shared_ptr<ZOLK_FrameBitmapData> ZOLK_StructSecuence::getFrame(long long position) const {
    if (position < 1 || position > static_cast<long long>(frames_.size())) return nullptr;
    return frames_[static_cast<std::size_t>(position - 1)];
}

void ZOLK_StructSecuence::destroy() {
    // The list is emptied before the frames are destroyed, so the sequence already reads as empty
    // meanwhile. A frame held at several positions gets one destroy call for each.
    auto frames = std::move(frames_);
    frames_.clear();
    for (auto& f : frames) f->destroy();
}
