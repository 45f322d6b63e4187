#pragma once
#include "framework/core/ICommonBehaviour.hpp"
#include "framework/stage/ZOLK_Layer.hpp"
#include "framework/system/input/IMouseCapture.hpp"

#include <memory>
#include <string>
#include <vector>

// The one owner of what is shown: seven layers under the application's main clip, the design
// size, the device's full-screen size, and the objects that take part in pointer capture. It is the
// framework's one way to the runtime's stage: the stage the main clip was on when it was set up, or
// the one handed in before that.
class ZOLK_Stage : public ICommonBehaviour {
    class SingletonEnforcer;

public:
    using Element = std::shared_ptr<platform::DisplayContainer>;
    using MouseObjects = std::vector<std::shared_ptr<IMouseCapture>>;

    // The property that marks a timeline clip as a container the pointer-capture collector descends into.
    static inline const std::string STAGE_CONTAINER = "stageContainer";
    static constexpr int LAYER_COUNT = 7;

    // Only getInstance holds the token; a stage built without it is logged and built all the same.
    explicit ZOLK_Stage(const SingletonEnforcer* token);
    static std::shared_ptr<ZOLK_Stage> getInstance();

    void update() override {}
    void destroy() override {}

    // Keeps the main clip and the design size, and hangs the seven layers under the clip. A main
    // clip on a stage makes that stage the runtime's stage.
    void initStage(const Element& mainClip, int width, int height);

    // The runtime's stage (pointer drag, stage size, full-screen size), held weakly; else the stage
    // the main clip is on; else null.
    void setRuntimeStage(const std::shared_ptr<platform::Stage>& stage) { runtimeStage_ = stage; }
    platform::Stage* runtimeStage() const;

    // The main clip; null before initStage.
    const Element& stage() const { return stage_; }
    int stageWidth() const { return stageWidth_; }
    int stageHeight() const { return stageHeight_; }
    bool isPortrait() const { return stageWidth_ < stageHeight_; }
    // The runtime's full-screen size in the design orientation, read at every call. Before
    // initStage the orientation is that of the runtime's display area.
    int deviceWidth() const;
    int deviceHeight() const;

    bool addElement(const Element& element, int layerId, bool mouseEnabled = false);
    // A negative layer id means the lowest layer that holds the element as a direct child.
    bool removeElement(const Element& element, int layerId = -1);
    // A negative layer id searches every layer, bottom first.
    platform::DisplayObjectPtr getElementByName(const std::string& name, int layerId = -1);
    std::shared_ptr<ZOLK_Layer> getLayerById(int layerId) const;

    // The pointer-capture objects, topmost first. The same list is rebuilt by every call.
    const MouseObjects& getMouseObjects();

    // Ends the runtime's pointer drag when it drags `object`; another object's drag goes on. Reaches
    // the runtime's stage also when the object has left the display tree.
    void stopDragOf(const platform::DisplayObject& object) const;

    // Whether the runtime delivers pointer events to the children of a layer.
    void setLayerMouseCaptureEnabled(int layerId, bool enabled);
    bool getLayerMouseCaptureEnabled(int layerId);

private:
    void addLayer(bool captureEnabled);
    void collectMouseObjects(const platform::DisplayContainer& container);
    bool designIsPortrait() const;
    // Full-screen width and height as the runtime reports them.
    std::pair<int, int> fullScreenSize() const;

    std::vector<std::shared_ptr<ZOLK_Layer>> layers_;
    Element stage_;
    std::weak_ptr<platform::Stage> runtimeStage_;
    int stageWidth_ = 0;
    int stageHeight_ = 0;
    MouseObjects mouseObjects_;
};
