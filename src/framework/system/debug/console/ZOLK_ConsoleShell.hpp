#pragma once
#include "framework/display/ui/ZOLK_GenericButton.hpp"
#include "framework/display/ui/ZOLK_SystemWindow.hpp"
#include "framework/system/debug/console/IConsoleShell.hpp"
#include "framework/system/debug/console/ZOLK_ConsoleBar.hpp"
#include "framework/system/debug/console/ZOLK_ConsoleElementsController.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The debug console's window: the art "ConsoleMC" in the system window "ConsoleWindow", with its
// title bar, the collapse button, the frame loop's play, pause and single-step buttons, the button
// that clears the log, and the elements area. Every button acts on the press.
//
// The console makes it through its shell hook; the application installs it, and with it the console
// itself (ZOLK_Console::install), before the frame loop (and with it the console) is first made:
//     ZOLK_ConsoleShell::install();
class ZOLK_ConsoleShell : public IConsoleShell, public std::enable_shared_from_this<ZOLK_ConsoleShell> {
public:
    static inline const std::string WINDOW_ID = "ConsoleWindow";
    static inline const std::string COLLAPSE = "mcColapse";
    static inline const std::string LOOP_PLAY = "mcGameLoopPlay";
    static inline const std::string LOOP_PAUSE = "mcGameLoopPause";
    static inline const std::string LOOP_STEP = "mcGameLoopNextStep";
    static inline const std::string CLEAR = "mcButtonClear";
    // Where the loop and clear buttons stand with the elements area shown, and collapsed.
    static constexpr double ROW_Y = 27.6;
    static constexpr double COLLAPSED_ROW_Y = 6;

    static void install();
    static std::shared_ptr<ZOLK_ConsoleShell> make();
    ZOLK_ConsoleShell() = default;

    void show() override;
    void hide() override;
    void updateMsg() override;
    void updateTypes() override;
    void update() override;
    void addWatch(const std::shared_ptr<IWatchable>& object, const std::string& name,
                  const std::vector<std::string>& properties) override;
    void removeWatch(const std::shared_ptr<IWatchable>& object) override;
    void setGameloopControl(std::function<void()> play, std::function<void()> pause,
                            std::function<void()> step) override;
    void destroy() override;

    const ZOLK_SystemWindowPtr& window() const { return window_; }
    const platform::ClipPtr& art() const { return art_; }
    const ZOLK_ConsoleElementsControllerPtr& elements() const { return elements_; }
    // The button over a child of the art, by its id; null where the art has none.
    std::shared_ptr<ZOLK_GenericButton> button(const std::string& id) const;

private:
    void build();
    void onButton(const std::string& type, const std::shared_ptr<ZOLK_GenericButton>& button);
    void collapse();
    std::shared_ptr<ZOLK_GenericButton> makeButton(const std::string& child, bool enabled, bool visible);

    platform::ClipPtr art_;
    ZOLK_SystemWindowPtr window_;
    std::optional<ZOLK_ConsoleBar> bar_;
    ZOLK_ConsoleElementsControllerPtr elements_;
    std::shared_ptr<ZOLK_GenericButton> collapse_, step_, pause_, play_, clear_;
    std::function<void()> loopPlay_, loopPause_, loopStep_;
};
