#pragma once
// The few cryptographic building blocks the save store needs, on OpenSSL 3: the MD5 digest,
// two-key Triple-DES in ECB mode with PKCS #7 padding, Base64 without line breaks, and
// UTF-8 decoding that repairs invalid input. Byte strings are carried in std::string.
//
// Every operation is pure and thread-safe. Failures (wrong padding, input that is not
// Base64, an OpenSSL error) are returned as std::nullopt with a debug-log line that never
// contains key material.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Utf8.h"

namespace engine::crypto {

using Md5Digest = std::array<unsigned char, 16>;
// A two-key Triple-DES key: bytes 0 to 7 are the first and third DES key, 8 to 15 the second.
using DesEdeKey = std::array<unsigned char, 16>;

Md5Digest Md5(std::string_view bytes);
// The digest of `bytes` as 32 lower-case hex digits (an identity, not a protection).
std::string Md5Hex(std::string_view bytes);

// DES-EDE-ECB with PKCS #7 padding; the same bytes as `openssl enc -des-ede-ecb -nosalt -K`.
// The ciphertext is always a whole number of 8-byte blocks, at least one.
std::optional<std::string> DesEdeEcbEncrypt(const DesEdeKey& key, std::string_view plaintext);
// Fails when the length is not a positive multiple of 8 or the padding is wrong (a wrong key
// passes the padding check about once in 256 tries: callers must validate the plaintext).
std::optional<std::string> DesEdeEcbDecrypt(const DesEdeKey& key, std::string_view ciphertext);

// Standard alphabet, "=" padding, no line breaks.
std::string Base64Encode(std::string_view bytes);
// Strict: the length must be a multiple of 4, every character from the standard alphabet,
// "=" only as the last one or two characters; whitespace and line breaks are refused.
std::optional<std::string> Base64Decode(std::string_view text);

// Valid UTF-8 of `bytes`: every ill-formed sequence (a maximal subpart) becomes U+FFFD; valid
// input is returned as is. The engine's one decoder (engine/core/Utf8.h) does the work.
inline std::string DecodeUtf8Lossy(std::string_view bytes) { return RepairUtf8(bytes); }

}  // namespace engine::crypto
