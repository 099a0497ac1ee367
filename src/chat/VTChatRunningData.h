#pragma once

#include <memory>

#include "framework/Prelude.h"

class VTChatEmojiData;

/// The chat's emoji records, by their row in the emoji table.
class VTChatRunningData {
public:
    void InitData() { InitAvatarData(); }
    /// Makes the records anew from the table.
    void InitAvatarData();
    const OrderedMap<int, std::shared_ptr<VTChatEmojiData>>& GetAllEmojiData() const { return mEmojiDataDic_; }
    /// Null for an index that the table lacks.
    std::shared_ptr<VTChatEmojiData> GetEmojiDataByIndex(int index) const;

private:
    OrderedMap<int, std::shared_ptr<VTChatEmojiData>> mEmojiDataDic_;
};
