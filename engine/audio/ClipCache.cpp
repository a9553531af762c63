/*
 * Turns a bank's sounds into device bytes, on the caller's thread or on one background worker, and
 * hands out pointers into its own entries. An entry goes from Pending to Working, then either
 * straight to Ready or through Compact, which Get or IfReady later expands. One mutex guards the
 * states and queues but is released during synthesis, so Working is what marks a clip as taken.
 * The worker sleeps on asked_, and callers waiting for a result sleep on ready_.
 */
#include "engine/audio/ClipCache.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>

#include "engine/audio/Pcm.h"
#include "engine/audio/SoundBank.h"
#include "engine/core/MemoryAccount.h"

namespace engine {
namespace {

constexpr int kWorkerNiceness = 10;  // of 19: the background synthesis yields to the game
// Clips up to this long are made ahead, in case they are played; longer ones (the music,
// several megabytes each) only once asked for, so a screen holds only its own music.
constexpr float kMadeAheadSeconds = 3;

template <class T>
std::int64_t Bytes(const std::vector<T>& v) {
    // Capacity, not size, is what the vector really holds; moving a vector keeps it, so the
    // destructor subtracts what was added.
    return static_cast<std::int64_t>(v.capacity() * sizeof(T));
}

}  // namespace

ClipCache::ClipCache(std::shared_ptr<const SoundBank> bank, int rate, std::uint16_t sdlFormat,
                     int channels, bool inBackground)
    : bank_(std::move(bank)), rate_(rate), format_(sdlFormat), channels_(channels) {
    order_ = bank_->Names();
    // Every entry exists before the worker starts and none is added or erased later, so an Entry
    // reference stays valid while the mutex is released.
    for (const std::string& name : order_) entries_[name];
    // Longer clips leave only this list; their entries stay Pending until asked for.
    std::erase_if(order_,
                  [&](const std::string& n) { return bank_->Length(n) > kMadeAheadSeconds; });
    std::stable_sort(order_.begin(), order_.end(), [&](const std::string& a, const std::string& b) {
        return bank_->Length(a) > bank_->Length(b);
    });
    if (inBackground) worker_ = std::thread([this] { Work(); });
}

ClipCache::~ClipCache() {
    {
        // Setting the flag under the lock keeps the worker from missing the wake-up between
        // testing its condition and going to sleep.
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    asked_.notify_all();
    if (worker_.joinable()) worker_.join();
    for (const auto& [name, e] : entries_)
        MemoryAccount::Add(MemoryKind::Audio, -Bytes(e.pcm) - Bytes(e.compact));
}

std::vector<std::uint8_t> ClipCache::Make(const std::string& name) const {
    return ToDevicePcm(bank_->Synthesize(name, rate_), format_, channels_);
}

void ClipCache::Expand(Entry& e) {
    std::vector<std::uint8_t> pcm = ToDevicePcm(FromPcm16(e.compact), format_, channels_);
    // Counted while compact still has its buffer: one second at 44100 Hz is 88200 bytes compact
    // and 352800 as float stereo, so 264600 are added.
    MemoryAccount::Add(MemoryKind::Audio, Bytes(pcm) - Bytes(e.compact));
    e.pcm = std::move(pcm);
    // Swapping with a temporary frees the buffer, which clear() would keep.
    std::vector<std::int16_t>().swap(e.compact);
    e.state = State::Ready;
}

const std::vector<std::uint8_t>* ClipCache::Get(std::string_view name) {
    std::unique_lock lock(mutex_);
    auto it = entries_.find(name);
    if (it == entries_.end()) return nullptr;
    Entry& e = it->second;
    if (e.state == State::Pending) {
        // Claimed before unlocking, so neither the worker nor another Get synthesises the clip
        // again.
        e.state = State::Working;
        lock.unlock();
        std::vector<std::uint8_t> pcm = Make(it->first);
        lock.lock();
        MemoryAccount::Add(MemoryKind::Audio, Bytes(pcm));
        e.pcm = std::move(pcm);
        e.state = State::Ready;
        ready_.notify_all();
    }
    // Passes at once for a clip made above; otherwise waits for whichever thread is on it, and the
    // worker may leave it Compact.
    ready_.wait(lock, [&] { return e.state == State::Ready || e.state == State::Compact; });
    if (e.state == State::Compact) Expand(e);
    return &e.pcm;
}

const std::vector<std::uint8_t>* ClipCache::IfReady(std::string_view name) {
    std::lock_guard lock(mutex_);
    auto it = entries_.find(name);
    if (it == entries_.end()) return nullptr;
    if (it->second.state == State::Compact) Expand(it->second);
    if (it->second.state == State::Ready) return &it->second.pcm;
    if (it->second.state == State::Pending && worker_.joinable()) {
        // Repeated calls can queue a name twice; the worker skips it once it is no longer Pending.
        wanted_.push_back(it->first);
        asked_.notify_all();
    }
    return nullptr;
}

void ClipCache::WaitUntilMadeAhead() {
    std::unique_lock lock(mutex_);
    // Without a worker madeAhead_ never becomes true, so there is nothing to wait for.
    ready_.wait(lock, [&] { return madeAhead_ || !worker_.joinable(); });
}

void ClipCache::Work() {
    // Below the game's own threads: on a machine of few cores the start's first frames
    // (and a software rasteriser's threads) come before the clips nobody has asked for yet.
    setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), kWorkerNiceness);
    std::size_t ahead = 0;  // the next of order_
    std::unique_lock lock(mutex_);
    for (;;) {
        if (ahead == order_.size() && !madeAhead_) {
            madeAhead_ = true;
            ready_.notify_all();
        }
        // What a player is waiting for first, then what may be asked for.
        asked_.wait(lock, [&] { return stop_ || !wanted_.empty() || ahead < order_.size(); });
        if (stop_) return;
        std::string name;
        const bool asked = !wanted_.empty();
        if (asked) {
            name = std::move(wanted_.front());
            wanted_.erase(wanted_.begin());
        } else {
            name = order_[ahead++];
        }
        Entry& e = entries_.find(name)->second;
        if (e.state != State::Pending) continue;
        e.state = State::Working;
        lock.unlock();
        std::vector<std::uint8_t> pcm;
        std::vector<std::int16_t> compact;
        // A requested clip goes straight to device format, since a player is waiting for it.
        if (asked)
            pcm = Make(name);
        else
            compact = ToPcm16(bank_->Synthesize(name, rate_));
        lock.lock();
        MemoryAccount::Add(MemoryKind::Audio, Bytes(pcm) + Bytes(compact));
        e.pcm = std::move(pcm);
        e.compact = std::move(compact);
        e.state = asked ? State::Ready : State::Compact;
        ready_.notify_all();
    }
}

}  // namespace engine
