/*
 * Reads a path with the base's readPath and decodes the bytes as they are. Failures of reading and
 * of decoding meet in onPathError, which starts again from the read while tries are left and
 * otherwise reports ERROR. The decoder is made in load and must last through all the tries, since
 * onPathRead uses it unchecked.
 */
#include "framework/loader/ZOLK_ItemLoaderLocal.hpp"

#include "framework/loader/ZOLK_ItemStatusTypes.hpp"
#include "platform/display/Bitmap.hpp"
#include "platform/net/ImageLoad.hpp"
#include "platform/net/PathLoad.hpp"

void ZOLK_ItemLoaderLocal::load(Report report) {
    report_ = std::move(report);
    if (refusePath("ZOLK_ItemLoaderLocal::load", "invalid getPath:" + logPath())) return;
    if (!decoder_) decoder_ = std::make_shared<platform::ImageLoad>();
    status_ = ZOLK_ItemStatusTypes::LOADING;
    tries_ = 1;
    readPath();
}

void ZOLK_ItemLoaderLocal::onPathRead() {
    std::string bytes = source_->data();
    stopAttendingSource();
    attendDecoder();
    // Bytes that are refused at once use up a try like a failed read: one read error and two
    // refusals make three, and the load ends.
    if (!decoder_->loadBytes(std::move(bytes))) onPathError();
}

// Unlike the base's private step of the same name, this sends decoder errors to onPathError, so
// they can be retried.
void ZOLK_ItemLoaderLocal::attendDecoder() {
    decoder_->removeAllEventListeners();
    std::weak_ptr<ZOLK_ItemLoader> weak = weak_from_this();
    decoder_->addEventListener(platform::EventType::COMPLETE, [weak](platform::Event&) {
        auto self = std::static_pointer_cast<ZOLK_ItemLoaderLocal>(weak.lock());
        if (!self) return;
        self->stopAttending();
        self->content_ = std::make_shared<platform::Bitmap>(self->decoder_->bitmapData());
        self->finish(ZOLK_ItemStatusTypes::COMPLETE);
    });
    for (const char* type : {platform::EventType::IO_ERROR, platform::EventType::SECURITY_ERROR})
        decoder_->addEventListener(type, [weak](platform::Event&) {
            if (auto self = std::static_pointer_cast<ZOLK_ItemLoaderLocal>(weak.lock())) self->onPathError();
        });
}

void ZOLK_ItemLoaderLocal::onPathError() {
    if (failedTryLeavesAnother()) {
        readPath();
        return;
    }
    stopAttending();
    // Dropped inside its own event: it has finished with itself by now.
    decoder_.reset();
    // With the decoder gone, getContent returns null even if content_ still holds an earlier
    // picture; the next load makes both objects anew.
    source_.reset();
    finish(ZOLK_ItemStatusTypes::ERROR);
}

void ZOLK_ItemLoaderLocal::stopAttending() {
    stopAttendingDecoder();
    stopAttendingSource();
}
