/*
 * Helps the chat with its texts: finds an emoji by its tag, works out how many lines a bubble
 * needs, and counts the occurrences of a part. The emoji data is set up on first use.
 */
#include <cmath>

#include "chat/ChatRoomState.h"
#include "data/chat/VTChatEmojiData.h"
#include "engine/ui/text/Text.h"

namespace {

/// A chat bubble's width of text, in canvas units.
constexpr float kBubbleWidth = 320.f;

}  // namespace

void VTChatManager::InitVTChatRunningData() {
    mVTChatRunningData_->InitData();
    *mHasEmojiData_ = true;
}

VTChatRunningData& VTChatManager::GetVTChatRunningData() {
    if (!*mHasEmojiData_) InitVTChatRunningData();
    return *mVTChatRunningData_;
}

int VTChatManager::SearchTargetStrIsEmojiStr(const std::string& text) {
    for (const auto& [index, emoji] : GetVTChatRunningData().GetAllEmojiData()) {
        // Emojis without a tag are skipped, so an empty text matches none and gives -1.
        if (!emoji->GetTagStr().empty() && emoji->GetTagStr() == text) return index;
    }
    return -1;
}

int VTChatManager::GetLinesByText(const engine::Text& element, const std::string& text) {
    const auto breaks = std::ranges::count(text, '\n') + std::ranges::count(text, '\r');
    const float width = element.PreferredWidthOf(text);
    // A started line counts as whole: one break and a width of 700 give 1 + ceil(2.19) = 4.
    return static_cast<int>(breaks) + static_cast<int>(std::ceil(width / kBubbleWidth));
}

int VTChatManager::SubstringCount(const std::string& text, const std::string& part) {
    if (part.empty() || text.find(part) == std::string::npos) return 0;
    int count = 0;
    // Goes on behind each match, so overlaps do not count: "aa" is found twice in "aaaa".
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
    return count;
}
