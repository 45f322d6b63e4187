#pragma once
#include "framework/loader/ZOLK_ItemStatusTypes.hpp"
#include "platform/display/DisplayObject.hpp"
#include "platform/net/ImageDecoder.hpp"
#include "platform/net/UrlFetch.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>

namespace platform {
class Bitmap;
class ImageLoad;
class PathLoad;
class Sound;
} // namespace platform

// One remote item of the loader registry, and the image item itself: fetches its path as bytes,
// descrambles them when they carry the marker, and decodes them into a bitmap. The bytes are only
// ever decoded as an image, never run. A failed fetch is tried again at once, MAX_TRIES in all.
// Every load ends in exactly one report, with status COMPLETE or ERROR; a refused path reports
// before load returns, everything else on a later frame.
//
// Results arrive as platform events; their listeners hold the item weakly.
class ZOLK_ItemLoader : public std::enable_shared_from_this<ZOLK_ItemLoader> {
public:
    using Report = std::function<void(const std::shared_ptr<ZOLK_ItemLoader>&)>;
    // What a lookup by name finds: nothing, a text, a display object or a sound.
    using Asset = std::variant<std::monostate, std::string, platform::DisplayObjectPtr, std::shared_ptr<platform::Sound>>;

    static constexpr int MAX_TRIES = 3;

    explicit ZOLK_ItemLoader(std::string path, int bytesTotal = 0);
    virtual ~ZOLK_ItemLoader();
    ZOLK_ItemLoader(const ZOLK_ItemLoader&) = delete;
    ZOLK_ItemLoader& operator=(const ZOLK_ItemLoader&) = delete;

    const std::string& getPath() const { return path_; }
    int getId() const { return id_; }
    int getStatus() const { return status_; }
    int getBytesTotal() const { return bytesTotal_; }
    int getBytesLoaded() const { return bytesLoaded_; }
    // The decoder's description of the decoded image; none without a decoder.
    virtual std::optional<platform::ImageInfo> getLoaderInfo() const;

    virtual void load(Report report);
    // The decoded image (a bitmap), null without one.
    virtual platform::DisplayObjectPtr getContent() const;
    virtual Asset getAsset(const std::string& name);
    // Drops the decoded image and goes back to NONE. An item still loading keeps going, so that its
    // one report still comes.
    virtual void deleteContent();

    // Decodes the picture into a box of at most maxWidth x maxHeight pixels (0: no bound), for the
    // loads from now on: a larger picture is shrunk, so no more pixels are held than it is shown
    // with. The content keeps the picture's own size: the smaller bitmap is scaled up to it.
    void fitWithin(int maxWidth, int maxHeight) { fit_ = {maxWidth, maxHeight}; }

    // Connect and whole-transfer timeouts of the fetches started from now on (tests shorten them).
    static void setFetchTimeouts(long connectMs, long transferMs);

protected:
    // Ends the load at once with ERROR when the path is refused; true then.
    bool refusePath(const std::string& origin, const std::string& message);
    // Starts the first try of a fetch on fetcher_.
    void startFetch(platform::UrlFetch::Format format);
    void stopAttendingFetcher();
    void finish(int status);
    virtual void onLoadComplete();
    void onProgress(const platform::ProgressEvent& e);
    void stopAttendingDecoder();
    // Local and sound items: reads the path (a file, or an http or https address) through source_,
    // with progress, then onPathRead or onPathError.
    void readPath();
    virtual void onPathRead() {}
    virtual void onPathError() {}
    void stopAttendingSource();
    // Logs a failed try; true, with the count of tries raised, when another try is left.
    bool failedTryLeavesAnother();
    // deleteContent of an item still loading keeps its content, so that its one report still comes;
    // true (with a warning) then.
    bool keepWhileLoading() const;
    // The path as logs carry it (ZOLK_WebTools::addressForLog).
    std::string logPath() const;

    std::string path_;
    int status_;
    int bytesTotal_;
    int bytesLoaded_ = 0;
    int tries_ = 0;
    std::shared_ptr<platform::UrlFetch> fetcher_;
    Report report_;
    // Holds the decoded content of an image or local item.
    std::shared_ptr<platform::ImageLoad> decoder_;
    std::shared_ptr<platform::Bitmap> content_;
    std::shared_ptr<platform::PathLoad> source_;

private:
    friend class ZOLK_Loader;
    void setId(int id) { id_ = id; }
    // Requested and waiting for a place: what it holds from an earlier load is no longer current.
    void markWaiting() {
        status_ = ZOLK_ItemStatusTypes::LOADING;
        bytesLoaded_ = 0;
    }

    void attendFetcher();
    void onLoadError();
    void attendDecoder();

    int id_ = -1;
    platform::UrlFetch::Format format_ = platform::UrlFetch::Format::Binary;
    platform::ImageFit fit_;
};
