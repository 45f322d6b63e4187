#include "framework/loader/ZOLK_ItemLoaderLocal.hpp"

#include "framework/loader/ZOLK_ItemStatusTypes.hpp"
#include "framework/system/debug/console/ZOLK_Console.hpp"
#include "framework/system/debug/console/ZOLK_ConsoleMessageTypes.hpp"
#include "platform/display/Bitmap.hpp"
#include "platform/net/ImageLoad.hpp"
#include "platform/net/PathLoad.hpp"

ZOLK_ItemLoaderLocal::~ZOLK_ItemLoaderLocal() { stopAttending(); }

void ZOLK_ItemLoaderLocal::load(Report report) {
    report_ = std::move(report);
    if (refusePath("ZOLK_ItemLoaderLocal::load", "invalid getPath:" + path_)) return;
    if (!decoder_) decoder_ = std::make_shared<platform::ImageLoad>();
    status_ = ZOLK_ItemStatusTypes::LOADING;
    tries_ = 1;
    startRead();
}

void ZOLK_ItemLoaderLocal::startRead() {
    bytesLoaded_ = 0;
    if (!source_) source_ = std::make_shared<platform::PathLoad>();
    source_->removeAllEventListeners();
    std::weak_ptr<ZOLK_ItemLoader> weak = weak_from_this();
    auto self = [weak] { return std::static_pointer_cast<ZOLK_ItemLoaderLocal>(weak.lock()); };
    source_->addEventListener(platform::EventType::PROGRESS, [self](platform::Event& e) {
        if (auto item = self()) item->onProgress(static_cast<platform::ProgressEvent&>(e));
    });
    source_->addEventListener(platform::EventType::COMPLETE, [self](platform::Event&) {
        if (auto item = self()) item->onRead();
    });
    for (const char* type : {platform::EventType::IO_ERROR, platform::EventType::SECURITY_ERROR})
        source_->addEventListener(type, [self](platform::Event&) {
            if (auto item = self()) item->onError();
        });
    source_->load(path_);
}

void ZOLK_ItemLoaderLocal::onRead() {
    std::string bytes = source_->data();
    source_->removeAllEventListeners();
    attendDecoder();
    if (!decoder_->loadBytes(std::move(bytes))) onError();
}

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
            if (auto self = std::static_pointer_cast<ZOLK_ItemLoaderLocal>(weak.lock())) self->onError();
        });
}

void ZOLK_ItemLoaderLocal::onError() {
    ZOLK_Console::getInstance()->addLog("ZOLK_ItemLoader::onLoadError", "File:" + path_,
                                        ZOLK_ConsoleMessageTypes::FRAMEWORK_ERROR);
    if (tries_ < MAX_TRIES) {
        ++tries_;
        startRead();
        return;
    }
    stopAttending();
    // Dropped inside its own event: it has finished with itself by now.
    decoder_.reset();
    source_.reset();
    finish(ZOLK_ItemStatusTypes::ERROR);
}

void ZOLK_ItemLoaderLocal::stopAttending() {
    stopAttendingDecoder();
    if (source_) source_->removeAllEventListeners();
}
