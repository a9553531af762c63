/*
 * Turns JSON text into the text kept in the preference store, and back. Encode enciphers and then
 * Base64-encodes; Decode undoes the two steps in reverse order and finishes with a lossy UTF-8
 * pass. Both use one process-wide key that Init sets, and give nullopt while it is empty, so Init
 * has to come first. The calls that only work on record names need no cipher key.
 */
#include "game/data/SafeStorePro2.h"

#include "engine/core/Log.h"
#include "engine/crypto/Crypto.h"

namespace {

// The cipher key; empty until Init.
std::optional<engine::crypto::DesEdeKey>& Secret() {
    // Built on the first call, so it does not depend on the order in which source files initialize
    // their statics.
    static std::optional<engine::crypto::DesEdeKey> secret;
    return secret;
}

// The view points into `digest` without a copy, so it must not outlive the digest.
std::string_view AsText(const engine::crypto::Md5Digest& digest) {
    return {reinterpret_cast<const char*>(digest.data()), digest.size()};
}

}  // namespace

void SafeStorePro2::Init(std::string_view secretKey) { Secret() = engine::crypto::Md5(secretKey); }

std::string SafeStorePro2::DerivedKey(std::string_view key) {
    // Raw digest bytes are seldom valid UTF-8, so the repaired text is the name in use. Any change
    // to the repair would rename the keys, and records already stored would not be found.
    return engine::crypto::DecodeUtf8Lossy(AsText(engine::crypto::Md5(key)));
}

bool SafeStorePro2::HasKey(std::string_view key) { return engine::Prefs::HasKey(DerivedKey(key)); }

void SafeStorePro2::DeleteKey(std::string_view key) { engine::Prefs::DeleteKey(DerivedKey(key)); }

void SafeStorePro2::DeleteAll() { engine::Prefs::DeleteAll(); }

std::optional<std::string> SafeStorePro2::Encode(std::string_view json) {
    if (!Secret()) {
        engine::Log("SafeStorePro2: Init has not run; nothing is enciphered");
        return std::nullopt;
    }
    const std::optional<std::string> cipher = engine::crypto::DesEdeEcbEncrypt(*Secret(), json);
    if (!cipher) return std::nullopt;
    return engine::crypto::Base64Encode(*cipher);
}

std::optional<std::string> SafeStorePro2::Decode(std::string_view stored, std::string_view what,
                                                 std::string* why) {
    if (!Secret()) {
        Fail(what, "Init has not run", why);
        return std::nullopt;
    }
    if (stored.empty()) {
        Fail(what, "no stored text", why);
        return std::nullopt;
    }
    const std::optional<std::string> cipher = engine::crypto::Base64Decode(stored);
    if (!cipher) {
        Fail(what, "the stored text is not Base64", why);
        return std::nullopt;
    }
    // A wrong key can by chance leave valid padding; the resulting garbage then passes here and is
    // left to the JSON parser in FromStoredText.
    const std::optional<std::string> plain = engine::crypto::DesEdeEcbDecrypt(*Secret(), *cipher);
    if (!plain) {
        Fail(what, "it does not decipher (another passphrase or a damaged value)", why);
        return std::nullopt;
    }
    return engine::crypto::DecodeUtf8Lossy(*plain);
}

void SafeStorePro2::Fail(std::string_view what, std::string_view reason, std::string* why) {
    engine::Log("SafeStorePro2: cannot read " + std::string(what) + ": " + std::string(reason));
    if (why) *why = reason;
}
