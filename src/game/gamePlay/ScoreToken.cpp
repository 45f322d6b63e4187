/*
 * Turns a score into a keyed token and back by way of its decimal text; both directions must take
 * the same key table, or a written score no longer reads back.
 */
#include "game/gamePlay/ScoreToken.hpp"

#include "framework/system/debug/console/ZOLK_Console.hpp"
#include "framework/system/debug/console/ZOLK_ConsoleMessageTypes.hpp"
#include "framework/utils/ZOLK_UtilsConverter.hpp"
#include "game/gamePlay/SettingsGamePlay.hpp"

#include <charconv>

namespace game {

int ScoreToken::read(const char* origin) const {
    const auto& key = SettingsGamePlay::alg();
    if (!token_) token_ = ZOLK_UtilsConverter::createToken(u"0", key);
    const std::u16string text = ZOLK_UtilsConverter::getOriginToken(*token_, key);
    std::string digits(text.size(), '\0');
    // Cutting a wide unit to a char could forge a digit: U+0135 would become '5'. The '?' makes
    // the parse fail instead.
    for (std::size_t i = 0; i < text.size(); ++i) digits[i] = text[i] < 128 ? static_cast<char>(text[i]) : '?';
    int value = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // from_chars stops quietly at the first foreign character, so "12?" yields 12 and only the end
    // check rejects it.
    if (ec != std::errc() || end != digits.data() + digits.size()) {
        ZOLK_Console::log(origin, "The score token does not read as a number", ZOLK_ConsoleMessageTypes::ERROR);
        return 0;
    }
    return value;
}

void ScoreToken::write(int value) {
    const std::string digits = std::to_string(value);
    token_ = ZOLK_UtilsConverter::createToken(std::u16string(digits.begin(), digits.end()), SettingsGamePlay::alg());
}

} // namespace game
