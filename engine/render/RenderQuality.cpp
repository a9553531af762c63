#include "engine/render/RenderQuality.h"

namespace engine {

RenderQuality RenderQuality::ForLevel(int level) {
    RenderQuality q;
    if (level <= GraphicsLevel::kFast) {
        // A quarter of the pixels, each shaded once: what a software rasteriser can keep at
        // 60 frames a second in a busy battle.
        q.shadows = false;
        q.shadowTaps = 1;
        q.sceneScale = 0.5f;
        q.smoothEdges = false;
        q.pointLights = 2;
    } else if (level == GraphicsLevel::kBalanced) {
        q.shadowTaps = 1;
        q.sceneScale = 0.75f;
        q.pointLights = 4;
    }
    return q;
}

}  // namespace engine
