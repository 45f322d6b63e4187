#pragma once
#include "framework/core/ICommonBehaviour.hpp"
#include "framework/core/ZOLK_Create.hpp"
#include "framework/display/ui/ZOLK_ButtonCallback.hpp"
#include "framework/system/input/IMouseStage.hpp"
#include "platform/display/Clip.hpp"
#include "platform/display/DisplayContainer.hpp"
#include "platform/display/EventDispatcher.hpp"
#include "platform/text/TextField.hpp"

#include <memory>
#include <string>
#include <utility>
#include <vector>

// A push button over a designer clip, or over any display container. The button is not a display
// object: the owner builds the clip, places it, builds the button over it and removes the clip again
// after `destroy`. A timeline clip's frames labelled "mouse_normal", "mouse_over" and "mouse_down"
// follow the pointer (each label is optional; a clip without any, or a container that is no clip,
// still reports every event), and every pointer event on the clip goes to the one owner callback. With `stopPropagation` (the default) the event stops at the clip, so
// the stage input of ZOLK_InputMouse never sees a press or release made on a button.
//
// Two-phase (ZOLK_Create): the preparation runs the look hooks, which derived classes replace, and
// subscribes the button. The owner may destroy (and drop) the button from inside its own callback.
class ZOLK_GenericButton : public ICommonBehaviour,
                           public IMouseStage,
                           public ZOLK_TwoPhase,
                           public std::enable_shared_from_this<ZOLK_GenericButton> {
public:
    static constexpr double DEFAULT_DISABLED_ALPHA = 0.5;
    static inline const std::string FRAME_MOUSE_NORMAL = "mouse_normal";
    static inline const std::string FRAME_MOUSE_OVER = "mouse_over";
    static inline const std::string FRAME_MOUSE_DOWN = "mouse_down";

    ZOLK_GenericButton(const ZOLK_CreateKey& key, std::string id, platform::DisplayContainerPtr source,
                       ZOLK_ButtonCallback callback = nullptr)
        : ZOLK_TwoPhase(key), _id(std::move(id)), _source(std::move(source)), _callback(std::move(callback)) {}
    ~ZOLK_GenericButton() override;

    const std::string& id() const { return _id; }
    // Null after destroy.
    const platform::DisplayContainerPtr& source() const { return _source; }

    // The last value set through the button (0 before), not where the clip actually is.
    int x() const { return _x; }
    void x(int value);
    int y() const { return _y; }
    void y(int value);

    // The clip's own pointer flag.
    bool enabled() const;
    virtual void enabled(bool value);
    double disabledAlpha() const { return _disabledAlpha; }
    void disabledAlpha(double value) { _disabledAlpha = value; }
    bool tabEnabled() const;
    void tabEnabled(bool value);
    bool stopPropagation() const { return _stopPropagation; }
    void stopPropagation(bool value) { _stopPropagation = value; }

    // True when there is a clip and it is visible.
    bool visible() const;
    void show();
    void hide();

    // A button never joins the frame loop.
    void update() override {}
    // Removes the listeners and the stage subscription and drops the clip and the callback. The clip
    // stays where it is, on the frame it shows.
    void destroy() override;

    void mouseDownStage(platform::Point) override {}
    // A release that reached the stage: a clip left on its over or down look returns to rest.
    void mouseUpStage(platform::Point point) override;

protected:
    virtual void prepareButton();
    virtual void addListeners();
    virtual void removeListeners();
    virtual bool existFrameLabel(const std::string& label);
    virtual void mouseEvents(platform::Event& event);
    virtual void callCallback(const std::string& type);
    virtual void onMouseOver();
    virtual void onMouseOut();
    virtual void onMouseDown();
    virtual void onMouseUp();
    virtual void onMouseMove();
    virtual void deactivateChildrens(const platform::DisplayObjectPtr& object);
    virtual void deactivateChildrensRecursive(const platform::DisplayObjectPtr& object);

    // Goes to the labelled frame and stops there, when the clip has the label.
    void showFrame(const std::string& label);
    // The source as a timeline clip; null for a container without frames.
    platform::Clip* clip() const;
    // The label field of a labelled button: the child "tfText" of the source as it now stands, made
    // pointer-transparent and given the text as HTML. Without one, logs " The button textfield is
    // null" under `origin` and gives null.
    platform::TextFieldPtr attachLabel(const std::string& text, const std::string& origin);

    std::string _id;
    platform::DisplayContainerPtr _source;
    ZOLK_ButtonCallback _callback;
    double _disabledAlpha = DEFAULT_DISABLED_ALPHA;
    bool _stopPropagation = true;
    int _x = 0;
    int _y = 0;

private:
    // Preparation, then the classes' remaining work.
    void runConstruction() final;

    std::vector<std::pair<std::string, platform::ListenerId>> listeners_;
    bool subscribed_ = false;
};

using ZOLK_GenericButtonPtr = std::shared_ptr<ZOLK_GenericButton>;
