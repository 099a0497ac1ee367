/*
 * Draws random bytes from OpenSSL and small numbers from the system's device, and writes 16 bytes
 * as a UUID.
 */
#include "net/wire/SecureRandom.h"

#include <openssl/rand.h>

#include <random>
#include <stdexcept>

#include "net/wire/Md5.h"
#include "net/wire/OpenSsl.h"

namespace wire {

std::string RandomBytes(size_t count) {
    std::string bytes(count, '\0');
    if (RAND_bytes(Raw(bytes), static_cast<int>(count)) != 1) throw std::runtime_error("no random bytes to be had");
    return bytes;
}

uint32_t RandomBelow(uint32_t bound) {
    // Opening the device costs more than a number drawn from it.
    thread_local std::random_device device;
    // The distribution includes both ends: a bound of 6 gives 0 to 5.
    return std::uniform_int_distribution<uint32_t>(0, bound - 1)(device);
}

std::string RandomUuid() {
    return UuidOf(RandomBytes(16));
}

std::string UuidOf(std::string_view bytes) {
    std::string text = ToHex(bytes);
    // Inserted from the back, so that each offset still counts undashed digits.
    for (const size_t at : {20, 16, 12, 8}) text.insert(at, 1, '-');
    return text;
}

}  // namespace wire
