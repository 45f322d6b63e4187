#include "platform/packages/RatingPackage.hpp"

#include <utility>

namespace platform {

RatingPackage& RatingPackage::instance() {
    static auto* package = new RatingPackage();
    return *package;
}

bool RatingPackage::isSupported() {
    if (!enter("isSupported", {})) return false;
    return answerFor("isSupported", true) == true;
}

void RatingPackage::createPrompt(const std::string& appId, const std::string& title, const std::string& message,
                                 const std::string& rateLabel, const std::string& laterLabel,
                                 const std::string& neverLabel, std::int32_t usesUntilPrompt,
                                 std::int32_t eventsUntilPrompt, std::int32_t daysUntilPrompt,
                                 std::int32_t daysBeforeReminding) {
    (void)enter("createPrompt", {appId, title, message, rateLabel, laterLabel, neverLabel, int(usesUntilPrompt),
                                 int(eventsUntilPrompt), int(daysUntilPrompt), int(daysBeforeReminding)});
}

ServicePackage::ListenerId RatingPackage::addPromptListener(const std::string& event, Listener listener) {
    if (!enter("addPromptListener", {event})) return 0;
    return addListener(event, std::move(listener));
}

void RatingPackage::useAmazonStore() { (void)enter("useAmazonStore", {}); }

void RatingPackage::countLaunch() {
    if (enter("countLaunch", {})) ++launches_;
}

void RatingPackage::countEvent() {
    if (enter("countEvent", {})) ++events_;
}

void RatingPackage::showPromptNow(const std::string& title, const std::string& message) {
    if (!enter("showPromptNow", {title, message})) return;
    post(RATE_DISPLAYED);
    nlohmann::json choice = answerFor("showPromptNow", nullptr);
    if (choice == DID_RATE || choice == DECLINED_TO_RATE || choice == WILL_NEVER_RATE)
        post(choice.get<std::string>());
}

void RatingPackage::openRatingPage() { (void)enter("openRatingPage", {}); }

void RatingPackage::resetConditions() {
    if (enter("resetConditions", {})) launches_ = events_ = 0;
}

void RatingPackage::setAutoPrompt(bool on) { (void)enter("setAutoPrompt", {on}); }

bool RatingPackage::isCurrentVersionRated() {
    if (!enter("isCurrentVersionRated", {})) return false;
    return answerFor("isCurrentVersionRated", false) == true;
}

void RatingPackage::resetForTesting() {
    ServicePackage::resetForTesting();
    launches_ = events_ = 0;
}

} // namespace platform
