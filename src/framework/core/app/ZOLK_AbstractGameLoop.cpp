#include "framework/core/app/ZOLK_AbstractGameLoop.hpp"

#include "framework/core/ZOLK_Contain.hpp"
#include "framework/core/ZOLK_FrameLists.hpp"
#include "framework/core/ZOLK_LogSink.hpp"
#include "framework/states/ZOLK_AbstractState.hpp"
#include "framework/states/ZOLK_AbstractStateParameters.hpp"
#include "framework/states/ZOLK_DefaultState.hpp"
#include "framework/system/input/ZOLK_InputMouse.hpp"

#include "platform/display/Event.hpp"
#include "platform/display/Shape.hpp"
#include "platform/system/Snapshot.hpp"

#include <exception>
#include <vector>

namespace {

ZOLK_AbstractGameLoop::ControlsHook& controlsHook() {
    static auto* hook = new ZOLK_AbstractGameLoop::ControlsHook();
    return *hook;
}

// Each element on its own: one that throws is logged and the pass goes on.
void updateSnapshot(const ZOLK_FrameLists::Elements& list, const char* origin) {
    const platform::Snapshot<std::shared_ptr<ICommonBehaviour>> elements(list);
    for (std::size_t i = 0; i < elements.size(); ++i) {
        const auto element = elements[i];
        ZOLK_Contain(origin, *element, [&] { element->update(); });
    }
}

} // namespace

ZOLK_AbstractGameLoop::ZOLK_AbstractGameLoop(const ZOLK_CreateKey& key, int frameRate)
    : ZOLK_TwoPhase(key), frameRate_(static_cast<unsigned>(frameRate)) {}

ZOLK_AbstractGameLoop::~ZOLK_AbstractGameLoop() {
    if (frameHook_) frameHook_->removeAllEventListeners();
}

void ZOLK_AbstractGameLoop::runConstruction() {
    // The runtime sends its frame tick to every display object that listens for it, shown or not;
    // the loop listens on a sprite of its own.
    frameHook_ = std::make_shared<platform::Sprite>();
    std::weak_ptr<ZOLK_AbstractGameLoop> self = weak_from_this();
    frameHook_->addEventListener(platform::EventType::ENTER_FRAME, [self](platform::Event&) {
        if (auto loop = self.lock()) loop->onFrame();
    });

    makeDefaultStateCurrent();
    defaultParams_ = std::make_shared<ZOLK_AbstractStateParameters>(shared_from_this());

    if (const auto& hook = controlsHook())
        hook([self] { if (auto loop = self.lock()) loop->play(); },
             [self] { if (auto loop = self.lock()) loop->pause(); },
             [self] { if (auto loop = self.lock()) loop->stepFrame(); });
    // The console's buttons make the pointer input at this point; it must be on the pause list
    // before the loop can first be paused.
    ZOLK_InputMouse::getInstance();

    create();
    finishConstruction();
}

void ZOLK_AbstractGameLoop::makeDefaultStateCurrent() {
    current_ = ZOLK_Create<ZOLK_DefaultState>(std::make_shared<ZOLK_AbstractStateParameters>(shared_from_this()));
    currentClass_ = ZOLK_StateClass::of<ZOLK_DefaultState>("ZOLK_DefaultState");
}

void ZOLK_AbstractGameLoop::destroy() {
    ZOLK_FrameLists::clearUpdates();
}

void ZOLK_AbstractGameLoop::onFrame() {
    if (!paused_) stepFrame();
    updateSnapshot(ZOLK_FrameLists::fixedUpdate(), "ZOLK_AbstractGameLoop::fixedUpdate");
}

void ZOLK_AbstractGameLoop::stepFrame() {
    if (pending_) applyPending();
    if (auto state = current_) {
        ZOLK_Contain("ZOLK_AbstractGameLoop::updateState", *state, [&] { state->update(); });
        ZOLK_Contain("ZOLK_AbstractGameLoop::updateProgress", *state, [&] { state->updateProgress(); });
    }
    auto mouse = ZOLK_InputMouse::getInstance();
    ZOLK_Contain("ZOLK_AbstractGameLoop::updateMouse", *mouse, [&] { mouse->update(); });
    updateSnapshot(ZOLK_FrameLists::perFrame(), "ZOLK_AbstractGameLoop::updateElements");
    ZOLK_Contain("ZOLK_AbstractGameLoop::update", *this, [&] { update(); });
}

void ZOLK_AbstractGameLoop::setControlsHook(ControlsHook hook) { controlsHook() = std::move(hook); }

std::shared_ptr<ZOLK_AbstractState> ZOLK_AbstractGameLoop::build(const Request& request) {
    try {
        return request.stateClass.make(request.params);
    } catch (...) {
        // A state whose construction throws counts as no state at all.
        return nullptr;
    }
}

void ZOLK_AbstractGameLoop::applyPending() {
    if (auto old = current_) ZOLK_Contain("ZOLK_AbstractGameLoop::destroyState", *old, [&] { old->destroy(); });
    // Read now: a request made inside that destroy replaces the one being applied.
    if (!pending_) return;
    Request request = *pending_;
    // While it is built the old state is still current, so a request from its `create` is pending.
    auto built = build(request);
    bool stillPending = pending_ && pending_->stateClass == request.stateClass;
    if (!built) {
        ZOLK_LogSink::log("ZOLK_AbstractGameLoop::ChangeState", "The className is not ZOLK_AbstractState",
                          ZOLK_ConsoleMessageTypes::FRAMEWORK_ERROR);
        if (stillPending) pending_.reset();
        // The old state is destroyed; a fresh default state stands in until the next request.
        makeDefaultStateCurrent();
        return;
    }
    current_ = built;
    currentClass_ = request.stateClass;
    // A request for another class made during the construction waits for the next frame; one for
    // the same class is lost.
    if (stillPending) pending_.reset();
}

void ZOLK_AbstractGameLoop::changeState(const ZOLK_StateClass& stateClass,
                                        std::shared_ptr<ZOLK_AbstractStateParameters> params) {
    if (!params) params = defaultParams_;
    if (current_) {
        pending_ = Request{stateClass, std::move(params)};
        return;
    }
    // Only before the loop's own construction has made its default state.
    if (auto built = build(Request{stateClass, std::move(params)})) {
        current_ = built;
        currentClass_ = stateClass;
    } else {
        ZOLK_LogSink::log("ZOLK_AbstractGameLoop::ChangeState", "The className is not ZOLK_AbstractState",
                          ZOLK_ConsoleMessageTypes::FRAMEWORK_ERROR);
    }
}

ZOLK_StateClass ZOLK_AbstractGameLoop::getStateClassReference() const {
    if (!current_) {
        ZOLK_LogSink::log("ZOLK_AbstractGameLoop::getStateClassReference", "Null Element",
                          ZOLK_ConsoleMessageTypes::FRAMEWORK_ERROR);
        return {};
    }
    return currentClass_;
}

void ZOLK_AbstractGameLoop::pause() {
    paused_ = true;
    const auto& list = ZOLK_FrameLists::pause();
    for (std::size_t i = 0; i < list.size(); ++i) {
        auto member = list[i];
        ZOLK_Contain("ZOLK_AbstractGameLoop::pause", *member, [&] { member->pause(); });
    }
}

void ZOLK_AbstractGameLoop::play() {
    paused_ = false;
    const auto& list = ZOLK_FrameLists::pause();
    for (std::size_t i = 0; i < list.size(); ++i) {
        auto member = list[i];
        ZOLK_Contain("ZOLK_AbstractGameLoop::play", *member, [&] { member->unpause(); });
    }
}

bool ZOLK_AbstractGameLoop::suscribeElement(const std::shared_ptr<ICommonBehaviour>& element) {
    return ZOLK_FrameLists::suscribeElement(element);
}

bool ZOLK_AbstractGameLoop::unsuscribeElement(const std::shared_ptr<ICommonBehaviour>& element) {
    return ZOLK_FrameLists::unsuscribeElement(element);
}

bool ZOLK_AbstractGameLoop::suscribeElementFixedUpdate(const std::shared_ptr<ICommonBehaviour>& element) {
    return ZOLK_FrameLists::suscribeElementFixedUpdate(element);
}

bool ZOLK_AbstractGameLoop::unsuscribeElementFixedUpdate(const std::shared_ptr<ICommonBehaviour>& element) {
    return ZOLK_FrameLists::unsuscribeElementFixedUpdate(element);
}

bool ZOLK_AbstractGameLoop::suscribeClipToPause(const std::shared_ptr<IPause>& element) {
    return ZOLK_FrameLists::suscribeClipToPause(element);
}

bool ZOLK_AbstractGameLoop::unsuscribeClipToPause(const std::shared_ptr<IPause>& element) {
    return ZOLK_FrameLists::unsuscribeClipToPause(element);
}
