#pragma once
#include <string>

// The keys of the application's own messages: the main class registers them at start-up and sends
// them; screens and adapters subscribe. "activate" also comes from a game-service view that closes.
struct ZOLK_MessengerKeys {
    static inline const std::string PAUSE_APP = "pauseApp";
    static inline const std::string ACTIVATE = "activate";
    static inline const std::string BACK_KEY = "backKey";
};
