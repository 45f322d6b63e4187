#pragma once
#include "framework/system/messenger/ZOLK_KeyRegister.hpp"
#include "framework/system/messenger/ZOLK_MessageCallback.hpp"
#include "framework/system/messenger/ZOLK_MessagePayload.hpp"

#include <map>
#include <memory>
#include <string>

// The process-wide message bus: keys are registered once, callbacks subscribe to a key, and a
// send calls every callback of the key before it returns.
class ZOLK_Messenger {
    class SingletonEnforcer;

public:
    using Payload = ZOLK_MessageCallback::Payload;

    // Lists the console-visible keys in the log.
    static inline const std::string HELP_MESSAGE = "help";

    explicit ZOLK_Messenger(const SingletonEnforcer* token);
    static std::shared_ptr<ZOLK_Messenger> getInstance();

    bool registerKey(const std::string& key, bool useInConsole);
    bool unRegisterKey(const std::string& key);
    void suscribe(const std::string& key, const ZOLK_MessageCallback& callback);
    void unsuscribe(const std::string& key, const ZOLK_MessageCallback& callback);
    // `{}` sends a new empty object, `nullptr` sends null.
    void sendMessage(const std::string& key, const ZOLK_MessagePayload& payload);

private:
    void getList(const Payload& payload);

    // Records are shared so that a key unregistered during its own delivery outlives it.
    std::map<std::string, std::shared_ptr<ZOLK_KeyRegister>> keys_;
};
