/*
 * Checks that Host::Use swaps the process-wide host, sending later RunMethod calls to a recorder
 * instead of the debug log.
 */
#include "engine/core/Host.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"

TEST(Host, the_desktop_host_logs_placements_and_a_recording_host_keeps_them_in_order) {
    auto previous = engine::Host::Use(nullptr);
    engine::DebugLog::Clear();
    engine::Host::Current().RunMethod("ShowYS");
    EXPECT_TRUE(engine::DebugLog::Contains("Host: ShowYS"));

    auto recording = std::make_unique<engine::RecordingHost>();
    // Use takes ownership, so this plain pointer is kept to read the recorder.
    engine::RecordingHost* recorder = recording.get();
    engine::Host::Use(std::move(recording));
    engine::Host::Current().RunMethod("ShowCtrl");
    engine::Host::Current().RunMethod("ShowPause");
    engine::Host::Current().Update();  // nothing to answer
    EXPECT_EQ(recorder->methods, (std::vector<std::string>{"ShowCtrl", "ShowPause"}));
    EXPECT_FALSE(engine::DebugLog::Contains("Host: ShowCtrl"));

    // Use returns the host it replaces; back keeps the recorder alive for the comparison.
    auto back = engine::Host::Use(std::move(previous));
    EXPECT_EQ(back.get(), recorder);
}
