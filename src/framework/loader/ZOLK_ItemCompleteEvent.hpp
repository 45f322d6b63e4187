#pragma once
#include "platform/display/Event.hpp"

#include <string>

// Raised by the loader registry once for every report of an item it started: the item's id and its
// status, COMPLETE or ERROR. It neither propagates nor can be cancelled.
class ZOLK_ItemCompleteEvent : public platform::Event {
public:
    ZOLK_ItemCompleteEvent(const std::string& type, int id, int status)
        : platform::Event(type, false, false), id_(id), status_(status) {}

    int id() const { return id_; }
    int status() const { return status_; }

private:
    int id_;
    int status_;
};
