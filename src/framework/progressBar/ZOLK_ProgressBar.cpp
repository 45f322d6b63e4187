/*
 * Turns a value into a whole percentage of the finishing value and shows the clip frame that far
 * along the timeline.
 */
#include "framework/progressBar/ZOLK_ProgressBar.hpp"

#include "framework/core/ZOLK_LogSink.hpp"

#include <cstdint>

ZOLK_ProgressBar::ZOLK_ProgressBar(platform::ClipPtr source, int finishValue)
    : _source(std::move(source)), _finishValue(finishValue) {
    if (_source) _totalFrames = _source->totalFrames();
    else
        ZOLK_LogSink::log("ZOLK_ProgressBar::ZOLK_ProgressBar", "The source is null",
                          ZOLK_ConsoleMessageTypes::FRAMEWORK_ERROR);
    actualValue(0);
}

void ZOLK_ProgressBar::actualValue(int value) {
    _actualValue = value > _finishValue ? _finishValue : value;
    if (!_source) return;
    // Both divisions drop the fraction: 5 of 8 gives 62 percent, which is frame 31 of 50. The
    // 64-bit product cannot overflow.
    const std::int64_t percent = _finishValue == 0 ? 0 : std::int64_t(_actualValue) * 100 / _finishValue;
    const std::int64_t frame = percent * _totalFrames / 100;
    // Frame 0 and below show the first frame.
    _source->gotoAndStop(frame < _totalFrames ? int(frame < 1 ? 1 : frame) : _totalFrames);
}
