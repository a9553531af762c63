#pragma once
// The game's loop with a window: events, one world frame (which renders), the screenshot,
// the buffer swap, and the pacing to engine::FrameRate's target (60 frames/s by default;
// vertical sync as FrameRate::vSync says). With a screenshot after a count of frames, the
// frames run back to back at a fixed 1/60 s so the picture does not depend on the machine's
// speed; without a count the screenshot is taken of the frame drawn when the game quits.
// The play script acts after the window's events, so its back key counts in that frame.
// A recorded run is paced like a played one and repeatable like a headless one.
#include <optional>
#include <string>

namespace engine {
class World;
class Window;
}  // namespace engine

namespace app {

class BattleTally;
class PlayScript;
class ReplayRecorder;

struct WindowLoopOptions {
    std::optional<long> frames;    // stop after this many frames
    std::string screenshot;        // write the last frame here as a PNG
    PlayScript* script = nullptr;  // --autoplay and --back-at, run before each frame
    // --record: every frame is written just before it runs, and the world is repeatable
    // (loads finish in the frame that asked), so its replay meets the same frames.
    ReplayRecorder* recorder = nullptr;
    BattleTally* tally = nullptr;  // observes every frame after it ran
};

// Runs until the app quits or the frames are done. Returns the exit code: 1 when the
// screenshot could not be written.
int RunWindowLoop(engine::World& world, engine::Window& window, const WindowLoopOptions& options);

}  // namespace app
