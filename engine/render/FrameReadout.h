#pragma once
// The frame-rate read-out: a small overlay window in the top-left corner with the frame
// time and frames a second (wall-clock time between frames, averaged over half a second,
// so a run at a fixed step shows what the machine does), the draw calls and triangles of
// the last frame, the time of each drawing pass and the memory account (MemoryAccount.h).
// A software rasteriser draws a picture only when it is finished with, so there a pass's
// drawing time lands on the pass that finishes its picture: the scene's on "edges" (or the
// first pass after it), the window's on the last.
// Drawn by the renderer inside the debug overlay's frame while `shown`; `--show-fps` turns
// it on at start and F3 in a window switches it.
#include <chrono>
#include <string>
#include <vector>

namespace engine {

struct RenderStats;

class FrameReadout {
public:
    bool shown = false;

    // Counts a frame and, when shown, draws the window (inside an ImGui frame).
    void Draw(const RenderStats& last);
    // The lines the window shows, kept for tests and logs.
    const std::vector<std::string>& lines() const { return lines_; }
    float framesPerSecond() const { return fps_; }

private:
    void Update(const RenderStats& last);

    std::chrono::steady_clock::time_point windowStart_{};  // of the current averaging window
    int windowFrames_ = -1;                                // -1 before the first frame
    float fps_ = 0;
    float frameMs_ = 0;
    std::vector<std::string> lines_;
};

}  // namespace engine
