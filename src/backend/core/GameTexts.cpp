/*
 * Looks up texts by key and language, reading each language's file when it is first asked for. The
 * key gives a line number, and that line of the language's file is the text. Get holds the mutex
 * throughout, because Language fills the shared caches even though both are const.
 */
#include "backend/core/GameTexts.h"

#include <fstream>
#include <sstream>

#include "engine/core/base/Lines.h"

namespace backend {
namespace {

/// Where the content build splits the texts: a file of keys, one of the languages' names, and one for each
/// language, whose lines follow the keys'.
constexpr std::string_view kSplitFolder = "Localizations/Splitted";
constexpr std::string_view kExtension = ".bytes";

std::vector<std::string> ReadLines(const std::filesystem::path& folder, std::string_view name) {
    std::ifstream stream(folder / kSplitFolder / (std::string(name) + std::string(kExtension)), std::ios::binary);
    if (!stream) return {};
    std::ostringstream bytes;
    bytes << stream.rdbuf();
    const std::string text = std::move(bytes).str();
    std::vector<std::string> lines;
    for (const std::string_view line : engine::SplitLines(text)) lines.emplace_back(line);
    return lines;
}

}  // namespace

GameTexts::GameTexts(std::filesystem::path assetFolder) : mFolder_(std::move(assetFolder)) {}

// Call it with mMutex_ held. The reference outlasts later additions, since std::map does not move
// its elements.
const std::vector<std::string>& GameTexts::Language(int language) const {
    if (mNames_.empty()) {
        mNames_ = ReadLines(mFolder_, "Header");
        const std::vector<std::string> keys = ReadLines(mFolder_, "Key");
        // A repeated key keeps its first line, as emplace does not overwrite.
        for (size_t line = 0; line < keys.size(); ++line) mLineOfKey_.emplace(keys[line], line);
    }
    auto [at, added] = mTexts_.try_emplace(language);
    // A language outside the list of names keeps an empty entry, which sends Get on to language 0.
    if (added && language >= 0 && language < std::ssize(mNames_)) at->second = ReadLines(mFolder_, mNames_[language]);
    return at->second;
}

std::string GameTexts::Get(std::string_view key, int language) const {
    const std::lock_guard lock(mMutex_);
    for (const int tried : {language, 0}) {
        const std::vector<std::string>& texts = Language(tried);
        const auto line = mLineOfKey_.find(std::string(key));
        if (line != mLineOfKey_.end() && line->second < texts.size() && !texts[line->second].empty())
            return texts[line->second];
    }
    return std::string(key);
}

}  // namespace backend
