/*
 * Wraps RSA in OpenSSL's EVP interface for a handshake: it reads and writes keys as XML or PEM,
 * and encrypts and decrypts short texts. The factories all end in the constructor, which owns the
 * finished key and refuses a null one. Copies share that key, and the methods only read it.
 * OpenSSL's handles are held by Owned, so a throw from Require on the way releases them.
 */
#include "net/wire/RsaKey.h"

#include <openssl/core_names.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/param_build.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

#include <pugixml.hpp>
#include <stdexcept>

#include "net/wire/Base64.h"
#include "net/wire/OpenSsl.h"

namespace wire {
namespace {

// OpenSSL queues its errors per thread. The latest one is reported and the queue then emptied, so
// that a later failure is not explained by a stale reason.
void Require(bool succeeded) {
    if (succeeded) return;
    const char* reason = ERR_reason_error_string(ERR_peek_last_error());
    ERR_clear_error();
    throw std::runtime_error(std::string("RSA failed: ") + (reason ? reason : "no reason given"));
}

// A missing element reads as empty text, so it is refused like bad Base64. The bytes are a
// big-endian number: "AQAB" decodes to 01 00 01, which is 65537.
auto ReadNumber(const pugi::xml_node& key, const char* name) {
    auto bytes = FromBase64(key.child_value(name));
    if (!bytes || bytes->empty()) throw std::runtime_error(std::string("the RSA key has no readable ") + name);
    return Owned(BN_bin2bn(Raw(*bytes), static_cast<int>(bytes->size()), nullptr), &BN_free);
}

std::string WriteNumber(const EVP_PKEY* key, const char* name) {
    BIGNUM* found = nullptr;
    // With a null pointer going in, OpenSSL allocates the number, and it is ours to free.
    Require(EVP_PKEY_get_bn_param(key, name, &found) == 1);
    const auto number = Owned(found, &BN_free);
    std::string bytes(BN_num_bytes(found), '\0');
    BN_bn2bin(found, Raw(bytes));
    return ToBase64(bytes);
}

std::string Transform(EVP_PKEY* key, std::string_view input, decltype(&EVP_PKEY_encrypt_init) begin,
                      decltype(&EVP_PKEY_encrypt) run) {
    const auto context = Owned(EVP_PKEY_CTX_new(key, nullptr), &EVP_PKEY_CTX_free);
    Require(context && begin(context.get()) == 1 &&
            EVP_PKEY_CTX_set_rsa_padding(context.get(), RSA_PKCS1_PADDING) == 1);
    // The size goes in as the room in the buffer and comes back as the bytes written. For a
    // 2048-bit key the room is 256 bytes; a 16-byte secret decrypted into it leaves 16, hence the
    // resize. The padding takes at least 11 bytes, so such a key encrypts at most 245.
    size_t size = EVP_PKEY_get_size(key);
    std::string output(size, '\0');
    Require(run(context.get(), Raw(output), &size, Raw(input), input.size()) == 1);
    output.resize(size);
    return output;
}

}  // namespace

// The pointer is owned before it is tested, so factories can pass on an OpenSSL result unchecked:
// null, its sign of failure, throws here.
RsaKey::RsaKey(EVP_PKEY* key) : mKey_(key, &EVP_PKEY_free) {
    Require(key != nullptr);
}

RsaKey RsaKey::FromXml(std::string_view xml) {
    pugi::xml_document document;
    if (!document.load_buffer(xml.data(), xml.size())) throw std::runtime_error("the RSA key is not XML");
    const auto modulus = ReadNumber(document.document_element(), "Modulus");
    const auto exponent = ReadNumber(document.document_element(), "Exponent");

    // The builder keeps only references to the two numbers until OSSL_PARAM_BLD_to_param copies
    // them, so they must outlive that call.
    const auto builder = Owned(OSSL_PARAM_BLD_new(), &OSSL_PARAM_BLD_free);
    Require(builder && OSSL_PARAM_BLD_push_BN(builder.get(), OSSL_PKEY_PARAM_RSA_N, modulus.get()) == 1 &&
            OSSL_PARAM_BLD_push_BN(builder.get(), OSSL_PKEY_PARAM_RSA_E, exponent.get()) == 1);
    const auto parameters = Owned(OSSL_PARAM_BLD_to_param(builder.get()), &OSSL_PARAM_free);
    const auto context = Owned(EVP_PKEY_CTX_new_from_name(nullptr, "RSA", nullptr), &EVP_PKEY_CTX_free);
    EVP_PKEY* key = nullptr;
    Require(parameters && context && EVP_PKEY_fromdata_init(context.get()) == 1 &&
            EVP_PKEY_fromdata(context.get(), &key, EVP_PKEY_PUBLIC_KEY, parameters.get()) == 1);
    return RsaKey(key);
}

RsaKey RsaKey::Generate(unsigned bits) {
    return RsaKey(EVP_RSA_gen(bits));
}

RsaKey RsaKey::FromPrivatePem(std::string_view pem) {
    // The BIO reads the caller's text in place, without a copy, so it must not outlive this call.
    const auto memory = Owned(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())), &BIO_free_all);
    Require(memory != nullptr);
    return RsaKey(PEM_read_bio_PrivateKey(memory.get(), nullptr, nullptr, nullptr));
}

std::string RsaKey::PrivatePem() const {
    const auto memory = Owned(BIO_new(BIO_s_mem()), &BIO_free_all);
    Require(memory && PEM_write_bio_PrivateKey(memory.get(), mKey_.get(), nullptr, nullptr, 0, nullptr, nullptr) == 1);
    char* data = nullptr;
    // The pointer leads into the BIO's own buffer, which goes with `memory`; the text is copied
    // out before that.
    const long size = BIO_get_mem_data(memory.get(), &data);
    return std::string(data, static_cast<size_t>(size));
}

std::string RsaKey::PublicXml() const {
    return "<RSAKeyValue><Modulus>" + WriteNumber(mKey_.get(), OSSL_PKEY_PARAM_RSA_N) + "</Modulus><Exponent>" +
           WriteNumber(mKey_.get(), OSSL_PKEY_PARAM_RSA_E) + "</Exponent></RSAKeyValue>";
}

std::string RsaKey::Encrypt(std::string_view plain) const {
    return Transform(mKey_.get(), plain, &EVP_PKEY_encrypt_init, &EVP_PKEY_encrypt);
}

std::string RsaKey::Decrypt(std::string_view cipher) const {
    return Transform(mKey_.get(), cipher, &EVP_PKEY_decrypt_init, &EVP_PKEY_decrypt);
}

}  // namespace wire
