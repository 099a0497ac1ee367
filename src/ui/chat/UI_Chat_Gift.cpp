#include "ui/chat/UI_Chat_Gift.h"

#include <algorithm>

#include "data/items/ItemData.h"
#include "engine/core/base/Log.h"
#include "engine/core/data/Register.h"
#include "engine/ui/canvas/UiRect.h"
#include "game/session/Counts.h"
#include "net/http/BackEndEnvelope.h"
#include "ui/rewards/UI_GotItem.h"

void UI_Chat_Gift::InitData(VTChatManager::ChatGiftType type, int diamonds,
                            std::vector<RedEnvelopePlayerInfo> receivers, RedEnvelopeInfo envelope, bool isGeted) {
    mChatGiftType_ = type;
    mGetDiamondNumber_ = diamonds;
    mRedEnvelopePlayerInfoList_ = std::move(receivers);
    mRedEnvelopeInfo_ = std::move(envelope);
    mIsGeted = isGeted;
}

void UI_Chat_Gift::Init() {
    Text_Title_OuHuang.SetActive(mChatGiftType_ == VTChatManager::ChatGiftType::eLuckyGift);
    Text_Title_HaoQi.SetActive(mChatGiftType_ == VTChatManager::ChatGiftType::ePayMoneyGift);
    if (!mIsGeted) {
        if (const auto shown = UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_GotItem>(UI_GotItem::NAME))
            shown->InitWithData(ItemData::CreateDiamondItem(mGetDiamondNumber_), true, "gem_ChatGift");
    }
    Text_ClaimedNum->SetText(std::to_string(mRedEnvelopeInfo_.draw()) + "/" +
                             std::to_string(mRedEnvelopeInfo_.length()));
    Node& row = Bg_ChatGift_Item->GetNode();
    row.SetActive(false);
    for (const RedEnvelopePlayerInfo& receiver : mRedEnvelopePlayerInfoList_) {
        const Handle<Node> copy = Instantiate(row, row.Parent());
        copy->SetActive(true);
        const auto cell = copy->GetComponent<Bg_ChatGift_ItemSAComponent>();
        cell->Text_Name->SetText(receiver.namestr());
        cell->Text_GemNum->SetText(Counts::CountText(receiver.diamond()));
        cell->Bg_ChatGift_Me.SetActive(receiver.uuid() == BackEndEnvelope::UUID());
    }
    FitPanelToRows();
}

void UI_Chat_Gift::FitPanelToRows() {
    // A short list stands in a panel sized for it: the panel gives up the room of the rows that are not there, down
    // to one row's, and a long one scrolls in the panel as laid out.
    constexpr float kRowPitch = 80.f;    // a row of 72 and the gap of 8 under it
    constexpr float kListPadding = 8.f;  // the column's padding, less the last row's gap
    const Handle<Node> panel = GetNode().FindDescendant("Panel");
    if (!Viewport || !panel) return;
    const size_t rows = std::max<size_t>(1, mRedEnvelopePlayerInfoList_.size());
    const float wanted = kListPadding + kRowPitch * static_cast<float>(rows);
    const float room = UiRect::Of(*Viewport).Height();
    if (wanted >= room) return;
    UiRect& frame = UiRect::Of(*panel);
    frame.SetHeight(frame.Height() - (room - wanted));
}

void UI_Chat_Gift::ShowLog(std::string_view text) const {
    Log::Info("[ UI_Chat_Gift:]{}", text);
}

REGISTER_CLASS(Bg_ChatGift_ItemSAComponent, Component);
REGISTER_CLASS(UI_Chat_Gift, UI_WindowBase);
