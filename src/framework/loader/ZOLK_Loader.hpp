#pragma once
#include "framework/loader/ZOLK_ItemCompleteEvent.hpp"
#include "framework/loader/ZOLK_ItemLoader.hpp"

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class Bitmap;
class Clip;
class Sound;
} // namespace platform

// The one registry of remote items. An item's id is its index; items are never removed. At most
// maxSimultaneousLoaders items load at once, the rest wait first in, first out. Every item the
// registry starts reports once; its place then goes to the next waiting item, and only then is one
// ITEM_COMPLETE event raised with the item's id and status.
//
// A request for an item that is still loading or still waiting is ignored with a warning: starting
// it again would make it report twice. An item waiting for its place is LOADING from its request on.
//
// Listeners are keyed by an owner (any address; never dereferenced): a second add by the same owner
// for the same type is ignored, and removal names the owner. An owner removes its listeners before
// it goes, or a later object at its address would be taken for it. An event goes to the listeners as they
// stood when it was raised: one removed meanwhile is still called for it, one added is not.
class ZOLK_Loader {
    class SingletonEnforcer;

public:
    static inline const std::string ITEM_COMPLETE = "ZOLK_LOADER_ITEM_COMPLETE";
    using Listener = std::function<void(const ZOLK_ItemCompleteEvent&)>;

    explicit ZOLK_Loader(const SingletonEnforcer* token);
    static std::shared_ptr<ZOLK_Loader> getInstance();

    int addItem(const std::shared_ptr<ZOLK_ItemLoader>& item);
    void loadResources(const std::vector<int>& ids);
    void setMaxSimultaneousLoaders(unsigned maximum);
    unsigned maxSimultaneousLoaders() const { return maxSimultaneousLoaders_; }
    // Items started and not yet reported.
    int activeLoaders() const { return active_; }

    void addEventListener(const std::string& type, const void* owner, Listener listener);
    void removeEventListener(const std::string& type, const void* owner);

    bool checkCompleteStateByVector(const std::vector<int>& ids);
    double getPercentByVector(const std::vector<int>& ids);
    void deleteItemContentByVector(const std::vector<int>& ids);

    // -1 for an id out of range.
    int getStatusById(int id);
    int getBytesTotalById(int id);
    int getBytesLoadedById(int id);
    std::optional<std::string> getPathById(int id);
    // The text of a COMPLETE text item.
    std::optional<std::string> getTextById(int id);
    // The decoded image, whatever the status.
    platform::DisplayObjectPtr getLoaderContentById(int id);
    std::optional<platform::ImageInfo> getLoaderInfoById(int id);
    // Of a COMPLETE item: without a name its content when that is a bitmap (or a timeline clip);
    // with a name the item's asset of that name when it has that kind.
    std::shared_ptr<platform::Bitmap> getBitmapById(int id, const std::optional<std::string>& name = std::nullopt);
    std::shared_ptr<platform::Clip> getClipById(int id, const std::optional<std::string>& name = std::nullopt);
    // Of a COMPLETE item, with a name: the item's font of that name. No kind of item holds fonts, so
    // after its checks this finds none; without a name it is null with no log.
    std::optional<std::string> getFontById(int id, const std::optional<std::string>& name = std::nullopt);
    // Of a COMPLETE item: with a name, the item's asset of that name when it is a sound; without, the
    // sound of a sound item.
    std::shared_ptr<platform::Sound> getSoundById(int id, const std::optional<std::string>& name = std::nullopt);
    // Of a COMPLETE item, one entry per name: the asset (monostate when not found).
    std::vector<ZOLK_ItemLoader::Asset> getAssetVectorById(int id, const std::vector<std::string>& names);
    std::vector<std::shared_ptr<platform::Bitmap>> getBitmapVectorById(int id, const std::vector<std::string>& names);
    std::vector<std::shared_ptr<platform::Clip>> getClipVectorById(int id, const std::vector<std::string>& names);
    std::vector<std::shared_ptr<platform::Sound>> getSoundVectorById(int id, const std::vector<std::string>& names);

private:
    struct ListenerEntry {
        std::string type;
        const void* owner;
        std::shared_ptr<Listener> fn;
    };

    // The item of an id, or null with the out-of-range line under "ZOLK_Loader::<operation>".
    std::shared_ptr<ZOLK_ItemLoader> itemAt(int id, const char* operation);
    // The item when it is COMPLETE; otherwise null with the "not fully loaded" warning.
    std::shared_ptr<ZOLK_ItemLoader> completeItemAt(int id, const char* operation);
    void start(int id);
    void onItemLoaderFinish(int id);
    void raise(const ZOLK_ItemCompleteEvent& event);

    std::vector<std::shared_ptr<ZOLK_ItemLoader>> items_;
    // Per item: started and not yet reported.
    std::vector<bool> inFlight_;
    std::deque<int> waiting_;
    unsigned maxSimultaneousLoaders_ = 5;
    int active_ = 0;
    std::vector<ListenerEntry> listeners_;
};
