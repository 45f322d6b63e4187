#pragma once
#include "framework/display/sprite/ZOLK_FrameBitmapData.hpp"
#include "game/gamePlay/ScoreToken.hpp"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace game {

// The record of the run in progress. Screens hand nothing to each other: the mode, level, score, magic
// hands and end-of-level snapshot they share travel here. Nothing of it is stored; every launch starts
// empty. Each field has a getter and a setter of the same name.
class SettingsGamePlay {
    class SingletonEnforcer;

public:
    // Only getInstance holds a token.
    explicit SettingsGamePlay(const SingletonEnforcer* token);
    static std::shared_ptr<SettingsGamePlay> getInstance();

    // The key table of the score token: 32 small non-zero shifts. The play modes key their running
    // score with it too.
    static const std::vector<int>& alg();

    // Launches before this one.
    int sessionNumber() const { return sessionNumber_; }
    void sessionNumber(int value) { sessionNumber_ = value; }
    // A TypeGameModes id.
    int currentModeGame() const { return currentModeGame_; }
    void currentModeGame(int value) { currentModeGame_ = value; }
    // 0-based.
    int currentLevel() const { return currentLevel_; }
    void currentLevel(int value) { currentLevel_ = value; }
    void addLevel() { ++currentLevel_; }
    int totalLevels() const { return totalLevels_; }
    void totalLevels(int value) { totalLevels_ = value; }
    int magicHands() const { return magicHands_; }
    void magicHands(int value) { magicHands_ = value; }

    // Held as its token only (ScoreToken).
    int currentScore() const { return score_.read("SettingsGamePlay::currentScore"); }
    void currentScore(int value) { score_.write(value); }
    // The token as held; none before the first write or read.
    const std::optional<std::u16string>& currentScoreToken() const { return score_.token(); }

    // The stage as it stood when the last level ended, with its registration point; null before the
    // first. A new snapshot lets go of the old one, whose pixels go once nothing else shows them.
    const ZOLK_FrameBitmapDataPtr& image() const { return image_; }
    void image(ZOLK_FrameBitmapDataPtr value) { image_ = std::move(value); }

private:
    int sessionNumber_ = 0;
    int currentModeGame_ = 0;
    int currentLevel_ = 0;
    int totalLevels_ = 0;
    int magicHands_ = 0;
    ScoreToken score_;
    ZOLK_FrameBitmapDataPtr image_;
};

} // namespace game
