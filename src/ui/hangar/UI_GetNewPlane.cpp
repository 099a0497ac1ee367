/*
 * Announces a newly obtained plane: sends the unlock report, fills in the facts, and loads the
 * model in a routine that plays its show once the prefab arrives. InitWithData must precede Init,
 * which without a plane hides the facts and starts no model. The anchors in mAnchors are taken in
 * Init, filled by the routine, and given back in OnDisposed unless the upgrade window was already
 * open at the start. The glow comes from the pool and returns there on disposal.
 */
#include "ui/hangar/UI_GetNewPlane.h"

#include "ui/hangar/PlaneAnchors.h"

#include <array>
#include <utility>
#include "ui/hangar/ModelStage.h"

#include "battle/player/model/PlayerPlaneInfo.h"
#include "data/hangar/PlayerPlaneData.h"
#include "data/items/BaseItemData.h"
#include "engine/animation/animator/Animator.h"
#include "engine/animation/timeline/TimelineDirector.h"
#include "engine/assets/Assets.h"
#include "engine/core/data/Register.h"
#include "engine/ui/canvas/Canvas.h"
#include "framework/pools/PoolManager.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/registries/SceneRegistry.h"
#include "game/session/MainMenuFlags.h"
#include "game/state/Roster.h"
#include "game/state/Storage.h"
#include "game/state/outlets/Analytics.h"
#include "services/animation/BindAudioSource.h"
#include "tables/StageSkill.h"
#include "ui/hangar/ArrivalCard.h"
#include "ui/widgets/input/BackKeyControl.h"
#include "ui/widgets/items/ItemLook.h"

namespace {

constexpr float kBgParticleScale = 115.f;
constexpr std::string_view kUpgradeWindow = "UI_Plane_Upgrade";

/// By plane row; the starting plane is announced to nobody. The misspelt ones are what the reports expect.
constexpr std::array<std::string_view, 15> kUnlockEvents = {
    "",
    "text,unlock_Comet",
    "text,unlock_Emperor",
    "text,unlock_Gold",
    "text,unlock_MysticLavender",
    "text,unlock_AzureLightning",
    "text,unlock_grey",
    "text,unlock_Missile",
    "text,unlock_darkblade",
    "text,unlock_Staroar",
    "text,unclock_sacredbell",
    "text,unclock_brightwing",
    "text,unclock_dragon",
    "text,unlock_miracle",
    "text,unlock_magicmirror",
};

}  // namespace

// Row 10 gives "text,unclock_sacredbell"; -1 and 15 fall outside the table and give the empty
// text, so nothing is sent.
std::string_view UI_GetNewPlane::UnlockEventOf(int dataIndex) {
    return dataIndex >= 0 && dataIndex < static_cast<int>(kUnlockEvents.size()) ? kUnlockEvents[dataIndex] : "";
}

void UI_GetNewPlane::InitWithData(std::shared_ptr<PlayerPlaneData> plane) {
    mPlaneData = std::move(plane);
    DoDotLogic();
}

void UI_GetNewPlane::DoDotLogic() const {
    if (!mPlaneData) return;
    // Planes share the event name with pilots; the text sent with it tells the two apart.
    if (const std::string_view data = UnlockEventOf(mPlaneData->mDataIndex_); !data.empty())
        analytics::TrackEvent("unlock_driver", data);
}

void UI_GetNewPlane::Init() {
    // An order of 90 or less is left alone; 120, say, is brought down to 90, and the manager is
    // then given 91, one above this window.
    if (const auto canvas = GetComponent<Canvas>(); canvas && canvas->SortingOrder() > kHighestOrder) {
        canvas->SetSortingOrder(kHighestOrder);
        UI_Manager::GetInstance()->ResetWindowsSortingOder(kHighestOrder + 1);
    }
    if (Btn_Close) Btn_Close->OnClick.Add(this, [this] { CloseWindow(); });
    BackKeyControl::GetInstance()->registUIWindow(Handle(&GetNode()), [this] { CloseWindow(); });
    // Read once here and kept, because OnDisposed goes by whether the upgrade window was open at
    // the start, not by whether it is open at the end.
    mPlaneUpgradeWindow = static_cast<bool>(UI_Manager::GetInstance()->GetWindow(kUpgradeWindow, UILayer::kPopUp));
    if (!mPlaneData) return HideFacts();

    SceneRegistry& registry = Manager<SceneRegistry>();
    // The anchors must be taken before the routine starts, since it places the model only when
    // mAnchors.show is there.
    mAnchors.Take();

    // Stopping the old routine under the same name keeps two loads from placing models on one
    // anchor.
    StopRoutine("Model");
    StartRoutine(RefreshPlaneModelInGetNewPlane(), "Model");
    if (Text_PlaneName) Text_PlaneName->SetText(mPlaneData->mName_());
    ShowFacts();
    // The view shows the plane's own picture, as the upgrade window's does, in place of the glyph of any plane.
    if (const auto picture = RI_HeroModelView ? RI_HeroModelView->GetComponent<Image>() : Handle<Image>())
        mPlaneData->GetUnLockedIcon(ItemLook::Into(picture));

    if (const Handle<Node> prototype = registry.GetProtoTypeObject("GetPlaneBgParticle");
        prototype && RI_HeroModelView) {
        mBgParticle = PoolManager::GetInstance()->GetPoolObject(prototype, true);
        if (mBgParticle) {
            mBgParticle->SetParent(RI_HeroModelView->Parent(), Keep::eLocal);
            mBgParticle->SetLocalPosition(Vec3(0.f));
            mBgParticle->SetLocalScale(Vec3(kBgParticleScale));
        }
    }

    // Only a plane of this cost type refreshes the figure. It is counted anew over the unlocked
    // planes rather than raised by one: of five unlocked with two of this type, "2" is sent.
    if (mPlaneData->mCostType_ == UnlockType::eBillingPoint) {
        int bought = 0;
        for (const auto& [row, plane] : Running<Roster>().GetAllUnLockPlaneDataDic())
            if (plane->mCostType_ == UnlockType::eBillingPoint) ++bought;
        analytics::SetUserProperty("pay_splane_num", std::to_string(bought));
    }
}

void UI_GetNewPlane::ShowFacts() {
    const PlayerPlaneData& plane = *mPlaneData;
    if (Icon_PlaneType) plane.GetQualityIcon(ItemLook::Into(Handle<Image>(Icon_PlaneType.Get())));
    if (Text_PlaneDesc) Text_PlaneDesc->SetText(plane.mDescription_());
    arrival_card::ShowStats(Text_Hp.Get(), Text_Atk.Get(), plane.GetRealHpValue(), plane.GetRealAtkValue());
    // Just the first skill of the list is shown. An empty list and an item that can't be created
    // both end as null and drop the skill box.
    const auto skill = plane.mSkillList_.empty()
                           ? nullptr
                           : Storage::CreateBaseItem(tables::StageSkill::kNumber, plane.mSkillList_.front(), 1);
    if (!skill) {
        if (PlaneSkillInfo) arrival_card::DropSkillBox(GetNode(), *PlaneSkillInfo);
        return;
    }
    if (Icon_PlaneSkill) skill->GetIcon(ItemLook::Into(Handle<Image>(Icon_PlaneSkill.Get())));
    if (Text_SkillName) Text_SkillName->SetText(skill->mName_());
    if (Text_PlaneSkill) Text_PlaneSkill->SetText(skill->mDescription_());
    if (PlaneSkillInfo && Text_PlaneSkill)
        arrival_card::FitSkillBox(GetNode(), *PlaneSkillInfo, Text_PlaneSkill->GetNode());
}

void UI_GetNewPlane::HideFacts() {
    arrival_card::HideParts(GetNode(), {"Icon_PlaneType", "Text_PlaneDesc", "Stats", "PlaneSkillInfo"});
}

Routine UI_GetNewPlane::RefreshPlaneModelInGetNewPlane() {
    if (!mPlaneData || mPlaneData->mModelPath_.empty()) {
        co_return;
    }
    Handle<Node> prefab;
    // The routine is suspended until the load ends, so the prefab and the anchor are both checked
    // afterwards. The anchor is cleared only then, and a failed load leaves what stood there.
    co_await Assets::AwaitPrefab(*this, mPlaneData->mModelPath_, prefab);
    if (prefab && mAnchors.show) {
        mAnchors.ClearShow();
        const Handle<Node> model = PlaneAnchors::PlaceModel(*prefab, mAnchors.show);
        model->AddComponent<BindAudioSource>();
        // When PutOnModelLayer returns info, its animator and director are used directly;
        // otherwise the children are searched for them. Either may be missing.
        if (const auto info = PlaneAnchors::PutOnModelLayer(*model)) {
            if (info->mAnimator_) info->mAnimator_->Play("Show");
            if (info->mTimelineDirector_) info->mTimelineDirector_->Play();
        } else {
            if (const auto animator = model->GetComponentInChildren<Animator>()) animator->Play("Show");
            if (const auto director = model->GetComponentInChildren<TimelineDirector>()) director->Play();
        }
    }
}

void UI_GetNewPlane::CloseWindow() {
    Manager<CurrentBattle>().IsClickResponse = false;
    UI_Manager::GetInstance()->RemoveWindowByName(kName, true, 0.f);
}

void UI_GetNewPlane::OnDisposed() {
    // Stopped first, so that the load can't place a model on anchors that are about to be cleared.
    StopRoutine("Model");
    if (HasManager()) {
        // The flag is set before the refresh goes out, so a listener that reads it sees the new
        // value.
        Manager<MainMenuFlags>().IsBackFromTurialPlaneGift = true;
        UI_Manager::Refresh("RefreshFighterPackAndSuperValuePack");
    }
    if (mBgParticle && PoolManager::GetInstance()) PoolManager::GetInstance()->StoreObject(mBgParticle, true);
    mBgParticle = {};
    // With the upgrade window open at the start, the model and anchors are left in place.
    // Otherwise the model is removed before the anchors are handed back.
    if (!mPlaneUpgradeWindow) {
        mAnchors.ClearShow();
        mAnchors.GiveBack();
    }
    if (const auto keys = BackKeyControl::GetInstance()) keys->removeUIWindow(Handle(&GetNode()));
    UI_WindowBase::OnDisposed();
}

REGISTER_CLASS(UI_GetNewPlane, UI_WindowBase);
REGISTER_CLASS(NewPlaneSAComponent, Component);
