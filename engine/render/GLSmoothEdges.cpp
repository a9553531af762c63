// The GL renderer's off-screen scene picture and its way into the window: smoothed where
// the window has no multisampling because a software rasteriser draws it, stretched where
// the graphics level draws the 3D picture smaller than the window.
#include "engine/core/Log.h"
#include "engine/core/MemoryAccount.h"
#include "engine/render/GLRendererParts.h"

namespace engine {

bool GLRenderer::UseSceneTarget(int width, int height) {
    if (sceneTargetFailed_ || width <= 0 || height <= 0) return false;
    if (sceneFbo_ && width == sceneWidth_ && height == sceneHeight_) return true;
    if (!sceneFbo_) {
        glGenFramebuffers(1, &sceneFbo_);
        glGenTextures(1, &sceneColor_);
        glGenRenderbuffers(1, &sceneDepth_);
    }
    glBindTexture(GL_TEXTURE_2D, sceneColor_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // Linear: the smoothing reads between pixels to average four at once.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindRenderbuffer(GL_RENDERBUFFER, sceneDepth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, sceneColor_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, sceneDepth_);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        Log("render: no off-screen picture on this driver; drawing without edge smoothing");
        sceneTargetFailed_ = true;
        return false;
    }
    // Colour and 24-bit depth (kept in 32 bits), four bytes a pixel each.
    MemoryAccount::Add(MemoryKind::RenderTargets,
                       (static_cast<std::int64_t>(width) * height -
                        static_cast<std::int64_t>(sceneWidth_) * sceneHeight_) *
                           8);
    sceneWidth_ = width;
    sceneHeight_ = height;
    return true;
}

void GLRenderer::PresentScene(int width, int height, bool smooth) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    GLProgram& program = smooth ? smoothProgram_ : stretchProgram_;
    program.Use();
    glUniform1i(program.Uniform("uScene"), 0);
    if (smooth) {
        glUniform2f(program.Uniform("uTexel"), 1.0f / static_cast<float>(sceneWidth_),
                    1.0f / static_cast<float>(sceneHeight_));
        glUniform1i(program.Uniform("uStretched"),
                    sceneWidth_ != width || sceneHeight_ != height ? 1 : 0);
    }
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, sceneColor_);
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++drawCalls_;
    ++triangles_;
}

}  // namespace engine
