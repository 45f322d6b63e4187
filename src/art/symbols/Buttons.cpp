// Buttons, icons, store badges and the text clips.
#include "art/symbols/Kit.hpp"
#include "art/symbols/Sections.hpp"

#include "platform/display/DisplayContainer.hpp"
#include "platform/display/Library.hpp"
#include "platform/display/Shape.hpp"

namespace art::sections {

using platform::Library;
namespace colour = kit::colour;

namespace {

// A store badge: a dark rounded plate with the store's name.
platform::ClipPtr badge(const std::string& small, const std::string& name, double size) {
    return still(kit::centred("badge", {{"SMALL", small}, {"NAME", name}, {"SIZE", kit::num(size)}}));
}

// A text clip: one field "tfText" whose `align` side stands on x = 0; the code sets the text and size.
platform::ClipPtr textClip(const char* align) {
    constexpr double W = 600;
    const std::string side = align;
    const double x = side == platform::TextFormatAlign::LEFT ? 0 : side == platform::TextFormatAlign::RIGHT ? -W : -W / 2;
    auto field = kit::field("tfText", x, -17, W, 0, 26, colour::TEXT, align, true);
    field->setWordWrap(false);
    field->setAutoSize(align);
    return still(field);
}

// Room around a picture: a clear margin that counts in its bounds, so a symbol fitted or set to a
// size by its bounds shows its picture a little smaller, inside that size.
platform::DisplayContainerPtr withMargin(const platform::DisplayObjectPtr& picture, double margin) {
    auto holder = std::make_shared<platform::DisplayContainer>();
    const platform::Rect r = picture->getBounds(picture.get());
    auto room = std::make_shared<platform::Shape>();
    room->graphics().beginFill(0x000000, 0.0);
    room->graphics().drawRect(r.x - margin, r.y - margin, r.width + 2 * margin, r.height + 2 * margin);
    holder->addChild(room);
    holder->addChild(picture);
    return holder;
}

} // namespace

void defineButtons() {
    Library::define("assetButton", [] { return kit::pillButton(280, 64, 28); });
    Library::define("assetButtonChooseLevel", [] {
        auto clip = kit::lookClip(kit::BUTTON_LABELS, [](int i) {
            return kit::picture("tile", kit::toneTokens(kit::buttonTones(i)), -32, -32);
        });
        clip->addChild(kit::centredText("tfText", 0, 0, 60, 28));
        return clip;
    });
    // The badge stands on the Arcade button's right end, near the screen edge: its margin keeps the
    // burst on the screen.
    Library::define("Asset_Star_New_Mode", [] { return still(withMargin(kit::centred("star_new"), 8)); });
    Library::define("assetButtonBack", [] { return kit::discButton("glyph_back", 76); });
    Library::define("assetButtonPlay", [] { return kit::discButton("glyph_play", 76, colour::GOOD); });
    Library::define("assetButtonPause", [] { return kit::discButton("glyph_pause", 84); });
    Library::define("Asset_Button_Close", [] { return kit::discButton("glyph_close", 80, colour::BAD); });
    Library::define("Asset_Leaderboard", [] { return kit::discButton("glyph_leaderboard", 96); });
    Library::define("Asset_Achievement", [] { return kit::discButton("glyph_achievement", 96, colour::GOLD_DARK); });

    // A check box: checked means muted.
    Library::define("assetButtonMute", [] {
        return kit::lookClip({"mouse_normal", "mouse_over", "mouse_checked", "mouse_checked_over"}, [](int i) {
            return kit::disc(i < 2 ? "glyph_sound" : "glyph_mute", 84, kit::buttonTones(i % 2));
        });
    });

    Library::define("Asset_GooglePlayGames", [] {
        auto clip = kit::lookClip(kit::BUTTON_LABELS, [](int i) {
            auto face = std::make_shared<platform::DisplayContainer>();
            face->addChild(kit::pill(176, 64, kit::buttonTones(i, colour::GOOD), -88, -32));
            face->addChild(kit::pictureIn("glyph_gamepad", -82, -26, 52, 52));
            face->addChild(kit::centredText("", 26, 0, 108, 26, colour::TEXT, "Sign in"));
            // The menu centres it in the room left of the button column and fits it to 0.3 of the screen
            // width: the margin keeps 24 px of that room clear on either side of the pill.
            return withMargin(face, 36);
        });
        return clip;
    });

    Library::define("Asset_Icon_Facebook", [] { return still(kit::disc("glyph_facebook", 64, kit::buttonTones(0, 0x4267B2))); });
    Library::define("Asset_Icon_Twitter", [] { return still(kit::disc("glyph_bird", 64, kit::buttonTones(0, 0x1D9BF0))); });

    Library::define("Asset_Icon_Appstore", [] { return badge("Download on the", "App Store", 24); });
    Library::define("Asset_Icon_GooglePlay", [] { return badge("GET IT ON", "Google Play", 22); });
    Library::define("Asset_Icon_WindowsPhone", [] { return badge("Download from", "Windows Phone", 17); });
    Library::define("Asset_Icon_BB", [] { return badge("Get it at", "BlackBerry World", 15); });
    Library::define("Asset_Icon_OviStore", [] { return badge("Download from", "Ovi Store", 24); });

    Library::define("assetTextField", [] { return textClip(platform::TextFormatAlign::CENTER); });
    Library::define("assetTextFieldLeft", [] { return textClip(platform::TextFormatAlign::LEFT); });
    Library::define("assetTextFieldRight", [] { return textClip(platform::TextFormatAlign::RIGHT); });
}

} // namespace art::sections
