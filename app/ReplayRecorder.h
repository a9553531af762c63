#pragma once
// Writes a replay as a run goes (`bulwark --record FILE`): the header when it starts, each
// frame's time step and the input reports that came before it just before the frame runs,
// and the closing line at the end. It hears the reports as the engine applies them
// (engine::SetInputListener), so whatever reaches the game — the window's keys, mouse and
// fingers, the play script's back key — is in the file.
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/ReplayFile.h"

namespace app {

class ReplayRecorder {
public:
    // Opens `file` and writes `header`; nullptr with `error` set when it cannot be written.
    static std::unique_ptr<ReplayRecorder> Start(const std::string& file,
                                                 const ReplayHeader& header, std::string& error);
    ~ReplayRecorder();  // stops listening (Finish first to close the file whole)
    ReplayRecorder(const ReplayRecorder&) = delete;
    ReplayRecorder& operator=(const ReplayRecorder&) = delete;

    void BeforeFrame(float deltaSeconds);
    // Writes the closing line; false (with `error`) when the file could not be written whole.
    bool Finish(std::string& error);
    long frames() const { return frames_; }

private:
    ReplayRecorder() = default;

    std::string file_;
    std::ofstream out_;
    ReplayFrame pending_;
    long frames_ = 0;
};

// The header of a run about to start: this program, this content, the store as it is now,
// the screen and the pointer's resolution as the engine has them.
ReplayHeader CurrentRunHeader(std::uint64_t seed, std::string scene, bool autoplay,
                              std::string ads);

}  // namespace app
