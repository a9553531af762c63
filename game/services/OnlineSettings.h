#pragma once
// Where the start-up screens download from, and how much they accept. Every service address
// is a setting in the preference store (`bulwark prefs set`); an empty one means the screen
// works offline and downloads nothing. Nothing here is a built-in address.
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/net/Http.h"

// The spreadsheet service's https base address, e.g. "https://sheets.example.com".
inline constexpr const char* kSheetBaseUrlKey = "GSheetBaseURL";
// The sheet's document id; when set it replaces the id the scene carries.
inline constexpr const char* kSheetDocIdKey = "GSheetDocID";
// The file-storage base address (host, account and application) the promotion reads from.
inline constexpr const char* kPromoBaseUrlKey = "PromoBaseURL";
// The manifest's file id; when set it replaces the one the scene carries.
inline constexpr const char* kPromoManifestIdKey = "PromoManifestID";

inline constexpr std::size_t kSheetMaxBytes = 1u << 20;  // a sheet of 108 short rows is ~20 KB
inline constexpr std::size_t kManifestMaxBytes = 64u << 10;
inline constexpr std::size_t kImageMaxBytes = 4u << 20;

// Transfer options for a start-up download: short timeouts, since the screens move on anyway.
engine::HttpOptions StartupDownload(std::size_t maxBytes);

// A base address as stored (trailing slashes dropped), or empty when it is unset or not an
// http(s) address (with a debug-log line).
std::string ServiceBase(std::string_view key);

// Whether `id` may be spliced into an address: 1 to 200 letters, digits, '-' and '_'.
bool IsPlainId(std::string_view id);

// The tab-separated export of document `docId` under `base`, or empty when either is unusable.
std::string SheetAddress(std::string_view base, std::string_view docId);
