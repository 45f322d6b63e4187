#include "platform/app/sdl/SdlApp.hpp"

#include "platform/audio/AudioMixer.hpp"
#include "platform/system/Clock.hpp"
#include "platform/system/DebugOutput.hpp"

#include <SDL.h>
#include <cairo.h>

#include <cstdio>
#include <string>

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

namespace {

struct Window {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;

    ~Window() {
        if (texture) SDL_DestroyTexture(texture);
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
    }

    void present(cairo_surface_t* frame) {
        SDL_UpdateTexture(texture, nullptr, cairo_image_surface_get_data(frame), cairo_image_surface_get_stride(frame));
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, texture, nullptr, nullptr);
        SDL_RenderPresent(renderer);
    }

    // What the window shows, read back from the renderer.
    bool save(const std::string& path) {
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
        cairo_surface_flush(s);
        int ok = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, cairo_image_surface_get_data(s),
                                      cairo_image_surface_get_stride(s));
        cairo_surface_mark_dirty(s);
        bool written = ok == 0 && cairo_surface_write_to_png(s, path.c_str()) == CAIRO_STATUS_SUCCESS;
        cairo_surface_destroy(s);
        return written;
    }
};

unsigned modifiers(bool& ctrl, bool& shift, bool& alt) {
    SDL_Keymod m = SDL_GetModState();
    ctrl = m & KMOD_CTRL;
    shift = m & KMOD_SHIFT;
    alt = m & KMOD_ALT;
    return 0;
}

} // namespace

int runSdlApplication(const Options& o, const Boot& boot) {
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        std::fprintf(stderr, "tessarix: no display available (%s); run with --headless to play without a window\n",
                     SDL_GetError());
        return 1;
    }
    // With no X or Wayland display SDL falls back to drivers that show nothing; say so instead.
    const char* driver = SDL_GetCurrentVideoDriver();
    std::string drv = driver ? driver : "";
    if ((drv == "offscreen" || drv == "dummy") && !SDL_getenv("SDL_VIDEODRIVER")) {
        std::fprintf(stderr, "tessarix: no display available; run with --headless to play without a window\n");
        SDL_Quit();
        return 1;
    }
    int ret = 0;
    {
        Window win;
        win.w = o.width ? o.width : 540;
        win.h = o.height ? o.height : 960;
        win.window = SDL_CreateWindow("Tessarix", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, win.w, win.h,
                                      SDL_WINDOW_SHOWN);
        if (win.window) win.renderer = SDL_CreateRenderer(win.window, -1, SDL_RENDERER_ACCELERATED);
        if (win.window && !win.renderer) win.renderer = SDL_CreateRenderer(win.window, -1, SDL_RENDERER_SOFTWARE);
        if (win.renderer)
            win.texture = SDL_CreateTexture(win.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                            win.w, win.h);
        if (!win.texture) {
            std::fprintf(stderr, "tessarix: cannot open a window (%s); run with --headless to play without one\n",
                         SDL_GetError());
            SDL_Quit();
            return 1;
        }
        SDL_StartTextInput();

        Runtime rt(win.w, win.h, false);
        AudioMixer::instance().startDevice();
        boot(rt, o);
        double nextFrame = Clock::nowMs();
        int framesLeft = o.frames;
        bool ctrl = false, shift = false, alt = false;
        while (!rt.quitRequested()) {
            SDL_Event ev;
            double now = Clock::nowMs();
            int waitMs = int(std::max(0.0, nextFrame - now));
            bool got = SDL_WaitEventTimeout(&ev, std::min(waitMs, 10)) != 0;
            while (got) {
                switch (ev.type) {
                case SDL_QUIT: rt.requestQuit(); break;
                case SDL_MOUSEMOTION:
                    if (ev.motion.which != SDL_TOUCH_MOUSEID) rt.stage().pointerMove(ev.motion.x, ev.motion.y);
                    break;
                case SDL_MOUSEBUTTONDOWN:
                    if (ev.button.which != SDL_TOUCH_MOUSEID && ev.button.button == SDL_BUTTON_LEFT)
                        rt.stage().pointerDown(ev.button.x, ev.button.y);
                    break;
                case SDL_MOUSEBUTTONUP:
                    if (ev.button.which != SDL_TOUCH_MOUSEID && ev.button.button == SDL_BUTTON_LEFT)
                        rt.stage().pointerUp(ev.button.x, ev.button.y);
                    break;
                case SDL_MOUSEWHEEL: {
                    int mx = 0, my = 0;
                    SDL_GetMouseState(&mx, &my);
                    rt.stage().pointerWheel(mx, my, ev.wheel.y);
                    break;
                }
                case SDL_FINGERDOWN:
                    rt.stage().pointerMove(ev.tfinger.x * win.w, ev.tfinger.y * win.h);
                    rt.stage().pointerDown(ev.tfinger.x * win.w, ev.tfinger.y * win.h);
                    break;
                case SDL_FINGERMOTION: rt.stage().pointerMove(ev.tfinger.x * win.w, ev.tfinger.y * win.h); break;
                case SDL_FINGERUP: rt.stage().pointerUp(ev.tfinger.x * win.w, ev.tfinger.y * win.h); break;
                case SDL_KEYDOWN:
                case SDL_KEYUP: {
                    int code = runtimeKeyCode(ev.key.keysym.sym);
                    if (!code) break;
                    modifiers(ctrl, shift, alt);
                    unsigned ch = (ev.key.keysym.sym >= 32 && ev.key.keysym.sym < 127) ? unsigned(ev.key.keysym.sym) : 0;
                    if (code == Keyboard::ENTER) ch = 13;
                    if (ev.type == SDL_KEYDOWN) keyboardDown(rt, code, ch, ctrl, shift, alt);
                    else keyboardUp(rt, code, ch, ctrl, shift, alt);
                    break;
                }
                case SDL_TEXTINPUT: rt.stage().textInput(ev.text.text); break;
                case SDL_WINDOWEVENT:
                    if (ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) rt.setActive(true);
                    else if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST) rt.setActive(false);
                    else if (ev.window.event == SDL_WINDOWEVENT_EXPOSED) win.present(rt.frame());
                    break;
                default: break;
                }
                got = SDL_PollEvent(&ev) != 0;
            }
            rt.pollTimers();
            now = Clock::nowMs();
            if (now + 0.5 < nextFrame) continue;
            // Fall behind by more than a few frames and the schedule restarts instead of racing.
            nextFrame = (now - nextFrame > 5 * Runtime::FRAME_MS) ? now + Runtime::FRAME_MS : nextFrame + Runtime::FRAME_MS;
            rt.tick();
            if (rt.renderedLastTick() || rt.frameCount() == 1) win.present(rt.frame());
            if (framesLeft > 0 && --framesLeft == 0) rt.requestQuit();
        }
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
