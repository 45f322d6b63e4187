#pragma once
#include "platform/display/Clip.hpp"

namespace game {

// The layout record of a menu backdrop or a menu panel: the picture and where a screen puts its
// buttons or its window. Fields a getter does not fill stay 0.
class DataResources {
public:
    platform::ClipPtr clip;
    int xPanel = 0;
    int yPanel = 0;
    int xOneColumn = 0;
    int yOneColumn = 0;
    int deltaYOneColumn = 0;
    int xChooseModeTwoColumns = 0;
    int yChooseModeTwoColumns = 0;
    int deltaXChooseModeTwoColumns = 0;
    int deltaYChooseModeTwoColumns = 0;
};

} // namespace game
