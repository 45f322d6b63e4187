#pragma once
#include "platform/display/Clip.hpp"

#include <memory>

// A bar drawn as a timeline clip from empty to full, showing a value against a finishing value.
class ZOLK_ProgressBar {
public:
    // The clip is not owned.
    ZOLK_ProgressBar(platform::ClipPtr source, int finishValue);

    int actualValue() const { return _actualValue; }
    // Capped at finishValue (no lower bound), then drawn.
    void actualValue(int value);
    int finishValue() const { return _finishValue; }
    // Takes effect at the next value set.
    void finishValue(int value) { _finishValue = value; }
    bool isMaxValue() const { return _actualValue >= _finishValue; }
    void destroy() { _source = nullptr; }

private:
    platform::ClipPtr _source;
    int _actualValue = 0;
    int _finishValue;
    int _totalFrames = 0;
};
