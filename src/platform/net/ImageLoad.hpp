#pragma once
#include "platform/display/EventDispatcher.hpp"
#include "platform/net/DecodeQueue.hpp"
#include "platform/net/ImageDecoder.hpp"

#include <string>

namespace platform {

// Decodes fetched bytes into a bitmap off the main thread and reports on a later frame: "complete"
// with bitmapData() and info(), or "ioError" (ErrorEvent with the decoder's message, errorID
// DECODE_FAILED). Only empty input is refused at once, by loadBytes' return value; a new loadBytes,
// unload() or destruction cancels a pending decode without waiting for it.
class ImageLoad : public EventDispatcher {
public:
    static constexpr int DECODE_FAILED = 1;

    ImageLoad() = default;
    ~ImageLoad() override;

    // False (with `error` set) when the bytes are refused at once; no event follows then. With a fit,
    // the bitmap is the picture shrunk into it (info() still gives the picture's own size).
    bool loadBytes(std::string bytes, std::string* error = nullptr, ImageFit fit = {});
    // Drops the bitmap and any decode still waiting. Holders of the bitmap keep theirs.
    void unload();

    bool pending() const { return job_ != nullptr; }
    const BitmapDataPtr& bitmapData() const { return bitmap_; }
    const ImageInfo& info() const { return info_; }

private:
    void cancelPending();
    void decoded(DecodedImage result);

    BitmapDataPtr bitmap_;
    ImageInfo info_;
    DecodeQueue::JobPtr job_;
};

} // namespace platform
