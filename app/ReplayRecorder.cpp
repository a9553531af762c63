/*
 * Gathers the input reports that arrive between two frames and writes them as one line when the
 * next frame is about to run. Start installs the listener that fills the pending frame,
 * BeforeFrame empties it into the file, and Finish removes the listener before it writes the
 * closing line.
 */
#include "app/ReplayRecorder.h"

#include "app/ContentIdentity.h"
#include "app/Options.h"
#include "engine/core/Screen.h"
#include "engine/core/Touches.h"

namespace app {

std::unique_ptr<ReplayRecorder> ReplayRecorder::Start(const std::string& file,
                                                      const ReplayHeader& header,
                                                      std::string& error) {
    std::unique_ptr<ReplayRecorder> r(new ReplayRecorder());
    r->file_ = file;
    r->out_.open(file, std::ios::binary | std::ios::trunc);
    if (r->out_) r->out_ << ReplayHeaderLine(header) << '\n';
    // One test covers a failed open and a failed write, as both leave the stream in a failed
    // state.
    if (!r->out_) {
        error = "cannot write the replay file " + file;
        return nullptr;
    }
    // The listener keeps this bare pointer, so the object must not move; the destructor removes
    // the listener.
    ReplayRecorder* self = r.get();
    engine::SetInputListener(
        [self](const engine::InputReport& report) { self->pending_.reports.push_back(report); });
    return r;
}

ReplayRecorder::~ReplayRecorder() { engine::SetInputListener({}); }

void ReplayRecorder::BeforeFrame(float deltaSeconds) {
    pending_.deltaSeconds = deltaSeconds;
    out_ << ReplayFrameLine(pending_) << '\n';
    pending_.reports.clear();
    // A second of play at a time reaches the disk, so a run that is killed keeps most of it.
    if (++frames_ % 60 == 0) out_.flush();
}

bool ReplayRecorder::Finish(std::string& error) {
    engine::SetInputListener({});
    out_ << ReplayEndLine(frames_) << '\n';
    out_.close();
    // Tested after close, which writes out the buffer. A write that failed in an earlier frame
    // still shows here.
    if (out_.fail()) {
        error = "the replay file " + file_ + " could not be written whole";
        return false;
    }
    return true;
}

ReplayHeader CurrentRunHeader(std::uint64_t seed, std::string scene, bool autoplay,
                              std::string ads) {
    ReplayHeader h;
    h.version = kVersion;
    h.content = ContentIdentity();
    h.seed = seed;
    h.scene = std::move(scene);
    h.autoplay = autoplay;
    h.ads = std::move(ads);
    h.screenWidth = engine::Screen::width();
    h.screenHeight = engine::Screen::height();
    h.dpi = engine::Touches::Dpi();
    h.prefs = engine::Prefs::Backend()->Entries();
    return h;
}

}  // namespace app
