#pragma once

#include <memory>
#include <string>
#include <string_view>

struct evp_pkey_st;

namespace wire {

/// The server's key, under which a client wraps its session key, with PKCS#1 v1.5 padding. Every failure throws
/// std::runtime_error.
class RsaKey {
public:
    /// A public key: <RSAKeyValue><Modulus>Base64</Modulus><Exponent>Base64</Exponent></RSAKeyValue>
    static RsaKey FromXml(std::string_view xml);
    /// A new pair, for a server.
    static RsaKey Generate(unsigned bits = 2048);
    /// A pair as PrivatePem wrote it.
    static RsaKey FromPrivatePem(std::string_view pem);

    std::string PublicXml() const;
    /// Both halves, as PEM text, for a server to keep where only its owner can read it. Needs the private half.
    std::string PrivatePem() const;
    std::string Encrypt(std::string_view plain) const;
    /// Needs the private half.
    std::string Decrypt(std::string_view cipher) const;

private:
    explicit RsaKey(evp_pkey_st* key);

    std::shared_ptr<evp_pkey_st> mKey_;
};

}  // namespace wire
