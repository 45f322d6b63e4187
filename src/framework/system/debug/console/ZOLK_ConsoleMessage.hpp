/*
 * Carries one log entry as its own strings and a number, so a copy stays valid after the entry it
 * was taken from is gone.
 */
#pragma once
#include <cstdint>
#include <string>
#include <utility>

// One log entry, fixed once made.
class ZOLK_ConsoleMessage {
public:
    ZOLK_ConsoleMessage(std::string typeMessage, std::string message, std::string origin, std::int32_t msgCount)
        : typeMessage_(std::move(typeMessage)), message_(std::move(message)), origin_(std::move(origin)),
          msgCount_(msgCount) {}

    // The reference lives only as long as this entry; copy the string to keep it longer.
    const std::string& typeMessage() const { return typeMessage_; }
    const std::string& message() const { return message_; }
    const std::string& origin() const { return origin_; }
    std::int32_t msgCount() const { return msgCount_; }

private:
    std::string typeMessage_;
    std::string message_;
    std::string origin_;
    std::int32_t msgCount_;
};
