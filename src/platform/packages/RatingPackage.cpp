/*
 * Decides when to ask the player for a rating, shows the prompt on a desktop and remembers the
 * answer. createPrompt and the count calls load the stored state, change it, save it and queue a
 * check; if due agrees on a later frame, show opens the dialog and answered records the choice.
 * save writes the whole state, so load has to run before it, or stored values would be replaced by
 * defaults. Without a desktop the calls go to enter, and the choice comes from a script.
 */
#include "platform/packages/RatingPackage.hpp"

#include "platform/packages/desktop/DesktopUi.hpp"
#include "platform/store/LocalStore.hpp"
#include "platform/system/DebugOutput.hpp"
#include "platform/system/Links.hpp"
#include "platform/system/Settings.hpp"
#include "platform/system/WallClock.hpp"

#include <limits>
#include <utility>

namespace platform {

RatingPackage& RatingPackage::instance() {
    static auto* package = new RatingPackage();
    return *package;
}

namespace {

constexpr std::int64_t DAY_SECONDS = 24 * 60 * 60;

// A count as stored: a whole number from 0, saturating; anything else is 0.
int countOf(const nlohmann::json& data, const char* key) {
    auto it = data.find(key);
    if (it == data.end() || !it->is_number()) return 0;
    const double v = it->get<double>();
    // Written as a negation so that NaN gives 0 too. The limit is tested before the cast, since
    // converting a double too big for int is undefined: 3.7 gives 3, -2 gives 0 and 1e12 gives the
    // largest int.
    if (!(v > 0)) return 0;
    return v >= double(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max() : int(v);
}

// Only integers count, and a negative one becomes 0, which the callers read as "not set".
std::int64_t secondsOf(const nlohmann::json& data, const char* key) {
    auto it = data.find(key);
    return it != data.end() && it->is_number_integer() ? std::max<std::int64_t>(0, it->get<std::int64_t>()) : 0;
}

bool flagOf(const nlohmann::json& data, const char* key) {
    auto it = data.find(key);
    return it != data.end() && it->is_boolean() && it->get<bool>();
}

// Stays at the largest int, because adding 1 to it would overflow.
int plusOne(int n) { return n == std::numeric_limits<int>::max() ? n : n + 1; }

} // namespace

// Reads the store once a run and overwrites the counts in memory, so callers load first and change
// a count afterwards.
void RatingPackage::load() {
    if (loaded_) return;
    loaded_ = true;
    auto store = LocalStore::open(STORE_NAME);
    const nlohmann::json& d = store->data();
    launches_ = countOf(d, "launches");
    events_ = countOf(d, "events");
    firstUse_ = secondsOf(d, "firstUse");
    remindAfter_ = secondsOf(d, "remindAfter");
    rated_ = flagOf(d, "rated");
    never_ = flagOf(d, "never");
    // A first use set here stays in memory until the next save writes it.
    if (firstUse_ == 0) firstUse_ = WallClock::nowSeconds();
}

// The stored data is replaced as a whole, so a new field has to be added both here and in load. A
// failed write is only logged, and the run goes on with the values in memory.
void RatingPackage::save() {
    auto store = LocalStore::open(STORE_NAME);
    store->data() = {{"launches", launches_}, {"events", events_},   {"firstUse", firstUse_},
                     {"remindAfter", remindAfter_}, {"rated", rated_}, {"never", never_}};
    if (auto r = store->flush(); !r.ok) debugLine("RatingPackage: the prompt's counts were not saved: " + r.message);
}

// With uses 3, events 0 and days 2, the prompt is due from the third launch, once 172800 seconds
// have passed since the first use. A clock set back before firstUse_ holds a prompt with a day
// condition back.
bool RatingPackage::due() const {
    if (!created_ || !autoPrompt_ || rated_ || never_ || up_) return false;
    const std::int64_t now = WallClock::nowSeconds();
    return (prompt_.uses <= 0 || launches_ >= prompt_.uses) && (prompt_.events <= 0 || events_ >= prompt_.events) &&
           (prompt_.days <= 0 || now - firstUse_ >= std::int64_t(prompt_.days) * DAY_SECONDS) &&
           (remindAfter_ == 0 || now >= remindAfter_);
}

void RatingPackage::promptIfDue() {
    // On a later frame: the count may come in the middle of the game's own start or of a screen change.
    later([this] {
        // The conditions are tested when the frame comes, so a setAutoPrompt(false) made after the
        // count still stops the prompt. Two counts in one frame queue two checks, and up_ stops
        // the second from opening another dialog.
        if (desktop() && due()) show(prompt_.title, prompt_.message);
    });
}

void RatingPackage::show(const std::string& title, const std::string& message) {
    if (up_) return;
    // The order of the labels fixes the indexes that answered reads. They come from createPrompt,
    // even when showPromptNow brings its own title and message.
    auto shown = desktop::showDialog(title, message, {prompt_.rateLabel, prompt_.laterLabel, prompt_.neverLabel},
                                     [this](std::size_t button) { answered(button); });
    if (!shown) {
        // up_ stays false here, so a later count can try again.
        post(RATE_NOT_DISPLAYED);
        return;
    }
    up_ = true;
    post(RATE_DISPLAYED);
}

void RatingPackage::answered(std::size_t button) {
    up_ = false;
    if (button == 0) {
        rated_ = true;
        openLink(ratingPage());
        post(DID_RATE);
    } else if (button == 1) {
        // With remindDays 2, an answer at second 1000000 sets 1172800. Negative days count as 0,
        // which lets the reminder condition hold at once.
        remindAfter_ = WallClock::nowSeconds() + std::max<std::int64_t>(0, prompt_.remindDays) * DAY_SECONDS;
        post(DECLINED_TO_RATE);
    } else {
        never_ = true;
        post(WILL_NEVER_RATE);
    }
    // One save for the three choices, after their fields are set, so the answer outlasts the run.
    save();
}

std::string RatingPackage::ratingPage() const {
    return amazon_ ? Settings::get(AMAZON_RATING_PAGE, AMAZON_RATING_PAGE_DEFAULT)
                   : Settings::get(RATING_PAGE, RATING_PAGE_DEFAULT);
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
    // This form does not use appId. Each call adds a launch, so the game should create the prompt
    // once a run.
    if (desktop()) {
        prompt_ = {title, message, rateLabel, laterLabel, neverLabel, usesUntilPrompt, eventsUntilPrompt,
                   daysUntilPrompt, daysBeforeReminding};
        created_ = true;
        // Has to come before the increment: with 4 launches stored, the count becomes 5, while
        // loading afterwards would put it back to 4.
        load();
        // The run's start is a launch of the game.
        launches_ = plusOne(launches_);
        save();
        promptIfDue();
        return;
    }
    (void)enter("createPrompt", {appId, title, message, rateLabel, laterLabel, neverLabel, int(usesUntilPrompt),
                                 int(eventsUntilPrompt), int(daysUntilPrompt), int(daysBeforeReminding)});
}

ServicePackage::ListenerId RatingPackage::addPromptListener(const std::string& event, Listener listener) {
    // The id 0 tells the caller that no listener was added.
    if (!enter("addPromptListener", {event})) return 0;
    return addListener(event, std::move(listener));
}

// The choice is not stored, so it has to be made again in each run.
void RatingPackage::useAmazonStore() {
    if (enter("useAmazonStore", {}) && desktop()) amazon_ = true;
}

void RatingPackage::countLaunch() { count("countLaunch", launches_); }

void RatingPackage::countEvent() { count("countEvent", events_); }

// counter refers to launches_ or events_, which load overwrites, so the increment comes after it.
// Without a desktop the count stays in memory and prompts nothing.
void RatingPackage::count(const char* call, int& counter) {
    if (!enter(call, {})) return;
    if (desktop()) load();
    counter = plusOne(counter);
    if (!desktop()) return;
    save();
    promptIfDue();
}

// Skips due, so the dialog comes up even after the player has rated or chosen never; only a prompt
// already up stops it.
void RatingPackage::showPromptNow(const std::string& title, const std::string& message) {
    if (desktop()) {
        // Needed even though no count changes here, because the answer will save the whole state.
        load();
        show(title, message);
        return;
    }
    if (!enter("showPromptNow", {title, message})) return;
    post(RATE_DISPLAYED);
    nlohmann::json choice = answerFor("showPromptNow", nullptr);
    // A null or unknown choice posts nothing more, as if the prompt were still open.
    if (choice == DID_RATE || choice == DECLINED_TO_RATE || choice == WILL_NEVER_RATE)
        post(choice.get<std::string>());
}

// Opens the page without counting the game as rated.
void RatingPackage::openRatingPage() {
    if (desktop()) openLink(ratingPage());
    else (void)enter("openRatingPage", {});
}

void RatingPackage::resetConditions() {
    if (!enter("resetConditions", {})) return;
    // Brings in rated_ and never_ before the save below, which would otherwise store both as
    // false. They are not reset, so a player who chose either is still not prompted automatically.
    if (desktop()) load();
    launches_ = events_ = 0;
    if (!desktop()) return;
    firstUse_ = WallClock::nowSeconds();
    remindAfter_ = 0;
    save();
}

// Not stored, so each run starts with the automatic prompt on. Turning it on checks nothing by
// itself; the next count does.
void RatingPackage::setAutoPrompt(bool on) {
    if (enter("setAutoPrompt", {on}) && desktop()) autoPrompt_ = on;
}

// On a desktop this is the stored flag alone, with no version kept beside it.
bool RatingPackage::isCurrentVersionRated() {
    if (desktop()) {
        load();
        return rated_;
    }
    if (!enter("isCurrentVersionRated", {})) return false;
    return answerFor("isCurrentVersionRated", false) == true;
}

// The store is left as it is; with loaded_ false, the next load reads it again.
void RatingPackage::resetForTesting() {
    ServicePackage::resetForTesting();
    launches_ = events_ = 0;
    prompt_ = {};
    created_ = loaded_ = amazon_ = up_ = rated_ = never_ = false;
    autoPrompt_ = true;
    firstUse_ = remindAfter_ = 0;
}

} // namespace platform
