#pragma once
#include "framework/core/ICommonBehaviour.hpp"
#include "framework/core/IWindow.hpp"
#include "framework/core/ZOLK_Create.hpp"
#include "framework/display/ui/ZOLK_GenericButton.hpp"
#include "framework/stage/ZOLK_StageLayerTypes.hpp"
#include "platform/display/Clip.hpp"
#include "platform/display/DisplayContainer.hpp"

#include <memory>
#include <optional>
#include <string>

// A display container that holds one designer clip and shows or hides it as a unit on a layer of
// ZOLK_Stage (INTERFACE unless `layerType` says otherwise). The clip's children "btnClose" and
// "btnDrag", when they are timeline clips, become a close button (a release hides the window) and
// a drag handle (the window follows the pointer while it is pressed).
//
// Two-phase (ZOLK_Create): the construction step adds the clip, then runs `create`, the
// most-derived override, then `finishConstruction` of each class. A derived class therefore stores
// what its `create` needs in its constructor. Without a clip the window stays empty (no id, no
// controls, `create` does not run) and every operation stays safe.
//
// The owner calls `destroy` (which hides the window first) and then drops the window.
class ZOLK_AbstractWindow : public platform::DisplayContainer,
                            public ICommonBehaviour,
                            public IWindow,
                            public ZOLK_TwoPhase {
public:
    static inline const std::string BUTTON_CLOSE = "btnClose";
    static inline const std::string BUTTON_DRAG = "btnDrag";

    ZOLK_AbstractWindow(const ZOLK_CreateKey& key, std::string id, platform::ClipPtr source)
        : ZOLK_TwoPhase(key), _source(std::move(source)), pendingId_(std::move(id)) {}

    // The layer of the next show and hide; set it before showing.
    virtual int layerType() const { return _layerType; }
    virtual void layerType(int value) { _layerType = value; }
    // Whether the window is shown.
    virtual bool isVisible() const { return _isVisible; }
    virtual void setPosition(double x, double y);
    virtual const std::string& id() const { return _id; }
    // Adds the window to its layer and opens it to the pointer; a shown window stays as it is.
    void show() override;
    // Takes the window off its layer; a hidden window stays as it is.
    void hide() override;
    void update() override {}
    // Hides the window, ends a drag of it and destroys the close and drag buttons. The clip stays
    // the window's child.
    void destroy() override;

    const platform::ClipPtr& source() const { return _source; }

protected:
    // Finds the close and drag controls.
    virtual void create();
    virtual void dragWindow();
    virtual void releaseWindow();
    virtual void onButtonClose(const std::string& type, const std::shared_ptr<ZOLK_GenericButton>& button);
    virtual void onButtonDrag(const std::string& type, const std::shared_ptr<ZOLK_GenericButton>& button);

    // A callback into this window that does nothing once the window is gone.
    template <class W>
    ZOLK_ButtonCallback bindButton(void (W::*handler)(const std::string&, const std::shared_ptr<ZOLK_GenericButton>&)) {
        std::weak_ptr<W> self = std::static_pointer_cast<W>(shared_from_this());
        return [self, handler](const std::string& type, const std::shared_ptr<ZOLK_GenericButton>& button) {
            if (auto w = self.lock()) (w.get()->*handler)(type, button);
        };
    }

    std::string _id;
    platform::ClipPtr _source;
    std::shared_ptr<ZOLK_GenericButton> _btnClose;
    std::shared_ptr<ZOLK_GenericButton> _btnDrag;
    bool _isVisible = false;
    int _layerType = ZOLK_StageLayerTypes::INTERFACE;
    // Whether this window is following the pointer.
    bool _dragging = false;
    // True while destroy runs, so a close callback that destroys the window again does not recurse.
    bool _destroying = false;

private:
    void runConstruction() final;
    // Only this window's drag: another object may be following the pointer by now.
    void stopFollowing();

    std::string pendingId_;
    // The layer the window was added to; hide takes it off that one.
    std::optional<int> shownOn_;
};

using ZOLK_AbstractWindowPtr = std::shared_ptr<ZOLK_AbstractWindow>;
