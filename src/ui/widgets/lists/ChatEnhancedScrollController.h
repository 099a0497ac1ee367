#pragma once

#include <deque>
#include <memory>

#include "engine/ui/scroll/RecycleScroller.h"
#include "framework/Prelude.h"

struct VantorMqttMsg;

/// The lines of the world chat: one's own, the others' and the bulletins, each from its own template, as tall as
/// their text. A long list opens at its newest line.
class ChatEnhancedScrollController final : public Component, public IRecycleScrollerDelegate {
public:
    /// A busy room drops its oldest line for each new one.
    using Messages = std::deque<std::shared_ptr<VantorMqttMsg>>;

    /// A list shorter than this opens at its start.
    static constexpr int kJumpAfter = 5;

    void SetData(std::shared_ptr<Messages> messages);
    int GetNumberOfCells(RecycleScroller&) override;
    /// 85 for one line, and 24 more for each further line.
    float GetCellViewSize(RecycleScroller&, int dataIndex) override;
    Handle<RecycleScrollerCell> GetCellView(RecycleScroller& list, int dataIndex, int) override;

    Handle<RecycleScroller> mScroller_;
    Handle<RecycleScrollerCell> mOneselfTemplate;
    Handle<RecycleScrollerCell> mOthersTemplate;
    Handle<RecycleScrollerCell> mAnnouncementTemplate;

private:
    void OnStart() override;

    std::shared_ptr<Messages> mData_;
};
