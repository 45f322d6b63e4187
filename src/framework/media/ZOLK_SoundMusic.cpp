/*
 * Sends its plays to the manager's music list and scales volume changes by the music factor, not
 * the effect factor.
 */
#include "framework/media/ZOLK_SoundMusic.hpp"

#include "framework/media/ZOLK_SoundManager.hpp"

void ZOLK_SoundMusic::play(double startMs, unsigned repeats, std::optional<platform::SoundTransform> settings) {
    playIn(true, startMs, repeats, settings);
}

void ZOLK_SoundMusic::volume(double v) { applyVolume(v, ZOLK_SoundManager::getInstance()->getMusicVolumeFactor()); }
