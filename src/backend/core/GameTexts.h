#pragma once

#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace backend {

/// The client's own texts, read from the folder of built-in assets, so that what the server writes to a player, such
/// as a mail, is in the player's language and in the client's words.
class GameTexts {
public:
    explicit GameTexts(std::filesystem::path assetFolder);

    /// The text of the key in the language (its place in kLanguageCodes), else in English, else the key itself.
    std::string Get(std::string_view key, int language) const;

private:
    const std::vector<std::string>& Language(int language) const;

    std::filesystem::path mFolder_;
    mutable std::mutex mMutex_;
    mutable std::unordered_map<std::string, size_t> mLineOfKey_;
    mutable std::vector<std::string> mNames_;
    mutable std::map<int, std::vector<std::string>> mTexts_;
};

}  // namespace backend
