/*
 * Builds download limits and service addresses from stored settings, giving an empty string for
 * anything unusable so that callers can stay offline.
 */
#include "game/services/OnlineSettings.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"
#include "engine/store/Prefs.h"

engine::HttpOptions StartupDownload(std::size_t maxBytes) {
    engine::HttpOptions o;
    o.connectTimeoutMs = 4000;
    o.totalTimeoutMs = 6000;  // within the sheet screen's 7 s
    o.maxBytes = maxBytes;
    return o;
}

std::string ServiceBase(std::string_view key) {
    // Trailing slashes go because SheetAddress adds its own; a value of only slashes becomes empty
    // and counts as unset, without a log line.
    std::string base = engine::Prefs::GetString(key);
    while (!base.empty() && base.back() == '/') base.pop_back();
    if (base.empty()) return {};
    if (!engine::Http::IsFetchable(base)) {
        engine::Log(std::string(key) + " is not an http(s) address; staying offline");
        return {};
    }
    return base;
}

bool IsPlainId(std::string_view id) {
    // The empty test is needed since all_of accepts an empty range; unsigned char keeps isalnum
    // defined for bytes above 127.
    return !id.empty() && id.size() <= 200 &&
           std::all_of(id.begin(), id.end(),
                       [](unsigned char c) { return std::isalnum(c) || c == '-' || c == '_'; });
}

std::string SheetAddress(std::string_view base, std::string_view docId) {
    if (base.empty() || !IsPlainId(docId)) return {};
    const std::string id(docId);
    return std::string(base) + "/spreadsheets/u/0/d/" + id + "/export?format=tsv&id=" + id +
           "&gid=0";
}
