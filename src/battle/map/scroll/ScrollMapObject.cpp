/*
 * Fills a moving piece of map on start, drawing one group from each slot and placing its contents
 * as children. Each frame it then compares its own height with two limits: at one it asks
 * ScrollMapMode for the next piece, at the other it destroys itself. Both checks stay idle until
 * their flags are set, in the data or by CheckPositionChanged. The remaining methods are cues for
 * the timeline, passed on to other systems.
 */
#include "battle/map/scroll/ScrollMapObject.h"

#include "battle/enemies/Enemy.h"
#include "data/scene/EnemyInfomation.h"
#include "engine/animation/timeline/TimelineDirector.h"
#include "engine/core/data/Register.h"
#include "framework/sound/SoundManager.h"
#include "game/flow/BattleWindows.h"
#include "game/flow/PlaneOrders.h"
#include "game/flow/map/BattleMaps.h"
#include "game/flow/map/ScrollMapMode.h"

void ScrollMapObject::OnStart() {
    for (const std::vector<ScrollMapClipData>& slot : mScrollMapClipList_) {
        // An empty slot has no group to draw from.
        if (slot.empty()) continue;
        const ScrollMapClipData& group = slot[Random::Range(0, static_cast<int>(slot.size()))];
        for (const ScrollMapClipAtomData& placement : group.mScrollMapClipAtomDataList_) Place(placement);
    }
}

void ScrollMapObject::Place(const ScrollMapClipAtomData& placement) {
    const int index = placement.mSrcObjectIndex_;
    // A bad index or an empty prefab skips this placement only; the rest of the group still
    // appears.
    if (index < 0 || index >= std::ssize(mScrollMapSrcObjects_) || !mScrollMapSrcObjects_[index]) return;
    const Handle<Node> node = Instantiate(*mScrollMapSrcObjects_[index], GetNode());
    // Set after parenting, so the position is relative to the piece and moves with it.
    node->SetLocalPosition(placement.mPos_);
    if (const auto director = node->GetComponent<TimelineDirector>()) director->SetTimeline(placement.mTimeLineAsset_);
    if (const auto enemy = node->GetComponent<Enemy>()) {
        // The piece's factor scales the placement's percentage: 1.5 on 80 gives 120.
        enemy->ReInitHpAndAtkVal(ToInt(mHpChange_ * placement.mHpChange_), ToInt(mAtkChange_ * placement.mAtkChange_));
        enemy->mEnemyActiveAddNode_ = placement.mChangeToParent_;
        enemy->mDropExpCount_ = placement.mDropSkillCount_;
    }
    if (const auto info = node->GetComponent<EnemyInfomation>()) info->activedTimer = placement.mActiveDelayTime_;
}

void ScrollMapObject::Update() {
    const float y = GetNode().Position().y;
    // mHadInitted_ lets the request through once, although the piece stays below the limit in
    // later frames.
    if (mEnableUpdateCheck_ && !mHadInitted_ && y <= mInitNextScrollMapCheckPositionY_) {
        mHadInitted_ = true;
        Manager<ScrollMapMode>().InitNextScrollMapClip();
    }
    // Comes last, so a piece that reaches both limits in one frame still asks for its successor.
    if (mEnableDestorySelf_ && y <= mDestorySelfCheckPositionY_) DestroySelf();
}

void ScrollMapObject::InitLoopMapSystemInActivityMode() {
    Manager<BattleMaps>().InitLoopMapSystemInActivityMode();
}

void ScrollMapObject::ShowBossWarning(int s) {
    if (s == 1) OpenBattleWindow("UI_BossWarning");
}

void ScrollMapObject::ControlPlayerPauseEmitter(int s) {
    // Negative values also release the fire, as only 1 holds it and only values above 1 are
    // ignored.
    if (s <= 1) plane::SetFiring(s != 1);
}

void ScrollMapObject::PlayMusic(const std::string& path) {
    SoundManager::GetInstance()->PlayMusicFromResources(path);
}

REGISTER_RECORD(ScrollMapClipAtomData, mPos_, mSrcObjectIndex_, mTimeLineAsset_, mChangeToParent_, mDropSkillCount_,
                mHpChange_, mAtkChange_, mActiveDelayTime_);
REGISTER_RECORD(ScrollMapClipData, mScrollMapClipAtomDataList_);
REGISTER_CLASS(ScrollMapObject, Component, mEnableUpdateCheck_, mInitNextScrollMapCheckPositionY_, mEnableDestorySelf_,
               mDestorySelfCheckPositionY_, mHpChange_, mAtkChange_, mScrollMapSrcObjects_, mScrollMapClipList_);
REGISTER_METHODS(ScrollMapObject, CheckPositionChanged, DestroySelf, InitLoopMapSystemInActivityMode, ShowBossWarning,
                 ControlPlayerPauseEmitter, PlayMusic);
