/*
 * Carries one remote picture from its path to a bitmap in two event-driven stages. load starts a
 * fetch, whose completion passes the bytes to the decoder, whose completion in turn builds the
 * content. A failed fetch may be repeated, while a failed decoding ends the load. Success, a
 * refused path and the last failure all go through finish, which sets the status and hands the
 * item to its report. Listeners are attached before a stage starts and removed when it ends.
 * readPath is a separate way of reading for derived items, which supply their own handlers.
 */
#include "framework/loader/ZOLK_ItemLoader.hpp"

#include "framework/core/ZOLK_LogSink.hpp"
#include "framework/loader/ZOLK_Descrambler.hpp"
#include "framework/loader/ZOLK_ItemStatusTypes.hpp"
#include "framework/core/ZOLK_Singleton.hpp"
#include "framework/utils/ZOLK_StringTools.hpp"
#include "framework/utils/ZOLK_WebTools.hpp"
#include "platform/display/Bitmap.hpp"
#include "platform/net/ImageLoad.hpp"
#include "platform/net/PathLoad.hpp"

#include <limits>

namespace {

// One pair of timeouts serves all items in the process. startFetch reads it, so a change does not
// touch a fetch already started.
struct Timeouts {
    long connectMs = platform::UrlFetch::CONNECT_TIMEOUT_MS;
    long transferMs = platform::UrlFetch::TRANSFER_TIMEOUT_MS;
};
long& connectTimeout() { return ZOLK_Singleton::registry<Timeouts>().connectMs; }
long& transferTimeout() { return ZOLK_Singleton::registry<Timeouts>().transferMs; }

// Converting a double outside the range of int is undefined, so both ends are cut off first:
// 3000000000 gives 2147483647 and -1 gives 0.
int clampToInt(double v) {
    if (v <= 0) return 0;
    if (v >= double(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    return int(v);
}

} // namespace

// A negative total becomes 0, which onProgress takes to mean that the total is not yet known.
ZOLK_ItemLoader::ZOLK_ItemLoader(std::string path, int bytesTotal)
    : path_(std::move(path)), status_(ZOLK_ItemStatusTypes::NONE), bytesTotal_(bytesTotal < 0 ? 0 : bytesTotal) {}

ZOLK_ItemLoader::~ZOLK_ItemLoader() {
    stopAttendingFetcher();
    stopAttendingDecoder();
    stopAttendingSource();
}

void ZOLK_ItemLoader::readPath() {
    bytesLoaded_ = 0;
    if (!source_) source_ = std::make_shared<platform::PathLoad>();
    // A repeated try can come back here with the same source; were the old listeners left in
    // place, one event would be handled twice.
    source_->removeAllEventListeners();
    // A strong pointer here would form a cycle, since the item owns the source and the source
    // holds the listeners. The item must itself be owned by a shared_ptr, or this pointer is empty
    // and every event is ignored.
    std::weak_ptr<ZOLK_ItemLoader> weak = weak_from_this();
    source_->addEventListener(platform::EventType::PROGRESS, [weak](platform::Event& e) {
        if (auto self = weak.lock()) self->onProgress(static_cast<platform::ProgressEvent&>(e));
    });
    source_->addEventListener(platform::EventType::COMPLETE, [weak](platform::Event&) {
        if (auto self = weak.lock()) self->onPathRead();
    });
    for (const char* type : {platform::EventType::IO_ERROR, platform::EventType::SECURITY_ERROR})
        source_->addEventListener(type, [weak](platform::Event&) {
            if (auto self = weak.lock()) self->onPathError();
        });
    source_->load(path_);
}

void ZOLK_ItemLoader::stopAttendingSource() {
    if (source_) source_->removeAllEventListeners();
}

void ZOLK_ItemLoader::setFetchTimeouts(long connectMs, long transferMs) {
    connectTimeout() = connectMs;
    transferTimeout() = transferMs;
}

std::string ZOLK_ItemLoader::logPath() const { return ZOLK_WebTools::addressForLog(path_); }

// The caller must have stored report_ already, because finish delivers the refusal through it
// before this returns.
bool ZOLK_ItemLoader::refusePath(const std::string& origin, const std::string& message) {
    if (ZOLK_StringTools::validateString(path_)) return false;
    ZOLK_LogSink::log(origin, message, ZOLK_ConsoleMessageTypes::FRAMEWORK_ERROR);
    tries_ = 0;
    finish(ZOLK_ItemStatusTypes::ERROR);
    return true;
}

void ZOLK_ItemLoader::load(Report report) {
    report_ = std::move(report);
    if (refusePath("ZOLK_ItemLoader::load", "invalid getPath:" + logPath())) return;
    // The fetcher is dropped when a fetch ends, so a null one means that none is under way. The
    // load then begins with a new decoder and no old content, and a decoder still busy with
    // earlier bytes can no longer reach the item.
    if (!fetcher_) {
        fetcher_ = std::make_shared<platform::UrlFetch>();
        stopAttendingDecoder();
        decoder_ = std::make_shared<platform::ImageLoad>();
        content_.reset();
    }
    ZOLK_LogSink::trace(logPath());
    startFetch(platform::UrlFetch::Format::Binary);
}

void ZOLK_ItemLoader::startFetch(platform::UrlFetch::Format format) {
    format_ = format;
    bytesLoaded_ = 0;
    attendFetcher();
    fetcher_->setTimeouts(connectTimeout(), transferTimeout());
    fetcher_->load(path_, format_);
    // Status and count are set after the fetch is started, which relies on the fetcher raising no
    // event inside load: an ERROR set from there would be overwritten with LOADING.
    status_ = ZOLK_ItemStatusTypes::LOADING;
    tries_ = 1;
}

void ZOLK_ItemLoader::attendFetcher() {
    fetcher_->removeAllEventListeners();
    std::weak_ptr<ZOLK_ItemLoader> weak = weak_from_this();
    // onLoadComplete is virtual, so a derived item can treat the bytes differently and still keep
    // the retries handled here.
    fetcher_->addEventListener(platform::EventType::COMPLETE, [weak](platform::Event&) {
        if (auto self = weak.lock()) self->onLoadComplete();
    });
    fetcher_->addEventListener(platform::EventType::PROGRESS, [weak](platform::Event& e) {
        if (auto self = weak.lock()) self->onProgress(static_cast<platform::ProgressEvent&>(e));
    });
    for (const char* type : {platform::EventType::IO_ERROR, platform::EventType::SECURITY_ERROR})
        fetcher_->addEventListener(type, [weak](platform::Event&) {
            if (auto self = weak.lock()) self->onLoadError();
        });
}

void ZOLK_ItemLoader::stopAttendingFetcher() {
    if (fetcher_) fetcher_->removeAllEventListeners();
}

void ZOLK_ItemLoader::onProgress(const platform::ProgressEvent& e) {
    bytesLoaded_ = clampToInt(e.bytesLoaded);
    // The first total above zero wins. With 5000 given to the constructor, an event that says 7000
    // changes nothing; with 0, the 7000 is taken and kept for later loads as well.
    if (bytesTotal_ == 0) bytesTotal_ = clampToInt(e.bytesTotal);
}

bool ZOLK_ItemLoader::failedTryLeavesAnother() {
    ZOLK_LogSink::log("ZOLK_ItemLoader::onLoadError", "File:" + logPath(), ZOLK_ConsoleMessageTypes::FRAMEWORK_ERROR);
    // tries_ counts the try that has just failed. Starting at 1, two failures raise it to 2 and
    // then 3, and the third failure finds no try left.
    if (tries_ >= MAX_TRIES) return false;
    ++tries_;
    return true;
}

void ZOLK_ItemLoader::onLoadError() {
    if (failedTryLeavesAnother()) {
        bytesLoaded_ = 0;
        // The listeners are still attached and format_ is the one startFetch stored, so the same
        // fetcher can simply be started again.
        fetcher_->load(path_, format_);
        return;
    }
    stopAttendingFetcher();
    // Dropping the fetcher inside its own event is safe: it has finished with itself by now.
    fetcher_.reset();
    finish(ZOLK_ItemStatusTypes::ERROR);
}

void ZOLK_ItemLoader::onLoadComplete() {
    // The bytes are copied out first, because the fetcher that holds them is dropped just below.
    std::string bytes = fetcher_->data();
    stopAttendingFetcher();
    fetcher_.reset();

    bool scrambled = ZOLK_Descrambler::isScrambled(bytes);
    if (scrambled) bytes = ZOLK_Descrambler::descramble(bytes, ZOLK_Descrambler::seed());
    if (!decoder_) decoder_ = std::make_shared<platform::ImageLoad>();
    attendDecoder();
    std::string error;
    // A false return ends the load on the spot. The listeners go before finish, so a decoder event
    // cannot end the same load a second time.
    if (!decoder_->loadBytes(std::move(bytes), &error, fit_)) {
        stopAttendingDecoder();
        ZOLK_LogSink::log("ZOLK_ItemLoader::onLoadComplete",
                          scrambled ? "The file " + logPath() + " has an error, encryption is used"
                                    : "The file " + logPath() + " has an error, no encryption is used, " + error,
                          ZOLK_ConsoleMessageTypes::FRAMEWORK_ERROR);
        finish(ZOLK_ItemStatusTypes::ERROR);
    }
}

void ZOLK_ItemLoader::attendDecoder() {
    decoder_->removeAllEventListeners();
    std::weak_ptr<ZOLK_ItemLoader> weak = weak_from_this();
    decoder_->addEventListener(platform::EventType::COMPLETE, [weak](platform::Event&) {
        // The locked pointer also keeps the item alive until this handler returns, even when the
        // report releases its last other owner.
        auto self = weak.lock();
        if (!self) return;
        self->stopAttendingDecoder();
        const auto& pixels = self->decoder_->bitmapData();
        self->content_ = std::make_shared<platform::Bitmap>(pixels);
        // Shrunk into its fit: shown at the picture's own size all the same.
        const auto& info = self->decoder_->info();
        // A 2000 x 1000 picture decoded to 500 x 250 gets a scale of 4 on both axes. The axes are
        // worked out separately because whole-pixel sizes may not shrink by exactly the same
        // ratio. The size checks keep a zero out of the divisions.
        if (pixels && pixels->width() > 0 && pixels->height() > 0 &&
            (info.width != pixels->width() || info.height != pixels->height())) {
            self->content_->setScaleX(double(info.width) / pixels->width());
            self->content_->setScaleY(double(info.height) / pixels->height());
        }
        self->finish(ZOLK_ItemStatusTypes::COMPLETE);
    });
    for (const char* type : {platform::EventType::IO_ERROR, platform::EventType::SECURITY_ERROR})
        decoder_->addEventListener(type, [weak](platform::Event&) {
            auto self = weak.lock();
            if (!self) return;
            ZOLK_LogSink::log("ZOLK_ItemLoader::onEncryptedError", "File:" + self->logPath(),
                              ZOLK_ConsoleMessageTypes::FRAMEWORK_ERROR);
            self->stopAttendingDecoder();
            self->finish(ZOLK_ItemStatusTypes::ERROR);
        });
}

void ZOLK_ItemLoader::stopAttendingDecoder() {
    if (decoder_) decoder_->removeAllEventListeners();
}

// The status is set before the report runs, so the receiver reads the final one. Without a stored
// report, only the status changes.
void ZOLK_ItemLoader::finish(int status) {
    status_ = status;
    // Taken out first: the report may start this item again and hand it a new one.
    Report report = std::move(report_);
    // A moved-from std::function may still hold something, so it is emptied explicitly; this must
    // come before the call, or it would wipe a report stored by a new load.
    report_ = nullptr;
    if (report) report(shared_from_this());
}

std::optional<platform::ImageInfo> ZOLK_ItemLoader::getLoaderInfo() const {
    if (!decoder_) return std::nullopt;
    return decoder_->info();
}

platform::DisplayObjectPtr ZOLK_ItemLoader::getContent() const {
    if (!decoder_) return nullptr;
    return content_;
}

// Every path returns the empty Asset; the name and the decoder only decide what is logged. A valid
// name logs two messages, one for the lookup and one for the asset.
ZOLK_ItemLoader::Asset ZOLK_ItemLoader::getAsset(const std::string& name) {
    // The content is one image: there is nothing in it to find by name.
    if (!ZOLK_StringTools::validateString(name)) {
        ZOLK_LogSink::log("ZOLK_ItemLoader::getAsset", "The file " + logPath() + " has no invalid named " + name,
                          ZOLK_ConsoleMessageTypes::FRAMEWORK_ERROR);
        return {};
    }
    if (decoder_)
        ZOLK_LogSink::log("ZOLK_ItemLoader::getDefinition", name + " is not defined in " + logPath(),
                          ZOLK_ConsoleMessageTypes::FRAMEWORK_ERROR);
    else
        ZOLK_LogSink::log("ZOLK_ItemLoader::getDefinition", "_loader is null",
                          ZOLK_ConsoleMessageTypes::FRAMEWORK_ERROR);
    ZOLK_LogSink::log("ZOLK_ItemLoader::getAsset", "The file " + logPath() + " has no class named " + name,
                      ZOLK_ConsoleMessageTypes::FRAMEWORK_ERROR);
    return {};
}

bool ZOLK_ItemLoader::keepWhileLoading() const {
    if (status_ != ZOLK_ItemStatusTypes::LOADING) return false;
    ZOLK_LogSink::log("ZOLK_ItemLoader::deleteContent", "The file " + logPath() + " is still loading; its content is kept",
                      ZOLK_ConsoleMessageTypes::WARNING);
    return true;
}

void ZOLK_ItemLoader::deleteContent() {
    if (keepWhileLoading()) return;
    if (decoder_) {
        // Listeners go first, so nothing raised while unloading can reach finish.
        stopAttendingDecoder();
        decoder_->unload();
        decoder_.reset();
    }
    content_.reset();
    bytesLoaded_ = 0;
    // bytesTotal_ is left alone, so a later load starts with the total already known.
    status_ = ZOLK_ItemStatusTypes::NONE;
}
