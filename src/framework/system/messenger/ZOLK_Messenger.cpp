#include "framework/system/messenger/ZOLK_Messenger.hpp"

#include "framework/system/debug/console/ZOLK_Console.hpp"
#include "framework/system/debug/console/ZOLK_ConsoleMessageTypes.hpp"

namespace {
void log(const std::string& origin, const std::string& message, const std::string& type) {
    ZOLK_Console::getInstance()->addLog(origin, message, type);
}
} // namespace

std::shared_ptr<ZOLK_Messenger> ZOLK_Messenger::getInstance() {
    static std::shared_ptr<ZOLK_Messenger> instance = [] {
        auto bus = std::make_shared<ZOLK_Messenger>(SingletonEnforcer{});
        bus->registerKey(HELP_MESSAGE, true);
        // The bus lives to the end of the process.
        bus->suscribe(HELP_MESSAGE, ZOLK_MessageCallback(bus.get(), &ZOLK_Messenger::getList, "ZOLK_Messenger::getList"));
        return bus;
    }();
    return instance;
}

bool ZOLK_Messenger::registerKey(const std::string& key, bool useInConsole) {
    if (keys_.count(key)) {
        log("ZOLK_Messenger::registerKey", "Key " + key + " is already registered", ZOLK_ConsoleMessageTypes::WARNING);
        return false;
    }
    keys_.emplace(key, std::make_shared<ZOLK_KeyRegister>(useInConsole));
    return true;
}

bool ZOLK_Messenger::unRegisterKey(const std::string& key) {
    if (!keys_.erase(key)) {
        log("ZOLK_Messenger::unRegisterKey", "Key " + key + " is not registered", ZOLK_ConsoleMessageTypes::WARNING);
        return false;
    }
    return true;
}

void ZOLK_Messenger::suscribe(const std::string& key, const ZOLK_MessageCallback& callback) {
    if (!callback) {
        log("ZOLK_Messenger::suscribe", "callback is null", ZOLK_ConsoleMessageTypes::FRAMEWORK_ERROR);
        return;
    }
    auto it = keys_.find(key);
    if (it == keys_.end()) {
        log("ZOLK_Messenger::suscribe", "the key doesn't exists:" + key, ZOLK_ConsoleMessageTypes::FRAMEWORK_ERROR);
        return;
    }
    it->second->add(callback);
}

void ZOLK_Messenger::unsuscribe(const std::string& key, const ZOLK_MessageCallback& callback) {
    auto it = keys_.find(key);
    if (it == keys_.end()) {
        log("ZOLK_Messenger::unsuscribe", "Key " + key + " is not registered", ZOLK_ConsoleMessageTypes::FRAMEWORK_ERROR);
        return;
    }
    it->second->remove(callback);
}

void ZOLK_Messenger::sendMessage(const std::string& key, const ZOLK_MessagePayload& payload) {
    auto it = keys_.find(key);
    if (it == keys_.end()) {
        log("ZOLK_Messenger::sendMessage", "The key is not registered", ZOLK_ConsoleMessageTypes::FRAMEWORK_ERROR);
        return;
    }
    const auto record = it->second;
    record->sendMessage(payload.value());
}

void ZOLK_Messenger::getList(const Payload&) {
    // A copy of the keys: a console line could lead to a key being registered meanwhile.
    std::vector<std::string> visible;
    for (const auto& [key, record] : keys_)
        if (record->useInConsole()) visible.push_back(key);
    for (const auto& key : visible) log("ZOLK_Messenger::Command", key, ZOLK_ConsoleMessageTypes::LOG);
}
