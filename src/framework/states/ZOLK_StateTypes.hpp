#pragma once

// A state's load status.
struct ZOLK_StateTypes {
    static constexpr int READY = 0;
    static constexpr int LOADING = 1;
};
