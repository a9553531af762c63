#pragma once
// Times the renderer's passes on the GPU (or the software rasteriser's threads) with
// timestamp queries, read back a few frames later so measuring never waits for the
// drawing. Off until the frame-rate read-out asks for it; then each frame costs a handful
// of queries.
#include <epoxy/gl.h>

#include <array>

#include "engine/render/RenderService.h"

namespace engine {

class GLPassTimer {
public:
    GLPassTimer() = default;
    ~GLPassTimer();
    GLPassTimer(const GLPassTimer&) = delete;
    GLPassTimer& operator=(const GLPassTimer&) = delete;

    // Starts a frame's timing (nothing is timed while `on` is false).
    void BeginFrame(bool on);
    // The work since the last mark belongs to `pass`.
    void Mark(RenderPass pass);
    void EndFrame();
    // Milliseconds of each pass in the latest frame whose queries are answered.
    const std::array<float, kRenderPasses>& milliseconds() const { return ms_; }

private:
    static constexpr int kFramesInFlight = 4;  // frames between a query and its reading
    static constexpr int kMarks = 32;          // marks a frame can hold
    struct Frame {
        GLuint queries[kMarks + 1] = {};
        RenderPass pass[kMarks] = {};
        int marks = 0;
        bool pending = false;
    };
    void Read(Frame& f);

    std::array<Frame, kFramesInFlight> frames_{};
    int current_ = 0;
    bool on_ = false;
    bool made_ = false;
    std::array<float, kRenderPasses> ms_{};
};

}  // namespace engine
