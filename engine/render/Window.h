#pragma once
// The game's window: an SDL2 window with an OpenGL 3.3 core context (GL entry points through
// libepoxy). PumpEvents turns the window's events into the engine's: keys into Input (F11
// also toggles fullscreen), closing into App::Quit, minimising or losing focus into the
// app-pause notification, size changes into Screen::SetSize, and fingers and the
// mouse into pointer events for the touch input (or, while the game wants the pointer
// captured, into mouse-look and mouse buttons).
//
// Only the window loop opens one; headless runs never touch SDL video.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

class World;

struct WindowOptions {
    std::string title = "Bulwark";
    int width = 1280;  // pixels
    int height = 720;  // pixels
    bool fullscreen = false;
    bool vSync = true;
    // Multisampling per pixel; 0 is off. A software rasteriser (Mesa's llvmpipe, ...) shades
    // every sample's depth and colour itself, so multisampling there costs more than the
    // rest of the frame: such a window is opened without it, and the renderer smooths the
    // scene's edges after drawing instead (smoothsEdgesAfterDrawing).
    int samples = 4;
};

class Window {
public:
    // Nullptr (and a debug-log line saying why) when no window or GL 3.3 context can be had.
    static std::unique_ptr<Window> Open(const WindowOptions& options);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Handles every pending event; what the player does reaches `world` as input reports
    // (engine/core/InputReport.h). A replay plays its own reports: with `reportInput` false
    // the window keeps itself alive (closing still quits) and tells the game nothing.
    void PumpEvents(World& world, bool reportInput = true);
    void SwapBuffers();

    // Sees every event first; returning true keeps a pointer event from the touch input
    // (the debug overlay takes clicks on its own windows).
    using EventFilter = std::function<bool(const SDL_Event&)>;
    void SetEventFilter(EventFilter filter) { filter_ = std::move(filter); }

    void SetVSync(bool on);
    bool vSync() const { return vSync_; }
    void SetFullscreen(bool on);
    bool fullscreen() const { return fullscreen_; }

    // A software rasteriser took the place of the multisampling asked for: the renderer
    // draws the scene off screen and smooths its edges on the way to the window.
    bool smoothsEdgesAfterDrawing() const { return smoothEdgesAfterDrawing_; }
    // Such a window also has no depth buffer (the scene has its own off screen, and the
    // screen layers need none): the renderer never draws the scene straight into it.
    bool hasDepthBuffer() const { return depthBuffer_; }
    const std::string& rendererName() const { return rendererName_; }  // GL_RENDERER

    int drawableWidth() const;   // pixels of the GL framebuffer
    int drawableHeight() const;  // pixels
    // What has been drawn into the back buffer this frame (read before SwapBuffers), top
    // row first.
    Image ReadPixels() const;

    SDL_Window* sdlWindow() const { return window_; }
    void* glContext() const { return context_; }

private:
    Window() = default;
    // The SDL window and a GL 3.3 core context with `samples` (0 if the driver refuses them)
    // and a depth buffer or none.
    bool Create(const WindowOptions& options, int samples, bool depthBuffer);
    void Destroy();
    void UpdateScreenSize();
    void HandlePointer(World& world, const SDL_Event& e);

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    EventFilter filter_;
    bool vSync_ = true;
    bool fullscreen_ = false;
    bool minimised_ = false;
    bool focused_ = true;
    bool pointerCaptured_ = false;  // relative mouse mode granted (App::PointerCaptureWanted)
    bool smoothEdgesAfterDrawing_ = false;
    bool depthBuffer_ = true;
    std::string rendererName_;
};

// Writes a picture as a PNG file; false (and a debug-log line) on failure.
bool WritePng(const Image& image, const std::string& path);

}  // namespace engine
