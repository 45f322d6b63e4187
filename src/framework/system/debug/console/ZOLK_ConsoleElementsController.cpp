/*
 * Builds the console's parts from the named children of one clip and passes events between them. A
 * change in the type filter comes back as updateMsg, which has the log panel update, and that
 * panel's filter reader asks the type panel for the flags. Button presses go through onButton to
 * the tabs or to the pause flag, and the command line goes through onCommand to the message bus.
 * The type panel has to be built before the log panel, which is left out without it.
 */
#include "framework/system/debug/console/ZOLK_ConsoleElementsController.hpp"

#include "framework/core/ZOLK_LogSink.hpp"
#include "framework/system/debug/console/ZOLK_Console.hpp"
#include "framework/system/debug/console/ZOLK_ConsoleGenericConstants.hpp"
#include "framework/system/debug/console/ZOLK_ConsoleMessageTypes.hpp"
#include "framework/system/messenger/ZOLK_Messenger.hpp"

namespace {

// Both tabs name their button child alike; the id given to the button tells them apart.
const char* const TAB_BUTTON = "mcTabButton";
// Put into the field on focus and after Enter, so that the user types the key straight after the
// sign a command must start with.
const char* const PROMPT = "#";

// Empty pieces are kept and there is at least one piece, so callers may read the first without a
// check: "a,,b" gives "a", "" and "b", and an empty text gives one empty piece.
std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> pieces;
    std::size_t from = 0;
    for (std::size_t at; (at = text.find(separator, from)) != std::string::npos; from = at + 1)
        pieces.push_back(text.substr(from, at - from));
    pieces.push_back(text.substr(from));
    return pieces;
}

} // namespace

std::shared_ptr<ZOLK_ConsoleElementsController> ZOLK_ConsoleElementsController::make(platform::ClipPtr source) {
    auto controller = std::make_shared<ZOLK_ConsoleElementsController>(std::move(source));
    // weak_from_this yields an empty pointer until a shared_ptr owns the object. Run from the
    // constructor, build would hand out callbacks that find no controller and do nothing.
    controller->build();
    return controller;
}

// Gives null when the container or the child is missing or the child is not a clip, so users of
// the stored buttons test them first. The callback holds the controller weakly, because the
// controller owns the button.
std::shared_ptr<ZOLK_GenericButton> ZOLK_ConsoleElementsController::button(const platform::DisplayContainerPtr& in,
                                                                            const std::string& child,
                                                                            const std::string& id) {
    auto clip = in ? std::dynamic_pointer_cast<platform::Clip>(in->getChildByName(child)) : nullptr;
    if (!clip) return nullptr;
    std::weak_ptr<ZOLK_ConsoleElementsController> self = weak_from_this();
    return ZOLK_Create<ZOLK_GenericButton>(
        id, clip, [self](const std::string& type, const std::shared_ptr<ZOLK_GenericButton>& pressed) {
            if (auto controller = self.lock()) controller->onButton(type, pressed);
        });
}

void ZOLK_ConsoleElementsController::build() {
    if (!source_) {
        ZOLK_LogSink::trace("FrameWork.ERROR: source for 'ConsoleElementsController' is null");
        return;
    }
    logPaused_ = false;
    logPause_ = button(source_, LOG_PAUSE, LOG_PAUSE);
    logPlay_ = button(source_, LOG_PLAY, LOG_PLAY);
    // The log starts unpaused, so only the pause button is on view.
    if (logPlay_) logPlay_->hide();

    // The command line needs both the box and the text field inside it; with either missing,
    // command_ stays null.
    auto box = std::dynamic_pointer_cast<platform::DisplayContainer>(source_->getChildByName(COMMAND_BOX));
    if (auto field = box ? std::dynamic_pointer_cast<platform::TextField>(
                               box->getChildByName(ZOLK_ConsoleGenericConstants::MSG_TEXT))
                         : nullptr) {
        std::weak_ptr<ZOLK_ConsoleElementsController> self = weak_from_this();
        command_ = ZOLK_Create<ZOLK_GenericInputTextField>(
            COMMAND_BOX, field,
            [self](const std::string& type, const std::shared_ptr<ZOLK_GenericInputTextField>& input) {
                if (auto controller = self.lock()) controller->onCommand(type, input);
            });
        command_->text(idleHint());
    }

    if (auto clip = std::dynamic_pointer_cast<platform::Clip>(source_->getChildByName("mcTypes"))) {
        std::weak_ptr<ZOLK_ConsoleElementsController> self = weak_from_this();
        types_ = std::make_shared<ZOLK_ConsoleElement_Type>(clip, [self] {
            if (auto controller = self.lock()) controller->updateMsg();
        });
    }
    auto logClip = std::dynamic_pointer_cast<platform::Clip>(source_->getChildByName(LOG_TAB));
    // The log panel takes its filter from the type panel, so without that panel the log tab gets
    // neither a list nor a working button.
    if (logClip && types_) {
        std::weak_ptr<ZOLK_ConsoleElement_Type> filter = types_;
        log_ = std::make_shared<ZOLK_ConsoleElement_Log>(logClip, [filter] {
            // If the type panel is gone, the reader returns an empty filter.
            auto panel = filter.lock();
            return panel ? panel->getCheckBoxs() : ZOLK_ConsoleElement_Type::Filter{};
        });
        // The tab's child name doubles as the button id, which lets chooseTab look up the clip
        // straight from the id.
        logTab_ = button(logClip, TAB_BUTTON, LOG_TAB);
    }
    if (auto watchClip = std::dynamic_pointer_cast<platform::Clip>(source_->getChildByName(WATCH_TAB))) {
        watch_ = std::make_shared<ZOLK_ConsoleElement_Watch>(watchClip);
        watchTab_ = button(watchClip, TAB_BUTTON, WATCH_TAB);
    }
}

void ZOLK_ConsoleElementsController::update() {
    if (watch_) watch_->update();
}

void ZOLK_ConsoleElementsController::updateMsg() {
    // The pause state goes along with each call, so a press on pause or play reaches the log panel
    // at the next updateMsg.
    if (log_) log_->updateLog(logPaused_);
}

void ZOLK_ConsoleElementsController::updateTypes() {
    if (types_) types_->updateTypes();
}

void ZOLK_ConsoleElementsController::addWatch(const std::shared_ptr<IWatchable>& object, const std::string& name,
                                              const std::vector<std::string>& properties) {
    if (watch_) watch_->addWatch(object, name, properties);
}

void ZOLK_ConsoleElementsController::removeWatch(const std::shared_ptr<IWatchable>& object) {
    if (watch_) watch_->removeWatch(object);
}

void ZOLK_ConsoleElementsController::destroy() {
    if (log_) log_->destroy();
    if (watch_) watch_->destroy();
    if (command_) command_->destroy();
    // With the source gone, a later tab press ends at once in chooseTab.
    source_.reset();
}

void ZOLK_ConsoleElementsController::onButton(const std::string& type, const std::shared_ptr<ZOLK_GenericButton>& pressed) {
    // These buttons act on the press, unlike the type check boxes, which act on the release.
    if (type != platform::EventType::MOUSE_DOWN || !pressed) return;
    const std::string& id = pressed->id();
    if (id == LOG_TAB || id == WATCH_TAB) {
        chooseTab(id);
    } else if (id == LOG_PAUSE) {
        logPaused_ = true;
        showLogButton();
    } else if (id == LOG_PLAY) {
        logPaused_ = false;
        showLogButton();
    }
}

// The visible button is the one that changes the state: play while paused, pause while running.
void ZOLK_ConsoleElementsController::showLogButton() {
    if (logPause_) logPaused_ ? logPause_->hide() : logPause_->show();
    if (logPlay_) logPaused_ ? logPlay_->show() : logPlay_->hide();
}

void ZOLK_ConsoleElementsController::chooseTab(const std::string& tab) {
    if (!source_) return;
    auto chosen = source_->getChildByName(tab);
    auto other = source_->getChildByName(tab == LOG_TAB ? WATCH_TAB : LOG_TAB);
    if (!chosen || !other) return;
    // Only a tab that lies behind the other one comes to the front.
    if (source_->getChildIndex(chosen.get()) > source_->getChildIndex(other.get())) return;
    // A higher child index is drawn in front. With the log tab at 2 and the watch tab at 1, a
    // press on watch swaps them to 1 and 2; a second press on watch returns above and changes
    // nothing.
    source_->swapChildren(chosen, other);
    if (tab == LOG_TAB) {
        // The pair belongs to the log tab: it is hidden while the watch tab is in front and comes
        // back here as logPaused_ says.
        showLogButton();
    } else {
        if (logPause_) logPause_->hide();
        if (logPlay_) logPlay_->hide();
    }
}

std::string ZOLK_ConsoleElementsController::idleHint() {
    // The hint does not start with "#", so executeCommand would refuse it if it were ever sent as
    // a command.
    return "-_type " + ZOLK_Messenger::HELP_MESSAGE + " to see all the commands_-";
}

void ZOLK_ConsoleElementsController::onCommand(const std::string& type,
                                               const std::shared_ptr<ZOLK_GenericInputTextField>& field) {
    if (!field) return;
    if (type == ZOLK_GenericInputTextField::EVENT_ENTER_KEY) {
        // Taken as a copy, because the field is overwritten before the command runs.
        const std::string command = field->text();
        // Reset first: what the command logs may rebuild the console's parts.
        field->text(PROMPT);
        executeCommand(command);
    } else if (type == platform::EventType::FOCUS_IN) {
        field->text(PROMPT);
    } else if (type == platform::EventType::FOCUS_OUT) {
        field->text(idleHint());
    }
}

void ZOLK_ConsoleElementsController::executeCommand(const std::string& command) {
    // "#move:3,7" splits into "#move" and "3,7", and goes out as the key "move" with the
    // parameters "3" and "7". "#move" alone sends an empty array, while "#move:" sends one empty
    // parameter.
    const auto pieces = split(command, ':');
    if (pieces[0].empty() || pieces[0][0] != '#') {
        ZOLK_Console::log("ZOLK_ConsoleElementsController::executeCommand", COMMAND_FORMAT_ERROR,
                          ZOLK_ConsoleMessageTypes::FRAMEWORK_ERROR);
        return;
    }
    const std::string key = pieces[0].substr(1);
    auto parameters = nlohmann::json::array();
    if (pieces.size() > 1)
        for (const auto& parameter : split(pieces[1], ',')) parameters.push_back(parameter);
    ZOLK_Messenger::getInstance()->sendMessage(key, parameters);
}
