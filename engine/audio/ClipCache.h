#pragma once
// Every clip of a bank, synthesised once in a device's format and kept until the cache goes.
// A background thread makes the short clips ahead, longest first, so a first play rarely
// waits; the long ones (the music, a few hundred milliseconds and several megabytes each)
// it makes when IfReady first asks for them. Get of a clip nobody has made synthesises it on
// the spot, and of the one the thread is working on waits for it.
// A clip made ahead is kept as 16-bit mono until it is first asked for (a quarter of a float
// stereo device's bytes; most clips of the bank are never played on a given screen), then
// turned into the device's format, which takes a fraction of a millisecond.
// The device bytes of a clip never move once made, so a mixer may play straight from them.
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
    // The bytes if they are made already; null while they are not (the thread then makes
    // this clip next) or for a clip the bank does not have. Never waits.
    const std::vector<std::uint8_t>* IfReady(std::string_view name);
    bool Has(std::string_view name) const { return entries_.contains(name); }
    // Waits until the thread has made every clip it makes ahead (for tests).
    void WaitUntilMadeAhead();

private:
    enum class State { Pending, Working, Compact, Ready };
    struct Entry {
        State state = State::Pending;
        std::vector<std::int16_t> compact;  // made ahead: mono, until first asked for
        std::vector<std::uint8_t> pcm;      // the device's bytes
    };
    std::vector<std::uint8_t> Make(const std::string& name) const;
    // A compact clip's device bytes, made now (the cache's lock held).
    void Expand(Entry& e);
    void Work();

    std::shared_ptr<const SoundBank> bank_;
    int rate_;
    std::uint16_t format_;
    int channels_;
    std::mutex mutex_;
    std::condition_variable ready_;
    std::condition_variable asked_;    // the thread's: a clip is wanted, or stop
    std::vector<std::string> wanted_;  // asked for by IfReady, first first
    std::map<std::string, Entry, std::less<>> entries_;
    std::vector<std::string> order_;  // the short clips the thread makes ahead, longest first
    bool madeAhead_ = false;          // the thread has been through order_
    bool stop_ = false;
    std::thread worker_;
};

}  // namespace engine
