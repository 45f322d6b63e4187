/*
 * Assembles the debug console's window from its art and turns button presses into console and
 * frame loop actions. The console obtains the shell through a factory set in install, and make
 * builds it in a second step after construction. Messages, types and watches are passed straight
 * on to the elements controller, while the loop functions are stored until a press needs them. The
 * enabled states of Play, Pause and Step together mirror whether the loop runs, so they have to
 * change as a group.
 */
#include "framework/system/debug/console/ZOLK_ConsoleShell.hpp"

#include "framework/system/debug/console/ZOLK_Console.hpp"
#include "framework/system/debug/console/ZOLK_ConsoleArt.hpp"

void ZOLK_ConsoleShell::install() {
    ZOLK_Console::install();
    // Registering the factory builds nothing yet; a shell is made each time the factory is called.
    ZOLK_Console::setShellFactory([]() -> std::shared_ptr<IConsoleShell> { return make(); });
}

std::shared_ptr<ZOLK_ConsoleShell> ZOLK_ConsoleShell::make() {
    auto shell = std::make_shared<ZOLK_ConsoleShell>();
    // build cannot run in the constructor: weak_from_this gives an empty pointer until make_shared
    // has finished, and the button callbacks would then never reach the shell.
    shell->build();
    return shell;
}

std::shared_ptr<ZOLK_GenericButton> ZOLK_ConsoleShell::makeButton(const std::string& child, bool enabled,
                                                                  bool visible) {
    // A missing child and a child that is not a Clip both end as null, so code using the buttons
    // has to check for it.
    auto clip = art_ ? std::dynamic_pointer_cast<platform::Clip>(art_->getChildByName(child)) : nullptr;
    if (!clip) return nullptr;
    // The shell owns its buttons and they own this callback, so a strong pointer here would form a
    // cycle and keep the shell alive for good.
    std::weak_ptr<ZOLK_ConsoleShell> self = weak_from_this();
    auto made = ZOLK_Create<ZOLK_GenericButton>(
        child, clip, [self](const std::string& type, const std::shared_ptr<ZOLK_GenericButton>& pressed) {
            if (auto shell = self.lock()) shell->onButton(type, pressed);
        });
    made->enabled(enabled);
    visible ? made->show() : made->hide();
    return made;
}

void ZOLK_ConsoleShell::build() {
    art_ = ZOLK_ConsoleArt::make(ZOLK_ConsoleArt::CONSOLE);
    window_ = ZOLK_Create<ZOLK_SystemWindow>(WINDOW_ID, art_);
    collapse_ = makeButton(COLLAPSE, true, true);
    bar_.emplace(std::dynamic_pointer_cast<platform::Clip>(art_->getChildByName("mcWindowBar")));
    elements_ = ZOLK_ConsoleElementsController::make(
        std::dynamic_pointer_cast<platform::Clip>(art_->getChildByName("mcWindowElements")));
    // The loop buttons start hidden because there are no loop functions to call yet;
    // setGameloopControl reveals them. Their states match a running loop: Pause is enabled, Step
    // and Play are not.
    step_ = makeButton(LOOP_STEP, false, false);
    pause_ = makeButton(LOOP_PAUSE, true, false);
    play_ = makeButton(LOOP_PLAY, false, false);
    clear_ = makeButton(CLEAR, true, true);
}

std::shared_ptr<ZOLK_GenericButton> ZOLK_ConsoleShell::button(const std::string& id) const {
    // The ids are the child names given to makeButton, so a lookup with LOOP_PLAY finds play_.
    // Absent buttons are skipped.
    for (const auto& b : {collapse_, step_, pause_, play_, clear_})
        if (b && b->id() == id) return b;
    return nullptr;
}

void ZOLK_ConsoleShell::show() {
    if (window_) window_->show();
}

void ZOLK_ConsoleShell::hide() {
    if (window_) window_->hide();
}

void ZOLK_ConsoleShell::updateMsg() {
    if (elements_) elements_->updateMsg();
}

void ZOLK_ConsoleShell::updateTypes() {
    if (elements_) elements_->updateTypes();
}

void ZOLK_ConsoleShell::update() {
    if (elements_) elements_->update();
}

void ZOLK_ConsoleShell::addWatch(const std::shared_ptr<IWatchable>& object, const std::string& name,
                                 const std::vector<std::string>& properties) {
    if (elements_) elements_->addWatch(object, name, properties);
}

void ZOLK_ConsoleShell::removeWatch(const std::shared_ptr<IWatchable>& object) {
    if (elements_) elements_->removeWatch(object);
}

void ZOLK_ConsoleShell::setGameloopControl(std::function<void()> play, std::function<void()> pause,
                                           std::function<void()> step) {
    // A later call replaces all three functions. An empty one is accepted: its button still
    // changes the states, and run skips the call.
    loopPlay_ = std::move(play);
    loopPause_ = std::move(pause);
    loopStep_ = std::move(step);
    // Shown with the enabled states they had.
    for (auto* b : {play_.get(), pause_.get(), step_.get()})
        if (b) b->show();
}

void ZOLK_ConsoleShell::destroy() {
    if (bar_) bar_->detroy();
    if (elements_) elements_->destroy();
    for (auto* b : {clear_.get(), step_.get(), pause_.get(), play_.get()})
        if (b) b->destroy();
    art_.reset();
}

void ZOLK_ConsoleShell::onButton(const std::string& type, const std::shared_ptr<ZOLK_GenericButton>& pressed) {
    if (type != platform::EventType::MOUSE_DOWN || !pressed) return;
    const std::string& id = pressed->id();
    auto run = [](const std::function<void()>& operation) {
        // A copy: the operation may reach the console and through it this shell.
        auto call = operation;
        if (call) call();
    };
    if (id == COLLAPSE) {
        collapse();
    } else if (id == CLEAR) {
        ZOLK_Console::getInstance()->clearLog();
    } else if (id == LOOP_PAUSE) {
        // The states change before the operation runs, so code called from it already sees the
        // buttons as they will stay.
        if (pause_) pause_->enabled(false);
        if (play_) play_->enabled(true);
        if (step_) step_->enabled(true);
        run(loopPause_);
    } else if (id == LOOP_STEP) {
        // Step is left enabled so that it can be pressed again for the next frame, and the loop
        // counts as paused afterwards.
        if (pause_) pause_->enabled(false);
        if (play_) play_->enabled(true);
        run(loopStep_);
    } else if (id == LOOP_PLAY) {
        if (pause_) pause_->enabled(true);
        if (play_) play_->enabled(false);
        if (step_) step_->enabled(false);
        run(loopPlay_);
    }
}

void ZOLK_ConsoleShell::collapse() {
    auto area = elements_ ? elements_->source() : nullptr;
    if (!area) return;
    // The area is toggled first and the row position is read from its new state. A visible area
    // becomes hidden and the row moves to 6; the next press shows it again and the row returns to
    // 27.6.
    area->setVisible(!area->visible());
    const double y = area->visible() ? ROW_Y : COLLAPSED_ROW_Y;
    // The loop buttons move as one row, so they stay put unless all three exist. The clear button
    // is placed independently of them.
    if (play_ && pause_ && step_)
        for (auto* b : {play_.get(), pause_.get(), step_.get()})
            if (b->source()) b->source()->setY(y);
    if (clear_ && clear_->source()) clear_->source()->setY(y);
}
