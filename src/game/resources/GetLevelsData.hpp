#pragma once
#include "game/gamePlay/levels/AbstractLevel.hpp"

#include <memory>

namespace game {

// The level managers of the eight modes, one property each, empty until the game loop sets them at
// start-up. Each play mode reads its own when it builds a level.
class GetLevelsData {
    class SingletonEnforcer;

public:
    // Only getInstance holds a token.
    explicit GetLevelsData(const SingletonEnforcer* token);
    static std::shared_ptr<GetLevelsData> getInstance();

    const AbstractLevelPtr& classicLevel() const { return classicLevel_; }
    void classicLevel(AbstractLevelPtr value) { classicLevel_ = std::move(value); }
    const AbstractLevelPtr& puzzleLevel() const { return puzzleLevel_; }
    void puzzleLevel(AbstractLevelPtr value) { puzzleLevel_ = std::move(value); }
    const AbstractLevelPtr& actionLevel() const { return actionLevel_; }
    void actionLevel(AbstractLevelPtr value) { actionLevel_ = std::move(value); }
    const AbstractLevelPtr& actionPlusLevel() const { return actionPlusLevel_; }
    void actionPlusLevel(AbstractLevelPtr value) { actionPlusLevel_ = std::move(value); }
    const AbstractLevelPtr& questLevel() const { return questLevel_; }
    void questLevel(AbstractLevelPtr value) { questLevel_ = std::move(value); }
    const AbstractLevelPtr& chaosLevel() const { return chaosLevel_; }
    void chaosLevel(AbstractLevelPtr value) { chaosLevel_ = std::move(value); }
    const AbstractLevelPtr& lineUpLevel() const { return lineUpLevel_; }
    void lineUpLevel(AbstractLevelPtr value) { lineUpLevel_ = std::move(value); }
    const AbstractLevelPtr& arcadeLevel() const { return arcadeLevel_; }
    void arcadeLevel(AbstractLevelPtr value) { arcadeLevel_ = std::move(value); }

private:
    AbstractLevelPtr classicLevel_;
    AbstractLevelPtr puzzleLevel_;
    AbstractLevelPtr actionLevel_;
    AbstractLevelPtr actionPlusLevel_;
    AbstractLevelPtr questLevel_;
    AbstractLevelPtr chaosLevel_;
    AbstractLevelPtr lineUpLevel_;
    AbstractLevelPtr arcadeLevel_;
};

} // namespace game
