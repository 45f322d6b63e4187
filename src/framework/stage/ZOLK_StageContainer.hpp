#pragma once
#include "platform/display/DisplayContainer.hpp"

// A container that the stage's pointer-capture collector descends into.
class ZOLK_StageContainer : public platform::DisplayContainer {};
