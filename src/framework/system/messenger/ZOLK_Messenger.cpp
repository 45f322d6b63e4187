/*
 * Routes messages by key: each key owns a record of callbacks, and every operation starts by
 * looking that record up. A key has to be registered before anything can subscribe or send to it;
 * otherwise the call is logged and dropped. The bus also subscribes its own getList to the help
 * key, so listing the keys runs through the same delivery as other messages.
 */
#include "framework/system/messenger/ZOLK_Messenger.hpp"

#include "framework/core/ZOLK_LogSink.hpp"
#include "framework/core/ZOLK_Singleton.hpp"

class ZOLK_Messenger::SingletonEnforcer {};

ZOLK_Messenger::ZOLK_Messenger(const SingletonEnforcer* token) {
    if (!token) ZOLK_Singleton::misuse("ZOLK_Messenger");
}

std::shared_ptr<ZOLK_Messenger> ZOLK_Messenger::getInstance() {
    static const SingletonEnforcer token;
    return ZOLK_Singleton::instance<ZOLK_Messenger>(
        [] { return std::make_shared<ZOLK_Messenger>(&token); },
        [](const std::shared_ptr<ZOLK_Messenger>& bus) {
            // Registration comes first, since suscribe drops a callback whose key is unknown.
            bus->registerKey(HELP_MESSAGE, true);
            // The callback lives in the bus's own key record.
            bus->suscribe(HELP_MESSAGE,
                          ZOLK_MessageCallback(bus.get(), &ZOLK_Messenger::getList, "ZOLK_Messenger::getList"));
        });
}

bool ZOLK_Messenger::registerKey(const std::string& key, bool useInConsole) {
    // A second registration changes nothing: the first record keeps its callbacks and its console
    // flag, whatever flag is passed now.
    if (keys_.count(key)) {
        ZOLK_LogSink::log("ZOLK_Messenger::registerKey", "Key " + key + " is already registered",
                          ZOLK_ConsoleMessageTypes::WARNING);
        return false;
    }
    keys_.emplace(key, std::make_shared<ZOLK_KeyRegister>(useInConsole));
    return true;
}

bool ZOLK_Messenger::unRegisterKey(const std::string& key) {
    // The callbacks go with the record, so a key registered again starts with no subscribers.
    if (!keys_.erase(key)) {
        ZOLK_LogSink::log("ZOLK_Messenger::unRegisterKey", "Key " + key + " is not registered",
                          ZOLK_ConsoleMessageTypes::WARNING);
        return false;
    }
    return true;
}

void ZOLK_Messenger::suscribe(const std::string& key, const ZOLK_MessageCallback& callback) {
    // Tested before the key, so a null callback is reported as such even when the key is unknown
    // too.
    if (!callback) {
        ZOLK_LogSink::log("ZOLK_Messenger::suscribe", "callback is null", ZOLK_ConsoleMessageTypes::FRAMEWORK_ERROR);
        return;
    }
    auto it = keys_.find(key);
    if (it == keys_.end()) {
        ZOLK_LogSink::log("ZOLK_Messenger::suscribe", "the key doesn't exists:" + key,
                          ZOLK_ConsoleMessageTypes::FRAMEWORK_ERROR);
        return;
    }
    it->second->add(callback);
}

void ZOLK_Messenger::unsuscribe(const std::string& key, const ZOLK_MessageCallback& callback) {
    auto it = keys_.find(key);
    if (it == keys_.end()) {
        ZOLK_LogSink::log("ZOLK_Messenger::unsuscribe", "Key " + key + " is not registered",
                          ZOLK_ConsoleMessageTypes::FRAMEWORK_ERROR);
        return;
    }
    it->second->remove(callback);
}

void ZOLK_Messenger::sendMessage(const std::string& key, const ZOLK_MessagePayload& payload) {
    auto it = keys_.find(key);
    if (it == keys_.end()) {
        ZOLK_LogSink::log("ZOLK_Messenger::sendMessage", "The key is not registered",
                          ZOLK_ConsoleMessageTypes::FRAMEWORK_ERROR);
        return;
    }
    // This copy is a second owner: if a callback unregisters the key, the map entry goes but the
    // record lasts until its loop ends, and the remaining callbacks are still called.
    const auto record = it->second;
    record->sendMessage(payload.value());
}

// Takes a payload, so sending `{}` to the help key reaches it, while null, 0 or "" is logged as
// undeliverable.
void ZOLK_Messenger::getList(const Payload&) {
    // A copy of the keys: a console line could lead to a key being registered meanwhile.
    std::vector<std::string> visible;
    for (const auto& [key, record] : keys_)
        if (record->useInConsole()) visible.push_back(key);
    for (const auto& key : visible)
        ZOLK_LogSink::log("ZOLK_Messenger::Command", key, ZOLK_ConsoleMessageTypes::LOG);
}
