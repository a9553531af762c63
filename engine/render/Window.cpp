/*
 * Opens the SDL window with its OpenGL context, turns SDL events into input reports for the world,
 * and reads the drawn picture back for a PNG. Open may build the window twice through Create, with
 * Destroy in between, and applies vsync, screen size and touch DPI to the one it keeps. PumpEvents
 * drains the SDL queue first, passing pointer events to HandlePointer, and afterwards compares the
 * gathered minimised, focus and capture flags with the current state, so that a change is reported
 * once. The GL calls here need this window's context to be current, which Create sees to.
 */
#include "engine/render/Window.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <stb_image_write.h>

#include <algorithm>
#include <utility>

#include "engine/core/App.h"
#include "engine/core/Input.h"
#include "engine/core/InputReport.h"
#include "engine/core/Log.h"
#include "engine/core/Touches.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderQuality.h"

namespace engine {
namespace {

// Works on SDL keycodes, which follow the keyboard layout, not the physical key position. A key
// without a case gives nullopt and PumpEvents drops it: the right Shift, for one, is not reported.
std::optional<Key> KeyOf(SDL_Keycode k) {
    switch (k) {
        case SDLK_ESCAPE:
            return Key::Escape;
        case SDLK_AC_BACK:
            return Key::Escape;  // a phone's back button
        case SDLK_RETURN:
            return Key::Return;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_w:
            return Key::W;
        case SDLK_a:
            return Key::A;
        case SDLK_s:
            return Key::S;
        case SDLK_d:
            return Key::D;
        case SDLK_q:
            return Key::Q;
        case SDLK_e:
            return Key::E;
        case SDLK_r:
            return Key::R;
        case SDLK_f:
            return Key::F;
        case SDLK_g:
            return Key::G;
        case SDLK_z:
            return Key::Z;
        case SDLK_x:
            return Key::X;
        case SDLK_c:
            return Key::C;
        case SDLK_v:
            return Key::V;
        case SDLK_1:
            return Key::Num1;
        case SDLK_2:
            return Key::Num2;
        case SDLK_3:
            return Key::Num3;
        case SDLK_4:
            return Key::Num4;
        case SDLK_LSHIFT:
            return Key::LeftShift;
        case SDLK_LCTRL:
            return Key::LeftControl;
        case SDLK_F1:
            return Key::F1;
        case SDLK_F11:
            return Key::F11;
        case SDLK_F12:
            return Key::F12;
        default:
            return std::nullopt;
    }
}

// If video is already running it is left as it is, because another SDL_InitSubSystem would raise
// SDL's reference count.
bool StartVideo() {
    if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log(std::string("window: SDL video does not start: ") + SDL_GetError());
        return false;
    }
    return true;
}

// A rasteriser that runs on the CPU, by the names Mesa and others give it.
bool IsSoftwareRasterizer(const std::string& renderer) {
    // Searches inside the string because drivers add details around the name. The match is
    // case-sensitive, and an empty name counts as hardware.
    for (const char* name : {"llvmpipe", "softpipe", "SwiftShader", "Software Rasterizer"})
        if (renderer.find(name) != std::string::npos) return true;
    return false;
}

}  // namespace

// Expects window_ and context_ to be null on entry: the loop takes a non-null context_ as success.
// On failure it may leave handles behind, which Destroy frees later.
bool Window::Create(const WindowOptions& options, int samples, bool depthBuffer) {
    depthBuffer_ = depthBuffer;
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // Multisampling smooths the low-poly edges; without it if the driver refuses.
    for (int n : {std::max(0, samples), 0}) {
        // The attributes have to be set before SDL_CreateWindow, since SDL picks the window's
        // pixel format from them.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, depthBuffer ? 24 : 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, n > 0 ? 1 : 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, n);
        window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                   SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
        if (window_) context_ = SDL_GL_CreateContext(window_);
        // With 4 samples the loop tries 4, then 0. With 0 samples the first pass ends here whether
        // or not it worked, so the same request is not made twice.
        if (context_ || n == 0) break;
        Log(std::string("window: no OpenGL 3.3 core context with ") + std::to_string(n) +
            " samples: " + SDL_GetError());
        // The sample count is part of the window's pixel format, so the next try needs a new
        // window, not just a new context.
        if (window_) SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
    if (!context_) return false;
    SDL_GL_MakeCurrent(window_, context_);
    // epoxy gives the version as major * 10 + minor, so 3.3 is 33. It asks the current context,
    // hence the call above.
    if (epoxy_gl_version() < 33) {
        Log("window: the OpenGL context is older than 3.3");
        return false;
    }
    const GLubyte* renderer = glGetString(GL_RENDERER);
    rendererName_ = renderer ? reinterpret_cast<const char*>(renderer) : "";
    return true;
}

// Once the Window object exists, its destructor cleans up on each early return: it frees whatever
// Create left and stops SDL video.
std::unique_ptr<Window> Window::Open(const WindowOptions& options) {
    if (!StartVideo()) return nullptr;
    // Keep the touch and mouse streams apart: the touch input handles both itself.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // The constructor is private, so std::make_unique cannot call it.
    std::unique_ptr<Window> w(new Window());
    // First without multisampling or depth: a software rasteriser keeps that window
    // (opening a window and a context is most of a start there; a depth buffer the size of
    // the window would go unused), and a graphics card opens again with what was asked for.
    if (!w->Create(options, 0, false)) return nullptr;
    const bool software = IsSoftwareRasterizer(w->rendererName_);
    // A first run starts where this machine keeps its frame rate.
    GraphicsLevel::machineDefault = software ? GraphicsLevel::kFast : GraphicsLevel::kBalanced;
    // A software rasteriser keeps the first window only if multisampling was asked for. With
    // samples at 0 it takes the other branch too, and gets a window with a depth buffer and no
    // edge smoothing.
    if (options.samples > 0 && software) {
        // The renderer smooths the edges instead.
        w->smoothEdgesAfterDrawing_ = true;
        Log("window: " + w->rendererName_ +
            " draws in software: edges are smoothed after drawing instead of multisampled");
    } else {
        // Create needs null handles, and Destroy resets them as well as freeing the first window.
        w->Destroy();
        if (!w->Create(options, options.samples, true)) return nullptr;
    }
    w->fullscreen_ = options.fullscreen;
    // The swap interval belongs to the current context, so it is set once the final one exists.
    w->SetVSync(options.vSync);
    w->UpdateScreenSize();
    float dpi = 0;
    // The value asked for is the diagonal DPI. If the display does not report one, Touches keeps
    // the setting it has.
    if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(w->window_), &dpi, nullptr, nullptr) == 0)
        Touches::SetDpi(dpi);
    Log(std::string("window: OpenGL ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) +
        " on " + reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    return w;
}

// The context goes before the window it was made for. Nulling both makes a second call harmless,
// as when the destructor runs after Open has already called this.
void Window::Destroy() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    context_ = nullptr;
    window_ = nullptr;
}

// The window and context must be gone before the video subsystem that made them is shut down.
Window::~Window() {
    Destroy();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// vSync_ records what was asked for, even when the driver refuses it. A refusal is logged only
// when turning sync on.
void Window::SetVSync(bool on) {
    vSync_ = on;
    if (SDL_GL_SetSwapInterval(on ? 1 : 0) != 0 && on)
        Log(std::string("window: vertical sync is not available: ") + SDL_GetError());
}

// A refused switch leaves fullscreen_ as it was, so the next F11 asks for the same change again.
void Window::SetFullscreen(bool on) {
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log(std::string("window: fullscreen switch refused: ") + SDL_GetError());
        return;
    }
    fullscreen_ = on;  // the size change that follows is reported as the window's events come in
}

// On a high-DPI display this can exceed the window's own width, for example 2560 pixels for 1280
// points. It is asked of SDL on each call, so it follows a resize.
int Window::drawableWidth() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return w;
}

int Window::drawableHeight() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return h;
}

// Open calls this for the starting size. Later changes travel as ScreenSize reports from
// PumpEvents.
void Window::UpdateScreenSize() { Screen::SetSize(drawableWidth(), drawableHeight()); }

void Window::SwapBuffers() { SDL_GL_SwapWindow(window_); }

// With reportInput false the queue is still drained, but events other than a quit are dropped
// before they reach the filter or the minimised and focus flags.
void Window::PumpEvents(World& world, bool reportInput) {
    using K = InputReport::Kind;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) App::Quit();
        if (!reportInput) continue;
        // The filter sees key and window events too, but its answer counts only in the default
        // branch below: a key it takes is still reported.
        const bool taken = filter_ && filter_(e);
        switch (e.type) {
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                // A held key sends repeated key-downs. Dropping them makes a hold one KeyDown and
                // one KeyUp, and keeps a held F11 from flipping fullscreen back and forth.
                if (e.key.repeat) break;
                const std::optional<Key> k = KeyOf(e.key.keysym.sym);
                if (!k) break;
                const bool down = e.type == SDL_KEYDOWN;
                Report(world, {down ? K::KeyDown : K::KeyUp, static_cast<std::int64_t>(*k)});
                if (down && *k == Key::F11) SetFullscreen(!fullscreen_);
                break;
            }
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        // Uses the drawable size because the event's own numbers are in window
                        // points.
                        Report(world, {K::ScreenSize, 0,
                                       Vec2(static_cast<float>(drawableWidth()),
                                            static_cast<float>(drawableHeight()))});
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                        minimised_ = true;
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                    // A minimised window can come back maximised, and that has to end the pause as
                    // well.
                    case SDL_WINDOWEVENT_MAXIMIZED:
                        minimised_ = false;
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        focused_ = false;
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        focused_ = true;
                        break;
                    default:
                        break;
                }
                break;
            default:
                if (!taken) HandlePointer(world, e);
                break;
        }
    }
    if (!reportInput) return;
    // The game pauses while minimised or in the background, and resumes together.
    const bool paused = minimised_ || !focused_;
    // Runs after the queue is empty, so focus lost and regained within one call reports nothing.
    // If a window was both minimised and unfocused, restoring it is not enough: the pause lasts
    // until focus returns too.
    if (paused != App::IsPaused()) Report(world, {K::Background, paused ? 1 : 0});
    // A captured pointer is hidden and reports only motion, which looks around; it is given
    // back whenever the game stops asking or the window is in the background.
    const bool capture = App::PointerCaptureWanted() && !paused;
    if (capture != pointerCaptured_) {
        SDL_SetRelativeMouseMode(capture ? SDL_TRUE : SDL_FALSE);
        // While this flag is set HandlePointer sends no mouse touches, not even for a release. A
        // left button held at this moment would leave its touch open, so the touch is ended here.
        pointerCaptured_ = capture;
        // The left button stops being a finger.
        if (capture) Report(world, {K::TouchEnd, Touches::kMouseId, Touches::Pointer()});
        Report(world, {K::MouseLook, capture ? 1 : 0});
    }
}

// The mouse is reported both as buttons and as a finger with the id Touches::kMouseId. An
// uncaptured left press sends ButtonDown, Pointer and TouchBegin, in that order.
void Window::HandlePointer(World& world, const SDL_Event& e) {
    using K = InputReport::Kind;
    int w = 0, h = 0;
    // With 1280 points across 2560 pixels, sx is 2 and a mouse at x = 100 is reported at 200. A
    // zero size gives a scale of 1 instead of a division by zero.
    SDL_GetWindowSize(window_, &w, &h);
    // Mouse positions come in window points; the game works in drawable pixels.
    const float sx = w > 0 ? static_cast<float>(drawableWidth()) / w : 1.0f;
    const float sy = h > 0 ? static_cast<float>(drawableHeight()) / h : 1.0f;
    switch (e.type) {
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger positions are 0..1 across the window.
            const Vec2 p(e.tfinger.x * drawableWidth(), e.tfinger.y * drawableHeight());
            const auto id = static_cast<std::int64_t>(e.tfinger.fingerId);
            const K kind = e.type == SDL_FINGERDOWN     ? K::TouchBegin
                           : e.type == SDL_FINGERMOTION ? K::TouchMove
                                                        : K::TouchEnd;
            Report(world, {kind, id, p});
            break;
        }
        case SDL_MOUSEMOTION: {
            const Vec2 motion(e.motion.xrel * sx, e.motion.yrel * sy);
            // In relative mode only the motion means anything, so no position is reported and
            // looking around needs no button.
            if (pointerCaptured_) {
                Report(world, {K::LookMotion, 0, motion});
                break;
            }
            const Vec2 p(e.motion.x * sx, e.motion.y * sy);
            Report(world, {K::Pointer, 0, p});
            // The state holds the buttons down during the motion: a plain hover moves just the
            // pointer, a left drag also moves the touch, and a right drag also looks around.
            if (e.motion.state & SDL_BUTTON_LMASK)
                Report(world, {K::TouchMove, Touches::kMouseId, p});
            if (e.motion.state & SDL_BUTTON_RMASK) Report(world, {K::LookMotion, 0, motion});
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const Vec2 p(e.button.x * sx, e.button.y * sy);
            const bool down = e.type == SDL_MOUSEBUTTONDOWN;
            // The std::optional wrappers give the branches a common type with nullopt. Other
            // buttons yield nullopt: they send no button report, but still update the pointer
            // position.
            const std::optional<MouseButton> b =
                e.button.button == SDL_BUTTON_LEFT     ? MouseButton::Left
                : e.button.button == SDL_BUTTON_RIGHT  ? std::optional(MouseButton::Right)
                : e.button.button == SDL_BUTTON_MIDDLE ? std::optional(MouseButton::Middle)
                                                       : std::nullopt;
            if (b)
                Report(world, {down ? K::ButtonDown : K::ButtonUp, static_cast<std::int64_t>(*b)});
            // A captured pointer has no place on the screen: its buttons are buttons only.
            if (pointerCaptured_) break;
            Report(world, {K::Pointer, 0, p});
            // The right button switches mouse-look on for as long as it is held, which pairs with
            // the LookMotion reports of a right drag.
            if (e.button.button == SDL_BUTTON_LEFT)
                Report(world, {down ? K::TouchBegin : K::TouchEnd, Touches::kMouseId, p});
            else if (e.button.button == SDL_BUTTON_RIGHT)
                Report(world, {K::MouseLook, down ? 1 : 0});
            break;
        }
        case SDL_MOUSEWHEEL: {
            // Positive is away from the user; "natural" scrolling reports it flipped.
            const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            // The amount travels in the vector's x. preciseY keeps the fractions a touchpad sends:
            // 0.5 on a flipped device is reported as -0.5.
            Report(world, {K::Wheel, 0, Vec2(e.wheel.preciseY * flip, 0)});
            break;
        }
        default:
            break;
    }
}

// Reads the back buffer, whose contents are undefined after a swap, so it must run before
// SwapBuffers.
Image Window::ReadPixels() const {
    const int w = drawableWidth(), h = drawableHeight();
    Image image(w, h);
    std::vector<std::uint8_t> rows(image.rgba.size());
    glReadBuffer(GL_BACK);
    // Rows are packed without padding, which the stride of w * 4 bytes below relies on.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    // GL's first row is the bottom one.
    const std::size_t stride = static_cast<std::size_t>(w) * 4;
    // With h = 3, output rows 0, 1 and 2 come from GL rows 2, 1 and 0.
    for (int y = 0; y < h; ++y)
        std::copy_n(&rows[static_cast<std::size_t>(h - 1 - y) * stride], stride,
                    &image.rgba[static_cast<std::size_t>(y) * stride]);
    // Alpha is every fourth byte, starting at index 3. Whatever blending left there would make the
    // saved picture partly see-through.
    for (std::size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;  // opaque
    return image;
}

// Expects tightly packed RGBA, 4 bytes per pixel. An empty image counts as a failure and never
// reaches the PNG writer.
bool WritePng(const Image& image, const std::string& path) {
    if (image.empty() || !stbi_write_png(path.c_str(), image.width, image.height, 4,
                                         image.rgba.data(), image.width * 4)) {
        Log("screenshot: cannot write " + path);
        return false;
    }
    return true;
}

}  // namespace engine
