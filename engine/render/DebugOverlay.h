#pragma once
// The immediate-mode debug overlay (Dear ImGui): every component's OnGUI runs inside one
// overlay frame, so OnGUI code may call ImGui freely. Headless the frame is built and
// thrown away (the OnGUI pass still runs, so what it decides can be tested); with a window
// the overlay also takes the window's events and draws over the game.
// Each overlay has its own ImGui context; nothing is saved to an ini file.
#include <functional>

struct ImGuiContext;
struct SDL_Window;
union SDL_Event;

namespace engine {

class World;

class DebugOverlay {
public:
    DebugOverlay();
    ~DebugOverlay();
    DebugOverlay(const DebugOverlay&) = delete;
    DebugOverlay& operator=(const DebugOverlay&) = delete;

    // Draws with OpenGL 3.3 into `window` from now on (its GL context must be current).
    bool AttachWindow(SDL_Window* window, void* glContext);
    void ProcessEvent(const SDL_Event& event);
    bool WantsPointer() const;  // a pointer event over an overlay window is the overlay's
    bool WantsKeyboard() const;

    // One overlay frame: begins it, calls world.DispatchOnGUI() and then `engineWindows`
    // (the engine's own overlay windows), ends it.
    void Run(World& world, float deltaSeconds, int widthPixels, int heightPixels,
             const std::function<void()>& engineWindows = {});
    // Draws what the last Run built (with a window only).
    void Draw();
    // The overlay's own ImGui context, for tests that move its pointer and press its buttons.
    ImGuiContext* context() const { return context_; }

private:
    ImGuiContext* context_ = nullptr;
    bool windowed_ = false;
};

}  // namespace engine
