#pragma once
#include "platform/display/EventDispatcher.hpp"
#include "platform/display/Shape.hpp"
#include "platform/display/Stage.hpp"
#include "platform/text/TextField.hpp"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class FrameHost;
}

// What the desktop forms of the outside packages draw in the game's window: dialogs and views in the
// game's style, over everything the game shows. Drawn with the display primitives alone (the art
// library is the game's, not the platform's), at the art's 640-wide design scale.
namespace platform::desktop {

// The game's look (its art style), in design pixels.
namespace look {
inline constexpr double DESIGN_WIDTH = 640;
inline constexpr double MARGIN = 24; // at the screen's edges
inline constexpr std::uint32_t PANEL = 0x1C1D4A, PANEL_TOP = 0x23255A, PANEL_EDGE = 0x3A3D8F,
                               PANEL_EDGE_LIGHT = 0x6A6FD0;
inline constexpr double PANEL_ALPHA = 0.96, PANEL_RADIUS = 24;
inline constexpr std::uint32_t GOLD = 0xF2C14E;
inline constexpr std::uint32_t BUTTON = 0x3B5BDB, BUTTON_OVER = 0x5677F0, BUTTON_DOWN = 0x2B46B0;
inline constexpr std::uint32_t TEXT = 0xFFFFFF, TEXT_SECONDARY = 0xC9CCF2, TEXT_DISABLED = 0x6E72A8;
inline constexpr std::uint32_t GOOD = 0x2FB45A, BAD = 0xE5484D;
inline constexpr double DIMMER_ALPHA = 0.6;
// "BankGothic" is the art's name of the game face (League Spartan Bold).
inline constexpr const char* FONT = "BankGothic";
inline constexpr double TITLE_SIZE = 34, BODY_SIZE = 26, BUTTON_TEXT_SIZE = 28, SMALL_SIZE = 20;
inline constexpr double BUTTON_HEIGHT = 76;
} // namespace look

// Text in the game face, not selectable, letting the pointer through. width 0: one line as wide as
// the text; else the text is wrapped to that width and aligned in it. Its top-left at (0, 0).
TextFieldPtr text(const std::string& content, double size, std::uint32_t colour = look::TEXT, double width = 0,
                  const char* align = TextFormatAlign::CENTER);
// A title: gold, with the art's 2 px dark shadow, wrapped and centred in `width`.
DisplayObjectPtr title(const std::string& content, double width, double size = look::TITLE_SIZE);

// A rounded panel w x h, top-left at (0, 0): its soft shadow, the fill and the edge, lighter on top.
SpritePtr panel(double w, double h);
// The gold rule the art draws under a panel's heading, `w` wide from (x, y).
ShapePtr rule(double x, double y, double w);

// A button: three looks (normal, over, down; down stands 2 px lower); a tap on it (pointer down and up
// on it) calls `pressed`, and so does press(). Named so that a script can tap it by name.
class Button : public Sprite {
public:
    using Pressed = std::function<void()>;

    // A pill w x h centred on (0, 0) with a label in the button text size (smaller when it is long).
    static std::shared_ptr<Button> pill(const std::string& label, double w, double h = look::BUTTON_HEIGHT,
                                        Pressed pressed = {});
    // A round button with a white cross, `diameter` across, centred on (0, 0).
    static std::shared_ptr<Button> close(double diameter, Pressed pressed = {});

    // What a tap does.
    void press();
    const std::string& label() const { return label_; }

    enum class Look { Normal, Over, Down };
    Look currentLook() const { return look_; }

    // Use pill() or close().
    Button(std::string label, double w, double h, bool round);

private:
    void listen();
    void draw(Look look);

    std::string label_;
    double w_, h_;
    bool round_;
    Look look_ = Look::Normal;
    bool down_ = false;
    Pressed pressed_;
    ShapePtr face_;
    DisplayObjectPtr top_; // the label or the cross, moved with the face
};
using ButtonPtr = std::shared_ptr<Button>;

// A modal layer over the whole stage, above everything the game shows, kept there while it is open:
// a dimmer that takes every tap, and content in design pixels (the stage is DESIGN_WIDTH wide in it).
// While it is open, every key goes to it: Enter presses its first key button, Escape (the device's
// Back) the last; the game sees neither keys nor taps. The newest layer is on top and gets them.
class Overlay : public Sprite {
public:
    // A new layer on the stage the runtime handed over; null (logged) when there is none.
    static std::shared_ptr<Overlay> open(const std::string& name);
    // The layers open now, oldest first.
    static std::vector<std::shared_ptr<Overlay>> openLayers();
    static void closeAll();

    // The runtime hands over its stage, its application events (where the device keys come) and its
    // frame host when it starts, and takes them back (null) when it ends; open layers close then.
    static void attach(const StagePtr& stage, EventDispatcher* application, FrameHost* host);
    static void detach(const Stage* stage);

    // The stage's height in design pixels (its width is DESIGN_WIDTH).
    double designHeight() const { return designHeight_; }
    // Where the content goes, in design pixels, over the dimmer.
    DisplayContainer& content() { return *content_; }
    // The buttons Enter and Escape press: Enter the first, Escape the last.
    void setKeyButtons(std::vector<ButtonPtr> buttons) { keyButtons_ = std::move(buttons); }
    // Keys other than Enter and Escape, while this layer is on top (paging a list, say).
    void setKeyListener(std::function<void(int keyCode)> listener) { keyListener_ = std::move(listener); }

    // Takes the layer off the stage and gives the focus back; a second close does nothing.
    void close();
    bool isOpen() const { return open_; }

    // Use open().
    explicit Overlay(double designHeight);

private:
    void key(int keyCode);
    static void keepOnTop();

    double designHeight_;
    std::shared_ptr<Sprite> content_;
    std::vector<ButtonPtr> keyButtons_;
    std::function<void(int)> keyListener_;
    std::weak_ptr<DisplayObject> focusBefore_;
    bool open_ = false;
};
using OverlayPtr = std::shared_ptr<Overlay>;

// A dialog: a panel in the middle of a new layer with the title, the message and one button per label
// (side by side when two fit, else one under another). A button's tap or key closes it and then
// gives `answered` the button's index. The title or the message may be empty.
OverlayPtr showDialog(const std::string& title, const std::string& message, const std::vector<std::string>& buttons,
                      std::function<void(std::size_t index)> answered);

} // namespace platform::desktop
