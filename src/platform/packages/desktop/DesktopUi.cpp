/*
 * Draws modal layers and dialogs over the game's stage with plain display primitives. One
 * process-wide Host record holds the stage, the application's events and the open layers, so
 * attach() must have handed over a live stage before Overlay::open() can give a layer. While a
 * layer is open, a frame task puts the layers back on top and the focus back on the newest. Keys
 * arrive through that focus or through the application's Back listener and end as button presses;
 * a dialog button closes its layer and then reports its index.
 */
#include "platform/packages/desktop/DesktopUi.hpp"

#include "platform/system/DebugOutput.hpp"
#include "platform/system/FramePumpSlot.hpp"

#include <algorithm>
#include <cmath>

namespace platform::desktop {

namespace {

// Blends two RGB colours channel by channel; t = 0 gives a and t = 1 gives b. For example, 0x3B
// towards 0xFF at 0.35 is 59 + 196 * 0.35 = 127.6, rounded to 128 (0x80).
std::uint32_t mix(std::uint32_t a, std::uint32_t b, double t) {
    auto channel = [&](int shift) {
        const double x = double((a >> shift) & 0xFF), y = double((b >> shift) & 0xFF);
        return std::uint32_t(std::lround(x + (y - x) * t)) << shift;
    };
    return channel(16) | channel(8) | channel(0);
}

// The stage, the application events and the frame host the runtime handed over, and the open layers.
struct Host {
    // Weak, so this record does not keep the stage alive; each use has to lock it and cope with
    // null.
    std::weak_ptr<Stage> stage;
    // Not owned. attach() calls through it to remove the Back listener, so it must still exist
    // when it is replaced or taken back.
    EventDispatcher* application = nullptr;
    ListenerId backKey = 0;
    // Oldest first; the last one is on top and gets the keys.
    std::vector<OverlayPtr> layers;
    // Registered only while a layer is open.
    FramePumpSlot pump{[] { Overlay::openLayers(); }};
};

// Alive to the end of the process: runtimes may still hand themselves back during static destruction.
Host& host() {
    static auto* h = new Host();
    return *h;
}

} // namespace

TextFieldPtr text(const std::string& content, double size, std::uint32_t colour, double width, const char* align) {
    auto tf = std::make_shared<TextField>();
    TextFormat format;
    format.font = look::FONT;
    format.size = size;
    format.color = colour;
    format.align = align;
    tf->setDefaultTextFormat(format);
    tf->setSelectable(false);
    tf->setMouseEnabled(false);
    if (width > 0) {
        tf->setMultiline(true);
        tf->setWordWrap(true);
        tf->setWidth(width);
        tf->setAutoSize(TextFieldAutoSize::LEFT);
    } else {
        tf->setAutoSize(TextFieldAutoSize::LEFT);
    }
    tf->setText(content);
    return tf;
}

DisplayObjectPtr title(const std::string& content, double width, double size) {
    auto holder = std::make_shared<DisplayContainer>();
    holder->setMouseEnabled(false);
    holder->setMouseChildren(false);
    // The shadow is the same text in black, 2 px lower, added first so that it lies under the gold
    // one.
    auto shade = text(content, size, 0x000000, width);
    shade->setAlpha(0.55);
    shade->setPosition(0, 2);
    holder->addChild(shade);
    holder->addChild(text(content, size, look::GOLD, width));
    return holder;
}

SpritePtr panel(double w, double h) {
    auto p = std::make_shared<Sprite>();
    auto& g = p->graphics();
    // The rounding is passed as the corner's full width, so the radius of 24 becomes 48.
    const double d = 2 * look::PANEL_RADIUS;
    // The soft shadow, 8 px down: a few widening layers instead of a blur.
    for (int i = 0; i < 4; ++i) {
        // The layers grow by 0, 3, 6 and 9 px, so the widest ends 17 px below the panel. Where all
        // four overlap the darkness adds up to 1 - 0.89^4, about 0.37, and it thins out towards
        // the rim.
        const double grow = 3.0 * i;
        g.beginFill(0x000000, 0.11);
        g.drawRoundRect(-grow, 8 - grow, w + 2 * grow, h + 2 * grow, d + 2 * grow);
        g.endFill();
    }
    g.beginLinearGradientFill({{0, look::PANEL_TOP, look::PANEL_ALPHA}, {1, look::PANEL, look::PANEL_ALPHA}}, 0, 0, 0,
                              h);
    g.drawRoundRect(0, 0, w, h, d);
    g.endFill();
    g.lineStyle(2, look::PANEL_EDGE, 1);
    // A 2 px line is centred on its path; the inset of 1 px keeps it inside w x h.
    g.drawRoundRect(1, 1, w - 2, h - 2, d - 2);
    // The edge is lighter along the top, where the light comes from.
    g.lineStyle(2, look::PANEL_EDGE_LIGHT, 0.8);
    g.moveTo(look::PANEL_RADIUS, 1);
    g.lineTo(w - look::PANEL_RADIUS, 1);
    g.lineStyle();
    return p;
}

ShapePtr rule(double x, double y, double w) {
    auto s = std::make_shared<Shape>();
    s->graphics().beginFill(look::GOLD, 0.7);
    s->graphics().drawRoundRect(x, y, w, 2, 2);
    s->graphics().endFill();
    return s;
}

// --- Button

Button::Button(std::string label, double w, double h, bool round)
    : label_(std::move(label)), w_(w), h_(h), round_(round) {}

std::shared_ptr<Button> Button::pill(const std::string& label, double w, double h, Pressed pressed) {
    auto b = std::make_shared<Button>(label, w, h, false);
    b->face_ = std::make_shared<Shape>();
    b->addChild(b->face_);
    // A long label takes a smaller size rather than leaving the pill (never under the smallest text).
    const double room = w - h * 0.6;
    // The round ends take 0.6 of the height: a pill 200 wide and 76 high leaves 200 - 45.6 = 154.4
    // for the text. The sizes tried are 28, 26, 24, 22 and 20, each with a new text field.
    double size = look::BUTTON_TEXT_SIZE;
    auto caption = text(label, size, look::TEXT);
    while (caption->textWidth() > room && size > look::SMALL_SIZE) {
        size -= 2;
        caption = text(label, size, look::TEXT);
    }
    // Still too wide at the smallest size: the label is wrapped to the room instead.
    if (caption->textWidth() > room) caption = text(label, size, look::TEXT, room);
    // The caption is centred once inside this holder, so draw() can move the holder down and back
    // without touching that offset.
    auto holder = std::make_shared<DisplayContainer>();
    // League Spartan sits a little high in its line box; the nudge centres the capitals.
    caption->setPosition(-caption->width() / 2, -caption->height() / 2 + size * 0.12);
    holder->addChild(caption);
    b->top_ = holder;
    b->addChild(holder);
    b->pressed_ = std::move(pressed);
    b->listen();
    b->draw(Look::Normal);
    return b;
}

std::shared_ptr<Button> Button::close(double diameter, Pressed pressed) {
    auto b = std::make_shared<Button>("", diameter, diameter, true);
    b->face_ = std::make_shared<Shape>();
    b->addChild(b->face_);
    auto cross = std::make_shared<Shape>();
    // Both measures follow the diameter: 50 gives arms of 9 and a line of 3.5. Below about 29 the
    // line stays at 2 so that the cross remains visible.
    const double arm = diameter * 0.18;
    cross->graphics().lineStyle(std::max(2.0, diameter * 0.07), look::TEXT, 1);
    cross->graphics().moveTo(-arm, -arm);
    cross->graphics().lineTo(arm, arm);
    cross->graphics().moveTo(arm, -arm);
    cross->graphics().lineTo(-arm, arm);
    b->top_ = cross;
    b->addChild(cross);
    b->pressed_ = std::move(pressed);
    b->listen();
    b->draw(Look::Normal);
    return b;
}

// Must run after a shared_ptr owns the button, which is why pill() and close() call it and the
// constructor does not: there weak_from_this() would still be empty. The handlers keep a weak
// pointer, because a strong one stored in the button's own listeners would keep it alive for good.
void Button::listen() {
    setMouseChildren(false);
    setButtonMode(true);
    std::weak_ptr<DisplayObject> weak = weak_from_this();
    auto self = [weak] { return std::static_pointer_cast<Button>(weak.lock()); };
    addEventListener(EventType::MOUSE_OVER, [self](Event&) {
        if (auto b = self()) b->draw(b->down_ ? Look::Down : Look::Over);
    });
    addEventListener(EventType::MOUSE_OUT, [self](Event&) {
        if (auto b = self()) b->draw(Look::Normal);
    });
    addEventListener(EventType::MOUSE_DOWN, [self](Event&) {
        if (auto b = self()) {
            b->down_ = true;
            b->draw(Look::Down);
        }
    });
    addEventListener(EventType::MOUSE_UP, [self](Event&) {
        if (auto b = self()) {
            b->down_ = false;
            b->draw(Look::Over);
        }
    });
    // A click is a down and an up on the same button: what a tap is.
    addEventListener(EventType::CLICK, [self](Event&) {
        if (auto b = self()) b->press();
    });
}

void Button::press() {
    // A copy: pressing may close the layer and with it this button.
    if (Pressed pressed = pressed_) pressed();
}

// Redraws the whole face for the given look, so face_ and top_ must be set before the first call.
// In the down look the face and its label move 2 px lower while the shadow stays, and the button
// seems to sink towards it.
void Button::draw(Look look) {
    look_ = look;
    const std::uint32_t fill =
        look == Look::Over ? look::BUTTON_OVER : look == Look::Down ? look::BUTTON_DOWN : look::BUTTON;
    const std::uint32_t light = mix(fill, 0xFFFFFF, 0.35), dark = mix(fill, 0x000000, 0.35);
    const double dy = look == Look::Down ? 2 : 0;
    auto& g = face_->graphics();
    g.clear();
    if (round_) {
        const double r = w_ / 2;
        g.beginFill(0x000000, 0.4);
        g.drawCircle(0, 3, r);
        g.endFill();
        g.beginLinearGradientFill({{0, light, 1}, {0.5, fill, 1}, {1, dark, 1}}, 0, -r + dy, 0, r + dy);
        g.drawCircle(0, dy, r);
        g.endFill();
        g.lineStyle(2, 0xFFFFFF, 0.35);
        g.drawCircle(0, dy, r - 1);
        g.lineStyle();
    } else {
        const double x = -w_ / 2, y = -h_ / 2 + dy;
        g.beginFill(0x000000, 0.4);
        // A rounding equal to the height turns both ends into half circles.
        g.drawRoundRect(x, -h_ / 2 + 4, w_, h_, h_);
        g.endFill();
        g.beginLinearGradientFill({{0, light, 1}, {0.5, fill, 1}, {1, dark, 1}}, 0, y, 0, y + h_);
        g.drawRoundRect(x, y, w_, h_, h_);
        g.endFill();
        g.lineStyle(2, 0xFFFFFF, 0.35);
        g.drawRoundRect(x + 1, y + 1, w_ - 2, h_ - 2, h_ - 2);
        g.lineStyle();
        // The gloss on the upper part.
        g.beginFill(0xFFFFFF, 0.16);
        g.drawRoundRect(x + 6, y + 3, w_ - 12, h_ * 0.42, h_ * 0.42);
        g.endFill();
    }
    top_->setY(dy);
}

// --- Overlay

Overlay::Overlay(double designHeight) : designHeight_(designHeight) {}

OverlayPtr Overlay::open(const std::string& name) {
    Host& h = host();
    auto stage = h.stage.lock();
    if (!stage) {
        debugLine("desktop: no stage to show \"" + name + "\" on");
        return nullptr;
    }
    // A stage of 1280 x 1920 gives a scale of 2 and a design height of 960.
    const double scale = stage->stageWidth() / look::DESIGN_WIDTH;
    auto layer = std::make_shared<Overlay>(stage->stageHeight() / scale);
    layer->setName(name);
    layer->setScale(scale);
    // The dimmer: it covers the whole stage, so every tap lands on this layer.
    layer->graphics().beginFill(0x000000, look::DIMMER_ALPHA);
    layer->graphics().drawRect(0, 0, look::DESIGN_WIDTH, layer->designHeight_);
    layer->graphics().endFill();
    layer->content_ = std::make_shared<Sprite>();
    layer->addChild(layer->content_);
    // Taps and keys end here: nothing under the layer sees them.
    for (const char* type : {EventType::MOUSE_DOWN, EventType::MOUSE_UP, EventType::CLICK, EventType::DOUBLE_CLICK,
                             EventType::MOUSE_MOVE, EventType::MOUSE_WHEEL, EventType::MOUSE_OVER,
                             EventType::MOUSE_OUT, EventType::KEY_UP})
        layer->addEventListener(type, [](Event& e) { e.stopPropagation(); });
    // The listener is stored in the layer itself, so a strong pointer here would be a cycle and
    // the layer would not be freed.
    std::weak_ptr<DisplayObject> weak = layer;
    layer->addEventListener(EventType::KEY_DOWN, [weak](Event& e) {
        e.stopPropagation();
        auto* key = dynamic_cast<KeyboardEvent*>(&e);
        if (auto self = std::static_pointer_cast<Overlay>(weak.lock()); self && key) self->key(key->keyCode);
    });
    // Must be read before the focus moves to the layer below; close() gives it back once no other
    // layer is open.
    layer->focusBefore_ = stage->focus();
    layer->open_ = true;
    stage->addChild(layer);
    stage->setFocus(layer);
    h.layers.push_back(layer);
    h.pump.ensure();
    return layer;
}

// The frame task calls this for its side effect of setting order and focus right. The list
// returned is a copy, so a caller may close layers while walking through it.
std::vector<OverlayPtr> Overlay::openLayers() {
    keepOnTop();
    return host().layers;
}

void Overlay::keepOnTop() {
    Host& h = host();
    auto stage = h.stage.lock();
    // With no stage or no open layer there is nothing to hold in place, so the frame task goes
    // until the next open().
    if (!stage || h.layers.empty()) {
        h.pump.remove();
        return;
    }
    // Whatever the game added to the stage since goes under the layers, and the focus stays with the
    // newest one.
    const int n = stage->numChildren(), count = int(h.layers.size());
    // The layers must be the stage's last children, in list order: with 7 children and 2 layers,
    // children 5 and 6 are compared. Fewer children than layers means that one was taken off.
    bool inPlace = n >= count;
    for (int i = 0; inPlace && i < count; ++i) inPlace = stage->getChildAt(n - count + i) == h.layers[std::size_t(i)];
    // All of them are added again, oldest first, which leaves the newest on top.
    if (!inPlace)
        for (auto& layer : h.layers) stage->addChild(layer);
    auto top = h.layers.back();
    // Focus on something inside the top layer is left alone; focus elsewhere, or none, goes to the
    // layer itself.
    if (auto f = stage->focus(); !f || !top->contains(f.get())) stage->setFocus(top);
}

void Overlay::closeAll() {
    // A copy, since close() erases from the host's list. Going newest first, each close hands the
    // focus to the next older layer.
    auto layers = host().layers;
    for (auto it = layers.rbegin(); it != layers.rend(); ++it) (*it)->close();
}

void Overlay::attach(const StagePtr& stage, EventDispatcher* application, FrameHost* frameHost) {
    Host& h = host();
    // The same stage and application again change only the frame host, and open layers stay open.
    if (h.stage.lock() == stage && h.application == application) {
        h.pump.setHost(frameHost);
        return;
    }
    // Order matters: the layers close while the old stage is still recorded, because close() needs
    // it to restore the focus, and the listener leaves the old application before the pointer is
    // replaced.
    closeAll();
    if (h.application && h.backKey) h.application->removeEventListener(EventType::KEY_DOWN, h.backKey);
    h.backKey = 0;
    h.stage = stage;
    h.application = application;
    h.pump.setHost(frameHost);
    if (!application) return;
    // The device's Back (Escape on a desktop) comes as an application event; while a layer is open it
    // is the layer's, before any listener of the game.
    h.backKey = application->addEventListener(
        EventType::KEY_DOWN,
        [](Event& e) {
            auto* key = dynamic_cast<KeyboardEvent*>(&e);
            Host& hh = host();
            if (!key || key->keyCode != Keyboard::BACK || hh.layers.empty()) return;
            e.stopImmediatePropagation();
            e.preventDefault();
            // This copy keeps the layer alive while the key closes it and drops it from the list.
            OverlayPtr top = hh.layers.back();
            // Back arrives as Escape and so presses the layer's last key button.
            top->key(Keyboard::ESCAPE);
        },
        1000);
}

void Overlay::detach(const Stage* stage) {
    Host& h = host();
    auto current = h.stage.lock();
    // Only the stage recorded now is detached, so a runtime ending late does not take away its
    // successor's. The stage must still be owned at this point, as an expired reference locks to
    // null and does not match.
    if (current.get() != stage) return;
    attach(nullptr, nullptr, nullptr);
}

// With a single button, first and last are the same, so Enter and Escape both press it. With no
// buttons these keys do nothing; they are not passed to the key listener.
void Overlay::key(int keyCode) {
    if (!open_) return;
    if (keyCode == Keyboard::ENTER || keyCode == Keyboard::NUMPAD_ENTER) {
        if (!keyButtons_.empty()) keyButtons_.front()->press();
    } else if (keyCode == Keyboard::ESCAPE || keyCode == Keyboard::BACK) {
        if (!keyButtons_.empty()) keyButtons_.back()->press();
    } else if (keyListener_) {
        keyListener_(keyCode);
    }
}

void Overlay::close() {
    if (!open_) return;
    // Cleared first, so that a close() reached again from the steps below returns at once.
    open_ = false;
    Host& h = host();
    // Holds the layer until the method ends; the list and the parent may have had the last other
    // references.
    auto self = std::static_pointer_cast<Overlay>(shared_from_this());
    std::erase(h.layers, self);
    auto stage = h.stage.lock();
    if (auto p = parent()) p->removeChild(this);
    if (stage) {
        if (!h.layers.empty()) {
            // An older layer still open takes the focus before anything of the game does.
            stage->setFocus(h.layers.back());
        } else {
            // What had the focus before may be gone or off the stage by now; then the focus is
            // cleared.
            auto before = focusBefore_.lock();
            stage->setFocus(before && before->isOnStage() ? before : nullptr);
        }
    }
    if (h.layers.empty()) h.pump.remove();
    keyButtons_.clear();
    keyListener_ = nullptr;
}

// --- Dialog

OverlayPtr showDialog(const std::string& titleText, const std::string& message, const std::vector<std::string>& labels,
                      std::function<void(std::size_t)> answered) {
    auto layer = Overlay::open("desktopDialog");
    if (!layer) return nullptr;
    // The panel is 640 - 100 = 540 wide, and its contents 540 - 80 = 460.
    const double width = look::DESIGN_WIDTH - 2 * 50, pad = 40, inner = width - 2 * pad;
    auto box = std::make_shared<DisplayContainer>();
    box->setName("dialogPanel");
    // Runs down the panel as parts are placed and ends as its height. The panel can therefore be
    // built only after the parts, though it is added first to lie beneath them.
    double y = pad;
    std::vector<DisplayObjectPtr> parts;
    if (!titleText.empty()) {
        auto t = title(titleText, inner);
        t->setPosition(pad, y);
        parts.push_back(t);
        y += t->height() + 14;
        parts.push_back(rule(pad + 24, y, inner - 48));
        y += 2 + 22;
    }
    if (!message.empty()) {
        auto m = text(message, look::BODY_SIZE, look::TEXT, inner);
        m->setPosition(pad, y);
        parts.push_back(m);
        y += m->height() + 30;
    } else if (!titleText.empty()) {
        y += 8;
    }
    // Two buttons side by side when both labels fit half the width, else one under another.
    const double gap = 24, half = (inner - gap) / 2;
    bool row = labels.size() == 2;
    for (std::size_t i = 0; row && i < labels.size(); ++i)
        if (text(labels[i], look::BUTTON_TEXT_SIZE)->textWidth() > half - look::BUTTON_HEIGHT * 0.6) row = false;
    std::vector<ButtonPtr> buttons;
    // The layer owns the buttons and they own these callbacks, so the callbacks hold the layer
    // weakly. They share one copy of the answer function.
    std::weak_ptr<DisplayObject> weakLayer = layer;
    auto answer = std::make_shared<std::function<void(std::size_t)>>(std::move(answered));
    for (std::size_t i = 0; i < labels.size(); ++i) {
        auto b = Button::pill(labels[i], row ? half : inner, look::BUTTON_HEIGHT, [weakLayer, answer, i] {
            auto l = std::static_pointer_cast<Overlay>(weakLayer.lock());
            // Once the layer is closed a further press is ignored, so at most one answer is given.
            if (!l || !l->isOpen()) return;
            // Closed before answering, so the receiver can open another dialog without this one
            // beneath it.
            l->close();
            if (*answer) (*answer)(i);
        });
        b->setName("dialogButton" + std::to_string(i));
        if (row) {
            // Buttons are placed by their centres: 40 + 109 = 149 for the first and 149 + 242 =
            // 391 for the second. y stays put in a row and moves on once after the loop.
            b->setPosition(pad + half / 2 + double(i) * (half + gap), y + look::BUTTON_HEIGHT / 2);
        } else {
            if (i) y += 18;
            b->setPosition(pad + inner / 2, y + look::BUTTON_HEIGHT / 2);
            y += look::BUTTON_HEIGHT;
        }
        buttons.push_back(b);
    }
    if (row) y += look::BUTTON_HEIGHT;
    y += pad + 4;
    box->addChild(panel(width, y));
    for (auto& p : parts) box->addChild(p);
    for (auto& b : buttons) box->addChild(b);
    // Centred in height: a 400 high panel on a 960 high layer starts at 280. One too tall for that
    // starts at the top margin and runs off the bottom.
    box->setPosition((look::DESIGN_WIDTH - width) / 2, std::max(look::MARGIN, (layer->designHeight() - y) / 2));
    layer->content().addChild(box);
    // The order of the labels decides the keys: the first answers to Enter, the last to Escape.
    // With no labels, neither tap nor key closes the dialog, and the caller has to close the
    // layer.
    layer->setKeyButtons(buttons);
    return layer;
}

} // namespace platform::desktop
