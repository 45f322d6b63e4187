#include "game/gamePlay/SettingsGamePlay.hpp"

#include "framework/core/ZOLK_Singleton.hpp"
#include "framework/system/debug/console/ZOLK_Console.hpp"
#include "framework/system/debug/console/ZOLK_ConsoleMessageTypes.hpp"
#include "framework/utils/ZOLK_UtilsConverter.hpp"

#include <charconv>

class SettingsGamePlay::SingletonEnforcer {};

namespace {
std::u16string wide(const std::string& ascii) { return std::u16string(ascii.begin(), ascii.end()); }
} // namespace

SettingsGamePlay::SettingsGamePlay(const SingletonEnforcer* token) {
    if (!token) ZOLK_Singleton::misuse("SettingsGamePlay");
}

std::shared_ptr<SettingsGamePlay> SettingsGamePlay::getInstance() {
    static const SingletonEnforcer token;
    return ZOLK_Singleton::instance<SettingsGamePlay>([] { return std::make_shared<SettingsGamePlay>(&token); });
}

const std::vector<int>& SettingsGamePlay::alg() {
    static const std::vector<int> key = {5,  -11, 9,  3,  -7, 14, -2, 8,  -15, 6,  1,  -4, 12, -9, 7,  -13,
                                         10, -6,  2,  16, -3, 11, -8, 4,  -16, 13, -1, 15, -5, 9,  -12, 3};
    return key;
}

int SettingsGamePlay::currentScore() const {
    if (!scoreToken_) scoreToken_ = ZOLK_UtilsConverter::createToken(u"0", alg());
    const std::u16string text = ZOLK_UtilsConverter::getOriginToken(*scoreToken_, alg());
    std::string digits(text.size(), '\0');
    for (std::size_t i = 0; i < text.size(); ++i) digits[i] = text[i] < 128 ? static_cast<char>(text[i]) : '?';
    int value = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (ec != std::errc() || end != digits.data() + digits.size()) {
        ZOLK_Console::log("SettingsGamePlay::currentScore", "The score token does not read as a number",
                          ZOLK_ConsoleMessageTypes::ERROR);
        return 0;
    }
    return value;
}

void SettingsGamePlay::currentScore(int value) {
    scoreToken_ = ZOLK_UtilsConverter::createToken(wide(std::to_string(value)), alg());
}
