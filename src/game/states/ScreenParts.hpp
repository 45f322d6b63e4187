#pragma once
#include "framework/display/ui/ZOLK_ButtonCallback.hpp"
#include "framework/display/ui/ZOLK_GenericWindowBitmapButtonsWithText.hpp"
#include "framework/states/ZOLK_StateClass.hpp"
#include "platform/display/DisplayContainer.hpp"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class ZOLK_AbstractGameLoop;

namespace game {

// The pieces every game screen is built from, so each screen states only what is its own.
class ScreenParts {
public:
    // The screens the others lead to most.
    static ZOLK_StateClass principalMenu();
    static ZOLK_StateClass playingGame();

    static void changeState(const std::weak_ptr<ZOLK_AbstractGameLoop>& loop, const ZOLK_StateClass& cls);

    // The text of a language key.
    static std::string text(const std::string& key);
    // The current mode's label ("Classic" ... "Arcade"); an id out of range gives "".
    static std::string modeLabel();
    // The label, "_" and the 0-based level: "Puzzle_4".
    static std::string modeLevelValue(int level);
    // The click effect of a button press.
    static void clickEffect();

    // A window of the game's kind (text buttons with the screen offsets), not yet shown.
    static std::shared_ptr<ZOLK_GenericWindowBitmapButtonsWithText> makeWindow(
        const std::string& id, const std::string& title, const platform::ClipPtr& art,
        std::optional<std::vector<std::string>> texts, std::vector<std::string> buttonTexts,
        ZOLK_ButtonCallback callback);
    // Shows it on its layer, then places it.
    static void showAt(const std::shared_ptr<ZOLK_GenericWindowBitmapButtonsWithText>& window, int x, int y);
    // Destroys it, if there is one, and lets it go.
    static void destroyWindow(std::shared_ptr<ZOLK_GenericWindowBitmapButtonsWithText>& window);

    // The end-of-level snapshot of the run record in a new container on BACKGROUND, pointer input
    // off; null (and nothing added) when the run has no snapshot.
    static platform::DisplayContainerPtr addSnapshotBackdrop();
    // A backdrop on BACKGROUND with pointer input off, and off it again; null does nothing.
    static void addBackground(const platform::DisplayContainerPtr& backdrop);
    static void removeBackground(const platform::DisplayContainerPtr& backdrop);

    // A callback into a screen that does nothing once the screen is gone.
    template <class S>
    static ZOLK_ButtonCallback bind(const std::shared_ptr<S>& screen,
                                    void (S::*handler)(const std::string&, const std::shared_ptr<ZOLK_GenericButton>&)) {
        std::weak_ptr<S> weak = screen;
        return [weak, handler](const std::string& type, const std::shared_ptr<ZOLK_GenericButton>& button) {
            if (auto s = weak.lock()) (s.get()->*handler)(type, button);
        };
    }
};

} // namespace game
