#include "framework/loader/ZOLK_SoundLoader.hpp"

#include "framework/loader/ZOLK_ItemStatusTypes.hpp"
#include "framework/system/debug/console/ZOLK_Console.hpp"
#include "framework/system/debug/console/ZOLK_ConsoleMessageTypes.hpp"
#include "framework/utils/ZOLK_StringTools.hpp"
#include "platform/audio/WavDecoder.hpp"
#include "platform/net/PathLoad.hpp"

ZOLK_SoundLoader::~ZOLK_SoundLoader() { stopAttending(); }

void ZOLK_SoundLoader::load(Report report) {
    report_ = std::move(report);
    if (!ZOLK_StringTools::validateString(path_)) {
        tries_ = 0;
        finish(ZOLK_ItemStatusTypes::ERROR);
        return;
    }
    status_ = ZOLK_ItemStatusTypes::LOADING;
    tries_ = 1;
    startStream();
}

void ZOLK_SoundLoader::startStream() {
    // Each try streams into a new sound.
    sound_.reset();
    bytesLoaded_ = 0;
    if (!source_) source_ = std::make_shared<platform::PathLoad>();
    source_->removeAllEventListeners();
    std::weak_ptr<ZOLK_ItemLoader> weak = weak_from_this();
    auto self = [weak] { return std::static_pointer_cast<ZOLK_SoundLoader>(weak.lock()); };
    source_->addEventListener(platform::EventType::PROGRESS, [self](platform::Event& e) {
        if (auto item = self()) item->onProgress(static_cast<platform::ProgressEvent&>(e));
    });
    source_->addEventListener(platform::EventType::COMPLETE, [self](platform::Event&) {
        if (auto item = self()) item->onStreamed();
    });
    for (const char* type : {platform::EventType::IO_ERROR, platform::EventType::SECURITY_ERROR})
        source_->addEventListener(type, [self](platform::Event&) {
            if (auto item = self()) item->onError();
        });
    source_->load(path_);
}

void ZOLK_SoundLoader::onStreamed() {
    stopAttending();
    platform::DecodedSound decoded = platform::WavDecoder::decode(source_->data());
    source_->close();
    if (!decoded.ok()) {
        onError();
        return;
    }
    sound_ = std::move(decoded.sound);
    finish(ZOLK_ItemStatusTypes::COMPLETE);
}

void ZOLK_SoundLoader::onError() {
    ZOLK_Console::getInstance()->addLog("ZOLK_ItemLoader::onLoadError", "File:" + path_,
                                        ZOLK_ConsoleMessageTypes::FRAMEWORK_ERROR);
    if (tries_ < MAX_TRIES) {
        ++tries_;
        startStream();
        return;
    }
    stopAttending();
    sound_.reset();
    finish(ZOLK_ItemStatusTypes::ERROR);
}

void ZOLK_SoundLoader::stopAttending() {
    if (source_) source_->removeAllEventListeners();
}

ZOLK_ItemLoader::Asset ZOLK_SoundLoader::getAsset(const std::string&) { return sound_; }

void ZOLK_SoundLoader::deleteContent() {
    if (keepWhileLoading()) return;
    sound_.reset();
    bytesLoaded_ = 0;
    status_ = ZOLK_ItemStatusTypes::NONE;
}
