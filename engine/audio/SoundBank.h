#pragma once
// The clips of a content directory: assets/sounds.json read once and shared. Scene files
// name clips as "#clip:name"; the content checker asks this bank whether a name exists.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/SoundDescription.h"

namespace engine {

class SoundBank {
public:
    // The bank of the current content directory, read on first use (and again if the content
    // directory changes). A missing or broken file gives an empty bank and a log line.
    static std::shared_ptr<const SoundBank> ForContent();
    static SoundBank FromText(std::string_view json);

    const ClipDesc* Find(std::string_view name) const;
    bool Has(std::string_view name) const { return Find(name) != nullptr; }
    float Length(std::string_view name) const;  // s; 0 for an unknown clip
    std::vector<float> Synthesize(std::string_view name, int rate) const;  // empty if unknown
    std::vector<std::string> Names() const;
    const SoundDescriptions& descriptions() const { return descriptions_; }
    const std::vector<std::string>& errors() const { return descriptions_.errors; }

private:
    SoundDescriptions descriptions_;
};

// Makes "#clip:name" a checked asset kind.
void RegisterClipAssetKind();

}  // namespace engine
