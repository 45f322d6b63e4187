/*
 * Loads a sound in tries: load sets up the first, startStream begins a read, and the read ends in
 * onPathRead or onPathError. A good decode finishes as COMPLETE; a failed one goes on to
 * onPathError, which starts over or finishes as ERROR.
 */
#include "framework/loader/ZOLK_SoundLoader.hpp"

#include "framework/loader/ZOLK_ItemStatusTypes.hpp"
#include "framework/utils/ZOLK_StringTools.hpp"
#include "platform/audio/WavDecoder.hpp"
#include "platform/net/PathLoad.hpp"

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
    readPath();
}

void ZOLK_SoundLoader::onPathRead() {
    stopAttendingSource();
    platform::DecodedSound decoded = platform::WavDecoder::decode(source_->data());
    // The decoder needs the source's bytes, so the close comes after it.
    source_->close();
    if (!decoded.ok()) {
        // Bytes that do not decode use up a try just as a failed read does.
        onPathError();
        return;
    }
    sound_ = std::move(decoded.sound);
    finish(ZOLK_ItemStatusTypes::COMPLETE);
}

void ZOLK_SoundLoader::onPathError() {
    if (failedTryLeavesAnother()) {
        startStream();
        return;
    }
    stopAttendingSource();
    sound_.reset();
    finish(ZOLK_ItemStatusTypes::ERROR);
}

ZOLK_ItemLoader::Asset ZOLK_SoundLoader::getAsset(const std::string&) { return sound_; }

void ZOLK_SoundLoader::deleteContent() {
    if (keepWhileLoading()) return;
    sound_.reset();
    bytesLoaded_ = 0;
    status_ = ZOLK_ItemStatusTypes::NONE;
}
