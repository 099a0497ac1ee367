/*
 * Keeps the back end's keys in one JSON file. LoadOrCreate reads them, or makes them when the file
 * cannot be opened, and either way fills in the chat keys that are empty before it returns.
 * Whatever it makes is written first, so a failed write throws instead of handing out keys that no
 * file holds.
 */
#include "backend/core/ServerKeys.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "net/wire/SecureRandom.h"

namespace backend {
namespace {

constexpr unsigned kRsaBits = 2048;
constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

// Only letters and digits are drawn, so each character is one byte and JSON needs no escapes.
std::string RandomText(size_t length) {
    std::string text;
    for (size_t i = 0; i < length; ++i) text += kAlphabet[wire::RandomBelow(kAlphabet.size())];
    return text;
}

}  // namespace

void WritePrivateFile(const std::filesystem::path& file, const std::string& text) {
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
    // The temporary file lies beside the target because a rename replaces a file in one step only
    // within a file system: keys.json is first written as keys.jsontemp.
    const std::filesystem::path temporary = file.string() + "temp";
    const int descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (descriptor < 0) throw std::runtime_error("cannot write " + file.filename().string());
    // The mode of open() is cut by the umask, never widened; a file that was there keeps its own, so set it.
    const bool written = ::fchmod(descriptor, S_IRUSR | S_IWUSR) == 0 &&
                         ::write(descriptor, text.data(), text.size()) == static_cast<ssize_t>(text.size()) &&
                         ::fsync(descriptor) == 0;
    ::close(descriptor);
    // The chain stops at its first failing step, and a short write counts as a failure. The target
    // has not been touched by then.
    if (!written) throw std::runtime_error("cannot write " + file.filename().string());
    // Coming after the fsync, the rename cannot put a name on contents that were not flushed; a
    // reader finds the old file or the new one, not a part.
    std::filesystem::rename(temporary, file);
}

ServerKeys ServerKeys::LoadOrCreate(const std::filesystem::path& file) {
    if (std::ifstream stream{file}) {
        std::stringstream text;
        text << stream.rdbuf();
        // With exceptions off, broken JSON gives a discarded value, which is no object, so it ends
        // in the same error as a missing key.
        const auto json = nlohmann::json::parse(text.str(), nullptr, false);
        if (!json.is_object() || !json.contains("rsa") || !json.contains("httpKey") || !json.contains("httpIv")) {
            throw std::runtime_error("the back end's key file is damaged: delete it to make new keys");
        }
        ServerKeys keys{wire::RsaKey::FromPrivatePem(json["rsa"].get<std::string>()),
                        json["httpKey"].get<std::string>(), json["httpIv"].get<std::string>()};
        // An absent key reads as empty, the mark by which the check below and FillChatKeys know
        // what to make.
        keys.chatKey = json.value("chatKey", std::string());
        keys.brokerSecret = json.value("brokerSecret", std::string());
        // A key file from before the chat gets the chat's keys added.
        if (keys.chatKey.empty() || keys.brokerSecret.empty()) {
            keys.FillChatKeys();
            keys.Write(file);
        }
        return keys;
    }
    // 32 bytes make an AES-256 key, and 16 are the AES block size, which the vector must match.
    ServerKeys keys{wire::RsaKey::Generate(kRsaBits), RandomText(32), RandomText(16)};
    keys.FillChatKeys();
    keys.Write(file);
    return keys;
}

void ServerKeys::FillChatKeys() {
    // Only an empty key is made, so one that is already in use survives when the other is added.
    if (chatKey.empty()) chatKey = RandomText(32);
    if (brokerSecret.empty()) brokerSecret = RandomText(32);
}

void ServerKeys::Write(const std::filesystem::path& file) const {
    WritePrivateFile(file, nlohmann::json{{"rsa", rsa.PrivatePem()},
                                          {"httpKey", httpKey},
                                          {"httpIv", httpIv},
                                          {"chatKey", chatKey},
                                          {"brokerSecret", brokerSecret}}
                               .dump(1));
}

}  // namespace backend
