#include "framework/system/sharedData/ZOLK_SharedData.hpp"

#include "framework/core/ZOLK_LogSink.hpp"
#include "framework/core/ZOLK_Singleton.hpp"
#include "framework/system/sharedData/ZOLK_SharedDataErrorMsg.hpp"
#include "framework/utils/ZOLK_StringTools.hpp"
#include "platform/display/Library.hpp"
#include "platform/display/Shape.hpp"
#include "platform/store/LocalStore.hpp"
#include "platform/text/TextField.hpp"

#include <exception>
#include <map>
#include <memory>

namespace {

const char* const ERROR_MSG_ID = "idSharedDataErrorMsg";
const char* const ERROR_MSG_ART = "Asset_Warning_Flush_Msg";

// Stands in for the warning art while the library has none: a panel centred on its origin with a
// short text and a close button.
platform::ClipPtr drawnWarning() {
    constexpr double W = 560, H = 230;
    auto clip = std::make_shared<platform::Clip>();
    auto panel = std::make_shared<platform::Shape>();
    panel->graphics().lineStyle(4, 0xE8B84A);
    panel->graphics().beginFill(0x1B1446);
    panel->graphics().drawRoundRect(-W / 2, -H / 2, W, H, 40);
    panel->graphics().endFill();
    clip->addChild(panel);

    auto text = std::make_shared<platform::TextField>();
    text->setName("tfText");
    platform::TextFormat format;
    format.font = "BankGothic";
    format.size = 30;
    format.color = 0xFFFFFF;
    format.align = platform::TextFormatAlign::CENTER;
    text->setDefaultTextFormat(format);
    text->setMultiline(true);
    text->setWordWrap(true);
    text->setSize(W - 60, 50);
    text->setPosition(-(W - 60) / 2, -H / 2 + 40);
    text->setText("Your progress could not be saved.");
    text->setMouseEnabled(false);
    clip->addChild(text);

    auto close = std::make_shared<platform::Clip>();
    close->setName("btnClose");
    auto pill = std::make_shared<platform::Shape>();
    pill->graphics().beginFill(0xE8B84A);
    pill->graphics().drawRoundRect(-80, -30, 160, 60, 60);
    pill->graphics().endFill();
    close->addChild(pill);
    auto ok = std::make_shared<platform::TextField>();
    format.color = 0x1B1446;
    ok->setDefaultTextFormat(format);
    ok->setSize(160, 44);
    ok->setPosition(-80, -19);
    ok->setText("OK");
    ok->setMouseEnabled(false);
    close->addChild(ok);
    close->setPosition(0, H / 2 - 65);
    clip->addChild(close);
    return clip;
}

platform::ClipPtr warningArt() {
    auto art = platform::Library::create(ERROR_MSG_ART);
    if (!art) return drawnWarning();
    if (auto clip = std::dynamic_pointer_cast<platform::Clip>(art)) return clip;
    // Art that is not a timeline goes into one, so that the window still has a clip to hold.
    auto holder = std::make_shared<platform::Clip>();
    holder->addChild(art);
    return holder;
}

// Built at the first save and kept to the end of the process.
struct ErrorWindow {
    std::shared_ptr<ZOLK_SharedDataErrorMsg> window;
};
std::shared_ptr<ZOLK_SharedDataErrorMsg>& errorMsg() { return ZOLK_Singleton::registry<ErrorWindow>().window; }

// The named store, or null (logged) for a name that is not valid.
std::shared_ptr<platform::LocalStore> loadData(const std::string& dataName) {
    if (!ZOLK_StringTools::validateString(dataName)) {
        ZOLK_LogSink::log("ZOLK_SharedData::loadData", "You must provide a name for the data to be read or created",
                          ZOLK_ConsoleMessageTypes::ERROR);
        return nullptr;
    }
    return platform::LocalStore::open(dataName);
}

// The content of one store as its readers share it: a value per key. The platform's copy is made
// from these at every save.
struct Values {
    std::weak_ptr<platform::LocalStore> store;
    std::map<std::string, std::shared_ptr<nlohmann::json>> byKey;
};

// By store file, so a store opened again (a new data directory, a new process in tests) starts
// from what it holds.
struct StoreValues {
    std::map<std::string, Values> byStore;
};
std::map<std::string, Values>& valuesByStore() { return ZOLK_Singleton::registry<StoreValues>().byStore; }

Values& valuesOf(const std::shared_ptr<platform::LocalStore>& store) {
    Values& values = valuesByStore()[store->filePath()];
    if (values.store.lock() != store) {
        values.store = store;
        values.byKey.clear();
        if (store->data().is_object())
            for (const auto& [key, value] : store->data().items())
                values.byKey.emplace(key, std::make_shared<nlohmann::json>(value));
    }
    return values;
}

void saveFailed(const std::string& message, int id) {
    errorMsg()->show();
    ZOLK_LogSink::log("ZOLK_SharedData::saveData", "ERROR:" + message + " id:" + std::to_string(id),
                      ZOLK_ConsoleMessageTypes::FRAMEWORK_ERROR);
}

} // namespace

void ZOLK_SharedData::saveData(const std::string& dataName, const std::string& key, const nlohmann::json& value) {
    if (!errorMsg()) errorMsg() = ZOLK_Create<ZOLK_SharedDataErrorMsg>(ERROR_MSG_ID, warningArt());
    try {
        auto store = loadData(dataName);
        if (!store) {
            ZOLK_LogSink::log("ZOLK_SharedData::saveData", "There is no data to be saved.",
                              ZOLK_ConsoleMessageTypes::ERROR);
            return;
        }
        Values& values = valuesOf(store);
        auto& held = values.byKey[key];
        // Into the value readers hold, so that they keep seeing the store's own.
        if (held)
            *held = value;
        else
            held = std::make_shared<nlohmann::json>(value);
        nlohmann::json content = nlohmann::json::object();
        for (const auto& [k, v] : values.byKey) content[k] = *v;
        store->data() = std::move(content);
        auto result = store->flush();
        if (!result.ok) saveFailed(result.message, result.errorId);
    } catch (const nlohmann::json::exception& e) {
        saveFailed(e.what(), e.id);
    } catch (const std::exception& e) {
        saveFailed(e.what(), 0);
    }
}

std::shared_ptr<nlohmann::json> ZOLK_SharedData::readKeyData(const std::string& dataName, const std::string& key) {
    auto store = loadData(dataName);
    if (!store) {
        ZOLK_LogSink::log("ZOLK_SharedData::readKeyData", "There is no data to be readed.",
                          ZOLK_ConsoleMessageTypes::ERROR);
        return nullptr;
    }
    const auto& byKey = valuesOf(store).byKey;
    auto found = byKey.find(key);
    return found == byKey.end() ? nullptr : found->second;
}

void ZOLK_SharedData::clearData(const std::string& dataName) {
    if (!ZOLK_StringTools::validateString(dataName)) {
        ZOLK_LogSink::log("ZOLK_SharedData::clearData", "You must provide a name for the data to be cleared",
                          ZOLK_ConsoleMessageTypes::ERROR);
        return;
    }
    auto store = platform::LocalStore::open(dataName);
    // Readers keep what they hold; it is no longer the store's.
    valuesByStore().erase(store->filePath());
    auto result = store->clear();
    if (!result.ok)
        ZOLK_LogSink::log("ZOLK_SharedData::clearData",
                          "ERROR:" + result.message + " id:" + std::to_string(result.errorId),
                          ZOLK_ConsoleMessageTypes::FRAMEWORK_ERROR);
}
