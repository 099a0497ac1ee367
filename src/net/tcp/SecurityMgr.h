#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "framework/singletons/CoreSingleton.h"
#include "net/wire/RsaKey.h"

namespace QN::Core::Security {

/// Holds the session key, which enciphers every body, and wraps it for the server. Until Init has succeeded, each
/// operation gives nothing.
class SecurityMgr final : public Singleton<SecurityMgr> {
public:
    /// Reads the keys from NetSettings, once.
    void Init() override;

    std::optional<std::string> Encrypt(std::string_view plain) const;
    std::optional<std::string> Decrypt(std::string_view cipher) const;
    /// The session key under the server's public key; the bytes differ on every call.
    std::optional<std::string> GetKeyCerti() const;
    std::optional<std::string> RsaEncrypt(std::string_view plain, std::string_view encodingName = {}) const;

    /// When false, bodies pass unchanged.
    bool IsEnable = true;
    std::string Key;

private:
    bool _isInit = false;
    std::optional<wire::RsaKey> _rsa;
};

}  // namespace QN::Core::Security
