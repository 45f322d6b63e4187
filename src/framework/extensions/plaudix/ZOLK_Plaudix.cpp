/*
 * Passes rating-prompt calls on to the adapter held by the facade base, which startSession
 * supplies. The class keeps no prompt state: event counts, conditions and the player's choice are
 * left to the adapter. Callbacks travel with the call and are not invoked here.
 */
#include "framework/extensions/plaudix/ZOLK_Plaudix.hpp"

#include "framework/core/ZOLK_Singleton.hpp"

class ZOLK_Plaudix::SingletonEnforcer {};

ZOLK_Plaudix::ZOLK_Plaudix(const SingletonEnforcer* token) {
    if (!token) ZOLK_Singleton::misuse("ZOLK_Plaudix");
}

std::shared_ptr<ZOLK_Plaudix> ZOLK_Plaudix::getInstance() {
    // One token for the whole program, used by the lambda without a capture because it is static.
    // Its non-null address keeps the constructor from reporting misuse.
    static const SingletonEnforcer token;
    return ZOLK_Singleton::instance<ZOLK_Plaudix>([] { return std::make_shared<ZOLK_Plaudix>(&token); });
}

bool ZOLK_Plaudix::isSupported() { return supported(); }

void ZOLK_Plaudix::startSession(std::shared_ptr<IPlaudix> adapter, const std::string& applicationId,
                                const std::string& title, const std::string& message, const std::string& rateLabel,
                                const std::string& laterLabel, const std::string& neverLabel,
                                std::int32_t condition1, std::int32_t condition2, std::int32_t condition3,
                                std::int32_t condition4) {
    // The three labels and the four conditions are each of one type, so the compiler would not
    // notice a swap; keep the order of the interface.
    startAdapter(std::move(adapter), applicationId, title, message, rateLabel, laterLabel, neverLabel, condition1,
                 condition2, condition3, condition4);
}

void ZOLK_Plaudix::incrementEventCount() { forward(&IPlaudix::incrementEventCount); }

void ZOLK_Plaudix::showRatingDialog(const std::string& title, const std::string& message, Callback callback) {
    // The callback was taken by value and is moved on, so it must not be used here after this
    // call. Only an adapter that receives the call can answer it.
    forward(&IPlaudix::showRatingDialog, title, message, std::move(callback));
}

void ZOLK_Plaudix::showRatingsPageNow() { forward(&IPlaudix::showRatingsPageNow); }

void ZOLK_Plaudix::resetPlaudix() { forward(&IPlaudix::resetPlaudix); }

void ZOLK_Plaudix::disableAutoPromp() { forward(&IPlaudix::disableAutoPromp); }

void ZOLK_Plaudix::enableAutoPromp() { forward(&IPlaudix::enableAutoPromp); }

void ZOLK_Plaudix::showRatingsDialogIfDontRate(const std::string& title, const std::string& message,
                                               Callback callback) {
    forward(&IPlaudix::showRatingsDialogIfDontRate, title, message, std::move(callback));
}
