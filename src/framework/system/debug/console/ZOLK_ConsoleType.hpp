#pragma once
#include <cstdint>
#include <string>
#include <utility>

// One registered log type: its name, the colour of its rows, and whether the type filter shows it.
class ZOLK_ConsoleType {
public:
    ZOLK_ConsoleType(std::string id, std::uint32_t color) : id_(std::move(id)), color_(color) {}

    const std::string& id() const { return id_; }
    std::uint32_t color() const { return color_; }
    bool value() const { return value_; }
    void value(bool shown) { value_ = shown; }

private:
    std::string id_;
    std::uint32_t color_;
    bool value_ = true;
};
