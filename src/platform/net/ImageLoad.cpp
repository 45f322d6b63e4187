#include "platform/net/ImageLoad.hpp"

#include "platform/system/DebugOutput.hpp"

namespace platform {

ImageLoad::~ImageLoad() { cancelPending(); }

void ImageLoad::cancelPending() {
    if (!pumpId_) return;
    // A pump registered with an earlier runtime went away with it.
    if (Runtime::current() == pumpRuntime_) pumpRuntime_->removeFramePump(pumpId_);
    pumpId_ = 0;
    pumpRuntime_ = nullptr;
    bytes_.clear();
}

bool ImageLoad::loadBytes(std::string bytes, std::string* error) {
    unload();
    auto refuse = [&](const char* why) {
        debugLine(std::string("ImageLoad: ") + why);
        if (error) *error = why;
        return false;
    };
    if (bytes.empty()) return refuse("no data to decode");
    Runtime* rt = Runtime::current();
    if (!rt) return refuse("no runtime to decode on");
    bytes_ = std::move(bytes);
    pumpRuntime_ = rt;
    // Runs from the next frame's pumps on, never inside this call.
    pumpId_ = rt->addFramePump([this] { decodeNow(); });
    return true;
}

void ImageLoad::decodeNow() {
    std::string bytes = std::move(bytes_);
    cancelPending();
    DecodedImage result = ImageDecoder::decode(bytes);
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
