/*
 * Runs a talent roulette: talents flash by, then the one in mTalentRandResult is shown with its
 * new level and its values before and after. Init hides the result and starts Roulette, which
 * calls Spin until the count is used up and the request is no longer out, then Land. Land reveals
 * the talent step by step and ends in Finish, which brings the close button and a working back
 * key. CloseRoulette and the cancel message both remove the window; the latter also stops the
 * routine.
 */
#include "ui/hangar/UI_TalentUpgraded.h"

#include "data/skills/TalentSkill.h"
#include "engine/animation/tween/Tween.h"
#include "engine/core/data/Register.h"
#include "engine/ui/canvas/Canvas.h"
#include "framework/pools/PoolManager.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/registries/SceneRegistry.h"
#include "game/flow/show/GameSounds.h"
#include "game/session/HangarRequests.h"
#include "game/state/Talents.h"
#include "game/state/outlets/Analytics.h"
#include "game/state/outlets/ArchiveSections.h"
#include "game/sync/AnalyticsCounters.h"
#include "ui/hangar/TalentLook.h"
#include "ui/widgets/input/BackKeyControl.h"
#include "ui/widgets/items/ItemLook.h"

namespace {

constexpr int kHighestOwnOrder = 50;
constexpr float kStartSeconds = 0.2f;
constexpr float kSpinSeconds = 0.07f;
constexpr float kDescriptionSeconds = 0.3f;
constexpr float kLandedPause = 0.5f;
constexpr float kFadeSeconds = 0.4f;
constexpr float kBetweenFades = 0.2f;
constexpr float kAfterValues = 0.8f;
constexpr float kShowParticleScale = 80.f;
constexpr float kBgParticleScale = 100.f;

// For these two types the stat line, the before and after figures and the arrow are not faded in.
bool ShowsValues(TalentType type) {
    return type != TalentType::eTimeCollect && type != TalentType::eSelectSkill;
}

Handle<Node> FromPool(std::string_view prototype) {
    const Handle<Node> source = Manager<SceneRegistry>().GetProtoTypeObject(prototype);
    return source ? PoolManager::GetInstance()->GetPoolObject(source) : nullptr;
}

}  // namespace

void UI_TalentUpgraded::Init() {
    // An order of 50 stays; 51 or more becomes 1, and the manager is given 0.
    if (const auto canvas = GetComponent<Canvas>(); canvas && canvas->SortingOrder() > kHighestOwnOrder) {
        canvas->SetSortingOrder(1);
        UI_Manager::GetInstance()->ResetWindowsSortingOder(0);
    }
    if (Btn_Close) Btn_Close->OnClick.Add(this, [this] { CloseRoulette(); });
    // The back key does nothing while it spins.
    BackKeyControl::GetInstance()->registUIWindow(Handle(&GetNode()), nullptr);
    Listen("UI_TalentUpgraded_Cancel", [this] {
        StopRoutine("Roulette");
        UI_Manager::GetInstance()->RemoveWindowByName(kName, true, 0.f);
    });
    // The talents' type values are kept, not their positions, so a pick can be used directly as a
    // key.
    for (const auto& [type, talent] : Running<Talents>().GetAllTalentData())
        validIndexList.push_back(static_cast<int>(type));
    if (Btn_Close) Btn_Close->GetNode().SetActive(false);
    Text_Name.SetActive(false);
    Text_Level.SetActive(false);
    if (Text_Desc_Node) Text_Desc_Node->SetLocalScale(Vec3(0.f));
    StartRoutine(Roulette(), "Roulette");
}

Routine UI_TalentUpgraded::Roulette() {
    co_await Seconds(kStartSeconds);
    mCounter_ = kSpins;
    mLastIndex_ = -1;
    for (bool first = true;; first = false) {
        // A spin that ran out while the request is still out goes round once more.
        if (!first && mCounter_ <= 0 && Manager<HangarRequests>().mTanlentOnReqTag) mCounter_ = 1;
        // Tested first, then lowered: a count of 2 with no request out gives three spins, at 2, 1
        // and 0, and stops at -1. While the request is out a count of 0 is set back to 1, so Land
        // does not read the result before the request ends.
        if (mCounter_-- < 0) break;
        Spin();
        co_await Seconds(kSpinSeconds);
    }
    co_await Land();
}

void UI_TalentUpgraded::Spin() {
    ++mSpinCount_;
    Manager<GameSounds>().PlaySound(GD_ID_MainOption_Se_TalentSkip_String);
    if (validIndexList.empty()) return;
    int picked = validIndexList[Random::Range(0, static_cast<int>(validIndexList.size()))];
    // A repeat would show no change, so it moves to a neighbour: 4 again becomes 3, and 0 again
    // becomes 1 if there is more than one talent. A key without a talent leaves the last picture.
    if (picked == mLastIndex_) {
        if (picked >= 1) {
            picked -= 1;
        } else if (validIndexList.size() > 1) {
            picked += 1;
        }
    }
    mLastIndex_ = picked;
    if (const auto talent = Running<Talents>().GetTalentSkillByKey(static_cast<TalentType>(picked)))
        ShowTalent(*talent, Talent_Item, Icon_Talent);
}

Routine UI_TalentUpgraded::Land() {
    const int result = Manager<HangarRequests>().mTalentRandResult;
    // There is nothing to show for a negative result, so the window closes at once; a key without
    // a talent still gets the close button through Finish.
    if (result < 0) {
        CloseRoulette();
        co_return;
    }
    Manager<GameSounds>().PlaySound(GD_ID_MainOption_Se_TalentSelected_String);
    mLanded_ = Running<Talents>().GetTalentSkillByKey(static_cast<TalentType>(result));
    if (!mLanded_) {
        Finish();
        co_return;
    }
    // This reference is used across the waits below, so mLanded_ must not be reassigned until Land
    // ends.
    const TalentSkill& talent = *mLanded_;
    ShowTalent(talent, Talent_Item, Icon_Talent);
    if (Talent_Item) {
        const Handle<Node> image = Handle(&Talent_Item->GetNode());
        if (const Handle<Node> show = FromPool("TalentShowParticle")) {
            show->SetParent(image->Parent(), Keep::eLocal);
            show->SetLocalPosition(image->LocalPosition());
            show->SetLocalScale(Vec3(kShowParticleScale));
        }
        mBgParticleObj = FromPool("TalentBgParticle");
        if (mBgParticleObj) {
            mBgParticleObj->SetParent(image->Parent(), Keep::eLocal);
            mBgParticleObj->SetLocalPosition(image->LocalPosition());
            mBgParticleObj->SetLocalScale(Vec3(kBgParticleScale));
        }
    }
    if (Text_Name) Text_Name->SetText(talent.mName_());
    Text_Name.SetActive(true);
    if (Text_Level) {
        // The label's own text is the pattern, so it is saved before the filled text replaces it.
        if (strLv.empty()) strLv = ItemLook::FormatOf(*Text_Level);
        Text_Level->SetText(talent_look::LevelText(strLv, talent.mLv_ + 1, talent.mMaxLv_));
    }
    Text_Level.SetActive(true);
    // mLv_ is taken as the level before the rise: at 2 the label shows 3, and the figures are
    // those of levels 2 and 3.
    const int before = talent_look::ValueAt(talent, talent.mLv_);
    const int after = talent_look::ValueAt(talent, talent.mLv_ + 1);
    if (Text_Before) Text_Before->SetText(talent_look::ValueText(talent, before));
    if (Text_After) Text_After->SetText(talent_look::ValueText(talent, after));
    // The bare figures say what rose only beside the talent's own detail at the level reached ("Attack +15").
    if (Text_Stat) Text_Stat->SetText(talent_look::DetailText(talent, talent.mLv_ + 1));
    if (Text_Desc) Text_Desc->SetText(talent.mDescription_());
    const bool values = ShowsValues(talent.mType_);
    for (const Handle<Graphic> part : {Handle<Graphic>(Text_Stat), Handle<Graphic>(Text_Before),
                                       Handle<Graphic>(Img_Arrow), Handle<Graphic>(Text_After)}) {
        if (!part || !values) continue;
        // Made active but transparent, so that the fades below can bring them in.
        part->SetAlpha(0.f);
        part->GetNode().SetActive(true);
    }
    if (Text_Desc_Node) {
        co_await Tween(this).Scale(*Text_Desc_Node, 1.f, kDescriptionSeconds).SetEase(Ease::eOutBack);
    }
    co_await Seconds(kLandedPause);
    // The fades are not awaited and overlap: counted from here, the stat and the old value run to
    // 0.4 s, the arrow from 0.2 to 0.6, the new value from 0.4 to 0.8, and Finish comes at 1.2.
    if (values) {
        if (Text_Stat) Tween(this).Fade(Handle<Graphic>(Text_Stat), 1.f, kFadeSeconds);
        if (Text_Before) Tween(this).Fade(Handle<Graphic>(Text_Before), 1.f, kFadeSeconds);
        co_await Seconds(kBetweenFades);
        if (Img_Arrow) Tween(this).Fade(Handle<Graphic>(Img_Arrow), 1.f, kFadeSeconds);
        co_await Seconds(kBetweenFades);
        if (Text_After) Tween(this).Fade(Handle<Graphic>(Text_After), 1.f, kFadeSeconds);
        co_await Seconds(kAfterValues);
    }
    Finish();
}

// Registers the same node again, this time with a callback where Init gave none.
void UI_TalentUpgraded::Finish() {
    if (Btn_Close) Btn_Close->GetNode().SetActive(true);
    BackKeyControl::GetInstance()->registUIWindow(Handle(&GetNode()), [this] { CloseRoulette(); });
}

void UI_TalentUpgraded::CloseRoulette() {
    if (Btn_Close) Btn_Close->SetInteractable(false);
    Manager<CurrentBattle>().IsClickResponse = false;
    // The particle hangs beside the talent's image, so it goes back to the pool before the window
    // is removed.
    if (mBgParticleObj) PoolManager::GetInstance()->StoreObject(mBgParticleObj);
    mBgParticleObj = {};
    UI_Manager::GetInstance()->RemoveWindowByName(kName, true, 0.f);
}

void UI_TalentUpgraded::ShowTalent(const TalentSkill& talent, const Handle<Image>& background,
                                   const Handle<Image>& icon) {
    if (background) talent.GetBackIcon(ItemLook::Into(background));
    if (icon) talent.GetIcon(ItemLook::Into(icon, true));
}

void UI_TalentUpgraded::OnDisposed() {
    if (HasManager()) {
        AnalyticsCounters& counters = Manager<AnalyticsCounters>();
        // Reported at most once, and not before mCloseDailyReward_ is set; the flag is saved with
        // the counters so that a later session doesn't send it again.
        if (!counters.mCloseTalentUpdate_ && counters.mCloseDailyReward_) {
            counters.mCloseTalentUpdate_ = true;
            analytics::TrackEvent("tutorial_talent_close");
            SaveSection(ArchiveSection::eAnalyticsCounters);
        }
    }
    if (const auto keys = BackKeyControl::GetInstance()) keys->removeUIWindow(Handle(&GetNode()));
    UI_WindowBase::OnDisposed();
}

REGISTER_CLASS(UI_TalentUpgraded, UI_WindowBase);
