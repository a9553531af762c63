/*
 * Builds the HTTP requests for the save record and judges their results. StartSave and StartLoad
 * return at once, with a running request or null; the caller waits for it and then passes the
 * finished request to Saved or LoadedRecordText. Nothing is kept between calls: PlayerAddress
 * reads the endpoint and player id from the preferences each time.
 */
#include "game/meta/CloudSave.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"
#include "engine/store/Prefs.h"
#include "game/data/GameData.h"
#include "game/data/PrefKeys.h"
#include "game/data/SafeStorePro2.h"

namespace {

// 2 x 1048576 = 2097152 bytes, which leaves a normal record ample room to grow.
constexpr std::size_t kMaxRecordBytes = 2u << 20;  // a stored record is about 60 KB

void LogFailure(const char* what, const engine::HttpRequest& request) {
    const engine::HttpResult& r = request.result();
    engine::Log(std::string("CloudSave: ") + what + " failed (HTTP " + std::to_string(r.code) +
                (r.error.empty() ? "" : ", " + r.error) + ")");
}

}  // namespace

std::string CloudSave::PlayerAddress() {
    std::string endpoint = engine::Prefs::GetString(kCloudSaveUrlKey);
    if (endpoint.empty()) {
        engine::Log("CloudSave: no endpoint set (preference CloudSaveURL)");
        return {};
    }
    if (!engine::Http::IsFetchable(endpoint)) {
        engine::Log("CloudSave: the endpoint is not an http(s) address");
        return {};
    }
    const std::string id = engine::Prefs::GetString(pref::kUSERID);
    // The id becomes the last path segment, so a slash or question mark in it would change the
    // address. The empty check is needed because all_of is true for an empty range, and the
    // unsigned char parameter because isalnum is undefined for negative values.
    if (id.empty() ||
        !std::all_of(id.begin(), id.end(), [](unsigned char c) { return std::isalnum(c); })) {
        engine::Log("CloudSave: the player id is missing or not plain letters and digits");
        return {};
    }
    while (!endpoint.empty() && endpoint.back() == '/') endpoint.pop_back();
    return endpoint + "/" + id;
}

std::shared_ptr<engine::HttpRequest> CloudSave::StartSave(const std::string& storedText) {
    const std::string address = PlayerAddress();
    // An empty text is refused as well, so an empty body cannot replace the stored record. The
    // caller sees the same null as for a missing address.
    if (address.empty() || storedText.empty()) return nullptr;
    engine::HttpOptions o;
    o.method = "PUT";
    o.body = storedText;
    o.headers = {"Content-Type: text/plain; charset=utf-8"};
    o.maxBytes = 64u << 10;  // the answer to an upload carries nothing we read
    return engine::Http::Send(address, std::move(o));
}

std::shared_ptr<engine::HttpRequest> CloudSave::StartLoad() {
    const std::string address = PlayerAddress();
    if (address.empty()) return nullptr;
    engine::HttpOptions o;
    o.maxBytes = kMaxRecordBytes;
    return engine::Http::Send(address, std::move(o));
}

bool CloudSave::Saved(const engine::HttpRequest& request) {
    if (request.result().Succeeded()) return true;
    LogFailure("save", request);
    return false;
}

std::string CloudSave::LoadedRecordText(const engine::HttpRequest& request) {
    if (!request.result().Succeeded()) {
        LogFailure("load", request);
        return {};
    }
    std::string text = request.result().body;
    // Line ends a server may add are not part of the Base64 text.
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    // The decoded object serves as a check and is discarded; the caller gets the text still in its
    // stored form. The key is the one the lobby encodes with.
    if (text.empty() || !SafeStorePro2::GetClass_String<GameData>(pref::kgameData, text)) {
        engine::Log("CloudSave: the received text is not a save record; nothing changed");
        return {};
    }
    return text;
}
