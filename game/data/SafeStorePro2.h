#pragma once
// Keeps whole record objects in the preference store so that neither the key nor the content
// can be read or edited by hand: the key is the MD5 digest of the record's name (decoded as
// UTF-8 with replacement), the value is Base64 of the record's JSON text enciphered with
// two-key Triple-DES (ECB, PKCS #7, keyed with MD5 of the build's passphrase). The stored
// form is the standard one: `openssl enc -d -des-ede-ecb -nosalt -K <hex> -base64 -A` reads
// it, and a record enciphered that way loads.
//
// Class-wide operations only. `Init` must run first. Reads return std::nullopt when the text
// does not decode (not Base64, wrong padding or passphrase, not JSON, not a record of the
// type) and write a debug-log line; the passphrase and the cipher key are never logged.
#include <optional>
#include <string>
#include <string_view>

#include "engine/store/Prefs.h"
#include "game/data/RecordJson.h"

class SafeStorePro2 {
public:
    // Derives the cipher key from the passphrase: MD5 of its UTF-8 bytes.
    static void Init(std::string_view secretKey);

    // Writes `value` under the derived key of `key`, replacing any earlier value; false (and
    // a debug-log line) if it was not stored.
    template <record_json::Record T>
    static bool SetClass(std::string_view key, const T& value) {
        std::optional<std::string> text = Encode(record_json::ToJson(value));
        if (!text) return false;
        return engine::Prefs::Backend()->Set(DerivedKey(key), engine::PrefValue(std::move(*text)));
    }

    // The record stored under `key`; nullopt if none is stored or it does not decode (then
    // `why`, if given, holds the reason that was logged).
    template <record_json::Record T>
    static std::optional<T> GetClass(std::string_view key, std::string* why = nullptr) {
        return FromStoredText<T>(engine::Prefs::GetString(DerivedKey(key)), key, why);
    }

    // Decodes a stored text given by the caller (a remote copy); `key` is not used and the
    // preference store is not touched.
    template <record_json::Record T>
    static std::optional<T> GetClass_String(std::string_view /*key*/,
                                            std::string_view IntoStringData) {
        return FromStoredText<T>(IntoStringData, "a given stored text", nullptr);
    }

    // The stored text SetClass would write for `value`, without writing; empty if it cannot
    // be made. `key` does not affect the result.
    template <record_json::Record T>
    static std::string GetStringData(std::string_view /*key*/, const T& value) {
        return Encode(record_json::ToJson(value)).value_or(std::string());
    }

    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    // Removes every key of the preference store, settings included.
    static void DeleteAll();

    // The preference key under which the record named `key` is stored.
    static std::string DerivedKey(std::string_view key);

    // The stored text for a JSON text (encipher, Base64); nullopt before Init.
    static std::optional<std::string> Encode(std::string_view json);
    // The JSON text inside a stored text; nullopt (and a log line naming `what`, e.g.
    // "gameData") if it does not decode. `why`, if given, receives the reason.
    static std::optional<std::string> Decode(std::string_view stored, std::string_view what,
                                             std::string* why = nullptr);

private:
    template <record_json::Record T>
    static std::optional<T> FromStoredText(std::string_view stored, std::string_view what,
                                           std::string* why) {
        const std::optional<std::string> json = Decode(stored, what, why);
        if (!json) return std::nullopt;
        std::string error;
        std::optional<T> record = record_json::FromJsonText<T>(*json, &error);
        if (!record) Fail(what, error, why);
        return record;
    }
    // Logs why the record named `what` cannot be read and hands the reason to `why`.
    static void Fail(std::string_view what, std::string_view reason, std::string* why);
};
