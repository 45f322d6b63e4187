#include "platform/app/sdl/SdlApp.hpp"

#include "platform/app/WindowFit.hpp"
#include "platform/app/headless/HeadlessDriver.hpp"
#include "platform/app/sdl/WindowManager.hpp"
#include "platform/app/sdl/EventWait.hpp"
#include "platform/audio/AudioMixer.hpp"
#include "platform/system/Clock.hpp"
#include "platform/system/DebugOutput.hpp"
#include "platform/system/Timer.hpp"

#include <SDL.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace platform {

int runtimeKeyCode(int k) {
    if (k >= SDLK_a && k <= SDLK_z) return 'A' + (k - SDLK_a);
    if (k >= SDLK_0 && k <= SDLK_9) return '0' + (k - SDLK_0);
    if (k >= SDLK_F1 && k <= SDLK_F12) return Keyboard::F1 + (k - SDLK_F1);
    if (k >= SDLK_KP_1 && k <= SDLK_KP_9) return Keyboard::NUMPAD_0 + 1 + (k - SDLK_KP_1);
    switch (k) {
    case SDLK_KP_0: return Keyboard::NUMPAD_0;
    case SDLK_KP_MULTIPLY: return Keyboard::NUMPAD_MULTIPLY;
    case SDLK_KP_PLUS: return Keyboard::NUMPAD_ADD;
    case SDLK_KP_ENTER: return Keyboard::ENTER;
    case SDLK_KP_MINUS: return Keyboard::NUMPAD_SUBTRACT;
    case SDLK_KP_PERIOD: return Keyboard::NUMPAD_DECIMAL;
    case SDLK_KP_DIVIDE: return Keyboard::NUMPAD_DIVIDE;
    case SDLK_BACKSPACE: return Keyboard::BACKSPACE;
    case SDLK_TAB: return Keyboard::TAB;
    case SDLK_RETURN: return Keyboard::ENTER;
    case SDLK_LSHIFT: case SDLK_RSHIFT: return Keyboard::SHIFT;
    case SDLK_LCTRL: case SDLK_RCTRL: return Keyboard::CONTROL;
    case SDLK_LALT: case SDLK_RALT: return Keyboard::ALTERNATE;
    case SDLK_CAPSLOCK: return Keyboard::CAPS_LOCK;
    case SDLK_ESCAPE: return Keyboard::ESCAPE;
    case SDLK_SPACE: return Keyboard::SPACE;
    case SDLK_PAGEUP: return Keyboard::PAGE_UP;
    case SDLK_PAGEDOWN: return Keyboard::PAGE_DOWN;
    case SDLK_END: return Keyboard::END;
    case SDLK_HOME: return Keyboard::HOME;
    case SDLK_LEFT: return Keyboard::LEFT;
    case SDLK_UP: return Keyboard::UP;
    case SDLK_RIGHT: return Keyboard::RIGHT;
    case SDLK_DOWN: return Keyboard::DOWN;
    case SDLK_INSERT: return Keyboard::INSERT;
    case SDLK_DELETE: return Keyboard::DELETE;
    case SDLK_SEMICOLON: return Keyboard::SEMICOLON;
    case SDLK_EQUALS: return Keyboard::EQUAL;
    case SDLK_COMMA: return Keyboard::COMMA;
    case SDLK_MINUS: return Keyboard::MINUS;
    case SDLK_PERIOD: return Keyboard::PERIOD;
    case SDLK_SLASH: return Keyboard::SLASH;
    case SDLK_BACKQUOTE: return Keyboard::BACKQUOTE;
    case SDLK_LEFTBRACKET: return Keyboard::LEFTBRACKET;
    case SDLK_BACKSLASH: return Keyboard::BACKSLASH;
    case SDLK_RIGHTBRACKET: return Keyboard::RIGHTBRACKET;
    case SDLK_QUOTE: return Keyboard::QUOTE;
    case SDLK_AC_BACK: return Keyboard::BACK;
    case SDLK_MENU: case SDLK_APPLICATION: return Keyboard::MENU;
    case SDLK_AC_SEARCH: return Keyboard::SEARCH;
    default: return 0;
    }
}

WindowKeys::Action WindowKeys::key(bool down, int sdlKeycode, int scancode, bool alt, bool repeat) {
    if (!down) {
        auto it = std::find(held_.begin(), held_.end(), scancode);
        if (it == held_.end()) return Action::ToGame;
        held_.erase(it);
        return Action::Swallow;
    }
    bool held = std::find(held_.begin(), held_.end(), scancode) != held_.end();
    // A key held down repeats its press: full screen changes once per press.
    if (repeat) return held ? Action::Swallow : Action::ToGame;
    bool fullScreenKey = sdlKeycode == SDLK_F11 || (alt && (sdlKeycode == SDLK_RETURN || sdlKeycode == SDLK_KP_ENTER));
    if (!fullScreenKey) return Action::ToGame;
    if (!held) held_.push_back(scancode);
    return Action::ToggleFullScreen;
}

namespace {

// The window and the surface SDL keeps for it. Frames are copied there and shown without a renderer,
// so no GL driver is loaded for a picture that cairo has drawn already. While the window has the
// stage's own size a frame is copied as it is; otherwise it is scaled into a window-sized picture.
class Window {
public:
    Window() = default;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    ~Window() {
        if (last_) cairo_surface_destroy(last_);
        if (scaled_) cairo_surface_destroy(scaled_);
        if (window_) SDL_DestroyWindow(window_);
    }

    bool open(const Options& o) {
        PixelSize size{o.width, o.height};
        if (!size.width || !size.height) {
            SDL_Rect usable;
            size = SDL_GetDisplayUsableBounds(0, &usable) == 0 ? fittedWindowSize(usable.w, usable.h)
                                                                 : PixelSize{540, 960};
        }
        // SDL would otherwise put the window surface on a GPU texture through a renderer.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        window_ = SDL_CreateWindow("Tessarix", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width, size.height,
                                   SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        SDL_Surface* surface = window_ ? SDL_GetWindowSurface(window_) : nullptr;
        if (!surface) return false;
        // The stage is the window in pixels, so a display with a pixel scale gets sharp art.
        w_ = surface->w;
        h_ = surface->h;
        placeIn(w_, h_);
        return true;
    }
    // The stage's size: the window's at start.
    int width() const { return w_; }
    int height() const { return h_; }
    SDL_Window* sdlWindow() const { return window_; }

    void present(cairo_surface_t* frame) {
        if (frame != last_) {
            if (last_) cairo_surface_destroy(last_);
            last_ = cairo_surface_reference(frame);
        }
        redraw();
    }

    // Shows the last frame again as the window's size now wants it (after a resize or an expose).
    void redraw() {
        SDL_Surface* surface = SDL_GetWindowSurface(window_);
        if (!surface) return;
        placeIn(surface->w, surface->h);
        if (!last_) return;
        cairo_surface_t* picture = last_;
        if (!box_.identity()) {
            if (!scaled_ || cairo_image_surface_get_width(scaled_) != surface->w ||
                cairo_image_surface_get_height(scaled_) != surface->h) {
                if (scaled_) cairo_surface_destroy(scaled_);
                scaled_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, surface->w, surface->h);
            }
            drawLetterboxed(scaled_, last_, box_, WINDOW_BAR_COLOR);
            cairo_surface_flush(scaled_);
            picture = scaled_;
        }
        int w = std::min(surface->w, cairo_image_surface_get_width(picture));
        int h = std::min(surface->h, cairo_image_surface_get_height(picture));
        if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
        // cairo's ARGB32 is SDL's ARGB8888; SDL converts to whatever the window holds.
        SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_ARGB8888, cairo_image_surface_get_data(picture),
                          cairo_image_surface_get_stride(picture), surface->format->format, surface->pixels,
                          surface->pitch);
        if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
        SDL_UpdateWindowSurface(window_);
    }

    // A position SDL reports in window coordinates, in stage coordinates; nothing on a bar.
    std::optional<Point> toStage(double x, double y) const {
        Point p = toPixels(x, y);
        return box_.toStage(p.x, p.y);
    }
    Point toStageUnclipped(double x, double y) const {
        Point p = toPixels(x, y);
        return box_.toStageUnclipped(p.x, p.y);
    }
    // A touch position, given as a fraction of the window.
    std::optional<Point> fingerToStage(float fx, float fy) const {
        return box_.toStage(double(fx) * pixelsWide_, double(fy) * pixelsHigh_);
    }
    Point fingerToStageUnclipped(float fx, float fy) const {
        return box_.toStageUnclipped(double(fx) * pixelsWide_, double(fy) * pixelsHigh_);
    }

    // Full screen at the desktop's resolution, without a change of video mode. Without a window manager
    // SDL's request would go unanswered (SDL would take the window for the display's size while it stays
    // as it was): there the window covers the display itself, and goes back to where it was after.
    void toggleFullScreen() {
        if (covering_) {
            SDL_SetWindowBordered(window_, SDL_TRUE);
            SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
            SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
            covering_ = false;
        } else if (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) {
            if (SDL_SetWindowFullscreen(window_, 0) != 0)
                debugLine(std::string("tessarix: cannot leave full screen: ") + SDL_GetError());
        } else if (windowManagerRunning(window_)) {
            if (SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
                debugLine(std::string("tessarix: cannot go full screen: ") + SDL_GetError());
        } else {
            SDL_Rect display;
            if (SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(window_), 0), &display) != 0) {
                debugLine(std::string("tessarix: cannot go full screen: ") + SDL_GetError());
                return;
            }
            SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
            SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
            SDL_SetWindowBordered(window_, SDL_FALSE);
            SDL_SetWindowPosition(window_, display.x, display.y);
            SDL_SetWindowSize(window_, display.w, display.h);
            SDL_RaiseWindow(window_);
            covering_ = true;
        }
        redraw();
    }

    // What the window shows, read back from its surface.
    bool save(const std::string& path) {
        SDL_Surface* surface = SDL_GetWindowSurface(window_);
        if (!surface) return false;
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, surface->w, surface->h);
        cairo_surface_flush(s);
        bool locked = !SDL_MUSTLOCK(surface) || SDL_LockSurface(surface) == 0;
        int ok = locked ? SDL_ConvertPixels(surface->w, surface->h, surface->format->format, surface->pixels,
                                            surface->pitch, SDL_PIXELFORMAT_ARGB8888, cairo_image_surface_get_data(s),
                                            cairo_image_surface_get_stride(s))
                        : -1;
        if (locked && SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
        cairo_surface_mark_dirty(s);
        bool written = ok == 0 && cairo_surface_write_to_png(s, path.c_str()) == CAIRO_STATUS_SUCCESS;
        cairo_surface_destroy(s);
        return written;
    }

private:
    // SDL reports the pointer in window coordinates, which differ from the surface's pixels on a display
    // with a pixel scale.
    Point toPixels(double x, double y) const {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window_, &ww, &wh);
        if (ww <= 0 || wh <= 0) return {x, y};
        return {x * pixelsWide_ / ww, y * pixelsHigh_ / wh};
    }
    void placeIn(int pixelsWide, int pixelsHigh) {
        pixelsWide_ = pixelsWide;
        pixelsHigh_ = pixelsHigh;
        box_ = letterbox(pixelsWide, pixelsHigh, w_, h_);
    }

    SDL_Window* window_ = nullptr;
    int w_ = 0, h_ = 0;
    int pixelsWide_ = 0, pixelsHigh_ = 0; // the window surface's size when it was last drawn
    Letterbox box_;
    bool covering_ = false; // full screen made by the window itself, over `windowed_`
    SDL_Rect windowed_{};
    cairo_surface_t* last_ = nullptr;   // the last frame shown, for redraws without a new render
    cairo_surface_t* scaled_ = nullptr; // the window-sized picture of a letterboxed frame
};

// For drives of the window by outside tools (tests/window_play.sh): one line per shown frame whose visible
// texts differ from the last line's, "FRAME" then each text quoted. Off unless --trace-texts names a file.
class TextTrace {
public:
    explicit TextTrace(const std::string& path) {
        if (path.empty()) return;
        file_ = std::fopen(path.c_str(), "w");
        if (!file_) debugLine("tessarix: cannot write the text trace " + path + "; running without it");
    }
    TextTrace(const TextTrace&) = delete;
    TextTrace& operator=(const TextTrace&) = delete;
    ~TextTrace() {
        if (file_) std::fclose(file_);
    }

    void shown(Runtime& rt) {
        if (!file_) return;
        auto texts = visibleTexts(rt.stagePtr());
        if (wrote_ && texts == last_) return;
        std::string line = std::to_string(rt.frameCount());
        for (auto t : texts) {
            for (auto& c : t)
                if (c == '\n' || c == '\r') c = ' ';
            line += " \"" + t + "\"";
        }
        std::fprintf(file_, "%s\n", line.c_str());
        std::fflush(file_);
        last_ = std::move(texts);
        wrote_ = true;
    }

private:
    std::FILE* file_ = nullptr;
    std::vector<std::string> last_;
    bool wrote_ = false;
};

void keyEvent(Runtime& rt, const SDL_KeyboardEvent& key) {
    int code = runtimeKeyCode(key.keysym.sym);
    if (!code) return;
    SDL_Keymod m = SDL_GetModState();
    bool ctrl = m & KMOD_CTRL, shift = m & KMOD_SHIFT, alt = m & KMOD_ALT;
    unsigned ch = (key.keysym.sym >= 32 && key.keysym.sym < 127) ? unsigned(key.keysym.sym) : 0;
    if (code == Keyboard::ENTER) ch = 13;
    if (key.type == SDL_KEYDOWN) keyboardDown(rt, code, ch, ctrl, shift, alt);
    else keyboardUp(rt, code, ch, ctrl, shift, alt);
}

// What the event translation remembers between events: the window's own keys, and the presses that
// reached the stage, so that a release whose press fell on a bar reaches nothing either.
struct InputState {
    WindowKeys keys;
    bool mousePressed = false;
    std::vector<SDL_FingerID> fingers;
};

bool takeFinger(std::vector<SDL_FingerID>& fingers, SDL_FingerID id) {
    auto it = std::find(fingers.begin(), fingers.end(), id);
    if (it == fingers.end()) return false;
    fingers.erase(it);
    return true;
}

// Hands one SDL event to the runtime, with pointer positions in stage coordinates. Mouse events that
// SDL makes up from touches are dropped: the touches themselves arrive as fingers.
void translateEvent(Runtime& rt, Window& win, InputState& in, const SDL_Event& ev) {
    Stage& stage = rt.stage();
    switch (ev.type) {
    case SDL_QUIT: rt.requestQuit(); break;
    case SDL_MOUSEMOTION:
        if (ev.motion.which != SDL_TOUCH_MOUSEID) {
            Point p = win.toStageUnclipped(ev.motion.x, ev.motion.y);
            stage.pointerMove(p.x, p.y);
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (ev.button.which != SDL_TOUCH_MOUSEID && ev.button.button == SDL_BUTTON_LEFT) {
            if (auto p = win.toStage(ev.button.x, ev.button.y)) {
                in.mousePressed = true;
                stage.pointerDown(p->x, p->y);
            }
        }
        break;
    case SDL_MOUSEBUTTONUP:
        if (ev.button.which != SDL_TOUCH_MOUSEID && ev.button.button == SDL_BUTTON_LEFT && in.mousePressed) {
            in.mousePressed = false;
            Point p = win.toStageUnclipped(ev.button.x, ev.button.y);
            stage.pointerUp(p.x, p.y);
        }
        break;
    case SDL_MOUSEWHEEL: {
        int mx = 0, my = 0;
        SDL_GetMouseState(&mx, &my);
        if (auto p = win.toStage(mx, my)) stage.pointerWheel(p->x, p->y, ev.wheel.y);
        break;
    }
    case SDL_FINGERDOWN:
        if (auto p = win.fingerToStage(ev.tfinger.x, ev.tfinger.y)) {
            in.fingers.push_back(ev.tfinger.fingerId);
            stage.pointerMove(p->x, p->y);
            stage.pointerDown(p->x, p->y);
        }
        break;
    case SDL_FINGERMOTION: {
        Point p = win.fingerToStageUnclipped(ev.tfinger.x, ev.tfinger.y);
        stage.pointerMove(p.x, p.y);
        break;
    }
    case SDL_FINGERUP:
        if (takeFinger(in.fingers, ev.tfinger.fingerId)) {
            Point p = win.fingerToStageUnclipped(ev.tfinger.x, ev.tfinger.y);
            stage.pointerUp(p.x, p.y);
        }
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        switch (in.keys.key(ev.type == SDL_KEYDOWN, ev.key.keysym.sym, ev.key.keysym.scancode,
                            ev.key.keysym.mod & KMOD_ALT, ev.key.repeat)) {
        case WindowKeys::Action::ToGame: keyEvent(rt, ev.key); break;
        case WindowKeys::Action::ToggleFullScreen: win.toggleFullScreen(); break;
        case WindowKeys::Action::Swallow: break;
        }
        break;
    case SDL_TEXTINPUT: stage.textInput(ev.text.text); break;
    case SDL_WINDOWEVENT:
        if (ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) rt.setActive(true);
        else if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST) rt.setActive(false);
        // The last frame, placed for the window's size now: a resize shows at once, without a new render.
        else if (ev.window.event == SDL_WINDOWEVENT_EXPOSED || ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
            win.redraw();
        break;
    default: break;
    }
}

// The 24 fps tick on the real clock. Between ticks the loop sleeps until the next tick, the next
// due timer or an event, whichever comes first; a tick that changed nothing shows nothing new.
// `frames` > 0 ends the run after that many ticks.
void runFrames(Runtime& rt, Window& win, int frames, TextTrace& trace) {
    InputState input;
    EventWait events(win.sdlWindow());
    double nextFrame = Clock::nowMs();
    bool shown = false;
    while (!rt.quitRequested()) {
        double now = Clock::nowMs();
        double wake = std::min(nextFrame, Timer::nextDue());
        // Rounded up: waking a little early would only come back for a wait of nothing.
        int waitMs = wake > now ? int(std::ceil(std::min(wake - now, 1000.0))) : 0;
        SDL_Event ev;
        if (events.wait(&ev, waitMs)) {
            do translateEvent(rt, win, input, ev);
            while (SDL_PollEvent(&ev));
        }
        rt.pollTimers();
        now = Clock::nowMs();
        if (now + 0.5 < nextFrame) continue;
        // Fall behind by more than a few frames and the schedule restarts instead of racing.
        nextFrame = (now - nextFrame > 5 * Runtime::FRAME_MS) ? now + Runtime::FRAME_MS : nextFrame + Runtime::FRAME_MS;
        rt.tick();
        if (rt.renderedLastTick() || !shown) {
            win.present(rt.frame());
            shown = true;
            trace.shown(rt);
        }
        if (frames > 0 && --frames == 0) rt.requestQuit();
    }
}

// SDL with video; false (and a line for the user) when there is no display to show a window on.
bool initVideo() {
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        std::fprintf(stderr, "tessarix: no display available (%s); run with --headless to play without a window\n",
                     SDL_GetError());
        return false;
    }
    // With no X or Wayland display SDL falls back to drivers that show nothing; say so instead.
    const char* driver = SDL_GetCurrentVideoDriver();
    std::string drv = driver ? driver : "";
    if ((drv == "offscreen" || drv == "dummy") && !SDL_getenv("SDL_VIDEODRIVER")) {
        std::fprintf(stderr, "tessarix: no display available; run with --headless to play without a window\n");
        SDL_Quit();
        return false;
    }
    return true;
}

} // namespace

int runSdlApplication(const Options& o, const Boot& boot) {
    if (!initVideo()) return 1;
    int ret = 0;
    {
        Window win;
        if (!win.open(o)) {
            std::fprintf(stderr, "tessarix: cannot open a window (%s); run with --headless to play without one\n",
                         SDL_GetError());
            SDL_Quit();
            return 1;
        }
        SDL_StartTextInput();

        Runtime rt(win.width(), win.height(), false);
        // Opening the sound device can take a while (longest when there is none): the first frames
        // play through the null sink meanwhile.
        AudioMixer::instance().startDeviceInBackground();
        boot(rt, o);
        TextTrace trace(o.traceTexts);
        runFrames(rt, win, o.frames, trace);
        if (!o.screenshot.empty()) {
            win.present(rt.frame());
            if (!win.save(o.screenshot)) {
                std::fprintf(stderr, "tessarix: cannot save the window picture to %s\n", o.screenshot.c_str());
                ret = 1;
            }
        }
        SDL_StopTextInput();
        AudioMixer::instance().stop();
    }
    SDL_Quit();
    return ret;
}

} // namespace platform
