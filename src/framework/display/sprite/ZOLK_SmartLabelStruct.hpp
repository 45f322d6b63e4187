/*
 * A plain value record whose numbers start at zero and strings empty.
 */
#pragma once
#include <cstdint>
#include <string>

// One parsed frame label.
struct ZOLK_SmartLabelStruct {
    std::string start;
    std::string end;
    std::int32_t parameter = 0;
    std::string command;
    std::int32_t id = 0;
};
