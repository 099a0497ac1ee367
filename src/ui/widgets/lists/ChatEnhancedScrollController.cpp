#include "ui/widgets/lists/ChatEnhancedScrollController.h"

#include "chat/VantorChatService.h"
#include "engine/core/data/Register.h"
#include "engine/ui/layout/Layouts.h"
#include "net/http/BackEndEnvelope.h"
#include "ui/chat/ChatDialogCells.h"

namespace {

constexpr float kOneLine = 85.f;
constexpr float kFurtherLine = 24.f;

}  // namespace

void ChatEnhancedScrollController::OnStart() {
    if (mScroller_) mScroller_->SetDelegate(this);
}

void ChatEnhancedScrollController::SetData(std::shared_ptr<Messages> messages) {
    mData_ = std::move(messages);
    if (!mScroller_) return;
    const int count = mData_ ? static_cast<int>(mData_->size()) : 0;
    // A list that goes to its end is reloaded there: reloaded at its start, it would fill the first rows' cells
    // only to trade them for the last ones at once.
    mScroller_->ReloadData(count > kJumpAfter ? 1.f : 0.f);
    if (count > kJumpAfter) mScroller_->JumpToDataIndex(count, {.scrollerOffset = 0.f, .cellOffset = 0.f});
}

int ChatEnhancedScrollController::GetNumberOfCells(RecycleScroller&) {
    return mData_ ? static_cast<int>(mData_->size()) : 0;
}

float ChatEnhancedScrollController::GetCellViewSize(RecycleScroller&, int dataIndex) {
    const int lines = (*mData_)[static_cast<size_t>(dataIndex)]->lineNum;
    return lines < 2 ? kOneLine : kOneLine + static_cast<float>(lines - 1) * kFurtherLine;
}

Handle<RecycleScrollerCell> ChatEnhancedScrollController::GetCellView(RecycleScroller& list, int dataIndex, int) {
    const VantorMqttMsg& message = *(*mData_)[static_cast<size_t>(dataIndex)];
    Handle<RecycleScrollerCell> cell;
    if (message.mqttMsg.type() == MqttMsg::Types::Announcement) {
        cell = list.GetCellView(mAnnouncementTemplate);
        if (const auto line = cell ? cell->GetComponent<ChatDialog_AnnouncementSAComponent>() : nullptr)
            line->Init(message);
    } else if (message.mqttMsg.type() == MqttMsg::Types::Chat && message.mqttMsg.sender() == BackEndEnvelope::UUID()) {
        cell = list.GetCellView(mOneselfTemplate);
        if (const auto line = cell ? cell->GetComponent<ChatDialog_OneselfSAComponent>() : nullptr) line->Init(message);
    } else {
        // Only lines and bulletins are listed; anything else is drawn as another player's line.
        cell = list.GetCellView(mOthersTemplate);
        if (const auto line = cell ? cell->GetComponent<ChatDialog_OthersSAComponent>() : nullptr) line->Init(message);
    }
    // The text's height must be right before the list places the cell.
    if (cell) Layouts::RebuildNow(cell->GetNode());
    return cell;
}

REGISTER_CLASS(ChatEnhancedScrollController, Component, mScroller_, mOneselfTemplate, mOthersTemplate,
               mAnnouncementTemplate);
