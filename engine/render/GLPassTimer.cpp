/*
 * Measures GPU time by stamping the start of a frame and the end of each pass, so a pass costs the
 * gap between two neighbouring stamps. Frames rotate through a ring of slots. BeginFrame reads a
 * slot's old answers just before reusing it, so BeginFrame, Mark and EndFrame must run in that
 * order.
 */
#include "engine/render/GLPassTimer.h"

namespace engine {

GLPassTimer::~GLPassTimer() {
    if (made_)
        for (Frame& f : frames_) glDeleteQueries(kMarks + 1, f.queries);
}

void GLPassTimer::BeginFrame(bool on) {
    on_ = on;
    if (!on_) return;
    if (!made_) {
        for (Frame& f : frames_) glGenQueries(kMarks + 1, f.queries);
        made_ = true;
    }
    current_ = (current_ + 1) % kFramesInFlight;
    Frame& f = frames_[current_];
    if (f.pending) Read(f);  // kFramesInFlight frames old: answered by now
    f.marks = 0;
    glQueryCounter(f.queries[0], GL_TIMESTAMP);
}

void GLPassTimer::Mark(RenderPass pass) {
    if (!on_) return;
    Frame& f = frames_[current_];
    if (f.marks == kMarks) return;
    f.pass[f.marks] = pass;
    ++f.marks;
    glQueryCounter(f.queries[f.marks], GL_TIMESTAMP);
}

void GLPassTimer::EndFrame() {
    if (on_) frames_[current_].pending = true;
}

void GLPassTimer::Read(Frame& f) {
    f.pending = false;
    std::array<float, kRenderPasses> ms{};
    GLuint64 previous = 0;
    glGetQueryObjectui64v(f.queries[0], GL_QUERY_RESULT, &previous);
    for (int i = 0; i < f.marks; ++i) {
        GLuint64 t = 0;
        glGetQueryObjectui64v(f.queries[i + 1], GL_QUERY_RESULT, &t);
        // Stamps count nanoseconds, hence 1e-6; adding lets a pass marked twice keep both parts.
        ms[static_cast<int>(f.pass[i])] += static_cast<float>(t - previous) * 1e-6f;
        previous = t;
    }
    ms_ = ms;
}

}  // namespace engine
