#pragma once
#include "framework/system/debug/console/IWatchable.hpp"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// The console's window and its controls, as the console itself uses them. The console works without
// one (the log is the store and the debug output); a shell is made by the factory installed with
// ZOLK_Console::setShellFactory, once, while the console builds itself.
class IConsoleShell {
public:
    virtual ~IConsoleShell() = default;
    virtual void show() = 0;
    virtual void hide() = 0;
    // Refresh the log list, rebuild the type filter.
    virtual void updateMsg() = 0;
    virtual void updateTypes() = 0;
    // The console's timer tick (refreshes the watch windows).
    virtual void update() = 0;
    virtual void addWatch(const std::shared_ptr<IWatchable>& object, const std::string& name,
                          const std::vector<std::string>& properties) = 0;
    virtual void removeWatch(const std::shared_ptr<IWatchable>& object) = 0;
    // All three frame-loop operations are known: the loop buttons become visible and use them.
    virtual void setGameloopControl(std::function<void()> play, std::function<void()> pause,
                                    std::function<void()> step) = 0;
    virtual void destroy() = 0;
};
