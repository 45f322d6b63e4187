/*
 * Gathers the label words and separators as inline statics, so the header can define them and the
 * whole program shares one copy.
 */
#pragma once
#include <string>

// The words of the frame-label language that steers rasterising.
class ZOLK_SmartLabels {
public:
    static inline const std::string LOOP_IN = "loopIn_";
    static inline const std::string LOOP_OUT = "loopOut_";
    static inline const std::string SKIP_IN = "skipIn_";
    static inline const std::string SKIP_OUT = "skipOut_";
    static inline const std::string IDEM = "idem_";
    static inline const std::string REUSE_LOOP = "reuseLoop_";
    // Each command word above already ends with this character, so the two must change together.
    static inline const std::string COMMAND_SEPARATOR = "_";
    static inline const std::string PARAMETER_SEPARATOR = ":";
};
