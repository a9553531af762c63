#pragma once
// The cross-promotion manifest: a JSON object whose array "entities" starts with an object
// of six pairs of text fields, "UUID_IMG_1" and "URL_1" up to "UUID_IMG_6" and "URL_6" (the
// file id of picture k and the page opened for it). Any bytes may come in; the reader never
// fails.
#include <optional>
#include <string>
#include <string_view>

struct PromoEntry {
    std::string imageId;  // "UUID_IMG_k"
    std::string pageUrl;  // "URL_k"
};

// Entry k (1 to 6) of the manifest `json`; nothing when the text is not JSON, has no such
// entry, or either field is missing or not a text.
std::optional<PromoEntry> PromoManifestEntry(std::string_view json, int k);
