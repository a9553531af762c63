#include "game/data/SafeStorePro2.h"

#include "engine/crypto/Crypto.h"

namespace {

// The cipher key; empty until Init.
std::optional<engine::crypto::DesEdeKey>& Secret() {
    static std::optional<engine::crypto::DesEdeKey> secret;
    return secret;
}

std::string_view AsText(const engine::crypto::Md5Digest& digest) {
    return {reinterpret_cast<const char*>(digest.data()), digest.size()};
}

}  // namespace

void SafeStorePro2::Init(std::string_view secretKey) { Secret() = engine::crypto::Md5(secretKey); }

std::string SafeStorePro2::DerivedKey(std::string_view key) {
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

std::optional<std::string> SafeStorePro2::Decode(std::string_view stored, std::string_view what) {
    if (!Secret()) {
        LogFailure(what, "Init has not run");
        return std::nullopt;
    }
    if (stored.empty()) {
        LogFailure(what, "no stored text");
        return std::nullopt;
    }
    const std::optional<std::string> cipher = engine::crypto::Base64Decode(stored);
    if (!cipher) {
        LogFailure(what, "the stored text is not Base64");
        return std::nullopt;
    }
    const std::optional<std::string> plain = engine::crypto::DesEdeEcbDecrypt(*Secret(), *cipher);
    if (!plain) {
        LogFailure(what, "it does not decipher (another passphrase or a damaged value)");
        return std::nullopt;
    }
    return engine::crypto::DecodeUtf8Lossy(*plain);
}

void SafeStorePro2::LogFailure(std::string_view what, std::string_view why) {
    engine::Log("SafeStorePro2: cannot read " + std::string(what) + ": " + std::string(why));
}
