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

}  // namespace

ClipCache::ClipCache(std::shared_ptr<const SoundBank> bank, int rate, std::uint16_t sdlFormat,
                     int channels, bool inBackground)
    : bank_(std::move(bank)), rate_(rate), format_(sdlFormat), channels_(channels) {
    order_ = bank_->Names();
    for (const std::string& name : order_) entries_[name];
    std::stable_sort(order_.begin(), order_.end(), [&](const std::string& a, const std::string& b) {
        return bank_->Length(a) > bank_->Length(b);
    });
    if (inBackground) worker_ = std::thread([this] { Work(); });
}

ClipCache::~ClipCache() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    if (worker_.joinable()) worker_.join();
    for (const auto& [name, e] : entries_)
        MemoryAccount::Add(MemoryKind::Audio, -static_cast<std::int64_t>(e.pcm.capacity()));
}

std::vector<std::uint8_t> ClipCache::Make(const std::string& name) const {
    return ToDevicePcm(bank_->Synthesize(name, rate_), format_, channels_);
}

const std::vector<std::uint8_t>* ClipCache::Get(std::string_view name) {
    std::unique_lock lock(mutex_);
    auto it = entries_.find(name);
    if (it == entries_.end()) return nullptr;
    Entry& e = it->second;
    if (e.state == State::Pending) {
        e.state = State::Working;
        lock.unlock();
        std::vector<std::uint8_t> pcm = Make(it->first);
        lock.lock();
        MemoryAccount::Add(MemoryKind::Audio, static_cast<std::int64_t>(pcm.capacity()));
        e.pcm = std::move(pcm);
        e.state = State::Ready;
        ready_.notify_all();
    }
    ready_.wait(lock, [&] { return e.state == State::Ready; });
    return &e.pcm;
}

const std::vector<std::uint8_t>* ClipCache::IfReady(std::string_view name) {
    std::lock_guard lock(mutex_);
    auto it = entries_.find(name);
    return it != entries_.end() && it->second.state == State::Ready ? &it->second.pcm : nullptr;
}

void ClipCache::Work() {
    // Below the game's own threads: on a machine of few cores the start's first frames
    // (and a software rasteriser's threads) come before the clips nobody has asked for yet.
    setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), kWorkerNiceness);
    for (const std::string& name : order_) {
        std::unique_lock lock(mutex_);
        if (stop_) return;
        Entry& e = entries_.find(name)->second;
        if (e.state != State::Pending) continue;
        e.state = State::Working;
        lock.unlock();
        std::vector<std::uint8_t> pcm = Make(name);
        lock.lock();
        MemoryAccount::Add(MemoryKind::Audio, static_cast<std::int64_t>(pcm.capacity()));
        e.pcm = std::move(pcm);
        e.state = State::Ready;
        ready_.notify_all();
    }
}

}  // namespace engine
