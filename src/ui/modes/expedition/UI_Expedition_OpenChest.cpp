/*
 * Plays the chest of the current difficulty, then shows its goods in a reward pop-up and resets
 * the run. Init looks up the box row and starts the clip "box2"; its end, or the lack of a
 * skeleton or clip, leads to OnOpened, whose body runs once per window. That opens the pop-up
 * first and asks the server second. One callback, answered, serves both the server's reply and
 * play without TCP. When the pop-up is destroyed, it takes this window and the map with it.
 */
#include "ui/modes/expedition/UI_Expedition_OpenChest.h"

#include <cmath>

#include "data/expedition/ExpeditionDifficultyData.h"
#include "data/expedition/ExpeditionModeBoxData.h"
#include "data/items/ItemData.h"
#include "engine/core/base/Format.h"
#include "engine/core/data/Register.h"
#include "framework/localization/Localizer.h"
#include "framework/windows/UI_Manager.h"
#include "game/modes/expedition/ExpeditionRun.h"
#include "game/session/SessionFlags.h"
#include "game/sync/AnalyticsEvents.h"
#include "game/sync/IdleGold.h"
#include "game/sync/Tips.h"
#include "game/sync/catalogues/ModeCatalogue.h"
#include "net/convert/RewardSets.h"
#include "ops/PlaneTcpOp.h"
#include "services/sdk/KeloSdk.h"
#include "ui/modes/expedition/ExpeditionFlow.h"
#include "ui/modes/expedition/UI_Expedition_Main.h"
#include "ui/rewards/UI_GotItem.h"

namespace {

// Indexed by difficulty, so the order must stay that of 0, 1 and 2.
constexpr std::string_view kOpenEvents[] = {"yzh_open_uncommon", "yzh_open_rare", "yzh_open_epic"};

/// The box's goods as the table has them, with its gold at the idle rate.
SharedList<BaseItemData> TableGoods(const ExpeditionModeBoxData& box) {
    SharedList<BaseItemData> goods;
    const float rate = Running<IdleGold>().GetTimeCollecGoldVal(false);
    for (const auto& reward : box.mRewardItemDataList_) {
        auto item = std::dynamic_pointer_cast<ItemData>(reward);
        if (item && item->mItemType_ == ItemType::eGold) {
            // Rounded up just as in BoxCoins, so that the gold shown agrees with the gold asked
            // for: a count of 10 at a rate of 2.25 gives 22.5, hence 23. Should Create return
            // null, the unscaled table entry stands in.
            const auto scaled = ItemData::Create(ItemType::eGold,
                                                 static_cast<int>(std::ceil(static_cast<float>(item->mCount_) * rate)));
            goods.push_back(scaled ? std::shared_ptr<BaseItemData>(scaled) : reward);
        } else {
            goods.push_back(reward);
        }
    }
    return goods;
}

}  // namespace

void UI_Expedition_OpenChest::ShowLog(std::string_view text) const {
    Log::Info("[ UI_Expedition_OpenChest:]{0}", text);
}

int UI_Expedition_OpenChest::BoxCoins(const ExpeditionModeBoxData& box) {
    for (const auto& reward : box.mRewardItemDataList_) {
        const auto item = std::dynamic_pointer_cast<ItemData>(reward);
        // A reward that is not an ItemData casts to null and is skipped here along with other
        // kinds of item. The rate is read only once gold is found; a box without any gives 0.
        if (!item || item->mItemType_ != ItemType::eGold) continue;
        const float rate = Running<IdleGold>().GetTimeCollecGoldVal(false);
        return static_cast<int>(std::ceil(static_cast<float>(item->mCount_) * rate));
    }
    return 0;
}

void UI_Expedition_OpenChest::Init() {
    const int difficulty = Manager<ExpeditionRun>().mCurrentDifficult_;
    const ModeCatalogue& catalogue = Running<ModeCatalogue>();
    mBoxData_ = catalogue.GetExpeditionModeBoxData(difficulty);
    // The label's own text is the pattern that the localized box name is put into. It is
    // overwritten by the result, so formatting the same label again would start from the finished
    // title.
    if (const auto row = catalogue.GetExpeditionDifficultyData(difficulty); row && Text_Title)
        Text_Title->SetText(Format(Text_Title->GetText(), Localizer::Get(row->mBoxName_)));
    if (SkeletonView_box) {
        SkeletonView_box->SetSkin(expedition::BoxSkin(difficulty));
        SkeletonView_box->Clear();
        if (SkeletonView_box->HasClip("box2")) {
            // Added before Play, so that the end of the clip cannot be missed. The name is
            // compared because the event reports whichever clip has ended.
            SkeletonView_box->OnComplete.Add(this, [this](const std::string& clip) {
                if (clip == "box2") OnOpened();
            });
            SkeletonView_box->Play("box2", false);
        } else {
            // With no clip to play, no completion would come, so the reward is asked for at once.
            OnOpened();
        }
    } else {
        OnOpened();
    }
    // The range check keeps the lookup inside the three names; a difficulty outside it just sends
    // no event.
    if (difficulty >= 0 && difficulty < 3) KeloSdk::Instance().TrackVelkEvent(std::string(kOpenEvents[difficulty]), "");
}

void UI_Expedition_OpenChest::OnOpened() {
    // Set before anything else and never cleared, so a second completion cannot ask for the same
    // box twice.
    if (mAsked_) return;
    mAsked_ = true;
    if (SkeletonView_box) {
        SkeletonView_box->OnComplete.RemoveOwner(this);
        if (SkeletonView_box->HasClip("box3")) SkeletonView_box->Play("box3", true);
    }
    const Handle<UI_GotItem> got = UI_Manager::Open<UI_GotItem>();
    // Without a pop-up the request is not sent, so the server is not asked for goods that could
    // not be shown.
    if (!got) return;
    const int difficulty = Manager<ExpeditionRun>().mCurrentDifficult_;
    const auto box = mBoxData_;
    const Handle<UI_Expedition_OpenChest> self(this);
    // The reply may come after either window has closed. Hence it captures handles, tested before
    // use, instead of this, and shares ownership of the box data.
    const auto answered = [self, got, box](bool success, const RewardItems* items) {
        if (!success) {
            // Nothing was given and the run stands: the empty pop-up and the box go, and the map offers the box
            // again the next time it opens.
            Running<Tips>().ShowTips(Tips::kSilentTip);
            if (got) got->Close();
            if (self) self->Close();
            return;
        }
        // The table's goods are the fallback. A non-empty list from the server replaces them as a
        // whole, the two are never merged.
        SharedList<BaseItemData> goods = box ? TableGoods(*box) : SharedList<BaseItemData>{};
        if (items) {
            const auto sent = RewardSets::ConvertFrom(*items);
            if (!sent.empty()) goods = sent;
        }
        if (got) {
            got->InitWithData(UI_GotItem::Goods(goods.begin(), goods.end()), true, true);
            // Captures nothing and is owned by the current manager, so it does not depend on this
            // window still being there.
            got->OnDestroyCallBack.Add(&facets::CurrentManager(), [] {
                UI_Manager& windows = *UI_Manager::GetInstance();
                windows.RemoveWindowByName(kName);
                windows.RemoveWindowByName(UI_Expedition_Main::kName);
            });
        }
        for (const auto& good : goods) {
            const auto item = std::dynamic_pointer_cast<ItemData>(good);
            // The cast also yields null for a null entry, which is why item is tested before good
            // is dereferenced.
            if (!item || good->mBaseItemType_ != BaseItemType::eItem) continue;
            const std::string value = "value," + std::to_string(item->mCount_);
            if (item->mItemType_ == ItemType::eDiamond) KeloSdk::Instance().TrackVelkEvent("yzh_chest_gems", value);
            if (item->mItemType_ == ItemType::eGold) KeloSdk::Instance().TrackVelkEvent("yzh_chest_coins", value);
            Manager<AnalyticsEvents>().GoodsChangeByTypeDoDot(item->mItemType_, "expedition_openChest", item->mCount_,
                                                              false, false);
        }
        Manager<ExpeditionRun>().CheckExpeditionActivityReset(nullptr, true);
        if (*SessionFlags::IsUseTcp) PlaneTcpOp::ExpeditionAboutData(nullptr, {}, false);
    };
    // Without TCP there is no one to ask: the callback runs at once with null items, and so shows
    // the table's goods.
    if (!*SessionFlags::IsUseTcp) return answered(true, nullptr);
    PlaneTcpOp::ExpeditionBox(difficulty, box ? BoxCoins(*box) : 0, answered);
}

REGISTER_CLASS(UI_Expedition_OpenChest, UI_WindowBase);
