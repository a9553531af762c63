#pragma once
// The graphics levels a player chooses between (0 fast, 1 balanced, 2 best) and what each
// costs the renderer. On a software rasteriser every pixel is shaded by the CPU, so the
// levels trade pixels first: the 3D picture is drawn smaller and stretched to the window
// (the UI is always drawn at the window's own size, so text and buttons stay sharp), then
// the sun's shadows, the softness of their edges, the edge smoothing and the lamps a mesh is
// lit by. Level 2 is the picture as the renderer draws it at its best.
//
// GraphicsLevel is class-wide, like FrameRate: the window loop sets `level` from the game's
// setting every frame and the renderer reads it (left alone, it draws at its best); a window
// sets `machineDefault` when it learns who draws, and a first run writes that level.
namespace engine {

struct RenderQuality {
    bool shadows = true;      // the sun casts shadows
    int shadowTaps = 4;       // depth-map look-ups a pixel makes (1 or 4; each filters 2 x 2)
    float sceneScale = 1;     // the 3D picture's pixels per window pixel, each way
    bool smoothEdges = true;  // edge smoothing where the window has no multisampling
    int pointLights = 8;      // lamps a mesh is lit by, nearest the camera first

    // The costs of a level; levels out of range take the nearest one.
    static RenderQuality ForLevel(int level);
};

class GraphicsLevel {
public:
    static constexpr int kFast = 0;
    static constexpr int kBalanced = 1;
    static constexpr int kBest = 2;
    static inline int level = kBest;               // what the renderer draws at now
    static inline int machineDefault = kBalanced;  // a first run's level on this machine
};

}  // namespace engine
