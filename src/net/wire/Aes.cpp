/*
 * Runs AES-256-CBC in both directions through one routine, with Base64 added after enciphering and
 * removed before deciphering.
 */
#include "net/wire/Aes.h"

#include <openssl/err.h>
#include <openssl/evp.h>

#include "net/wire/Base64.h"
#include "net/wire/OpenSsl.h"

namespace wire {
namespace {

// The values are those that EVP_CipherInit_ex expects for its last argument.
enum Direction { eDecrypt = 0, eEncrypt = 1 };

std::optional<std::string> RunCipher(Direction direction, std::string_view input, std::string_view key,
                                     std::string_view iv) {
    // OpenSSL takes the key and the vector as bare pointers and reads their full lengths, so a
    // short one would be read past its end.
    if (key.size() != kAesKeySize || iv.size() != kAesBlockSize) return std::nullopt;
    const auto context = Owned(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    // Padding adds 1 to 16 bytes, hence the spare block: 16 bytes of input become 32.
    std::string output(input.size() + kAesBlockSize, '\0');
    int body = 0;
    int tail = 0;
    if (context && EVP_CipherInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, Raw(key), Raw(iv), direction) == 1 &&
        EVP_CipherUpdate(context.get(), Raw(output), &body, Raw(input), static_cast<int>(input.size())) == 1 &&
        EVP_CipherFinal_ex(context.get(), Raw(output) + body, &tail) == 1) {
        // For 20 bytes enciphered, the update writes 16 and the final step another 16 behind them,
        // which makes 32. When deciphering, this cuts off the padding.
        output.resize(body + tail);
        return output;
    }
    // Left in the thread's queue, the error would be blamed on its next TLS transfer.
    ERR_clear_error();
    return std::nullopt;
}

}  // namespace

std::optional<std::string> AesEncryptToBase64(std::string_view plain, std::string_view key, std::string_view iv) {
    const auto cipher = RunCipher(eEncrypt, plain, key, iv);
    return cipher ? std::optional(ToBase64(*cipher)) : std::nullopt;
}

std::optional<std::string> AesDecryptFromBase64(std::string_view text, std::string_view key, std::string_view iv) {
    const auto cipher = FromBase64(text);
    return cipher ? RunCipher(eDecrypt, *cipher, key, iv) : std::nullopt;
}

}  // namespace wire
