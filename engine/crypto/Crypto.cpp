/*
 * Wraps OpenSSL's EVP calls for a digest, a block cipher and Base64. Both cipher directions meet
 * in RunCipher, which takes the shared cipher object, makes a context of its own for the call and
 * feeds the input in chunks; Base64 walks its input in the same way. Output strings are allocated
 * at their largest possible size first and cut to the bytes actually written at the end. Failures
 * are logged where they are found; the cipher functions and the Base64 decoder then return
 * nullopt.
 */
#include "engine/crypto/Crypto.h"

#include <openssl/evp.h>

#include <algorithm>
#include <climits>
#include <memory>

#include "engine/core/Log.h"

namespace engine::crypto {
namespace {

// OpenSSL takes int lengths; longer inputs are fed in pieces of this many bytes (a multiple
// of the 3-byte Base64 group and the 8-byte cipher block).
constexpr std::size_t kChunk = std::size_t{3} << 28;

const unsigned char* Bytes(std::string_view s) {
    return reinterpret_cast<const unsigned char*>(s.data());
}
// Writable view for output buffers. The string must already have its full size, because OpenSSL
// writes through the pointer and cannot grow it.
unsigned char* Bytes(std::string& s) { return reinterpret_cast<unsigned char*>(s.data()); }

// Fetched once and kept for the life of the program: fetching is costly, and freeing at exit
// could run after OpenSSL's own clean-up.
const EVP_CIPHER* DesEdeEcb() {
    // The static initializer runs once even with several threads calling. A failed fetch is kept
    // as well, so the message appears once and later calls get null again.
    static EVP_CIPHER* const cipher = [] {
        EVP_CIPHER* c = EVP_CIPHER_fetch(nullptr, "DES-EDE-ECB", nullptr);
        if (!c) Log("crypto: the DES-EDE-ECB cipher is not available in OpenSSL");
        return c;
    }();
    return cipher;
}

struct CipherCtxFree {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};

// Padding stays at OpenSSL's default, which is on. Encrypting 5 bytes gives 8, encrypting 8 gives
// 16, and empty input skips the loop and gets its single block from the final call.
std::optional<std::string> RunCipher(const DesEdeKey& key, std::string_view in, bool encrypt) {
    const EVP_CIPHER* cipher = DesEdeEcb();
    if (!cipher) return std::nullopt;
    std::unique_ptr<EVP_CIPHER_CTX, CipherCtxFree> ctx(EVP_CIPHER_CTX_new());
    // The IV is null because ECB uses none.
    if (!ctx ||
        EVP_CipherInit_ex2(ctx.get(), cipher, key.data(), nullptr, encrypt ? 1 : 0, nullptr) != 1) {
        Log("crypto: Triple-DES set-up failed");
        return std::nullopt;
    }
    // Output: at most the input plus one padding block.
    std::string out(in.size() + 8, '\0');
    std::size_t written = 0;
    for (std::size_t pos = 0; pos < in.size(); pos += kChunk) {
        const std::size_t n = std::min(kChunk, in.size() - pos);
        int len = 0;
        if (EVP_CipherUpdate(ctx.get(), Bytes(out) + written, &len, Bytes(in) + pos,
                             static_cast<int>(n)) != 1) {
            Log("crypto: Triple-DES failed");
            return std::nullopt;
        }
        // An update may write fewer bytes than it was given: when deciphering, the last block is
        // held back until the final call. The write position therefore follows len, not the input
        // position.
        written += static_cast<std::size_t>(len);
    }
    int len = 0;
    // When deciphering, the padding is checked here, so bytes already in out must not be used
    // before this succeeds.
    if (EVP_CipherFinal_ex(ctx.get(), Bytes(out) + written, &len) != 1) {
        Log(encrypt ? "crypto: Triple-DES failed"
                    : "crypto: Triple-DES decipher failed (wrong key or damaged ciphertext)");
        return std::nullopt;
    }
    written += static_cast<std::size_t>(len);
    out.resize(written);
    return out;
}

bool IsBase64Char(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
           c == '/';
}

}  // namespace

Md5Digest Md5(std::string_view bytes) {
    Md5Digest digest{};
    unsigned int len = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), &len, EVP_md5(), nullptr) != 1 ||
        len != digest.size()) {
        // Only a broken OpenSSL installation gets here.
        Log("crypto: MD5 failed");
        digest.fill(0);
    }
    return digest;
}

std::string Md5Hex(std::string_view bytes) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    for (unsigned char b : Md5(bytes)) {
        // High half first: the byte 0xAF becomes "af".
        hex += kHex[b >> 4];
        hex += kHex[b & 15];
    }
    return hex;
}

std::optional<std::string> DesEdeEcbEncrypt(const DesEdeKey& key, std::string_view plaintext) {
    return RunCipher(key, plaintext, true);
}

std::optional<std::string> DesEdeEcbDecrypt(const DesEdeKey& key, std::string_view ciphertext) {
    // Even empty plaintext enciphers to one block, so empty ciphertext cannot have come from
    // DesEdeEcbEncrypt.
    if (ciphertext.empty() || ciphertext.size() % 8 != 0) {
        Log("crypto: Triple-DES ciphertext is not a whole number of 8-byte blocks");
        return std::nullopt;
    }
    return RunCipher(key, ciphertext, false);
}

std::string Base64Encode(std::string_view bytes) {
    // Every started group of 3 bytes takes 4 characters: 4 bytes give (4 + 2) / 3 * 4 = 8, plus 1
    // for the terminator.
    std::string out((bytes.size() + 2) / 3 * 4 + 1, '\0');  // + the terminator OpenSSL writes
    std::size_t written = 0;
    for (std::size_t pos = 0; pos < bytes.size(); pos += kChunk) {
        const std::size_t n = std::min(kChunk, bytes.size() - pos);
        // Each chunk but the last is a multiple of 3 bytes, so "=" can appear only at the very
        // end. The returned count leaves out the terminator, which the next chunk overwrites and
        // the final resize drops.
        written += static_cast<std::size_t>(
            EVP_EncodeBlock(Bytes(out) + written, Bytes(bytes) + pos, static_cast<int>(n)));
    }
    out.resize(written);
    return out;
}

std::optional<std::string> Base64Decode(std::string_view text) {
    // OpenSSL's decoder skips surrounding whitespace and counts "=" as data, so the text is
    // checked here first and the padding subtracted afterwards.
    if (text.size() % 4 != 0) {
        Log("crypto: Base64 text length is not a multiple of 4");
        return std::nullopt;
    }
    std::size_t padding = 0;
    // Reading the second-last character is in range, since non-empty text has at least 4
    // characters by now. At most two "=" are taken as padding; a third, as in "A===", falls among
    // the data characters and is refused below.
    if (!text.empty() && text.back() == '=') padding = text[text.size() - 2] == '=' ? 2 : 1;
    const std::size_t dataChars = text.size() - padding;
    for (std::size_t i = 0; i < dataChars; ++i) {
        if (!IsBase64Char(static_cast<unsigned char>(text[i]))) {
            Log("crypto: Base64 text holds a character outside the alphabet at " +
                std::to_string(i));
            return std::nullopt;
        }
    }
    std::string out(text.size() / 4 * 3, '\0');
    std::size_t written = 0;
    // A step of kChunk / 3 * 4 characters is 2^30, which fits an int and keeps groups of 4 whole.
    for (std::size_t pos = 0; pos < text.size(); pos += kChunk / 3 * 4) {
        const std::size_t n = std::min(kChunk / 3 * 4, text.size() - pos);
        const int len =
            EVP_DecodeBlock(Bytes(out) + written, Bytes(text) + pos, static_cast<int>(n));
        if (len < 0) {
            Log("crypto: Base64 decoding failed");
            return std::nullopt;
        }
        written += static_cast<std::size_t>(len);
    }
    // The decoder counts 3 bytes for every group: "QQ==" yields 3, less 2 for padding, leaving 1.
    out.resize(written - padding);
    return out;
}

}  // namespace engine::crypto
