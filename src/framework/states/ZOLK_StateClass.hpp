#pragma once
#include "framework/core/ZOLK_Class.hpp"

#include <memory>

class ZOLK_AbstractState;
class ZOLK_AbstractStateParameters;

// A screen state's class: its name and a factory taking the state's parameters. Make one with
// ZOLK_StateClass::of<MyState>("MyState").
using ZOLK_StateClass = ZOLK_Class<ZOLK_AbstractState, std::shared_ptr<ZOLK_AbstractStateParameters>>;
