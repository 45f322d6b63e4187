#pragma once
#include "framework/display/ui/ZOLK_GenericWindow.hpp"
#include "game/gamePlay/levels/DataLevel.hpp"
#include "platform/display/DisplayContainer.hpp"

#include <memory>
#include <string>

namespace game {

// The goal of the level, shown over the hidden board at every level start while the mode waits: the
// mode's text with the level's numbers in the window's title, one Play button ("btnText00"), and on the
// FOREGROUND layer a backdrop over the board area. The goals counted per colour (Action Plus, Chaos)
// are drawn on that layer instead, one cube picture per colour in play with its count under it.
// Shown once per level: after hide neither the window nor its foreground comes back.
// Built with ZOLK_Create<WindowsInstructions>(callback, dataLevel).
class WindowsInstructions : public ZOLK_GenericWindow {
    struct Foreground;

public:
    static inline const std::string WINDOWS_ID_INSTRUCTIONS = "windowsIdInstructions";

    // The buttons report every pointer event to the callback; Play is the button "btnText00".
    WindowsInstructions(const ZOLK_CreateKey& key, ZOLK_ButtonCallback callback, std::shared_ptr<DataLevel> dataLevel);
    // The order of construction: the foreground first, then the record and the title the base needs.
    WindowsInstructions(const ZOLK_CreateKey& key, ZOLK_ButtonCallback callback, std::shared_ptr<DataLevel> dataLevel,
                        Foreground foreground);

    // The title for the current mode of the run record: the level's goal in the built-in texts.
    static std::string getModeText(int mode, const DataLevel& dataLevel);

    // The base's hide, then the foreground made invisible for good.
    void hide() override;
    // Takes the foreground off its layer, then the base's destroy.
    void destroy() override;

    const std::shared_ptr<DataLevel>& dataLevel() const { return _dataLevel; }
    const platform::DisplayContainerPtr& containerForeground() const { return _containerForeground; }

protected:
    void finishConstruction() override;

private:
    struct Foreground {
        platform::DisplayContainerPtr container;
    };
    static Foreground newForeground();
    // The first line, the last line, then each cube with its count.
    void addColourGoals(const std::string& lastLine, double lastLineY);

    platform::DisplayContainerPtr _containerForeground;
    std::shared_ptr<DataLevel> _dataLevel;
};

using WindowsInstructionsPtr = std::shared_ptr<WindowsInstructions>;

} // namespace game
