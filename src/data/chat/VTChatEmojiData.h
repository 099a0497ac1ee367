#pragma once

#include "data/loading/IconRecord.h"

/// One emoji of the chat: the tag that a line holds for it, and its picture.
class VTChatEmojiData final : public IconRecord {
public:
    void Init(int index);
    const std::string& GetTagStr() const { return mTagStr_; }

    int mIndex_ = 0;
    /// As typed in a line, braces included.
    std::string mTagStr_;
};
