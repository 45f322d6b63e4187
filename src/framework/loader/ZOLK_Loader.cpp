/*
 * Keeps a list of remote items, loads them with a cap on how many run at once, and hands out what
 * they loaded by id. loadResources starts an item or queues its id; the callback given by start
 * leads back to onItemLoaderFinish, where a waiting id can take the freed place before listeners
 * are told. items_ and inFlight_ grow together in addItem, so one id indexes both, and active_
 * goes up in start and down on the report. Getters look the item up through itemAt, or
 * completeItemAt where it must be COMPLETE, so a bad id is logged and answered with null, an empty
 * value or -1.
 */
#include "framework/loader/ZOLK_Loader.hpp"

#include "framework/core/ZOLK_Contain.hpp"
#include "framework/core/ZOLK_LogSink.hpp"
#include "framework/core/ZOLK_Singleton.hpp"
#include "framework/loader/ZOLK_ItemStatusTypes.hpp"
#include "framework/loader/ZOLK_SoundLoader.hpp"
#include "framework/loader/ZOLK_TextLoader.hpp"
#include "platform/display/Bitmap.hpp"
#include "platform/display/Clip.hpp"

#include <algorithm>

namespace {

std::string origin(const char* operation) { return std::string("ZOLK_Loader::") + operation; }

} // namespace

// Declared private in the class, so outside code can name no token to pass. The constructor has to
// be public for std::make_shared, and the token is what keeps it to getInstance; a null pointer
// still compiles, hence the check in the constructor.
class ZOLK_Loader::SingletonEnforcer {};

ZOLK_Loader::ZOLK_Loader(const SingletonEnforcer* token) {
    if (!token) ZOLK_Singleton::misuse("ZOLK_Loader");
}

std::shared_ptr<ZOLK_Loader> ZOLK_Loader::getInstance() {
    static const SingletonEnforcer token;
    return ZOLK_Singleton::instance<ZOLK_Loader>([] { return std::make_shared<ZOLK_Loader>(&token); });
}

int ZOLK_Loader::addItem(const std::shared_ptr<ZOLK_ItemLoader>& item) {
    if (!item) {
        ZOLK_LogSink::log("ZOLK_Loader::addItem", "Null Element", ZOLK_ConsoleMessageTypes::FRAMEWORK_ERROR);
        return -1;
    }
    // The id is the index the item is about to get, so it must be taken before the push: the first
    // item gets 0, the second 1. Null items are refused above, so a null from itemAt can mean
    // nothing but a bad id.
    int id = int(items_.size());
    item->setId(id);
    items_.push_back(item);
    inFlight_.push_back(false);
    return id;
}

std::shared_ptr<ZOLK_ItemLoader> ZOLK_Loader::itemAt(int id, const char* operation) {
    if (id < 0 || id >= int(items_.size())) {
        ZOLK_LogSink::log(origin(operation), "Item loader ID " + std::to_string(id) + " is out of range",
                          ZOLK_ConsoleMessageTypes::FRAMEWORK_ERROR);
        return nullptr;
    }
    return items_[std::size_t(id)];
}

std::shared_ptr<ZOLK_ItemLoader> ZOLK_Loader::completeItemAt(int id, const char* operation) {
    auto item = itemAt(id, operation);
    if (!item) return nullptr;
    if (item->getStatus() != ZOLK_ItemStatusTypes::COMPLETE) {
        ZOLK_LogSink::log(origin(operation), "Item ID " + std::to_string(id) + " is not fully loaded",
                          ZOLK_ConsoleMessageTypes::WARNING);
        return nullptr;
    }
    return item;
}

void ZOLK_Loader::loadResources(const std::vector<int>& ids) {
    for (int id : ids) {
        if (!itemAt(id, "loadResources")) continue;
        // An id named twice in one call is caught here too: the first mention leaves it in flight
        // or waiting, unless its load has already reported, in which case it simply loads again.
        if (inFlight_[std::size_t(id)] || std::find(waiting_.begin(), waiting_.end(), id) != waiting_.end()) {
            ZOLK_LogSink::log("ZOLK_Loader::loadResources", "Item ID " + std::to_string(id) + " is already loading",
                              ZOLK_ConsoleMessageTypes::WARNING);
            continue;
        }
        // With a maximum of 0 nothing starts here. The ids wait until setMaxSimultaneousLoaders
        // raises the maximum, since no running load is there to make room for them.
        if (active_ < int(maxSimultaneousLoaders_)) {
            start(id);
        } else {
            // LOADING while it waits: a COMPLETE left from an earlier load would end a wait for it early.
            items_[std::size_t(id)]->markWaiting();
            waiting_.push_back(id);
        }
    }
}

void ZOLK_Loader::start(int id) {
    ++active_;
    // The count and the flag must be set before load is called. A load that reports before it
    // returns would otherwise be dropped by onItemLoaderFinish, and its place would never be given
    // back.
    inFlight_[std::size_t(id)] = true;
    // The callback holds the registry weakly, so a pending load does not keep it alive, and a
    // report that comes after it is gone does nothing.
    std::weak_ptr<ZOLK_Loader> weak = getInstance();
    // Whatever the item's status, it loads again from the start.
    items_[std::size_t(id)]->load([weak, id](const std::shared_ptr<ZOLK_ItemLoader>&) {
        if (auto self = weak.lock()) self->onItemLoaderFinish(id);
    });
}

void ZOLK_Loader::onItemLoaderFinish(int id) {
    // Only the one report of a started load counts.
    if (!inFlight_[std::size_t(id)]) return;
    inFlight_[std::size_t(id)] = false;
    // Read before another item starts or a listener runs, because either could lead to a new
    // request for this item and change its status. The event then carries the result of the load
    // that has just ended.
    int status = items_[std::size_t(id)]->getStatus();
    if (status == ZOLK_ItemStatusTypes::ERROR)
        ZOLK_LogSink::log("ZOLK_Loader::onItemLoaderFinish", "Error loading item ID " + std::to_string(id),
                          ZOLK_ConsoleMessageTypes::FRAMEWORK_ERROR);
    // active_ still counts the finished item, hence <= and not <. With a maximum of 5 and 5
    // active, the next one starts and the count is 5 again. After the maximum drops to 3 with 5
    // active, two reports bring the count to 3 without starting anything, and the third report
    // starts a waiting item.
    if (!waiting_.empty() && active_ <= int(maxSimultaneousLoaders_)) {
        // The next waiting item takes the finished one's place; the count stays.
        int next = waiting_.front();
        waiting_.pop_front();
        --active_;
        start(next);
    } else {
        --active_;
    }
    // Raised last, when the flag is clear and the place is given on, so a listener may ask for
    // this same id again or for others. If the next item reports inside start, its event goes out
    // before this one.
    raise(ZOLK_ItemCompleteEvent(ITEM_COMPLETE, id, status));
}

void ZOLK_Loader::setMaxSimultaneousLoaders(unsigned maximum) {
    // A smaller maximum stops nothing: finishing items bring the count down to it.
    while (maximum > maxSimultaneousLoaders_ && !waiting_.empty() && active_ < int(maximum)) {
        int next = waiting_.front();
        waiting_.pop_front();
        start(next);
    }
    maxSimultaneousLoaders_ = maximum;
}

void ZOLK_Loader::addEventListener(const std::string& type, const void* owner, Listener listener) {
    if (!listener) return;
    // The match is on type and owner, not on the function, so an owner that wants a different
    // listener for a type has to remove the old one first.
    for (const auto& e : listeners_)
        if (e.type == type && e.owner == owner) return;
    listeners_.push_back({type, owner, std::make_shared<Listener>(std::move(listener))});
}

void ZOLK_Loader::removeEventListener(const std::string& type, const void* owner) {
    std::erase_if(listeners_, [&](const ListenerEntry& e) { return e.type == type && e.owner == owner; });
}

void ZOLK_Loader::raise(const ZOLK_ItemCompleteEvent& event) {
    // Listeners may add or remove entries while they run, which would invalidate an iteration over
    // listeners_. The shared pointers also keep a function alive when its entry is erased during
    // its own call.
    std::vector<std::shared_ptr<Listener>> snapshot;
    for (const auto& e : listeners_)
        if (e.type == event.type()) snapshot.push_back(e.fn);
    for (const auto& fn : snapshot) ZOLK_Contain("ZOLK_Loader::raise", *fn, [&] { (*fn)(event); });
}

// True for an empty list. The first id that is out of range or not COMPLETE settles the answer, so
// later bad ids are not logged.
bool ZOLK_Loader::checkCompleteStateByVector(const std::vector<int>& ids) {
    for (int id : ids) {
        auto item = itemAt(id, "checkCompleteStateByVector");
        if (!item) return false;
        if (item->getStatus() != ZOLK_ItemStatusTypes::COMPLETE) return false;
    }
    return true;
}

// The mean of the items' own percentages, not weighted by size: 10 of 10 bytes and 0 of 1000 bytes
// give (100 + 0) / 2 = 50.
double ZOLK_Loader::getPercentByVector(const std::vector<int>& ids) {
    double sum = 0;
    int count = 0;
    for (int id : ids) {
        auto item = itemAt(id, "getPercentByVector");
        if (!item) continue;
        // An item whose total is not above 0 adds nothing to the sum but is still counted, so 50
        // of 100 bytes beside an item without a total gives 25. Ids out of range are left out of
        // the count, and a list with no valid id gives 0.
        if (item->getBytesTotal() > 0) sum += double(item->getBytesLoaded()) * 100.0 / double(item->getBytesTotal());
        ++count;
    }
    return count == 0 ? 0.0 : sum / count;
}

// The items stay registered and their ids stay valid, so they can be loaded again. What is dropped
// is up to the item: a text item keeps its text, and a sound item may refuse while it loads.
void ZOLK_Loader::deleteItemContentByVector(const std::vector<int>& ids) {
    for (int id : ids)
        if (auto item = itemAt(id, "deleteItemContentByVector")) item->deleteContent();
}

int ZOLK_Loader::getStatusById(int id) {
    auto item = itemAt(id, "getStatusById");
    return item ? item->getStatus() : -1;
}

int ZOLK_Loader::getBytesTotalById(int id) {
    auto item = itemAt(id, "getBytesTotalById");
    return item ? item->getBytesTotal() : -1;
}

int ZOLK_Loader::getBytesLoadedById(int id) {
    auto item = itemAt(id, "getBytesLoadedById");
    return item ? item->getBytesLoaded() : -1;
}

std::optional<std::string> ZOLK_Loader::getPathById(int id) {
    auto item = itemAt(id, "getPathById");
    if (!item) return std::nullopt;
    return item->getPath();
}

std::optional<std::string> ZOLK_Loader::getTextById(int id) {
    auto item = completeItemAt(id, "getTextById");
    if (!item) return std::nullopt;
    auto text = std::dynamic_pointer_cast<ZOLK_TextLoader>(item);
    if (!text) {
        ZOLK_LogSink::log("ZOLK_Loader::getTextById",
                          "Text ID " + std::to_string(id) + " must be loaded with a ZOLK_TextLoader",
                          ZOLK_ConsoleMessageTypes::FRAMEWORK_ERROR);
        return std::nullopt;
    }
    return text->getText();
}

platform::DisplayObjectPtr ZOLK_Loader::getLoaderContentById(int id) {
    auto item = itemAt(id, "getLoaderContentById");
    return item ? item->getContent() : nullptr;
}

std::optional<platform::ImageInfo> ZOLK_Loader::getLoaderInfoById(int id) {
    auto item = itemAt(id, "getLoaderInfoById");
    if (!item) return std::nullopt;
    return item->getLoaderInfo();
}

// Without a name the caller gets the item's content object as getContent returns it. With a name
// each call makes a new Bitmap from the asset's bitmap data, so two callers do not share one
// display object.
std::shared_ptr<platform::Bitmap> ZOLK_Loader::getBitmapById(int id, const std::optional<std::string>& name) {
    auto item = completeItemAt(id, "getBitmapById");
    if (!item) return nullptr;
    if (!name) return std::dynamic_pointer_cast<platform::Bitmap>(item->getContent());
    auto asset = item->getAsset(*name);
    if (auto* object = std::get_if<platform::DisplayObjectPtr>(&asset))
        if (auto bitmap = std::dynamic_pointer_cast<platform::Bitmap>(*object))
            return std::make_shared<platform::Bitmap>(bitmap->bitmapData());
    return nullptr;
}

// Unlike a named bitmap, a named clip is passed on as getAsset returns it, with no new object
// around it.
std::shared_ptr<platform::Clip> ZOLK_Loader::getClipById(int id, const std::optional<std::string>& name) {
    auto item = completeItemAt(id, "getClipById");
    if (!item) return nullptr;
    if (!name) return std::dynamic_pointer_cast<platform::Clip>(item->getContent());
    auto asset = item->getAsset(*name);
    if (auto* object = std::get_if<platform::DisplayObjectPtr>(&asset))
        return std::dynamic_pointer_cast<platform::Clip>(*object);
    return nullptr;
}

std::optional<std::string> ZOLK_Loader::getFontById(int id, const std::optional<std::string>& name) {
    auto item = completeItemAt(id, "getFontById");
    if (!item || !name) return std::nullopt;
    // Asked of the item for its checks and logs; what it finds is never a font.
    (void)item->getAsset(*name);
    return std::nullopt;
}

std::shared_ptr<platform::Sound> ZOLK_Loader::getSoundById(int id, const std::optional<std::string>& name) {
    auto item = completeItemAt(id, "getSoundById");
    if (!item) return nullptr;
    if (name) {
        auto asset = item->getAsset(*name);
        // The pointer looks into the local asset, so the sound is copied out before that goes. A
        // sound item ignores the name, so there any name gives its sound.
        auto* sound = std::get_if<std::shared_ptr<platform::Sound>>(&asset);
        return sound ? *sound : nullptr;
    }
    if (auto soundItem = std::dynamic_pointer_cast<ZOLK_SoundLoader>(item)) return soundItem->getSound();
    ZOLK_LogSink::log("ZOLK_Loader::getSoundById",
                      "Sound ID " + std::to_string(id) + " must be encapsulated within an asset library",
                      ZOLK_ConsoleMessageTypes::FRAMEWORK_ERROR);
    return nullptr;
}

// Entries keep the order of the names, so index i answers names[i], with a placeholder when
// nothing is found. If the item is not COMPLETE the whole result is empty, after a single warning.
std::vector<ZOLK_ItemLoader::Asset> ZOLK_Loader::getAssetVectorById(int id, const std::vector<std::string>& names) {
    std::vector<ZOLK_ItemLoader::Asset> out;
    auto item = completeItemAt(id, "getAssetVectorById");
    if (!item) return out;
    for (const auto& name : names) {
        auto asset = item->getAsset(name);
        // Bitmap data is handed out in a bitmap of its own.
        if (auto* object = std::get_if<platform::DisplayObjectPtr>(&asset))
            if (auto bitmap = std::dynamic_pointer_cast<platform::Bitmap>(*object))
                asset = platform::DisplayObjectPtr(std::make_shared<platform::Bitmap>(bitmap->bitmapData()));
        out.push_back(std::move(asset));
    }
    return out;
}

std::vector<std::shared_ptr<platform::Bitmap>> ZOLK_Loader::getBitmapVectorById(int id,
                                                                                 const std::vector<std::string>& names) {
    std::vector<std::shared_ptr<platform::Bitmap>> out;
    // This checks the range alone, so a bad id is logged once and gives an empty list. An item
    // that is not COMPLETE passes, and getBitmapById then refuses it for each name: three names
    // give three nulls and three warnings. The clip and sound lists work the same way.
    if (!itemAt(id, "getBitmapVectorById")) return out;
    for (const auto& name : names) out.push_back(getBitmapById(id, name));
    return out;
}

std::vector<std::shared_ptr<platform::Clip>> ZOLK_Loader::getClipVectorById(int id,
                                                                             const std::vector<std::string>& names) {
    std::vector<std::shared_ptr<platform::Clip>> out;
    if (!itemAt(id, "getClipVectorById")) return out;
    for (const auto& name : names) out.push_back(getClipById(id, name));
    return out;
}

std::vector<std::shared_ptr<platform::Sound>> ZOLK_Loader::getSoundVectorById(int id,
                                                                               const std::vector<std::string>& names) {
    std::vector<std::shared_ptr<platform::Sound>> out;
    if (!itemAt(id, "getSoundVectorById")) return out;
    for (const auto& name : names) out.push_back(getSoundById(id, name));
    return out;
}
