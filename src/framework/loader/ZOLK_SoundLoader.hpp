#pragma once
#include "framework/loader/ZOLK_ItemLoader.hpp"

namespace platform {
class Sound;
} // namespace platform

// A sound item: streams a WAVE sound from its path (a file of this machine, or an http or https
// address) into a new sound. A read that fails, or bytes that are not a sound, are tried again with a
// new sound, MAX_TRIES in all. A refused path ends the load at once, without a log line.
class ZOLK_SoundLoader : public ZOLK_ItemLoader {
public:
    using ZOLK_ItemLoader::ZOLK_ItemLoader;

    void load(Report report) override;
    // The loaded sound; null before a load completes and after deleteContent.
    std::shared_ptr<platform::Sound> getSound() const { return sound_; }
    // Its sound, whatever the name.
    Asset getAsset(const std::string& name) override;
    void deleteContent() override;

protected:
    void onPathRead() override;
    void onPathError() override;

private:
    void startStream();

    std::shared_ptr<platform::Sound> sound_;
};
