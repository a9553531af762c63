/*
 * Holds parsed sound descriptions and answers lookups by clip name. FromText() builds a bank from
 * JSON, ForContent() loads and caches one for the current content directory, and Length() and
 * Synthesize() go through Find(). Text that does not parse gives a bank with an error entry
 * instead of an exception, and an unknown name gives length 0 and no samples.
 */
#include "engine/audio/SoundBank.h"

#include <mutex>

#include "engine/audio/Synth.h"
#include "engine/core/Assets.h"
#include "engine/core/Content.h"
#include "engine/core/Log.h"

namespace engine {

constexpr const char* kSoundsFile = "assets/sounds.json";

SoundBank SoundBank::FromText(std::string_view json) {
    SoundBank bank;
    nlohmann::json file = nlohmann::json::parse(json, nullptr, false);
    if (file.is_discarded()) {
        bank.descriptions_.errors.push_back("sounds: not valid JSON");
        return bank;
    }
    bank.descriptions_ = ParseSoundDescriptions(file);
    return bank;
}

std::shared_ptr<const SoundBank> SoundBank::ForContent() {
    static std::mutex mutex;  // background scene loads check clip names too
    static std::string loadedDir;
    static std::shared_ptr<const SoundBank> bank;
    std::lock_guard lock(mutex);
    const std::string dir = ContentDir();
    // Only a change of directory reloads: edits to the file under the same path stay unseen, and
    // the empty bank of a missing file is kept too. Callers still holding the previous bank keep
    // it alive through their own shared_ptr.
    if (bank && dir == loadedDir) return bank;
    loadedDir = dir;
    std::optional<std::string> text = ReadContentFile(kSoundsFile);
    auto fresh = std::make_shared<SoundBank>(text ? FromText(*text) : SoundBank());
    if (!text) Log(std::string("audio: no ") + kSoundsFile + " in " + dir + "; no clips");
    for (const std::string& e : fresh->errors()) Log(std::string(kSoundsFile) + ": " + e);
    bank = std::move(fresh);
    return bank;
}

const ClipDesc* SoundBank::Find(std::string_view name) const {
    auto it = descriptions_.clips.find(name);
    return it == descriptions_.clips.end() ? nullptr : &it->second;
}

float SoundBank::Length(std::string_view name) const {
    const ClipDesc* c = Find(name);
    return c ? c->Length() : 0;
}

std::vector<float> SoundBank::Synthesize(std::string_view name, int rate) const {
    const ClipDesc* c = Find(name);
    // The engine:: qualifier is needed because this member hides the free function of the same
    // name.
    return c ? engine::Synthesize(*c, descriptions_, rate) : std::vector<float>();
}

std::vector<std::string> SoundBank::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, clip] : descriptions_.clips) names.push_back(name);
    return names;
}

void RegisterClipAssetKind() {
    // The bank is fetched at each check, so the known names follow a change of content directory.
    Assets::RegisterKind("clip",
                         [](std::string_view name) { return SoundBank::ForContent()->Has(name); });
}

}  // namespace engine
