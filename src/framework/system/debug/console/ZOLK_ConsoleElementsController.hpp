#pragma once
#include "framework/core/ICommonBehaviour.hpp"
#include "framework/display/ui/ZOLK_GenericButton.hpp"
#include "framework/display/ui/ZOLK_GenericInputTextField.hpp"
#include "framework/system/debug/console/IWatchable.hpp"
#include "framework/system/debug/console/ZOLK_ConsoleElement_Log.hpp"
#include "framework/system/debug/console/ZOLK_ConsoleElement_Type.hpp"
#include "framework/system/debug/console/ZOLK_ConsoleElement_Watch.hpp"

#include <memory>
#include <string>
#include <vector>

// The console's elements area: the type filter, the log and watch tabs, the command line to the
// message bus and the pause and play pair that freezes the log list. Every part is optional: an
// operation whose part is missing does nothing.
class ZOLK_ConsoleElementsController : public ICommonBehaviour,
                                       public std::enable_shared_from_this<ZOLK_ConsoleElementsController> {
public:
    static inline const std::string LOG_TAB = "mcLogTab";
    static inline const std::string WATCH_TAB = "mcWatchTab";
    static inline const std::string COMMAND_BOX = "mcCommandInputbox";
    static inline const std::string LOG_PAUSE = "mcButtonLogPause";
    static inline const std::string LOG_PLAY = "mcButtonLogPlay";
    static inline const std::string COMMAND_FORMAT_ERROR =
        "The command is incorrect, the format must be '#key' or '#key:param_1,param_2,...,param_n'";

    // Built through make: the parts call back into the controller.
    static std::shared_ptr<ZOLK_ConsoleElementsController> make(platform::ClipPtr source);
    explicit ZOLK_ConsoleElementsController(platform::ClipPtr source) : source_(std::move(source)) {}

    // The console's tick: refreshes the watch windows.
    void update() override;
    void updateMsg();
    void updateTypes();
    void addWatch(const std::shared_ptr<IWatchable>& object, const std::string& name,
                  const std::vector<std::string>& properties);
    void removeWatch(const std::shared_ptr<IWatchable>& object);
    void destroy() override;

    // The hint the command line shows while idle.
    static std::string idleHint();
    // Sends "#key" or "#key:p1,p2,..." on the message bus; anything else is refused and logged.
    static void executeCommand(const std::string& command);

    bool logPaused() const { return logPaused_; }
    const platform::ClipPtr& source() const { return source_; }
    const ZOLK_ConsoleElement_TypePtr& typePanel() const { return types_; }
    const ZOLK_ConsoleElement_LogPtr& logPanel() const { return log_; }
    const ZOLK_ConsoleElement_WatchPtr& watchPanel() const { return watch_; }
    const ZOLK_GenericInputTextFieldPtr& commandField() const { return command_; }

private:
    void build();
    void onButton(const std::string& type, const std::shared_ptr<ZOLK_GenericButton>& button);
    void onCommand(const std::string& type, const std::shared_ptr<ZOLK_GenericInputTextField>& field);
    void chooseTab(const std::string& tab);
    void showLogButton();
    std::shared_ptr<ZOLK_GenericButton> button(const platform::DisplayContainerPtr& in, const std::string& child,
                                               const std::string& id);

    platform::ClipPtr source_;
    ZOLK_ConsoleElement_TypePtr types_;
    ZOLK_ConsoleElement_LogPtr log_;
    ZOLK_ConsoleElement_WatchPtr watch_;
    std::shared_ptr<ZOLK_GenericButton> logTab_, watchTab_, logPause_, logPlay_;
    ZOLK_GenericInputTextFieldPtr command_;
    bool logPaused_ = false;
};

using ZOLK_ConsoleElementsControllerPtr = std::shared_ptr<ZOLK_ConsoleElementsController>;
