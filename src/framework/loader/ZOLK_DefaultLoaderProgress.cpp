/*
 * Shows preload progress as a clip that stops on the frame matching the percentage reached.
 * Construction chooses the clip, library art or a bar drawn in code, so it exists before show can
 * be called. show puts it on the stage and joins the per-frame list, and update then moves the
 * clip as percent changes. hide undoes both steps; the shown_ flag pairs the two, so a repeated
 * call does nothing.
 */
#include "framework/loader/ZOLK_DefaultLoaderProgress.hpp"

#include "framework/core/ZOLK_FrameLists.hpp"
#include "framework/core/ZOLK_LogSink.hpp"
#include "framework/stage/ZOLK_Stage.hpp"
#include "framework/stage/ZOLK_StageLayerTypes.hpp"
#include "framework/core/ZOLK_Singleton.hpp"
#include "platform/display/Stage.hpp"
#include "platform/display/Clip.hpp"
#include "platform/display/Library.hpp"
#include "platform/display/Shape.hpp"

namespace {

constexpr double BAR_WIDTH = 320;
constexpr double BAR_HEIGHT = 24;

} // namespace

void ZOLK_DefaultLoaderProgress::create() {
    picture_ = makePicture();
    picture_->gotoAndStop(1);
}

std::shared_ptr<platform::Clip> ZOLK_DefaultLoaderProgress::makePicture() {
    // Art counts only when it is a clip with a frame for every percent. A picture that is no clip,
    // or a clip of 60 frames, falls through to the drawn bar just as missing art does.
    if (platform::Library::has(ART))
        if (auto clip = std::dynamic_pointer_cast<platform::Clip>(platform::Library::create(ART)))
            if (clip->totalFrames() >= FALLBACK_FRAMES) return clip;
    // Told once per process.
    struct Told {
        bool told = false;
    };
    if (auto& once = ZOLK_Singleton::registry<Told>(); !once.told) {
        once.told = true;
        ZOLK_LogSink::log("ZOLK_DefaultLoaderProgress::create", "The art " + ART + " is missing; a plain bar stands in",
                          ZOLK_ConsoleMessageTypes::WARNING);
    }
    return makeFallbackBar();
}

// A dark track with a light fill; frame n fills n percent of it. Centred on (0, 0).
std::shared_ptr<platform::Clip> ZOLK_DefaultLoaderProgress::makeFallbackBar() {
    auto clip = std::make_shared<platform::Clip>();
    clip->setTotalFrames(FALLBACK_FRAMES);
    auto track = std::make_shared<platform::Shape>();
    track->graphics().beginFill(0x1B1446);
    track->graphics().lineStyle(2, 0xE8B64C);
    // The track reaches 4 beyond the fill on each side: it starts at (-164, -16) and measures 328
    // by 32.
    track->graphics().drawRoundRect(-BAR_WIDTH / 2 - 4, -BAR_HEIGHT / 2 - 4, BAR_WIDTH + 8, BAR_HEIGHT + 8, 12, 12);
    track->graphics().endFill();
    clip->placeChild(track, 1, FALLBACK_FRAMES);
    for (int frame = 1; frame <= FALLBACK_FRAMES; ++frame) {
        auto fill = std::make_shared<platform::Shape>();
        fill->graphics().beginFill(0xE8B64C);
        // The width is a double, so no fraction is lost: frame 1 is 3.2 wide and frame 25 is 80
        // wide, from x -160 to -80.
        fill->graphics().drawRect(-BAR_WIDTH / 2, -BAR_HEIGHT / 2, BAR_WIDTH * frame / FALLBACK_FRAMES, BAR_HEIGHT);
        fill->graphics().endFill();
        clip->placeChild(fill, frame, frame);
    }
    return clip;
}

void ZOLK_DefaultLoaderProgress::show() {
    if (!picture_ || shown_) return;
    // When the stage does not take the picture, shown_ stays false, so a later show tries again.
    if (!ZOLK_Stage::getInstance()->addElement(picture_, ZOLK_StageLayerTypes::LOADER, false)) return;
    shown_ = true;
    ZOLK_FrameLists::suscribeElement(shared_from_this());
    if (auto* stage = ZOLK_Stage::getInstance()->runtimeStage()) {
        picture_->setX(stage->stageWidth() / 2);
        picture_->setY(stage->stageHeight() / 2);
    }
    picture_->gotoAndStop(1);
}

void ZOLK_DefaultLoaderProgress::hide() {
    if (!shown_) return;
    shown_ = false;
    if (picture_) ZOLK_Stage::getInstance()->removeElement(picture_, ZOLK_StageLayerTypes::LOADER);
    ZOLK_FrameLists::unsuscribeElement(shared_from_this());
}

void ZOLK_DefaultLoaderProgress::update() {
    if (!picture_ || percent() > 100) return;
    // Frames count from 1, so 0 percent shares the first frame with 1 percent.
    picture_->gotoAndStop(percent() == 0 ? 1 : int(percent()));
}

void ZOLK_DefaultLoaderProgress::destroy() {
    // hide needs the picture to take it off the stage, so it has to run before the reset.
    hide();
    picture_.reset();
}
