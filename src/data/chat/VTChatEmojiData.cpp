/*
 * Fills an emoji from its row; the tag is set when Init returns, while the picture loads
 * asynchronously.
 */
#include "data/chat/VTChatEmojiData.h"

#include "data/Tables.h"
#include "tables/ChatEmoji.h"

void VTChatEmojiData::Init(int index) {
    mIndex_ = index;
    mTagStr_ = Cell(tables::ChatEmoji::Tag, index);
    LoadIconAsync(Cell(tables::ChatEmoji::Icon, index));
}
