#pragma once
// The start-up scene's one-time settings: the reset of the per-run flags, the object that
// outlives the start-up, and the frame-rate holders.
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"

// On its first frame: "REELCASTADS" = 0 (the free-gold video is offered again), "FIRSTCAM" =
// 0 and "Language" = 3, so every start of the application begins in language 3.
class Main_DataReset : public engine::Component {
public:
    void Start() override;
};

// Keeps its own object across scene loads from its first frame.
class Main_DontDes : public engine::Component {
public:
    void Start() override;
};

// Target frame rate 60 on its first frame.
class fps60 : public engine::Component {
public:
    void Start() override;
};

// Vertical sync off and the target frame rate FrameRate on its first frame.
class FPS60 : public engine::Component {
public:
    int FrameRate = 60;  // frames/s

    void Start() override;

    static void Describe(engine::TypeBuilder<FPS60>& t);
};
