#pragma once
#include "framework/core/ICommonBehaviour.hpp"
#include "framework/core/IPause.hpp"
#include "framework/system/input/IMouseCapture.hpp"
#include "framework/system/input/IMouseMove.hpp"
#include "framework/system/input/IMouseStage.hpp"
#include "platform/display/EventDispatcher.hpp"
#include "platform/display/Stage.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The one receiver of the pointer events that reach the runtime's stage. Presses and releases go
// to the stage subscribers at once; moves are gathered and the latest is handed on once per frame;
// the topmost pointer-capture object under the pointer holds the hover focus. Pauses with the loop.
class ZOLK_InputMouse : public ICommonBehaviour, public IPause {
    class SingletonEnforcer;

public:
    explicit ZOLK_InputMouse(const SingletonEnforcer* token);
    ~ZOLK_InputMouse() override;
    static std::shared_ptr<ZOLK_InputMouse> getInstance();

    // Listens on the runtime's stage for presses, releases, double clicks, moves and wheel events.
    void init(const platform::StagePtr& stage);

    void update() override;
    void destroy() override {}
    void pause() override { paused_ = true; }
    void unpause() override { paused_ = false; }
    bool paused() const { return paused_; }

    bool suscribeStage(const std::shared_ptr<IMouseStage>& subscriber);
    bool suscribeMove(const std::shared_ptr<IMouseMove>& subscriber);
    bool unsuscribeStage(const std::shared_ptr<IMouseStage>& subscriber);
    bool unsuscribeMove(const std::shared_ptr<IMouseMove>& subscriber);

    // The point of the last press, release, double click or wheel event, or of the move last handed on.
    std::optional<platform::Point> lastMousePosition() const { return lastMousePosition_; }

    // Whether a stage point hits a capture object.
    static bool hitTest(IMouseCapture& object, platform::Point point);

    // Where the capture objects come from, topmost first: the framework's stage hands in its own
    // when it is made (without one, nothing is under the pointer). Kept through resetForTests.
    using MouseObjects = std::vector<std::shared_ptr<IMouseCapture>>;
    // The list it answers is read at once, while its owner holds it.
    using MouseObjectsSource = std::function<const MouseObjects&()>;
    static void setMouseObjectsSource(MouseObjectsSource source);

private:
    enum class Kind { Down, Up, DoubleClick, Wheel, Move };
    void onPointer(platform::Event& event, Kind kind);
    void handOn(Kind kind, platform::Point point);
    std::shared_ptr<IMouseCapture> findHit(platform::Point point);
    void detach();

    std::weak_ptr<platform::Stage> stage_;
    std::vector<std::pair<std::string, platform::ListenerId>> listeners_;
    std::weak_ptr<IMouseCapture> focus_;
    std::optional<platform::Point> latestMove_;
    std::optional<platform::Point> lastMousePosition_;
    std::vector<std::shared_ptr<IMouseMove>> moveSubscribers_;
    std::vector<std::shared_ptr<IMouseStage>> stageSubscribers_;
    bool paused_ = false;
};
