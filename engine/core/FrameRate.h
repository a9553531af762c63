#pragma once
// How the window loop paces frames: a target rate and whether to wait for the display's
// vertical sync. Class-wide settings that screens change and the window loop reads every
// frame; headless runs ignore them.
namespace engine {

class FrameRate {
public:
    static inline int targetFrameRate = -1;  // frames/s; -1 or 0: the platform's default
    static inline bool vSync = true;         // wait for the display's refresh
};

}  // namespace engine
