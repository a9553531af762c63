#include "game/services/PromoManifest.h"

#include <nlohmann/json.hpp>

std::optional<PromoEntry> PromoManifestEntry(std::string_view json, int k) {
    if (k < 1 || k > 6) return std::nullopt;
    // Not a JSON text (or a number out of range): nothing. The parser and the tree's
    // destruction do not recurse per nesting level, so deep hostile input is safe.
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(json, nullptr, false);
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
    if (!doc.is_object()) return std::nullopt;
    const auto entities = doc.find("entities");
    if (entities == doc.end() || !entities->is_array() || entities->empty()) return std::nullopt;
    const nlohmann::json& first = (*entities)[0];
    if (!first.is_object()) return std::nullopt;
    const auto image = first.find("UUID_IMG_" + std::to_string(k));
    const auto page = first.find("URL_" + std::to_string(k));
    if (image == first.end() || page == first.end() || !image->is_string() || !page->is_string())
        return std::nullopt;
    return PromoEntry{image->get<std::string>(), page->get<std::string>()};
}
