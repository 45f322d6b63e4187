#pragma once
// The log types live with the log sink in the framework's core, below everything that logs.
#include "framework/core/ZOLK_ConsoleMessageTypes.hpp"
