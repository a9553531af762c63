#pragma once
// Every clip of a bank, synthesised once in a device's format and kept until the cache goes.
// A background thread works through the bank, longest clips first (the music takes a few
// hundred milliseconds each), so a first play rarely waits; asking for a clip the thread has
// not reached synthesises it on the spot, and asking for the one it is working on waits for it.
// The bytes of a clip never move once made, so a mixer may play straight from them.
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace engine {

class SoundBank;

class ClipCache {
public:
    ClipCache(std::shared_ptr<const SoundBank> bank, int rate, std::uint16_t sdlFormat,
              int channels, bool inBackground = true);
    ~ClipCache();  // the thread finishes the clip it is on, then stops
    ClipCache(const ClipCache&) = delete;
    ClipCache& operator=(const ClipCache&) = delete;

    // The clip's interleaved device bytes; null for a clip the bank does not have.
    const std::vector<std::uint8_t>* Get(std::string_view name);
    // The bytes if they are made already; null while they are not (or for a clip the bank
    // does not have): never waits.
    const std::vector<std::uint8_t>* IfReady(std::string_view name);
    bool Has(std::string_view name) const { return entries_.contains(name); }

private:
    enum class State { Pending, Working, Ready };
    struct Entry {
        State state = State::Pending;
        std::vector<std::uint8_t> pcm;
    };
    std::vector<std::uint8_t> Make(const std::string& name) const;
    void Work();

    std::shared_ptr<const SoundBank> bank_;
    int rate_;
    std::uint16_t format_;
    int channels_;
    std::mutex mutex_;
    std::condition_variable ready_;
    std::map<std::string, Entry, std::less<>> entries_;
    std::vector<std::string> order_;  // the thread's order: longest first
    bool stop_ = false;
    std::thread worker_;
};

}  // namespace engine
