#pragma once
#include "framework/display/ui/ZOLK_AbstractWindow.hpp"
#include "framework/display/ui/ZOLK_GenericWindowParams.hpp"
#include "platform/text/TextField.hpp"

#include <memory>
#include <string>
#include <vector>

// A window filled from its creation record: the title into "tfTitle", texts into "tf00", "tf01",
// ..., text buttons from "btnText00", ... and plain buttons from "btn00", ..., every button with its
// child name as id and reporting to the record's buttons callback. Each scan stops at the first
// missing index. Built with ZOLK_Create<ZOLK_GenericWindow>(params).
class ZOLK_GenericWindow : public ZOLK_AbstractWindow {
public:
    static inline const std::string TF_TITLE = "tfTitle";
    static inline const std::string TF_NAME = "tf";
    static inline const std::string BTN_NAME = "btn";
    static inline const std::string BTN_TEXT_NAME = "btnText";
    // The first and second text buttons' full names: the art names its clips so, the owners match on them.
    static inline const std::string BTN_TEXT_FIRST = "btnText00";
    static inline const std::string BTN_TEXT_SECOND = "btnText01";

    ZOLK_GenericWindow(const ZOLK_CreateKey& key, ZOLK_GenericWindowParams params);

    // Hides as the base does, then calls the record's close callback, shown before or not.
    void hide() override;
    // The base's destroy, then every button of the list, in list order.
    void destroy() override;

    // The buttons made from the clip: text buttons first, then plain ones, each group by index.
    const std::vector<std::shared_ptr<ZOLK_GenericButton>>& buttons() const { return _buttons; }

protected:
    void create() override;
    void dragWindow() override;
    void releaseWindow() override;

    // The prefix and the index, two digits at least: ("tf", 9) gives "tf09", ("tf", 10) "tf10".
    virtual std::string getElementName(const std::string& prefix, unsigned index);
    virtual void fillTitle();
    virtual void fillLabels();
    virtual void createButtons();
    virtual void createButtonsWithText();
    // The button made for each "btnText" clip; subclasses choose another kind of text button.
    virtual std::shared_ptr<ZOLK_GenericButton> makeTextButton(const std::string& name,
                                                               const platform::DisplayContainerPtr& clip,
                                                               const std::string& label);
    // Hands an event on to the record's buttons callback; for derived windows.
    virtual void buttonsCallback(const std::string& type, const std::shared_ptr<ZOLK_GenericButton>& button);

    ZOLK_GenericWindowParams _params;
    platform::TextFieldPtr _tfTitle;
    std::vector<std::shared_ptr<ZOLK_GenericButton>> _buttons;
};

using ZOLK_GenericWindowPtr = std::shared_ptr<ZOLK_GenericWindow>;
