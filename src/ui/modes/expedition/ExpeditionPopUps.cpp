/*
 * Runs three small pop-ups of the expedition: the confirmation for giving up a run, the rules, and
 * the contents of a difficulty's box. Each registers a close action with the back key control when
 * it is set up and takes it off again in OnDisposed. The first two set themselves up in Init, but
 * the reward window does so in OnInit, because it needs to know the difficulty.
 */
#include "ui/modes/expedition/ExpeditionPopUps.h"

#include <cmath>

#include "data/expedition/ExpeditionDifficultyData.h"
#include "data/expedition/ExpeditionModeBoxData.h"
#include "data/items/ItemData.h"
#include "engine/core/base/Format.h"
#include "engine/core/data/Register.h"
#include "framework/localization/Localizer.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/CurrentBattle.h"
#include "game/modes/expedition/ExpeditionRun.h"
#include "game/session/SessionFlags.h"
#include "game/sync/IdleGold.h"
#include "game/sync/catalogues/ModeCatalogue.h"
#include "ops/PlaneTcpOp.h"
#include "services/sdk/KeloSdk.h"
#include "ui/modes/expedition/ExpeditionFlow.h"
#include "ui/modes/expedition/UI_Expedition_Main.h"
#include "ui/widgets/input/BackKeyControl.h"
#include "ui/widgets/items/ItemShow.h"

namespace {

// Shared by the three OnDisposed methods. It undoes registUIWindow, and does nothing when the key
// control no longer exists.
void Unregister(UI_WindowBase& window) {
    if (const auto keys = BackKeyControl::GetInstance()) keys->removeUIWindow(window.GetNode());
}

}  // namespace

void UI_Expedition_RestTips::ShowLog(std::string_view text) const {
    Log::Info("[ UI_Expedition_RestTips:]{0}", text);
}

void UI_Expedition_RestTips::Init() {
    const auto close = [] { UI_Manager::GetInstance()->RemoveWindowByName(kName); };
    if (Btn_Cancel) Btn_Cancel->OnClick.Add(this, close);
    BackKeyControl::GetInstance()->registUIWindow(GetNode(), close);
    if (Btn_Confirm)
        Btn_Confirm->OnClick.Add(this, [] {
            // The run is reset first, then the data request goes out if TCP is in use, and only
            // then do the windows go.
            Manager<ExpeditionRun>().CheckExpeditionActivityReset(nullptr, true);
            if (*SessionFlags::IsUseTcp) PlaneTcpOp::ExpeditionAboutData(nullptr, {}, false);
            UI_Manager& windows = *UI_Manager::GetInstance();
            // The callback captures nothing of the window, so the steps after this removal do not
            // touch a member of it. The map is removed too, since it shows the run that was just
            // given up.
            windows.RemoveWindowByName(kName);
            windows.RemoveWindowByName(UI_Expedition_Main::kName);
            KeloSdk::Instance().TrackVelkEvent("yzh_Reset", "");
        });
}

void UI_Expedition_RestTips::OnDisposed() {
    Unregister(*this);
    UI_WindowBase::OnDisposed();
}

void UI_Expedition_Rule::ShowLog(std::string_view text) const {
    Log::Info("[ UI_Expedition_Rule:]{0}", text);
}

void UI_Expedition_Rule::Init() {
    const auto close = [] { UI_Manager::GetInstance()->RemoveWindowByName(kName); };
    if (Btn_Close) Btn_Close->OnClick.Add(this, close);
    BackKeyControl::GetInstance()->registUIWindow(GetNode(), close);
}

void UI_Expedition_Rule::OnDisposed() {
    Unregister(*this);
    UI_WindowBase::OnDisposed();
}

void UI_Expedition_Reward::ShowLog(std::string_view text) const {
    Log::Info("[ UI_Expedition_Reward:]{0}", text);
}

// Must be called after opening, as Init is empty: until then neither the button nor the back key
// closes the window. A missing box or difficulty row only leaves its part unfilled.
void UI_Expedition_Reward::OnInit(int difficultyIndex) {
    const ModeCatalogue& catalogue = Running<ModeCatalogue>();
    const auto box = catalogue.GetExpeditionModeBoxData(difficultyIndex);
    const auto difficulty = catalogue.GetExpeditionDifficultyData(difficultyIndex);
    if (difficulty) {
        if (Text_ChestName) Text_ChestName->SetText(Localizer::Get(difficulty->mBoxName_));
        // The line under the box is the caption of the difficulty that the box crowns, so it names that difficulty.
        if (Text_ChestTips)
            Text_ChestTips->SetText(Format(Localizer::Get("Expedition_BoxDifficulty"),
                                           Localizer::Get(difficulty->mName_), Localizer::Get(difficulty->mDescribe_)));
    }
    const float rate = Running<IdleGold>().GetTimeCollecGoldVal(false);
    // Without a box row the loop runs over an empty list, so no item is shown.
    for (const auto& reward : box ? box->mRewardItemDataList_ : std::vector<std::shared_ptr<BaseItemData>>{}) {
        std::shared_ptr<BaseItemData> shown = reward;
        if (const auto item = std::dynamic_pointer_cast<ItemData>(reward);
            item && item->mItemType_ == ItemType::eGold) {
            // Gold is shown in a new item, so the catalogue's shared reward keeps its base count.
            // The product is rounded up: a count of 3 at a rate of 2.5 gives 7.5 and shows 8. If
            // no item can be created, the base count is shown.
            const auto scaled = ItemData::Create(ItemType::eGold,
                                                 static_cast<int>(std::ceil(static_cast<float>(item->mCount_) * rate)));
            if (scaled) shown = scaled;
        }
        const auto cell = ItemShow::CreateItemShow(shown);
        if (cell && RewardList) cell->GetNode().SetParent(Handle<Node>(&*RewardList), Keep::eLocal);
    }
    if (SkeletonView_box) SkeletonView_box->SetSkin(expedition::BoxSkin(difficultyIndex));
    const auto close = [] { UI_Manager::GetInstance()->RemoveWindowByName(kName); };
    if (Btn_Confirm) Btn_Confirm->OnClick.Add(this, close);
    BackKeyControl::GetInstance()->registUIWindow(GetNode(), close);
}

void UI_Expedition_Reward::OnDisposed() {
    Unregister(*this);
    UI_WindowBase::OnDisposed();
}

REGISTER_CLASS(UI_Expedition_RestTips, UI_WindowBase);
REGISTER_CLASS(UI_Expedition_Rule, UI_WindowBase);
REGISTER_CLASS(UI_Expedition_Reward, UI_WindowBase);
