#pragma once
#include <array>
#include <string>

namespace game {

// Package and key names of the animation library.
class TypeAnimations {
public:
    // The cubes of every colour and their explosion.
    static inline const std::string PACKAGE_BALLS = "balls";
    static inline const std::string BLUE = "blue";
    static inline const std::string RED = "red";
    static inline const std::string GREEN = "green";
    static inline const std::string YELLOW = "yellow";
    static inline const std::string PINK = "pink";
    static inline const std::string WHITE = "white";
    static inline const std::string EXPLOSION = "explosion";

    static inline const std::string PACKAGE_INTERFACE = "interface";
    static inline const std::string MAGIC_HAND = "magicHand";

    // The colour names by colour index (yellow before green). A level with N colours uses the first N.
    static inline const std::array<std::string, 6> ColorsAnimations = {BLUE, RED, YELLOW, GREEN, PINK, WHITE};
};

} // namespace game
