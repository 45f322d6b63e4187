/*
 * Turns the stage's pointer events into focus changes and hook calls on the objects under the
 * pointer. Presses, releases, double clicks and wheel turns are handled as they arrive, while
 * moves are only stored and update hands on the latest one. Both paths use findHit to pick the
 * object that holds the focus, and that object is kept weakly so that input does not prolong its
 * life. Subscribers to moves or to stage presses are told whether or not an object is hit. While
 * paused, events are dropped and update does nothing.
 */
#include "framework/system/input/ZOLK_InputMouse.hpp"

#include "framework/core/ZOLK_FrameLists.hpp"
#include "framework/core/ZOLK_Contain.hpp"
#include "framework/core/ZOLK_Singleton.hpp"
#include "platform/system/Snapshot.hpp"

#include <algorithm>

namespace {
// The result says whether the list changed: null and an item already present both give false.
template <class T>
bool addUnique(std::vector<std::shared_ptr<T>>& list, const std::shared_ptr<T>& item) {
    if (!item || std::find(list.begin(), list.end(), item) != list.end()) return false;
    list.push_back(item);
    return true;
}

template <class T>
bool removeFirst(std::vector<std::shared_ptr<T>>& list, const std::shared_ptr<T>& item) {
    if (!item) return false;
    auto it = std::find(list.begin(), list.end(), item);
    if (it == list.end()) return false;
    // One erase is enough, because addUnique lets an item in once. Erasing keeps the order of the
    // rest, and so the order of delivery.
    list.erase(it);
    return true;
}
ZOLK_InputMouse::MouseObjectsSource& mouseObjectsSource() {
    // Created on first use and never deleted, so the source can be reached during static
    // initialisation and at program exit. It lives outside the instance, so replacing the instance
    // does not lose it.
    static auto* source = new ZOLK_InputMouse::MouseObjectsSource();
    return *source;
}
} // namespace

class ZOLK_InputMouse::SingletonEnforcer {};

ZOLK_InputMouse::ZOLK_InputMouse(const SingletonEnforcer* token) {
    if (!token) ZOLK_Singleton::misuse("ZOLK_InputMouse");
}

std::shared_ptr<ZOLK_InputMouse> ZOLK_InputMouse::getInstance() {
    static const SingletonEnforcer token;
    return ZOLK_Singleton::instance<ZOLK_InputMouse>(
        [] { return std::make_shared<ZOLK_InputMouse>(&token); },
        [](const std::shared_ptr<ZOLK_InputMouse>& made) { ZOLK_FrameLists::suscribeClipToPause(made); });
}

ZOLK_InputMouse::~ZOLK_InputMouse() { detach(); }

void ZOLK_InputMouse::detach() {
    if (auto s = stage_.lock()) {
        // Listeners are removed by the id the stage returned for them. If the stage has already
        // gone, clearing the list is all that remains.
        for (const auto& [type, id] : listeners_) s->removeEventListener(type, id);
    }
    listeners_.clear();
    stage_.reset();
}

void ZOLK_InputMouse::init(const platform::StagePtr& stage) {
    // init may be called again: the old stage is released first, so events from two stages never
    // mix. A null stage just detaches.
    detach();
    if (!stage) return;
    stage_ = stage;
    stage->setDoubleClickEnabled(true);
    // A weak pointer, so the stage's listeners neither keep the input alive nor call it once it is
    // gone.
    std::weak_ptr<ZOLK_InputMouse> self = getInstance();
    auto listen = [&](const char* type, Kind kind) {
        listeners_.emplace_back(type, stage->addEventListener(type, [self, kind](platform::Event& e) {
            if (auto input = self.lock()) input->onPointer(e, kind);
        }));
    };
    listen(platform::EventType::MOUSE_DOWN, Kind::Down);
    listen(platform::EventType::MOUSE_UP, Kind::Up);
    listen(platform::EventType::DOUBLE_CLICK, Kind::DoubleClick);
    listen(platform::EventType::MOUSE_MOVE, Kind::Move);
    listen(platform::EventType::MOUSE_WHEEL, Kind::Wheel);
}

void ZOLK_InputMouse::onPointer(platform::Event& event, Kind kind) {
    auto* mouse = dynamic_cast<platform::MouseEvent*>(&event);
    if (!mouse || paused_) return;
    const platform::Point point{mouse->stageX, mouse->stageY};
    if (kind == Kind::Move) {
        // Each move overwrites the one before. Moves to (10, 10), (12, 10) and (15, 11) within one
        // frame leave (15, 11), which spares the hit tests for the other two.
        latestMove_ = point;
        return;
    }
    // Recorded before the hand-over, so the next update does not treat the same position as a new
    // move.
    lastMousePosition_ = point;
    handOn(kind, point);
}

bool ZOLK_InputMouse::hitTest(IMouseCapture& object, platform::Point point) {
    const auto collider = object.objectColliderMouse();
    if (!collider) return false;
    const platform::Rect bounds = collider->stageBoundingBox();
    // The bounds come first because they are cheap and rule out most objects before a pixel is
    // read.
    if (!bounds.contains(point.x, point.y)) return false;
    if (object.useMouseWithBoundingBox()) return true;
    // The top byte of ARGB is the alpha: 0x80FF0000 gives 128, which hits at a threshold of 128
    // and misses at 129. With a threshold of 0 even a fully transparent pixel inside the bounds is
    // a hit.
    const unsigned alpha = object.getPixel32(point) >> 24;
    return alpha >= (object.getAlphaOpacity() & 0xFFu);
}

void ZOLK_InputMouse::setMouseObjectsSource(MouseObjectsSource source) { mouseObjectsSource() = std::move(source); }

std::shared_ptr<IMouseCapture> ZOLK_InputMouse::findHit(platform::Point point) {
    const auto& source = mouseObjectsSource();
    if (!source) return nullptr;
    // A copy: a hook may rebuild the stage's list while this one is still in use.
    const platform::Snapshot<std::shared_ptr<IMouseCapture>> objects(source());
    // The first hit wins, so the source has to list the topmost object first.
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const auto o = objects[i];
        // An object whose hit test throws is not hit.
        bool hit = false;
        ZOLK_Contain("ZOLK_InputMouse::hitTest", *o, [&] { hit = hitTest(*o, point); });
        if (hit) return o;
    }
    return nullptr;
}

void ZOLK_InputMouse::handOn(Kind kind, platform::Point point) {
    // Subscriber lists are walked by position on the live list, the length read at every step;
    // each subscriber is held while it runs, so one that leaves during its own call stays valid.
    if (kind == Kind::Move)
        for (std::size_t i = 0; i < moveSubscribers_.size(); ++i) {
            auto s = moveSubscribers_[i];
            ZOLK_Contain("ZOLK_InputMouse::mouseMove", *s, [&] { s->mouseMove(point); });
        }

    // The search runs after the move subscribers, so anything they shifted is tested where it now
    // stands.
    auto hit = findHit(point);
    auto focus = focus_.lock();
    if (hit && hit != focus) {
        // The old object hears mouseOut before the new one hears mouseOver, so two objects are not
        // told they are under the pointer at once. The local strong pointers keep both alive
        // through their hooks.
        if (focus) ZOLK_Contain("ZOLK_InputMouse::mouseOut", *focus, [&] { focus->mouseOut(); });
        focus_ = hit;
        focus = hit;
        ZOLK_Contain("ZOLK_InputMouse::mouseOver", *hit, [&] { hit->mouseOver(); });
    } else if (!hit && focus) {
        ZOLK_Contain("ZOLK_InputMouse::mouseOut", *focus, [&] { focus->mouseOut(); });
        focus_.reset();
        focus = nullptr;
    }

    // The focus is settled by now, so a press on an object the pointer had not entered yet gives
    // it mouseOver first and mouseDown after. Without a focus the hook is skipped.
    if (kind != Kind::Move && focus) {
        switch (kind) {
        case Kind::Down: ZOLK_Contain("ZOLK_InputMouse::mouseDown", *focus, [&] { focus->mouseDown(); }); break;
        case Kind::Up: ZOLK_Contain("ZOLK_InputMouse::mouseUp", *focus, [&] { focus->mouseUp(); }); break;
        case Kind::DoubleClick:
            ZOLK_Contain("ZOLK_InputMouse::doubleClick", *focus, [&] { focus->doubleClick(); });
            break;
        case Kind::Wheel: ZOLK_Contain("ZOLK_InputMouse::mouseWheel", *focus, [&] { focus->mouseWheel(); }); break;
        case Kind::Move: break;
        }
    }

    // Stage subscribers come last, after the focused object has reacted, and they also hear
    // presses that hit nothing.
    if (kind == Kind::Down || kind == Kind::Up)
        for (std::size_t i = 0; i < stageSubscribers_.size(); ++i) {
            auto s = stageSubscribers_[i];
            if (kind == Kind::Down)
                ZOLK_Contain("ZOLK_InputMouse::mouseDownStage", *s, [&] { s->mouseDownStage(point); });
            else
                ZOLK_Contain("ZOLK_InputMouse::mouseUpStage", *s, [&] { s->mouseUpStage(point); });
        }
}

void ZOLK_InputMouse::update() {
    // latestMove_ is kept after use, so a resting pointer is tested again on later frames. Before
    // the first move there is no position to test.
    if (paused_ || !latestMove_) return;
    const platform::Point move = *latestMove_;
    if (!lastMousePosition_ || *lastMousePosition_ != move) {
        lastMousePosition_ = move;
        handOn(Kind::Move, move);
        return;
    }
    // The pointer stands still, but what lies under it may have moved.
    auto focus = focus_.lock();
    // While the focused object is still hit it keeps the focus and no search is made, so the usual
    // frame costs one hit test.
    if (focus && !hitTest(*focus, move)) {
        focus->mouseOut();
        auto hit = findHit(move);
        // A null hit clears the focus, and the next update then takes the branch below.
        focus_ = hit;
        if (hit) hit->mouseOver();
    } else if (!focus) {
        if (auto hit = findHit(move)) {
            focus_ = hit;
            hit->mouseOver();
        }
    }
}

bool ZOLK_InputMouse::suscribeStage(const std::shared_ptr<IMouseStage>& subscriber) {
    return addUnique(stageSubscribers_, subscriber);
}

bool ZOLK_InputMouse::suscribeMove(const std::shared_ptr<IMouseMove>& subscriber) {
    return addUnique(moveSubscribers_, subscriber);
}

// A subscriber that was never added, or has already left, gives false and leaves the list as it
// was.
bool ZOLK_InputMouse::unsuscribeStage(const std::shared_ptr<IMouseStage>& subscriber) {
    return removeFirst(stageSubscribers_, subscriber);
}

bool ZOLK_InputMouse::unsuscribeMove(const std::shared_ptr<IMouseMove>& subscriber) {
    return removeFirst(moveSubscribers_, subscriber);
}
