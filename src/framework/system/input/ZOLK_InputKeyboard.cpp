/*
 * Passes the stage's key events to subscribers and keeps the set of held keys for code that polls.
 * Each event first goes through the subscriber list and then changes the held set, so a subscriber
 * that asks during its call sees the state from before the event. The held codes stay sorted and
 * free of duplicates, which the binary searches depend on. init attaches the single instance to a
 * stage, and the destructor detaches it.
 */
#include "framework/system/input/ZOLK_InputKeyboard.hpp"

#include "framework/core/ZOLK_Contain.hpp"
#include "framework/core/ZOLK_Singleton.hpp"

#include "platform/display/Event.hpp"
#include "platform/display/Stage.hpp"

#include <algorithm>

// Defined in this file alone, so other code cannot create a token. The constructor has to be
// public for make_shared, and the token is what restricts its use.
class ZOLK_InputKeyboard::SingletonEnforcer {};

ZOLK_InputKeyboard::ZOLK_InputKeyboard(const SingletonEnforcer* token) {
    if (!token) ZOLK_Singleton::misuse("ZOLK_InputKeyboard");
}

ZOLK_InputKeyboard::~ZOLK_InputKeyboard() {
    // The stage may be gone before the instance; its listeners went with it, and there is nothing
    // to remove.
    if (auto stage = stage_.lock()) {
        stage->removeEventListener(platform::EventType::KEY_DOWN, downId_);
        stage->removeEventListener(platform::EventType::KEY_UP, upId_);
    }
}

std::shared_ptr<ZOLK_InputKeyboard> ZOLK_InputKeyboard::getInstance() {
    static const SingletonEnforcer token;
    return ZOLK_Singleton::instance<ZOLK_InputKeyboard>([] { return std::make_shared<ZOLK_InputKeyboard>(&token); });
}

void ZOLK_InputKeyboard::init(const std::shared_ptr<platform::Stage>& stage) {
    // A null stage does not use up the one allowed call, so init can still succeed later.
    if (initialised_ || !stage) return;
    initialised_ = true;
    stage_ = stage;
    // The destructor takes the listeners off the stage, so they may keep a plain pointer to the instance.
    downId_ = stage->addEventListener(platform::EventType::KEY_DOWN, [this](platform::Event& e) {
        if (auto* key = dynamic_cast<platform::KeyboardEvent*>(&e)) keyDown(key->keyCode);
    });
    upId_ = stage->addEventListener(platform::EventType::KEY_UP, [this](platform::Event& e) {
        if (auto* key = dynamic_cast<platform::KeyboardEvent*>(&e)) keyUp(key->keyCode);
    });
}

void ZOLK_InputKeyboard::suscribe(const std::shared_ptr<IKeyPressed>& subscriber) {
    if (!subscriber) return;
    // A second entry would deliver each key twice to the same subscriber.
    if (std::find(subscribers_.begin(), subscribers_.end(), subscriber) != subscribers_.end()) return;
    subscribers_.push_back(subscriber);
}

void ZOLK_InputKeyboard::unsuscribe(const std::shared_ptr<IKeyPressed>& subscriber) {
    if (!subscriber) return;
    std::erase(subscribers_, subscriber);
}

bool ZOLK_InputKeyboard::isKeyDown(unsigned keyCode) const {
    return std::binary_search(held_.begin(), held_.end(), keyCode);
}

bool ZOLK_InputKeyboard::isComboDown(const std::vector<unsigned>& keyCodes) const {
    return std::all_of(keyCodes.begin(), keyCodes.end(), [this](unsigned code) { return isKeyDown(code); });
}

// Subscribers are walked by position on the live list, its length read again at each step, so one
// added during a delivery is reached by it. Each is held while it runs, in case it unsubscribes itself.
void ZOLK_InputKeyboard::keyDown(int keyCode) {
    // For a fresh press isKeyDown(keyCode) is still false inside onKeyDown; if the key was already
    // held it is true, which lets a subscriber tell a repeat from a first press.
    for (std::size_t i = 0; i < subscribers_.size(); ++i) {
        auto subscriber = subscribers_[i];
        ZOLK_Contain("ZOLK_InputKeyboard::onKeyDown", *subscriber, [&] { subscriber->onKeyDown(keyCode); });
    }
    auto code = static_cast<unsigned>(keyCode);
    auto at = std::lower_bound(held_.begin(), held_.end(), code);
    // Inserting at the lower bound keeps the order: 32 goes between 17 and 65. A repeated key down
    // finds its code present and adds nothing.
    if (at == held_.end() || *at != code) held_.insert(at, code);
}

void ZOLK_InputKeyboard::keyUp(int keyCode) {
    // The released key still counts as held during these calls, so a subscriber can test a
    // combination that includes it.
    for (std::size_t i = 0; i < subscribers_.size(); ++i) {
        auto subscriber = subscribers_[i];
        ZOLK_Contain("ZOLK_InputKeyboard::onKeyUp", *subscriber, [&] { subscriber->onKeyUp(keyCode); });
    }
    auto code = static_cast<unsigned>(keyCode);
    auto at = std::lower_bound(held_.begin(), held_.end(), code);
    // A release may come for a code that is not held, for instance after clearKeys, and is then
    // ignored here.
    if (at != held_.end() && *at == code) held_.erase(at);
}
