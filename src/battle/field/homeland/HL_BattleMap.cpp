/*
 * Slides the map by tween, plays the door animations and puts up a model of the plane that is
 * flown. OnStart starts the model's routine and listens for two window events, which carry an
 * index as text. The same moves can be awaited through MovePlatform and OpenDoorByIndex, which end
 * when the tween or the animation has run its course.
 */
#include "battle/field/homeland/HL_BattleMap.h"

#include "battle/enemies/display/EnemyAndBulletCheck.h"
#include "battle/player/model/PlayerSuits.h"
#include "data/Tables.h"
#include "data/hangar/PlayerPlaneData.h"
#include "engine/animation/animator/Animator.h"
#include "engine/assets/Assets.h"
#include "engine/core/data/Register.h"
#include "framework/helpers/TransformExtension.h"
#include "framework/windows/UI_Manager.h"
#include "game/state/Roster.h"
#include "tables/Plane.h"

namespace {

constexpr Vec3 kModelTurn{180.f, 0.f, 0.f};

}  // namespace

void HL_BattleMap::OnStart() {
    if (!mPlaneShowNode_) return;
    StartRoutine(InitPlayerModel());
    // Text that is not a number is ignored.
    UI_Manager::Listen(this, "HL_MovePlatform", [this](const std::string& text) {
        if (const auto index = TryParse<int>(text)) DoMovePlatform(*index);
    });
    UI_Manager::Listen(this, "HL_OpenDoor", [this](const std::string& text) {
        if (const auto index = TryParse<int>(text)) StartRoutine(OpenDoorByIndex(*index));
    });
}

Routine HL_BattleMap::MovePlatform(int index) {
    if (const Tween move = DoMovePlatform(index)) co_await move;
}

Tween HL_BattleMap::DoMovePlatform(int index) {
    if (index < 0 || index >= std::ssize(mPlatformPosList_)) return {};
    return Tween(this).Move(GetNode(), mPlatformPosList_[index], mPlatformMoveTime_).SetEase(mMoveEase_);
}

Routine HL_BattleMap::OpenDoorByIndex(int index) {
    if (index < 0 || index >= std::ssize(mOpenDoorAniList_)) co_return;
    const Handle<Animator> door = mOpenDoorAniList_[index];
    door->SetEnabled(true);
    // A normalized time of 1 means that the state has played through once.
    co_await Until([door] { return door->CurrentState().normalizedTime >= 1.f; });
}

Routine HL_BattleMap::InitPlayerModel() {
    const auto flown = Running<Roster>().GetPlayerPlaneData();
    if (!flown || !Tables().mEditorDataOrvel) co_return;
    co_await NextFrame();
    if (const Handle<Node> prefab = Assets::LoadPrefab(Cell(tables::Plane::Model, flown->mDataIndex_))) {
        const Handle<Node> model = Instantiate(*prefab, mPlaneShowNode_);
        if (const auto sensor = model->GetComponentInChildren<EnemyAndBulletCheck>())
            sensor->GetNode().SetActive(false);
        model->SetLocalPosition(Vec3(0.f));
        model->SetLocalEuler(kModelTurn);
        model->SetLocalScale(Vec3(1.f));
    }
    // Comes last, because it looks for its anchor under the show node, where the model has just
    // been put.
    co_await RefreshSuitModel(flown->mDataIndex_);
}

Routine HL_BattleMap::RefreshSuitModel(int planeRow) {
    const std::string path = PlayerSuits::PlaneSuitEffect(planeRow);
    const Handle<Node> anchor = TransformExtension::GetChildByName(*mPlaneShowNode_, "FX_suit");
    if (path.empty() || !anchor) co_return;
    co_await NextFrame();
    // The anchor was found before the wait and may have been destroyed since, so it is tested
    // again.
    if (const Handle<Node> effect = Assets::LoadPrefab(path); effect && anchor) Instantiate(*effect, anchor);
}

void HL_BattleMap::HidePlayerModel() {
    if (mPlaneShowNode_) mPlaneShowNode_->SetActive(false);
}

REGISTER_CLASS(HL_BattleMap, Component, mPlaneShowNode_, mPlatformPosList_, mPlatformMoveTime_, mMoveEase_,
               mOpenDoorAniList_, mPlatformCreatePosList_, mPlatformScale_, mIsMoveEnd_);
