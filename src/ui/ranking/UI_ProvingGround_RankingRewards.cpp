/*
 * Builds the list of rank rewards by copying one template row for each band in the server's
 * configuration, and also holds the boss-rush board window. UI_ProvingGround_RankingRewards hides
 * the template, copies it and calls Init on each copy, which writes the band's places and fills it
 * with pooled item cells. Each row has a template of its own, Bg_Reward_Item, which is hidden but
 * still supplies the parent and the size for its cells.
 */
#include "ui/ranking/UI_ProvingGround_RankingRewards.h"

#include "data/items/ItemData.h"
#include "data/profile/PlayerInfo.h"
#include "engine/core/base/Format.h"
#include "engine/core/base/Log.h"
#include "engine/core/data/Register.h"
#include "engine/ui/canvas/UiRect.h"
#include "framework/localization/Localizer.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/CurrentBattle.h"
#include "game/session/WarZones.h"
#include "game/sync/Rankings.h"
#include "game/sync/TimedOffers.h"
#include "net/http/BackEnd.h"
#include "protocol/common/Modes.pb.h"
#include "ui/shop/offers/UI_VantorToken_ExchangeStore.h"
#include "ui/widgets/input/BackKeyControl.h"
#include "ui/widgets/items/ItemLook.h"
#include "ui/widgets/items/ItemNormal.h"

// Needs exactly one dash. "1-1" becomes "1" and "4-10" stays whole, while "5" and "1-2-3" give
// nothing. The two halves are compared as text, not as numbers.
std::optional<std::string> RankingRewardsSAComponent::BandTitle(std::string_view rank) {
    const size_t dash = rank.find('-');
    if (dash == std::string_view::npos || rank.find('-', dash + 1) != std::string_view::npos) return std::nullopt;
    const std::string_view first = rank.substr(0, dash);
    const std::string_view last = rank.substr(dash + 1);
    return std::string(first == last ? first : rank);
}

void RankingRewardsSAComponent::Init(const TrialFieldRankReward& reward) {
    if (Bg_Reward_Item) Bg_Reward_Item->GetNode().SetActive(false);
    if (Text_Title) {
        // A band that BandTitle does not accept leaves the label's text as it was.
        if (const auto title = BandTitle(reward.rank()))
            Text_Title->SetText(Format(ItemLook::FormatOf(Text_Title), *title));
    }
    mItems_.clear();
    if (!Bg_Reward_Item) return;
    const Handle<Node> row = Bg_Reward_Item->GetNode().Parent();
    for (const auto& item : BackEnd::ConvertFrom(reward.items())) {
        // The cast to ItemData below relies on this type check; entries of other kinds are passed
        // over.
        if (!item || item->mBaseItemType_ != BaseItemType::eItem) continue;
        const Handle<ItemNormal> cell = ItemNormal::CreateItemFromPool(std::static_pointer_cast<ItemData>(item));
        if (!cell) continue;
        cell->GetNode().SetParent(row, Keep::eLocal);
        ItemLook::PlaceAtCentre(cell->GetNode());
        // A pooled cell comes as its last user left it: it takes the template's size.
        if (const auto rect = cell->GetComponent<UiRect>()) rect->SetSize(UiRect::Of(Bg_Reward_Item->GetNode()).Size());
        cell->SetCountShow(true);
        cell->SetClickEnable(true);
        mItems_.push_back(cell);
    }
}

void UI_ProvingGround_RankingRewards::ShowLog(std::string_view text) const {
    Log::Info("[ UI_ProvingGround_RankingRewards:]{0}", text);
}

void UI_ProvingGround_RankingRewards::Init() {
    InitButtonEvent();
    InitUI();
}

void UI_ProvingGround_RankingRewards::CloseRewards() {
    Manager<CurrentBattle>().IsClickResponse = false;
    Close();
}

void UI_ProvingGround_RankingRewards::InitButtonEvent() {
    // OnDisposed takes this registration out again, because the callback holds the window.
    BackKeyControl::GetInstance()->registUIWindow(GetNode(), [this] { CloseRewards(); });
    if (Btn_Back) Btn_Back->OnClick.Add(this, [this] { CloseRewards(); });
    if (Btn_Goto_VToken_Shop) {
        // Opens the shop without closing this window.
        Btn_Goto_VToken_Shop->OnClick.Add(
            this, [] { UI_Manager::GetInstance()->CreateAndAddWindowByName(UI_VantorToken_ExchangeStore::kName); });
    }
}

void UI_ProvingGround_RankingRewards::InitUI() {
    if (!RankingRewards) return;
    Node& original = RankingRewards->GetNode();
    // Hidden before the configuration is looked at, so without one no unfilled template row is
    // left on screen.
    original.SetActive(false);
    const auto& config = Running<TimedOffers>().mTrialFieldConfig_;
    if (!config) return;
    for (const TrialFieldRankReward& band : config->trialfieldrankreward()) {
        const Handle<Node> copy = Instantiate(original, original.Parent());
        // A copy of the hidden template starts hidden too and has to be turned on.
        copy->SetActive(true);
        const auto row = copy->GetComponent<RankingRewardsSAComponent>();
        if (!row) continue;
        row->Init(band);
        mBands_.push_back(row);
    }
}

void UI_ProvingGround_RankingRewards::OnDisposed() {
    if (const auto keys = BackKeyControl::GetInstance()) keys->removeUIWindow(GetNode());
    UI_WindowBase::OnDisposed();
}

void UI_Ranking_BossRush::Init() {
    if (Btn_Close) Btn_Close->OnClick.Add(this, [this] { Close(); });
    if (Text_Name_Normal) {
        if (const auto self = Rankings::GetPlayerSelfInfo()) Text_Name_Normal->SetText(self->mNameStr_);
    }
    const std::string zone = Manager<WarZones>().GetPlayerWarZoneID(RankType::RT_BossRush);
    if (!Text_WarZone) return;
    // With no war zone the label is hidden, so its unfilled format text is not seen.
    Text_WarZone->GetNode().SetActive(!zone.empty());
    if (!zone.empty()) Text_WarZone->SetText(Format(Localizer::Get("Text_WarZone"), zone));
}

REGISTER_CLASS(RankingRewardsSAComponent, Component);
REGISTER_CLASS(UI_Ranking_BossRush, UI_WindowBase);
REGISTER_CLASS(UI_ProvingGround_RankingRewards, UI_WindowBase);
