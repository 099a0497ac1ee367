/*
 * Obtains a session key and the server's RSA public key, then uses the first for XXTEA on message
 * bodies and the second to wrap the first for the server. Init has to succeed before the ciphers
 * give a result, unless IsEnable is off, in which case both hand the text back as it came.
 */
#include "net/tcp/SecurityMgr.h"

#include "engine/assets/Assets.h"
#include "net/NetSettings.h"
#include "net/log/D.h"
#include "net/wire/Base64.h"
#include "net/wire/SecureRandom.h"
#include "net/wire/Xxtea.h"

namespace QN::Core::Security {
namespace {

// Counts the random bytes and also the characters kept: 10 bytes make 16 Base64 characters, and
// the first 10 of them stop short of the "==" at the end.
constexpr size_t kKeyLength = 10;

std::optional<std::string> ChooseSessionKey() {
    const std::string& chosen = NetSettings::Current().sessionKey;
    try {
        // The server learns the key from the handshake, so any will do.
        return chosen.empty() ? wire::ToBase64(wire::RandomBytes(kKeyLength)).substr(0, kKeyLength) : chosen;
    } catch (const std::runtime_error&) {
        return std::nullopt;
    }
}

std::optional<wire::RsaKey> LoadPublicKey() {
    const std::string& chosen = NetSettings::Current().publicKey;
    const std::optional<std::string> xml = chosen.empty() ? Assets::ReadFile("public_key.txt") : chosen;
    if (!xml || xml->empty()) {
        // Code 4 means that the file could not be read, code 5 that it was read but holds nothing.
        // A key from the settings is not empty and so reaches neither.
        D::Error(xml ? "SecurityMgr init failed.(5)" : "SecurityMgr init failed.(4)");
        return std::nullopt;
    }
    try {
        return wire::RsaKey::FromXml(*xml);
    } catch (const std::runtime_error& error) {
        D::Exception(error);
        return std::nullopt;
    }
}

}  // namespace

void SecurityMgr::Init() {
    if (_isInit) return;
    Key = ChooseSessionKey().value_or("");
    if (Key.empty()) return D::Error("SecurityMgr init failed.(1)");
    _rsa = LoadPublicKey();
    if (!_rsa) return D::Error("SecurityMgr init failed.(2)");
    // Set last, so that after a failure Init can be called again and starts over with a newly
    // chosen key.
    _isInit = true;
}

std::optional<std::string> SecurityMgr::Encrypt(std::string_view plain) const {
    if (!IsEnable) return std::string(plain);
    return _isInit ? std::optional(wire::XxteaEncrypt(plain, Key)) : std::nullopt;
}

std::optional<std::string> SecurityMgr::Decrypt(std::string_view cipher) const {
    if (!IsEnable) return std::string(cipher);
    return _isInit ? wire::XxteaDecrypt(cipher, Key) : std::nullopt;
}

std::optional<std::string> SecurityMgr::GetKeyCerti() const {
    // Key may already be set when the public key failed to load; RsaEncrypt then gives nothing.
    return Key.empty() ? std::nullopt : RsaEncrypt(Key);
}

std::optional<std::string> SecurityMgr::RsaEncrypt(std::string_view plain, std::string_view encodingName) const {
    // The key is there exactly when Init has finished.
    if (!_rsa) return std::nullopt;
    try {
        return _rsa->Encrypt(plain);
    } catch (const std::runtime_error& error) {
        D::Exception(error);
        return std::nullopt;
    }
}

}  // namespace QN::Core::Security
