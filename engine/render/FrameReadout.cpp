/*
 * Measures the frame rate over windows of half a second and shows it with the last frame's render
 * statistics and the memory account in an ImGui window. Draw counts a frame on each call, even
 * while hidden, so the rate is current when the window is switched on; when shown, it has Update
 * rebuild the text lines and then prints them.
 */
#include "engine/render/FrameReadout.h"

#include <imgui.h>

#include <cstdio>

#include "engine/core/MemoryAccount.h"
#include "engine/render/RenderService.h"

namespace engine {
namespace {

constexpr float kAveragingSeconds = 0.5f;

std::string Format(const char* format, auto... values) {
    // Longer results are cut to 159 characters, so the pass and memory-kind lines are joined from
    // short pieces.
    char text[160];
    std::snprintf(text, sizeof text, format, values...);
    return text;
}

double Megabytes(std::int64_t bytes) { return static_cast<double>(bytes) / (1024.0 * 1024.0); }

}  // namespace

void FrameReadout::Draw(const RenderStats& last) {
    const auto now = std::chrono::steady_clock::now();
    // The first call only starts the clock: the count goes from -1 to 0, so what is counted is the
    // intervals between frames.
    if (windowFrames_ < 0) windowStart_ = now;
    ++windowFrames_;
    const float seconds = std::chrono::duration<float>(now - windowStart_).count();
    if (seconds >= kAveragingSeconds && windowFrames_ > 0) {
        // For example, 30 frames in 0.5 s give 60 fps and 500 / 30 = 16.67 ms.
        fps_ = static_cast<float>(windowFrames_) / seconds;
        frameMs_ = seconds * 1000 / static_cast<float>(windowFrames_);
        windowStart_ = now;
        windowFrames_ = 0;
    }
    if (!shown) return;
    Update(last);
    ImGui::SetNextWindowPos(ImVec2(8, 8), ImGuiCond_Always);
    ImGui::SetNextWindowBgAlpha(0.6f);
    const ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoInputs |
                                   ImGuiWindowFlags_AlwaysAutoResize |
                                   ImGuiWindowFlags_NoSavedSettings |
                                   ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoNav;
    if (ImGui::Begin("Frame rate", nullptr, flags))
        for (const std::string& line : lines_) ImGui::TextUnformatted(line.c_str());
    // ImGui wants End after Begin even when Begin returned false.
    ImGui::End();
}

void FrameReadout::Update(const RenderStats& last) {
    lines_.clear();
    lines_.push_back(Format("%.1f fps  %.2f ms", fps_, frameMs_));
    lines_.push_back(Format("%d draw calls  %d triangles (%d lit)", last.drawCalls, last.triangles,
                            last.litTriangles));
    std::string passes = "pass ms (cpu/gpu):";
    for (int i = 0; i < kRenderPasses; ++i)
        passes += Format(" %s %.1f/%.1f", RenderPassName(static_cast<RenderPass>(i)), last.cpuMs[i],
                         last.gpuMs[i]);
    lines_.push_back(passes);
    lines_.push_back(Format("memory %.0f MB (peak %.0f MB)",
                            Megabytes(MemoryAccount::ResidentBytes()),
                            Megabytes(MemoryAccount::PeakResidentBytes())));
    std::string kinds;
    for (int i = 0; i < static_cast<int>(MemoryKind::Count); ++i) {
        const auto kind = static_cast<MemoryKind>(i);
        kinds += Format("%s%s %.1f", i ? "  " : "", MemoryAccount::Name(kind),
                        Megabytes(MemoryAccount::Bytes(kind)));
    }
    lines_.push_back(kinds + " MB");
}

}  // namespace engine
