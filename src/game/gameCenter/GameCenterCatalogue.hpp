#pragma once
#include <functional>
#include <string>

namespace game {

// The leaderboards and achievements as a desktop's own game service offers them: every key of
// GameCenterID that has a service id, titled after the key. (On a device the service's account holds
// these; a desktop has only what the game tells it.)
class GameCenterCatalogue {
public:
    // The title made from the key: "Classic best score" for a leaderboard, the mode and the key's
    // family in words for an achievement ("Line Up: complete, tier 2", "Puzzle: pass levels"); a key
    // of another shape in words as it stands.
    static std::string titleOf(const std::string& key);
    // Describes the game's leaderboards, then its achievements, in key order, to the game-services
    // package; keys whose service id is empty are not at the service and are left out.
    static void describe(const std::function<std::string(const std::string&)>& serviceId);

    GameCenterCatalogue() = delete;
};

} // namespace game
