/*
 * Runs Dear ImGui in a context of its own, switching ImGui's global current context only while it
 * works, so several overlays can live side by side. The constructor makes a headless context;
 * AttachWindow swaps it for one tied to SDL and OpenGL and sets `windowed_`, which the event,
 * drawing and shutdown paths test. In a frame, Run builds the draw data and Draw then hands it to
 * OpenGL.
 */
#include "engine/render/DebugOverlay.h"

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// Headless overlays share one font atlas, built once: building it is most of the cost of
// an ImGui context.
ImFontAtlas* SharedHeadlessFonts() {
    static ImFontAtlas* atlas = [] {
        auto* a = new ImFontAtlas();
        unsigned char* pixels = nullptr;
        int w = 0, h = 0;
        // Asking for the pixels is what builds the atlas, which NewFrame needs; the pixels
        // themselves go unused. The atlas is never freed, and contexts given a shared atlas do not
        // own it.
        a->GetTexDataAsAlpha8(&pixels, &w, &h);
        return a;
    }();
    return atlas;
}

// Makes `context` current for the scope and restores the previous one after.
class UseContext {
public:
    explicit UseContext(ImGuiContext* c) : previous_(ImGui::GetCurrentContext()) {
        ImGui::SetCurrentContext(c);
    }
    ~UseContext() { ImGui::SetCurrentContext(previous_); }

private:
    ImGuiContext* previous_;
};

}  // namespace

DebugOverlay::DebugOverlay() {
    // CreateContext makes the new context current when there was none, so the previous one, null
    // included, is noted first and put back at the end.
    ImGuiContext* previous = ImGui::GetCurrentContext();
    context_ = ImGui::CreateContext(SharedHeadlessFonts());
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    ImGui::StyleColorsDark();
    ImGui::SetCurrentContext(previous);
}

DebugOverlay::~DebugOverlay() {
    {
        // The backends work on the current context, so they shut down before it is destroyed, in
        // the reverse order of their start.
        UseContext use(context_);
        if (windowed_) {
            ImGui_ImplOpenGL3_Shutdown();
            ImGui_ImplSDL2_Shutdown();
        }
    }
    ImGuiContext* previous = ImGui::GetCurrentContext();
    ImGui::DestroyContext(context_);
    if (previous != context_) ImGui::SetCurrentContext(previous);
}

bool DebugOverlay::AttachWindow(SDL_Window* window, void* glContext) {
    // A windowed overlay owns its fonts (the GL backend uploads them as its own texture), so
    // the headless context is replaced.
    ImGuiContext* headless = context_;
    context_ = ImGui::CreateContext();
    UseContext use(context_);
    ImGui::DestroyContext(headless);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    ImGui::StyleColorsDark();
    if (!ImGui_ImplSDL2_InitForOpenGL(window, glContext)) {
        Log("overlay: the ImGui SDL backend did not start");
        return false;
    }
    if (!ImGui_ImplOpenGL3_Init("#version 330 core")) {
        // `windowed_` is still false here, so the destructor will not shut the SDL backend down;
        // it has to happen now.
        ImGui_ImplSDL2_Shutdown();
        Log("overlay: the ImGui OpenGL backend did not start");
        return false;
    }
    windowed_ = true;
    return true;
}

void DebugOverlay::ProcessEvent(const SDL_Event& event) {
    if (!windowed_) return;
    UseContext use(context_);
    ImGui_ImplSDL2_ProcessEvent(&event);
}

bool DebugOverlay::WantsPointer() const {
    UseContext use(context_);
    return ImGui::GetIO().WantCaptureMouse;
}

bool DebugOverlay::WantsKeyboard() const {
    UseContext use(context_);
    return ImGui::GetIO().WantCaptureKeyboard;
}

void DebugOverlay::Run(World& world, float deltaSeconds, int widthPixels, int heightPixels,
                       const std::function<void()>& engineWindows) {
    UseContext use(context_);
    ImGuiIO& io = ImGui::GetIO();
    if (windowed_) {
        ImGui_ImplOpenGL3_NewFrame();
        ImGui_ImplSDL2_NewFrame();
    } else {
        io.DisplaySize = ImVec2(static_cast<float>(std::max(1, widthPixels)),
                                static_cast<float>(std::max(1, heightPixels)));
    }
    // Comes after the SDL backend's NewFrame, which writes a time step of its own, and before
    // ImGui's, which needs one above zero: a step of 0 becomes 0.0001 s.
    io.DeltaTime = std::max(deltaSeconds, 1e-4f);
    ImGui::NewFrame();
    world.DispatchOnGUI();
    if (engineWindows) engineWindows();
    ImGui::Render();
}

void DebugOverlay::Draw() {
    if (!windowed_) return;
    UseContext use(context_);
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace engine
