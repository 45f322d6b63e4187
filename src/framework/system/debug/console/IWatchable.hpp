#pragma once
#include <optional>
#include <string>

// An object the console can watch: C++ has no reflection, so a watched object answers its own
// properties by name, or nothing for a name it does not know.
class IWatchable {
public:
    virtual ~IWatchable() = default;
    virtual std::optional<std::string> watchValue(const std::string& property) const = 0;
};
