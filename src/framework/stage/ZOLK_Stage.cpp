/*
 * Builds the layer stack under the main clip and routes elements to layers by index. initStage has
 * to run first: until then the layer list is empty, and adding or removing an element is logged
 * and refused. Pointer input pulls its candidates through getMouseObjects, which walks the
 * searchable layers again at each call. Drag and screen-size queries go through runtimeStage
 * instead, so they can work before the layers exist.
 */
#include "framework/stage/ZOLK_Stage.hpp"

#include "framework/core/ZOLK_LogSink.hpp"
#include "framework/core/ZOLK_Singleton.hpp"
#include "framework/stage/IStageLayerAware.hpp"
#include "framework/stage/ZOLK_StageContainer.hpp"
#include "framework/system/input/ZOLK_InputMouse.hpp"
#include "framework/utils/ZOLK_StringTools.hpp"
#include "platform/display/Clip.hpp"
#include "platform/display/Stage.hpp"

#include <algorithm>

class ZOLK_Stage::SingletonEnforcer {};

ZOLK_Stage::ZOLK_Stage(const SingletonEnforcer* token) {
    if (!token)
        ZOLK_LogSink::log("ZOLK_Stage::ZOLK_Stage", "ZOLK_Stage is a singleton class, use getInstance() instead",
                          ZOLK_ConsoleMessageTypes::FRAMEWORK_ERROR);
}

std::shared_ptr<ZOLK_Stage> ZOLK_Stage::getInstance() {
    static const SingletonEnforcer token;
    // The pointer input hit-tests what this stage holds.
    auto handToInput = [](const std::shared_ptr<ZOLK_Stage>&) {
        // The callback looks the stage up at each call and captures nothing, so the input side
        // holds no pointer to one particular instance.
        ZOLK_InputMouse::setMouseObjectsSource(
            []() -> const MouseObjects& { return ZOLK_Stage::getInstance()->getMouseObjects(); });
    };
    return ZOLK_Singleton::instance<ZOLK_Stage>([] { return std::make_shared<ZOLK_Stage>(&token); }, handToInput);
}

void ZOLK_Stage::initStage(const Element& mainClip, int width, int height) {
    stage_ = mainClip;
    // A clip that is not on a stage leaves runtimeStage_ as it was, which keeps a stage handed in
    // earlier through setRuntimeStage.
    if (mainClip)
        if (auto* onStage = mainClip->stage())
            runtimeStage_ = std::static_pointer_cast<platform::Stage>(onStage->shared_from_this());
    stageWidth_ = width;
    stageHeight_ = height;
    layers_.clear();
    mouseObjects_.clear();
    // One flag per layer, bottom first: the pointer-capture collector searches layers 0, 1 and 4.
    // stage_ must already be set, since addLayer refuses to work without it; a null main clip
    // therefore gives seven log entries and no layers.
    for (bool capture : {true, true, false, false, true, false, false}) addLayer(capture);
}

void ZOLK_Stage::addLayer(bool captureEnabled) {
    if (!stage_) {
        ZOLK_LogSink::log("ZOLK_Stage::addLayer", "stage is null", ZOLK_ConsoleMessageTypes::FRAMEWORK_ERROR);
        return;
    }
    auto layer = std::make_shared<ZOLK_Layer>(captureEnabled);
    // The clip and layers_ receive layers in the same order, so a higher layer id is drawn above a
    // lower one.
    stage_->addChild(layer);
    layers_.push_back(layer);
}

platform::Stage* ZOLK_Stage::runtimeStage() const {
    // The runtime owns its stage, so the pointer stays good while the runtime runs.
    if (auto s = runtimeStage_.lock()) return s.get();
    // A main clip put on a stage after it was set up.
    return stage_ ? stage_->stage() : nullptr;
}

void ZOLK_Stage::stopDragOf(const platform::DisplayObject& object) const {
    platform::Stage* s = object.stage();
    if (!s) s = runtimeStage();
    // With no drag running the target is null and never equals the object's address, so nothing is
    // stopped.
    if (s && s->dragTarget().get() == &object) s->stopDrag();
}

std::pair<int, int> ZOLK_Stage::fullScreenSize() const {
    if (auto* s = runtimeStage()) return {s->fullScreenWidth(), s->fullScreenHeight()};
    return {0, 0};
}

// Before initStage there is no design yet. The runtime's display area stands in for it, since the
// application opens its window in its design's orientation; so the device size reads the same
// before and after.
bool ZOLK_Stage::designIsPortrait() const {
    if (stage_) return isPortrait();
    if (auto* s = runtimeStage()) return s->stageWidth() < s->stageHeight();
    // Without any stage fullScreenSize gives 0 by 0, so either answer leads to the same device
    // size.
    return true;
}

int ZOLK_Stage::deviceWidth() const {
    // The design orientation decides which side counts as the width: a 1920 by 1080 screen gives
    // 1080 for a 600 by 800 design and 1920 for an 800 by 600 one. A square design counts as
    // landscape.
    auto [w, h] = fullScreenSize();
    return designIsPortrait() ? std::min(w, h) : std::max(w, h);
}

int ZOLK_Stage::deviceHeight() const {
    auto [w, h] = fullScreenSize();
    return designIsPortrait() ? std::max(w, h) : std::min(w, h);
}

bool ZOLK_Stage::addElement(const Element& element, int layerId, bool mouseEnabled) {
    if (!stage_) {
        ZOLK_LogSink::log("ZOLK_Stage::addElement", "stage is null", ZOLK_ConsoleMessageTypes::FRAMEWORK_ERROR);
        return false;
    }
    if (layerId < 0 || layerId >= int(layers_.size())) {
        ZOLK_LogSink::log("ZOLK_Stage::addElement", "layerId is out of range",
                          ZOLK_ConsoleMessageTypes::FRAMEWORK_ERROR);
        return false;
    }
    const auto& layer = layers_[std::size_t(layerId)];
    // The element learns its layer before it is placed there, so setStageLayer must not rely on
    // already being a child of it. A null element skips this step and is refused by the layer.
    if (auto aware = std::dynamic_pointer_cast<IStageLayerAware>(element)) aware->setStageLayer(layer);
    return layer->addElement(element, mouseEnabled);
}

bool ZOLK_Stage::removeElement(const Element& element, int layerId) {
    if (!stage_) {
        ZOLK_LogSink::log("ZOLK_Stage::removeElement", "stage is null", ZOLK_ConsoleMessageTypes::FRAMEWORK_ERROR);
        return false;
    }
    // Only the upper bound is checked, because a negative id is a valid request to search; with
    // seven layers, 7 is refused and -1 passes.
    if (layerId >= int(layers_.size())) {
        ZOLK_LogSink::log("ZOLK_Stage::removeElement", "layerId is out of range",
                          ZOLK_ConsoleMessageTypes::FRAMEWORK_ERROR);
        return false;
    }
    if (layerId >= 0) return layers_[std::size_t(layerId)]->removeElement(element);
    // The parent pointer is compared, so an element nested deeper inside a layer's child is not
    // found. A null element matches no layer and ends in the log entry below.
    for (const auto& layer : layers_)
        if (element && element->parent().get() == layer.get()) return layer->removeElement(element);
    ZOLK_LogSink::log("ZOLK_Stage::removeElement", "the element doesn't exist",
                      ZOLK_ConsoleMessageTypes::FRAMEWORK_ERROR);
    return false;
}

platform::DisplayObjectPtr ZOLK_Stage::getElementByName(const std::string& name, int layerId) {
    if (!ZOLK_StringTools::validateString(name)) {
        ZOLK_LogSink::log("ZOLK_Stage::getElementByName", "Element name isn't a valid name",
                          ZOLK_ConsoleMessageTypes::FRAMEWORK_ERROR);
        return nullptr;
    }
    if (layerId >= int(layers_.size())) {
        ZOLK_LogSink::log("ZOLK_Stage::getElementByName", "layerId is out of range",
                          ZOLK_ConsoleMessageTypes::FRAMEWORK_ERROR);
        return nullptr;
    }
    // Looks at direct children only, from the back of the layer to the front; when names repeat,
    // the rearmost child wins.
    auto searchLayer = [&](const ZOLK_Layer& layer) -> platform::DisplayObjectPtr {
        for (const auto& child : layer.children())
            if (child->name() == name) return child;
        return nullptr;
    };
    if (layerId >= 0) {
        if (auto found = searchLayer(*layers_[std::size_t(layerId)])) return found;
    } else {
        for (const auto& layer : layers_)
            if (auto found = searchLayer(*layer)) return found;
    }
    ZOLK_LogSink::log("ZOLK_Stage::getElementByName", "Element doesn't exist",
                      ZOLK_ConsoleMessageTypes::FRAMEWORK_ERROR);
    return nullptr;
}

std::shared_ptr<ZOLK_Layer> ZOLK_Stage::getLayerById(int layerId) const {
    if (layerId < 0 || layerId >= int(layers_.size())) return nullptr;
    return layers_[std::size_t(layerId)];
}

void ZOLK_Stage::collectMouseObjects(const platform::DisplayContainer& container) {
    // Plain casts: this runs on every frame the pointer stands over the window.
    for (const auto& child : container.children()) {
        platform::Clip* clip = child->asClip();
        const bool container = child->asContainer() != nullptr;
        // A container is entered when it is a ZOLK_StageContainer or a clip carrying the marker
        // property. It is not listed itself, even if it implements IMouseCapture. Other containers
        // stay closed, so capture objects nested in them are not collected.
        if ((container && dynamic_cast<ZOLK_StageContainer*>(child.get())) || (clip && clip->property(STAGE_CONTAINER))) {
            collectMouseObjects(*child->asContainer());
            continue;
        }
        auto* capture = dynamic_cast<IMouseCapture*>(child.get());
        // The stored pointer addresses the IMouseCapture part but shares ownership with the child,
        // so the object stays alive while it is in the list.
        if (capture && capture->useMouse()) mouseObjects_.emplace_back(child, capture);
    }
}

const ZOLK_Stage::MouseObjects& ZOLK_Stage::getMouseObjects() {
    mouseObjects_.clear();
    for (const auto& layer : layers_)
        if (layer->mouseCaptureEnabled()) collectMouseObjects(*layer);
    // Collection runs from bottom to top, so reversing puts the topmost first: A and B in layer 0
    // and C in layer 4 are gathered as A, B, C and returned as C, B, A.
    std::reverse(mouseObjects_.begin(), mouseObjects_.end());
    return mouseObjects_;
}

void ZOLK_Stage::setLayerMouseCaptureEnabled(int layerId, bool enabled) {
    if (layerId < 0 || layerId >= int(layers_.size())) {
        ZOLK_LogSink::log("ZOLK_Stage::setLayerMouseCaptureEnabled", "layerId is out of range",
                          ZOLK_ConsoleMessageTypes::FRAMEWORK_ERROR);
        return;
    }
    // Changes the layer's mouseChildren flag, not the mouseCaptureEnabled flag that
    // getMouseObjects tests, so the collector goes on searching the same layers.
    layers_[std::size_t(layerId)]->setMouseChildren(enabled);
}

bool ZOLK_Stage::getLayerMouseCaptureEnabled(int layerId) {
    if (layerId < 0 || layerId >= int(layers_.size())) {
        ZOLK_LogSink::log("ZOLK_Stage::getLayerMouseCaptureEnabled", "layerId is out of range",
                          ZOLK_ConsoleMessageTypes::FRAMEWORK_ERROR);
        return false;
    }
    return layers_[std::size_t(layerId)]->mouseChildren();
}
