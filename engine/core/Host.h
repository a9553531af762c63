#pragma once
// The host application around the game: it receives ad-placement method names ("ShowYS",
// "ShowCtrl", "ShowPause", ...) and decides what, if anything, to show. A placement never
// changes game state and the caller never waits; a host that does nothing satisfies every
// caller. One host is current at a time (class-wide); it starts as the desktop's logging host.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// What a host did with a rewarded placement.
enum class RewardedVideo {
    Playing,      // a video plays (or one is playing already); the answer comes when watched
    Unavailable,  // no video to show: no answer will come
};

class Host {
public:
    virtual ~Host() = default;

    // Runs the method of that name on the host's current screen, if it has one.
    virtual void RunMethod(std::string_view methodName) = 0;
    // A rewarded placement: when the video has been watched, the host answers later with the
    // by-name message `rewardMessage` (no argument) to the scene object named `rewardObject`.
    // A host without videos treats it as a plain placement and says none plays.
    virtual RewardedVideo RunRewardedMethod(std::string_view methodName,
                                            std::string_view /*rewardObject*/,
                                            std::string_view /*rewardMessage*/) {
        RunMethod(methodName);
        return RewardedVideo::Unavailable;
    }
    // Called by the window loop once per frame on the main thread: where a host delivers its
    // answers (a watched rewarded video, as a by-name message to a named scene object).
    virtual void Update() {}

    static Host& Current();  // the installed host, or a logging host
    // Installs the host every placement goes to; returns the previous one. Null restores the
    // logging host.
    static std::unique_ptr<Host> Use(std::unique_ptr<Host> host);
};

// The desktop host: shows nothing, writes "Host: ShowYS" to the debug log.
class LoggingHost : public Host {
public:
    void RunMethod(std::string_view methodName) override;
};

// For tests: keeps every method name, oldest first, and where each rewarded one would answer;
// a test answers a rewarded one itself. With `playsVideos` false it stands for a host without
// videos.
class RecordingHost : public Host {
public:
    struct Rewarded {
        std::string method, rewardObject, rewardMessage;
        bool operator==(const Rewarded&) const = default;
    };

    void RunMethod(std::string_view methodName) override { methods.emplace_back(methodName); }
    RewardedVideo RunRewardedMethod(std::string_view methodName, std::string_view rewardObject,
                                    std::string_view rewardMessage) override {
        RunMethod(methodName);
        rewarded.push_back(
            {std::string(methodName), std::string(rewardObject), std::string(rewardMessage)});
        return playsVideos ? RewardedVideo::Playing : RewardedVideo::Unavailable;
    }

    std::vector<std::string> methods;  // plain and rewarded placements
    std::vector<Rewarded> rewarded;
    bool playsVideos = true;
};

}  // namespace engine
