// The GL renderer's off-screen scene picture and its way into the window: smoothed where
// the window has no multisampling because a software rasteriser draws it, stretched where
// the graphics level draws the 3D picture smaller than the window.
#include <cmath>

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

void GLRenderer::DrawPictureIn(GLProgram& program, const PixelBox& box) {
    if (box.Empty()) return;
    glScissor(box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0);
    program.Use();
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++drawCalls_;
    ++triangles_;
}

void GLRenderer::PresentScene(int width, int height, bool smooth) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    glEnable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, sceneColor_);
    glBindVertexArray(emptyVao_);
    stretchProgram_.Use();
    glUniform1i(stretchProgram_.Uniform("uScene"), 0);
    const PixelBox window{0, 0, width, height};
    if (!smooth) {
        DrawPictureIn(stretchProgram_, window);
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    smoothProgram_.Use();
    glUniform1i(smoothProgram_.Uniform("uScene"), 0);
    glUniform2f(smoothProgram_.Uniform("uTexel"), 1.0f / static_cast<float>(sceneWidth_),
                1.0f / static_cast<float>(sceneHeight_));
    glUniform1i(smoothProgram_.Uniform("uStretched"),
                sceneWidth_ != width || sceneHeight_ != height ? 1 : 0);
    // Only where meshes and effects lie can the picture have an edge; the sky around them
    // (a menu's backdrop) goes in as it is, which is what the smoothing would leave there.
    // In window pixels, one more on every side for a stretched picture's rounding.
    const float sx = static_cast<float>(width) / static_cast<float>(sceneWidth_);
    const float sy = static_cast<float>(height) / static_cast<float>(sceneHeight_);
    const PixelBox edges =
        edgeArea_.Empty()
            ? PixelBox{}
            : PixelBox{static_cast<int>(std::floor(static_cast<float>(edgeArea_.x0) * sx)) - 1,
                       static_cast<int>(std::floor(static_cast<float>(edgeArea_.y0) * sy)) - 1,
                       static_cast<int>(std::ceil(static_cast<float>(edgeArea_.x1) * sx)) + 1,
                       static_cast<int>(std::ceil(static_cast<float>(edgeArea_.y1) * sy)) + 1}
                  .Within(window);
    DrawPictureIn(smoothProgram_, edges);
    if (edges.Empty()) {
        DrawPictureIn(stretchProgram_, window);
    } else {
        // The strips below, above, left and right of the edges' box.
        DrawPictureIn(stretchProgram_, {0, 0, width, edges.y0});
        DrawPictureIn(stretchProgram_, {0, edges.y1, width, height});
        DrawPictureIn(stretchProgram_, {0, edges.y0, edges.x0, edges.y1});
        DrawPictureIn(stretchProgram_, {edges.x1, edges.y0, width, edges.y1});
    }
    glDisable(GL_SCISSOR_TEST);
}

}  // namespace engine
