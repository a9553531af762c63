#pragma once
// The cloud-save service behind the lobby's save and load buttons: the save record's stored
// text (SafeStorePro2::GetStringData) is kept on an HTTP(S) endpoint under the player's id.
//
//   save:  PUT  <endpoint>/<USERID>  body = the stored text   -> any 2xx: saved
//   load:  GET  <endpoint>/<USERID>                           -> 200 with the stored text
//
// The endpoint is the preference "CloudSaveURL" (no endpoint is built in); without one every
// operation fails at once. A loaded text is checked before it is handed on: one that does not
// decode as a save record counts as a failed load, so it can never replace the record.
#include <memory>
#include <string>

#include "engine/net/Http.h"

inline constexpr const char* kCloudSaveUrlKey = "CloudSaveURL";  // string preference

class CloudSave {
public:
    // The address for this player, or empty (and a debug-log line) when the endpoint is not
    // set or not an http(s) address, or the player id is not plain letters and digits.
    static std::string PlayerAddress();

    // Starts the upload of `storedText`; null when there is no address.
    static std::shared_ptr<engine::HttpRequest> StartSave(const std::string& storedText);
    static std::shared_ptr<engine::HttpRequest> StartLoad();

    // Whether a finished upload was stored.
    static bool Saved(const engine::HttpRequest& request);
    // The stored text a finished download delivered when it decodes as a save record; empty
    // when the download failed or the text is not a record.
    static std::string LoadedRecordText(const engine::HttpRequest& request);
};
