#pragma once
// A replay file: what a run started from and every input report of it, frame by frame, so
// the run can be played again exactly (`bulwark --record FILE`, `bulwark --replay FILE`).
//
// The file is JSON lines: a header object, one array per frame, and a closing object.
//   {"replay": 1, "version": "bulwark 0.1.0", "content": "<md5 of tables/, scenes/, templates/>",
//    "seed": 7, "scene": "0_Boot", "autoplay": false, "ads": "log", "screen": [1280, 720],
//    "dpi": 96, "prefs": [["<base64 key>", "int", 3], ["<base64 key>", "string", "<base64>"]]}
//   [0.0166666675, [[0, 22, 0, 0], [7, -1, 640, 360]]]   the frame's time step and its reports
//   [0.0166666675]                                        (kind, id, x, y; none this frame)
//   {"end": 2}                                            the frame count: the file is whole
// Keys and string values of the store are Base64, as the save record's key holds bytes that
// no text format keeps. Numbers are written so that they read back as the same float.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/InputReport.h"
#include "engine/store/Prefs.h"

namespace app {

struct ReplayHeader {
    std::string version;  // the program that recorded it ("bulwark 0.1.0")
    std::string content;  // ContentIdentity() of the content it ran on
    std::uint64_t seed = 0;
    std::string scene;      // the first scene
    bool autoplay = false;  // the balance bot's pilot played the battles
    std::string ads = "log";
    int screenWidth = 1280, screenHeight = 720;  // pixels at the start
    float dpi = 96;
    std::vector<engine::PrefEntry> prefs;  // the whole store at the start
};

struct ReplayFrame {
    float deltaSeconds = 1.0f / 60;
    std::vector<engine::InputReport> reports;  // in the order they came, before the frame
};

struct Replay {
    ReplayHeader header;
    std::vector<ReplayFrame> frames;
};

std::string ReplayHeaderLine(const ReplayHeader& header);
std::string ReplayFrameLine(const ReplayFrame& frame);
std::string ReplayEndLine(long frames);

// The replay in `text`, or nullopt with `error` saying where and what is wrong (a line that
// is not what it should be, a file cut short before its closing line).
std::optional<Replay> ParseReplay(std::string_view text, std::string& error);

}  // namespace app
