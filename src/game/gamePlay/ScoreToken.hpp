#pragma once
#include <optional>
#include <string>

namespace game {

// A score as the game holds it in memory: only the token of its decimal text, keyed with the score
// key of SettingsGamePlay. Nothing is held before the first write or read; the first read of a score
// never written makes the token of "0".
class ScoreToken {
public:
    // `origin` names the holder in the log entry of a token that does not read as a number, which
    // then reads as 0.
    int read(const char* origin) const;
    void write(int value);
    // The token as held; none before the first write or read.
    const std::optional<std::u16string>& token() const { return token_; }

private:
    mutable std::optional<std::u16string> token_;
};

} // namespace game
