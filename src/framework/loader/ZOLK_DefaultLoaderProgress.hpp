#pragma once
#include "framework/loader/ZOLK_AbstractLoaderProgress.hpp"

#include <memory>
#include <string>

namespace platform {
class Clip;
}

// The ready-made progress window: a picture of at least 100 frames on the LOADER layer, centred on
// the stage, whose frame n stands for n percent. The picture is the library art ART; while the art
// is missing a plain drawn bar of 100 frames stands in (logged once per run).
class ZOLK_DefaultLoaderProgress : public ZOLK_AbstractLoaderProgress {
public:
    static inline const std::string ART = "ZOLK_DefaultLoaderProgress__preloadDefault";
    static constexpr int FALLBACK_FRAMES = 100;

    using ZOLK_AbstractLoaderProgress::ZOLK_AbstractLoaderProgress;

    // On the LOADER layer (pointer input off) and on the frame loop's per-frame list, at the first
    // frame. A destroyed window is not shown again.
    void show() override;
    void hide() override;
    // Shows the frame of `percent` (the first for 0); above 100 the frame stays.
    void update() override;
    // Hides the window when it is shown, then drops the picture.
    void destroy() override;

    // The picture; null once destroyed.
    const std::shared_ptr<platform::Clip>& picture() const { return picture_; }
    bool shown() const { return shown_; }

protected:
    void create() override;

private:
    static std::shared_ptr<platform::Clip> makePicture();
    static std::shared_ptr<platform::Clip> makeFallbackBar();

    std::shared_ptr<platform::Clip> picture_;
    bool shown_ = false;
};

using ZOLK_DefaultLoaderProgressPtr = std::shared_ptr<ZOLK_DefaultLoaderProgress>;
