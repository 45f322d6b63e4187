#pragma once
#include "platform/audio/SoundTransform.hpp"
#include "platform/display/EventDispatcher.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform {
class Sound;
class SoundChannel;
} // namespace platform

// One playable sound: plays from a position with a number of repeats, pauses and resumes by
// position, stops, with its own volume and pan. Made by ZOLK_SoundManager (getSoundEffect,
// getSoundMusic), whose stamp it carries; the manager admits it to a play list on every play and
// scales its volume by the factor of its kind.
//
// Idle (not playing, not listed) -> play -> playing (listed, channel running) -> pause -> paused
// (listed, still "playing", channel stopped at a remembered position) -> resume -> playing.
// stop leads back to idle from either; a completed play is idle too but keeps its finished channel.
class ZOLK_SoundObject : public std::enable_shared_from_this<ZOLK_SoundObject> {
public:
    ZOLK_SoundObject(std::string hash, std::shared_ptr<const platform::Sound> sound);
    virtual ~ZOLK_SoundObject();

    // The channel's volume now; 0 without a channel.
    double getVolume() const;
    // Never set by the manager; kept for callers that name their objects.
    const std::string& key() const { return key_; }
    bool isPlaying() const { return playing_; }
    void isPlaying(bool playing) { playing_ = playing; }
    std::int32_t priority() const { return priority_; }
    void priority(std::int32_t p) { priority_ = p; }

    // Stops a play in progress first; does nothing without a sound or when the list refuses it.
    virtual void play(double startMs = 0, unsigned repeats = 0,
                      std::optional<platform::SoundTransform> settings = std::nullopt);
    void pause();
    void resume();
    void stop();
    // Ignored without a channel (before the first play, after stop).
    virtual void volume(double v);
    // The channel of the current or last play; none before the first play and after stop.
    const std::shared_ptr<platform::SoundChannel>& channel() const { return channel_; }
    // The manager's factor for this object's kind.
    void adjustVolume(double factor);
    // Ignored without a channel.
    void pan(double p = 0);
    void destroy();
    // The object's stop, for the manager that made it; empty for any other hash.
    std::function<void()> getRemovedCallBack(const std::string& hash);

protected:
    // The end of the last repeat.
    virtual void sndComplete();
    // play into the music list (true) or the effects list.
    void playIn(bool musicList, double startMs, unsigned repeats, std::optional<platform::SoundTransform> settings);
    // The own volume times `factor` into the settings and the channel.
    void applyVolume(double v, double factor);

private:
    void unwatch();

    std::int32_t priority_ = 0;
    std::shared_ptr<const platform::Sound> sound_;
    double position_ = 0;
    std::shared_ptr<platform::SoundChannel> channel_;
    platform::SoundTransform settings_;
    std::string hash_;
    bool playing_ = false;
    std::string key_;
    unsigned repeats_ = 0;
    double ownVolume_ = 1;
    platform::ListenerId completeListener_ = 0;
};
