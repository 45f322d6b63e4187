/*
 * Runs one decode at a time through DecodeQueue and turns its result into an event. job_ is set
 * only while a result is awaited; loadBytes() clears the previous picture before it submits.
 */
#include "platform/net/ImageLoad.hpp"

#include "platform/system/DebugOutput.hpp"

namespace platform {

ImageLoad::~ImageLoad() { cancelPending(); }

void ImageLoad::cancelPending() {
    if (!job_) return;
    DecodeQueue::instance().cancel(job_);
    job_.reset();
}

bool ImageLoad::loadBytes(std::string bytes, std::string* error, ImageFit fit) {
    unload();
    auto refuse = [&](const char* why) {
        debugLine(std::string("ImageLoad: ") + why);
        if (error) *error = why;
        return false;
    };
    if (bytes.empty()) return refuse("no data to decode");
    // Capturing this is sound because the destructor cancels the job, which drops the callback.
    job_ = DecodeQueue::instance().submit(
        std::move(bytes), [this](DecodedImage result) { decoded(std::move(result)); }, fit);
    if (!job_) return refuse("no frame loop to decode on");
    return true;
}

void ImageLoad::decoded(DecodedImage result) {
    // Cleared before dispatching, so listeners see pending() as false and may start another load.
    job_.reset();
    info_ = result.info;
    if (!result.ok()) {
        debugLine("ImageLoad: " + result.error);
        ErrorEvent e(EventType::IO_ERROR, result.error, DECODE_FAILED);
        dispatchEvent(e);
        return;
    }
    bitmap_ = std::move(result.bitmap);
    Event e(EventType::COMPLETE);
    dispatchEvent(e);
}

void ImageLoad::unload() {
    cancelPending();
    bitmap_.reset();
    info_ = {};
}

} // namespace platform
