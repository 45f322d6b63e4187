#pragma once
#include "framework/display/ui/ZOLK_GenericButton.hpp"
#include "framework/states/ZOLK_AbstractState.hpp"
#include "framework/states/ZOLK_StateClass.hpp"
#include "platform/display/Clip.hpp"
#include "platform/display/DisplayContainer.hpp"
#include "platform/text/TextField.hpp"

#include <string>

namespace game {

// A small screen: a container of its own on the interface layer, an optional title text and one
// icon button that leads to a given screen. The container is on the layer before `create` runs, so
// that `create` can fill it.
class StateBaseQVUI : public ZOLK_AbstractState {
public:
    static inline const std::string BUTTON_BACK = "buttonBack";

    StateBaseQVUI(const ZOLK_CreateKey& key, std::shared_ptr<ZOLK_AbstractStateParameters> params);

    void destroy() override;
    void buttonBackCallback(const std::string& type, const std::shared_ptr<ZOLK_GenericButton>& button);

protected:
    // Sets the text as HTML on a field that takes no pointer and no selection.
    void setText(const platform::TextFieldPtr& field, const std::string& text);
    void showTitle();
    void hideTitle();
    // The title from the centred text clip, at (W/2, y), sized to 0.8 of a menu button's height.
    void createTitle(const std::string& text, int y);
    // The icon button: the clip sized size x size at (W/2, y) on the interface layer; a release
    // requests `target`.
    void createButtonIcon(const platform::ClipPtr& clip, int size, const ZOLK_StateClass& target, int y);
    // The height of a main-menu button, which the sizes go by.
    static int menuButtonHeight();

    platform::DisplayContainerPtr _container;
    platform::TextFieldPtr _title;
    platform::ClipPtr _buttonClip;
    std::shared_ptr<ZOLK_GenericButton> _buttonBack;
    ZOLK_StateClass _target;
};

} // namespace game
