#include "ui/chat/UI_Chat_Gift.h"

#include "data/items/ItemData.h"
#include "engine/core/base/Log.h"
#include "engine/core/data/Register.h"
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
        cell->Text_GemNum->SetText(std::to_string(receiver.diamond()));
        cell->Bg_ChatGift_Me.SetActive(receiver.uuid() == BackEndEnvelope::UUID());
    }
}

void UI_Chat_Gift::ShowLog(std::string_view text) const {
    Log::Info("[ UI_Chat_Gift:]{}", text);
}

REGISTER_CLASS(Bg_ChatGift_ItemSAComponent, Component);
REGISTER_CLASS(UI_Chat_Gift, UI_WindowBase);
