// The in-memory preference store: a sorted map, gone when the backend is.
#include <map>
#include <optional>

#include "engine/store/Prefs.h"

namespace engine {
namespace {

class MemoryPrefs final : public PrefsBackend {
public:
    std::optional<PrefValue> Get(std::string_view key) const override {
        auto it = entries_.find(key);
        if (it == entries_.end()) return std::nullopt;
        return it->second;
    }

    bool Set(std::string_view key, const PrefValue& value) override {
        entries_.insert_or_assign(std::string(key), value);
        return true;
    }

    bool Delete(std::string_view key) override {
        if (auto it = entries_.find(key); it != entries_.end()) entries_.erase(it);
        return true;
    }

    bool DeleteAll() override {
        entries_.clear();
        return true;
    }

    std::vector<PrefEntry> Entries() const override {
        std::vector<PrefEntry> out;
        out.reserve(entries_.size());
        for (const auto& [key, value] : entries_) out.push_back({key, value});
        return out;
    }

    bool Begin() override {
        if (saved_) return false;
        saved_ = entries_;
        return true;
    }
    bool Commit() override {
        const bool open = saved_.has_value();
        saved_.reset();
        return open;
    }
    void Rollback() override {
        if (saved_) entries_ = std::move(*saved_);
        saved_.reset();
    }

private:
    // std::less<> compares std::string as unsigned bytes, the order Entries promises.
    using Map = std::map<std::string, PrefValue, std::less<>>;
    Map entries_;
    std::optional<Map> saved_;  // the entries when the open transaction began
};

}  // namespace

std::unique_ptr<PrefsBackend> MakeMemoryPrefs() { return std::make_unique<MemoryPrefs>(); }

}  // namespace engine
