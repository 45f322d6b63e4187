#pragma once

// The load status of a loader item.
struct ZOLK_ItemStatusTypes {
    static constexpr int NONE = 0;
    static constexpr int LOADING = 1;
    static constexpr int COMPLETE = 2;
    static constexpr int ERROR = 3;
};
