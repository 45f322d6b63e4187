#pragma once
#include "framework/core/ICommonBehaviour.hpp"
#include "framework/core/IWindow.hpp"
#include "framework/core/ZOLK_LogSink.hpp"
#include "framework/system/debug/console/IConsoleShell.hpp"
#include "framework/system/debug/console/IWatchable.hpp"
#include "framework/system/debug/console/ZOLK_ConsoleMessage.hpp"
#include "framework/system/debug/console/ZOLK_ConsoleMessageTypes.hpp"
#include "framework/system/debug/console/ZOLK_ConsoleType.hpp"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class Timer;
}

// The debug console: the listener of the log sink (ZOLK_LogSink) that keeps the entries and shows them.
//
// Failures are reported, not thrown: the framework logs through the sink; the game and the adapters
// may call
//     ZOLK_Console::log("Class::operation", message, ZOLK_ConsoleMessageTypes::ERROR)
// (the same as getInstance()->addLog, which hands the entry to the sink) and return their fallback
// (false, null, -1, ...). addLog never fails, so it is safe on every failure path, also while the
// console is still building itself. The console keeps each entry (the last 1000); the sink's
// terminal writes it to the debug output as "origin;message;type".
class ZOLK_Console : public ICommonBehaviour, public IWindow, public std::enable_shared_from_this<ZOLK_Console> {
    class SingletonEnforcer;

public:
    static constexpr std::size_t TOTAL_MSG = 1000;
    using ShellFactory = std::function<std::shared_ptr<IConsoleShell>()>;

    // Only getInstance holds a token; any other construction writes a complaint to the debug output
    // and builds nothing.
    explicit ZOLK_Console(const SingletonEnforcer* token);
    ~ZOLK_Console() override;

    static std::shared_ptr<ZOLK_Console> getInstance();
    // Plugs the console into the framework: the log sink makes it before it hands on the first entry,
    // and the frame loop makes it and hands it its play, pause and step. Once per process, before the
    // frame loop is made.
    static void install();
    // The one way the framework logs: addLog on the one console.
    static void log(const std::string& origin, const std::string& message,
                    const std::string& type = ZOLK_ConsoleMessageTypes::LOG);

    void destroy() override;
    // One tick of the console's own timer.
    void update() override;
    void show() override;
    void hide() override;

    void addLog(const std::string& origin, const std::string& message, const std::string& type = "Log");
    std::string addMessageType(const std::string& name, std::uint32_t color);
    void clearLog();
    // Whether any entry was ever logged (clearing does not count).
    bool everLogged() const { return everLogged_; }
    void addWatch(const std::shared_ptr<IWatchable>& object, const std::string& name,
                  const std::vector<std::string>& properties);
    void removeWatch(const std::shared_ptr<IWatchable>& object);
    void watchEnabled(bool on) { watchEnabled_ = on; }
    // Off, nothing opens the window and the console's timer stands still (no wake-ups at all).
    void debugEnabled(bool on);
    void setShortcut(const std::vector<unsigned>& keyCodes);
    // An empty operation keeps the one given before.
    void setGameloopControl(std::function<void()> play, std::function<void()> pause, std::function<void()> step);

    // The store and the registered types, for the console's own panels.
    static const std::deque<ZOLK_ConsoleMessage>& messages();
    static const std::vector<std::shared_ptr<ZOLK_ConsoleType>>& messagesTypes();

    // The window and its controls made by the shell factory; null without one.
    const std::shared_ptr<IConsoleShell>& shell() const { return shell_; }

    // Where the window and its controls come from; install before the console is first used.
    static void setShellFactory(ShellFactory factory);

private:
    void build();
    // One entry of the sink: stored, numbered, opening the window for errors, listed.
    void keep(const std::string& origin, const std::string& message, const std::string& type);

    std::uint32_t counter_ = 0;
    bool debugEnabled_ = false;
    bool watchEnabled_ = false;
    bool opening_ = false;
    bool everLogged_ = false;
    std::vector<unsigned> shortcut_;
    std::function<void()> play_, pause_, step_;
    std::shared_ptr<platform::Timer> timer_;
    std::shared_ptr<IConsoleShell> shell_;
    std::uint64_t listening_ = 0;
};
