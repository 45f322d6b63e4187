#pragma once
#include "framework/states/ZOLK_AbstractState.hpp"

// The state that is current from the loop's construction until the first requested one applies.
class ZOLK_DefaultState : public ZOLK_AbstractState {
public:
    using ZOLK_AbstractState::ZOLK_AbstractState;
};
