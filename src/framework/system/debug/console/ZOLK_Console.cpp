/*
 * Collects the program's log entries and passes them, along with watches and frame-loop
 * operations, to an optional window. Logging here does not store directly: the entry goes to the
 * log sink, whose listener, registered during the build, hands it back to be numbered and stored.
 * Entries, message types and the shell factory are class-level data that outlives the console,
 * while the shell, the timer and the counter belong to the one instance. A shell factory has to be
 * set before that instance is first asked for, because the build reads it just once.
 */
#include "framework/system/debug/console/ZOLK_Console.hpp"

#include "framework/core/app/ZOLK_AbstractGameLoop.hpp"
#include "framework/core/ZOLK_Contain.hpp"
#include "framework/core/ZOLK_Singleton.hpp"
#include "framework/system/input/ZOLK_InputKeyboard.hpp"
#include "framework/system/input/ZOLK_KeyCodes.hpp"
#include "framework/utils/ZOLK_StringTools.hpp"
#include "framework/utils/ZOLK_UtilsConverter.hpp"

#include "platform/display/Event.hpp"
#include "platform/system/Timer.hpp"

class ZOLK_Console::SingletonEnforcer {};

namespace {
// Class-level data, alive for the whole process (entries may be logged during static destruction).
struct ConsoleData {
    // Oldest entry in front; keep adds at the back and drops from the front.
    std::deque<ZOLK_ConsoleMessage> messages;
    std::vector<std::shared_ptr<ZOLK_ConsoleType>> types;
    ZOLK_Console::ShellFactory shellFactory;
};
ConsoleData& data() { return ZOLK_Singleton::registry<ConsoleData>(); }
} // namespace

// A console made here holds no listener, timer or shell; those come from build, which getInstance
// runs.
ZOLK_Console::ZOLK_Console(const SingletonEnforcer* token) {
    if (!token) ZOLK_LogSink::trace("FrameWork.ERROR:ZOLK_Console is a singleton class, use getInstance() instead.");
}

ZOLK_Console::~ZOLK_Console() {
    if (timer_) timer_->stop();
    if (listening_) ZOLK_LogSink::unlisten(listening_);
}

void ZOLK_Console::install() {
    // The returned console is dropped: the call is there to have it built and listening before the
    // entry is handed on.
    ZOLK_LogSink::setBeforeEntry([] { getInstance(); });
    ZOLK_AbstractGameLoop::setControlsHook(
        [](std::function<void()> play, std::function<void()> pause, std::function<void()> step) {
            getInstance()->setGameloopControl(std::move(play), std::move(pause), std::move(step));
        });
}

std::shared_ptr<ZOLK_Console> ZOLK_Console::getInstance() {
    static const SingletonEnforcer token;
    // Registered before it builds itself, so whatever logs during the build reaches this console
    // and no second one is made.
    return ZOLK_Singleton::instance<ZOLK_Console>([] { return std::make_shared<ZOLK_Console>(&token); },
                                                  [](const std::shared_ptr<ZOLK_Console>& made) { made->build(); });
}

void ZOLK_Console::log(const std::string& origin, const std::string& message, const std::string& type) {
    getInstance()->addLog(origin, message, type);
}

// Separate from the constructor because weak_from_this yields an empty pointer until a shared_ptr
// owns the object.
void ZOLK_Console::build() {
    // First of all, so that whatever the build logs is kept too.
    std::weak_ptr<ZOLK_Console> listener = weak_from_this();
    // The weak pointer keeps the sink from holding the console alive. Entries marked as trace are
    // not stored.
    listening_ = ZOLK_LogSink::listen([listener](const ZOLK_LogSink::Entry& entry) {
        if (auto console = listener.lock(); console && !entry.trace) console->keep(entry.origin, entry.message, entry.type);
    });
    // Made before the types are added, so that each addMessageType below also reaches the shell.
    if (data().shellFactory) shell_ = data().shellFactory();
    addMessageType(ZOLK_ConsoleMessageTypes::LOG, ZOLK_ConsoleMessageTypes::LOG_COLOR);
    addMessageType(ZOLK_ConsoleMessageTypes::ERROR, ZOLK_ConsoleMessageTypes::ERROR_COLOR);
    addMessageType(ZOLK_ConsoleMessageTypes::NETWORKING_INPUT, ZOLK_ConsoleMessageTypes::NETWORKING_INPUT_COLOR);
    addMessageType(ZOLK_ConsoleMessageTypes::NETWORKING_OUTPUT, ZOLK_ConsoleMessageTypes::NETWORKING_OUTPUT_COLOR);
    addMessageType(ZOLK_ConsoleMessageTypes::FRAMEWORK_ERROR, ZOLK_ConsoleMessageTypes::FRAMEWORK_ERROR_COLOR);
    addMessageType(ZOLK_ConsoleMessageTypes::WARNING, ZOLK_ConsoleMessageTypes::WARNING_COLOR);

    // The console's own timer, not the frame loop: it keeps running while the loop is paused from here.
    timer_ = std::make_shared<platform::Timer>(ZOLK_UtilsConverter::frameToMillosecondInOneSecond(24));
    std::weak_ptr<ZOLK_Console> self = weak_from_this();
    timer_->addEventListener(platform::EventType::TIMER, [self](platform::Event&) {
        if (auto console = self.lock())
            ZOLK_Contain("ZOLK_Console::update", *console, [&] { console->update(); });
    });

    shortcut_ = {ZOLK_KeyCodes::KEY_CRTL, ZOLK_KeyCodes::KEY_SHIFT, ZOLK_KeyCodes::KEY_C};
    watchEnabled_ = true;
    // Comes last because it starts the timer, which must exist by then; earlier it would only set
    // the flag.
    debugEnabled(true);
}

void ZOLK_Console::debugEnabled(bool on) {
    // The flag also gates show. Switching it off does not hide a window that is already open, it
    // only ends its ticks.
    debugEnabled_ = on;
    // The timer serves the shortcut and the open windows, none of which can show with debugging off.
    if (!timer_) return;
    if (on) timer_->start();
    else timer_->stop();
}

// Only the shell goes. The listener and the timer stay until the destructor, so entries are still
// stored afterwards, and the methods here test shell_ before using it.
void ZOLK_Console::destroy() {
    if (shell_) shell_->destroy();
    shell_.reset();
}

void ZOLK_Console::update() {
    // Runs on each tick while the keys are held, so the shell's show may be called many times in a
    // row.
    if (!shortcut_.empty() && ZOLK_InputKeyboard::getInstance()->isComboDown(shortcut_)) show();
    if (shell_) shell_->update();
}

void ZOLK_Console::show() {
    if (shell_ && debugEnabled_) shell_->show();
}

void ZOLK_Console::hide() {
    if (shell_) shell_->hide();
}

void ZOLK_Console::addLog(const std::string& origin, const std::string& message, const std::string& type) {
    ZOLK_LogSink::log(origin, message, type);
}

void ZOLK_Console::keep(const std::string& origin, const std::string& message, const std::string& type) {
    auto& store = data().messages;
    // Dropping before adding keeps the store at 1000 at most: the 1001st entry pushes out number 0
    // and itself gets number 1000. Neither this nor clearLog resets the counter.
    if (store.size() >= TOTAL_MSG) store.pop_front();
    // The counter wraps instead of overflowing.
    store.emplace_back(type, message, origin, static_cast<std::int32_t>(counter_++));
    everLogged_ = true;
    if (type == ZOLK_ConsoleMessageTypes::ERROR || type == ZOLK_ConsoleMessageTypes::FRAMEWORK_ERROR) {
        // An entry logged while an earlier one is opening the window opens nothing itself.
        if (!opening_) {
            // Showing the window may itself log an error, which comes back into keep; without the
            // flag that could recurse without end. The nested entry is still stored and listed.
            opening_ = true;
            show();
            opening_ = false;
        }
    }
    // After show, so a window opened by this entry lists it as well.
    if (shell_) shell_->updateMsg();
}

// Returns the type name to log with: the given one, or LOG when it is invalid. Duplicates are not
// refused; the log panel takes the first match, so the earlier colour wins.
std::string ZOLK_Console::addMessageType(const std::string& name, std::uint32_t color) {
    if (!ZOLK_StringTools::validateString(name)) {
        addLog("ZOLK_Console:addMessageType", "Invalid type string", ZOLK_ConsoleMessageTypes::ERROR);
        return ZOLK_ConsoleMessageTypes::LOG;
    }
    data().types.push_back(std::make_shared<ZOLK_ConsoleType>(name, color));
    if (shell_) shell_->updateTypes();
    return name;
}

void ZOLK_Console::clearLog() {
    if (!everLogged_) return;
    data().messages.clear();
    if (shell_) shell_->updateMsg();
}

void ZOLK_Console::addWatch(const std::shared_ptr<IWatchable>& object, const std::string& name,
                            const std::vector<std::string>& properties) {
    if (!watchEnabled_) {
        addLog("Console::addWatch", "Watch is disabled", ZOLK_ConsoleMessageTypes::FRAMEWORK_ERROR);
        return;
    }
    // Without a shell the request is dropped; nothing is remembered for later.
    if (shell_) shell_->addWatch(object, name, properties);
}

void ZOLK_Console::removeWatch(const std::shared_ptr<IWatchable>& object) {
    if (!watchEnabled_) {
        addLog("Console::removeWatch", "Watch is disabled", ZOLK_ConsoleMessageTypes::FRAMEWORK_ERROR);
        return;
    }
    if (shell_) shell_->removeWatch(object);
}

void ZOLK_Console::setShortcut(const std::vector<unsigned>& keyCodes) {
    // An empty list keeps the current combination, so it cannot be used to switch the shortcut
    // off.
    if (!keyCodes.empty()) shortcut_ = keyCodes;
}

void ZOLK_Console::setGameloopControl(std::function<void()> play, std::function<void()> pause,
                                      std::function<void()> step) {
    if (play) play_ = std::move(play);
    if (pause) pause_ = std::move(pause);
    if (step) step_ = std::move(step);
    // The operations may arrive in separate calls: play and pause first reach nobody, and a later
    // step completes the set and hands over all three.
    if (play_ && pause_ && step_ && shell_) shell_->setGameloopControl(play_, pause_, step_);
}

// This is the live store: the next entry may remove the front element, so whoever needs entries
// for longer must copy them.
const std::deque<ZOLK_ConsoleMessage>& ZOLK_Console::messages() { return data().messages; }

const std::vector<std::shared_ptr<ZOLK_ConsoleType>>& ZOLK_Console::messagesTypes() { return data().types; }

// Read only in build, so a factory set later does not change an existing console.
void ZOLK_Console::setShellFactory(ShellFactory factory) { data().shellFactory = std::move(factory); }
