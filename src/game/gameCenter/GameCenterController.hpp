#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace game {

// Decides which score and which achievements the game reports to game services. The game tells it
// of every level pick, level start, level end, game over and clearing tap; the reports go through
// ZOLK_GameCenter, which drops them while the services are missing or the player is signed out.
// Nothing remembers what was reported: a rule that holds reports again each time.
//
// Levels are 0-based indexes, modes TypeGameModes ids, colours the board's colour indexes
// (0 blue, 1 red, 2 yellow, 3 green, 4 pink, 5 white).
class GameCenterController {
    class SingletonEnforcer;

public:
    // Only getInstance holds a token; without one the controller is built all the same, with a complaint.
    explicit GameCenterController(const SingletonEnforcer* token);
    static std::shared_ptr<GameCenterController> getInstance();

    // The player picked a level: a new run starts there.
    void startGame(std::int32_t level, std::int32_t mode);
    // A level is built for play (also a retry of the same level): its click history starts empty.
    void startLevel(std::int32_t level, std::int32_t mode, std::int32_t points);
    // The level just won.
    void endLevel(std::int32_t level, std::int32_t mode, std::int32_t points);
    void gameOver(std::int32_t level, std::int32_t mode, std::int32_t points);
    // A clearing tap: the size of the group cleared (1 for a single cube) and its colour.
    void destroyCubes(std::int32_t cubes, std::int32_t color, std::int32_t level, std::int32_t mode,
                      std::int32_t points);

private:
    void reportLeaderBoard_GameOver(std::int32_t mode, std::int32_t points);
    void checkAchievement_CompleteMode_EndLevel(std::int32_t level, std::int32_t mode);
    void checkPassXLevels_startGame(std::int32_t level);
    void checkPassXLevels_endLevel(std::int32_t level, std::int32_t mode);
    void clickXCubesInOneClick_destroyCubes(std::int32_t cubes, std::int32_t level, std::int32_t mode);
    void checkClickSequence_destroyCubes(std::int32_t cubes, std::int32_t color, std::int32_t level,
                                         std::int32_t mode);
    // Whether the history holds the pattern as consecutive taps.
    bool checkSequenceClicks(const std::vector<std::int32_t>& cantCubes,
                             const std::vector<std::int32_t>& colors) const;
    // False, with a log entry, for an id that is not a mode.
    static bool validMode(std::int32_t mode, const char* operation);

    std::int32_t _startGameLevelId = 0;
    std::vector<std::int32_t> _arrayCantClicks;
    std::vector<std::int32_t> _arrayColorClicks;
};

} // namespace game
