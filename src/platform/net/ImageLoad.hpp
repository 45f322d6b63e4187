#pragma once
#include "platform/app/Runtime.hpp"
#include "platform/display/EventDispatcher.hpp"
#include "platform/net/ImageDecoder.hpp"

#include <string>

namespace platform {

// Decodes fetched bytes into a bitmap on a later frame: "complete" with bitmapData() and info(), or
// "ioError" (ErrorEvent with the decoder's message, errorID DECODE_FAILED). Only empty input is
// refused at once, by loadBytes' return value; a new loadBytes or unload() cancels a pending decode.
class ImageLoad : public EventDispatcher {
public:
    static constexpr int DECODE_FAILED = 1;

    ImageLoad() = default;
    ~ImageLoad() override;

    // False (with `error` set) when the bytes are refused at once; no event follows then.
    bool loadBytes(std::string bytes, std::string* error = nullptr);
    // Drops the bitmap and any decode still waiting. Holders of the bitmap keep theirs.
    void unload();

    bool pending() const { return pumpId_ != 0; }
    const BitmapDataPtr& bitmapData() const { return bitmap_; }
    const ImageInfo& info() const { return info_; }

private:
    void cancelPending();
    void decodeNow();

    std::string bytes_;
    BitmapDataPtr bitmap_;
    ImageInfo info_;
    Runtime* pumpRuntime_ = nullptr;
    Runtime::PumpId pumpId_ = 0;
};

} // namespace platform
