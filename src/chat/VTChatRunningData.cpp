/*
 * Builds the emoji records from the table, one for each row and keyed by it, and looks them up;
 * until they are built, a lookup answers null.
 */
#include "chat/VTChatRunningData.h"

#include "data/Tables.h"
#include "data/chat/VTChatEmojiData.h"
#include "tables/ChatEmoji.h"

void VTChatRunningData::InitAvatarData() {
    mEmojiDataDic_.clear();
    for (int row = 0; row < RowCount(tables::ChatEmoji::kTable); ++row) {
        auto emoji = std::make_shared<VTChatEmojiData>();
        emoji->Init(row);
        mEmojiDataDic_[row] = std::move(emoji);
    }
}

std::shared_ptr<VTChatEmojiData> VTChatRunningData::GetEmojiDataByIndex(int index) const {
    const auto found = mEmojiDataDic_.find(index);
    return found == mEmojiDataDic_.end() ? nullptr : found->second;
}
