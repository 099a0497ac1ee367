/*
 * Stages a preview of the red weapons and wingmen with each suit: a show model of the suit's plane
 * and, on a smaller stage, the same plane firing with the chosen gear. A change of suit restarts
 * one named routine, which loads the show model, then the battle plane with its effect and special
 * weapons, then the main guns and the wingmen. Picking an entry replaces only the weapon or the
 * wingmen. The loading routines hold flags while they run, and leaving or changing the suit is
 * refused while IsLoading holds. The stage nodes belong to the scene, so OnDisposed empties them
 * and moves them back.
 */
#include "ui/hangar/showcase/UI_Equipment_Display.h"

#include "battle/bullets/emitters/BulletEmitterGroup.h"
#include "battle/player/model/PlayerPlaneInfo.h"
#include "battle/player/wingmen/WingmanBase.h"
#include "data/Tables.h"
#include "data/equipment/BaseEquipmentData.h"
#include "data/equipment/SuitData.h"
#include "data/hangar/PlayerPlaneData.h"
#include "engine/animation/animator/Animator.h"
#include "engine/animation/timeline/TimelineDirector.h"
#include "engine/animation/tween/Tween.h"
#include "engine/assets/Assets.h"
#include "engine/core/base/Format.h"
#include "engine/core/data/Register.h"
#include "engine/physics/shapes/CircleCollider.h"
#include "framework/windows/UI_Window.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/registries/SceneRegistry.h"
#include "game/session/DelayedActions.h"
#include "game/session/GameQueries.h"
#include "game/session/MainMenuFlags.h"
#include "game/session/PlaneSelection.h"
#include "game/session/SessionFlags.h"
#include "game/session/ShopPageIndex.h"
#include "game/state/PlayerProgress.h"
#include "game/state/Roster.h"
#include "game/sync/EquipmentCatalogue.h"
#include "services/animation/BindAudioSource.h"
#include "services/sdk/KeloSdk.h"
#include "tables/Plane.h"
#include "tables/SpecialWeapon.h"
#include "tables/Weapon.h"
#include "tables/Wingman.h"
#include "ui/hangar/ModelStage.h"
#include "ui/hangar/cells/Btn_EquipItemSAComponent.h"
#include "ui/hangar/forge/UI_Equip_Forge.h"
#include "ui/widgets/input/BackKeyControl.h"
#include "ui/widgets/items/ItemLook.h"

namespace {

/// A suit's plane, by suit number from the first that has one.
constexpr std::array<int, 5> kSuitPlanes{6, 8, 11, 13, 14};
constexpr int kShopStage = 2;
// The strip scrolls only when it holds more than this: six entries stand still, seven scroll.
constexpr int kScrollingEntries = 6;
constexpr float kRuleSeconds = 0.2f;
constexpr float kRuleCloseScaleSeconds = 0.25f;
/// The physics layer on which a touching bullet returns to its pool.
constexpr int kBulletClearLayer = 20;
constexpr float kBulletClearRadius = 10.f;
/// Wingmen kinds: one that follows the plane by itself, or one that only brings its guns.
constexpr int kWingmanGuns = 0;
constexpr int kWingmanFollows = 1;
constexpr float kWingmanFollowRate = 16.f;
constexpr float kWingmanRotateRate = 6.f;
constexpr Vec3 kWingmanLeft{-0.2f, -0.3f, 0.f};
constexpr Vec3 kWingmanRight{0.2f, -0.3f, 0.f};
// The stage is flat: the show plane above the battle preview, both facing the camera.
constexpr Vec3 kPlaneAt{0.f, 0.32f, 0.f};
constexpr Vec3 kBattleAt{0.f, -0.42f, 0.f};
// Scales everything under the battle node, so a wingman offset of 0.2 covers 0.12 on the stage if
// the plane model itself is unscaled.
constexpr float kBattleScale = 0.6f;

/// Set while a routine runs, and cleared however it ends, stopped included: a flag left set would keep the showcase
/// from closing.
struct LoadingFlag {
    explicit LoadingFlag(bool& flag) : mFlag(flag) { mFlag = true; }
    ~LoadingFlag() { mFlag = false; }
    // A copy would clear the flag at its own end while the routine was still running.
    LoadingFlag(const LoadingFlag&) = delete;
    LoadingFlag& operator=(const LoadingFlag&) = delete;
    bool& mFlag;
};

// Takes the handle by reference and empties it, so later tests see that nothing stands there. An
// empty handle is accepted.
void Forget(Handle<Node>& node) {
    if (node) node->Destroy();
    node = {};
}

// Asset paths are read from the second data set, while figures such as a wingman's kind come from
// the main one under the same table and row numbers.
std::string AssetCell(int table, int row, int column) {
    return Cell(Column<std::string>{TableId{DataSet::eSecond, table}, column}, row);
}

/// Loads an emitter group and puts it, built, on a new node under the parent.
Routine AddEmitterGroup(const Component& owner, std::string path, Handle<Node> parent, std::string name, Vec3 at) {
    // The path and the name are taken by value because they must outlive the wait below. An empty
    // path simply means that there is nothing to add.
    if (path.empty()) co_return;
    std::shared_ptr<BulletEmitterGroupAsset> asset;
    co_await Assets::AwaitLoad(owner, path, asset);
    // The parent is tested after the wait, since its model may have been destroyed while the asset
    // was loading.
    if (!asset || !parent) co_return;
    const Handle<Node> node = Node::Create(std::move(name), parent);
    node->SetLocalPosition(at);
    const auto group = node->AddComponent<BulletEmitterGroup>();
    // The emitters are built from this member, so it has to be set before the call that builds
    // them.
    group->mBulletEmitterGroupAsset_ = asset;
    group->CreateBulletEmitterFromBulletEmitterGroupAsset();
}

}  // namespace

int UI_Equipment_Display::SuitPlane(int suit) {
    // Suits below the first plane suit have no plane of their own and are shown on the one the
    // player has selected. From there on the list decides: the first plane suit gives 6, the fifth
    // 14, and a number past the list -1, which the callers treat as no plane.
    if (suit >= 1 && suit < kFirstPlaneSuit) return Manager<PlaneSelection>().mCurSelectedPlaneIndex_;
    const int index = suit - kFirstPlaneSuit;
    return index >= 0 && index < static_cast<int>(kSuitPlanes.size()) ? kSuitPlanes[index] : -1;
}

void UI_Equipment_Display::Init() {
    if (KeloSdk::Instance().HasNotch()) {
        const float notch = Manager<MainMenuFlags>().mNotchAdaptY_;
        for (const Handle<Node> node : {Handle<Node>(Title), Handle<Node>(SuitAddPop)})
            node->SetLocalPosition(node->LocalPosition() - Vec3(0.f, notch, 0.f));
    }
    Btn_Back->OnClick.Add(this, [this] {
        if (!IsLoading()) CloseWindow();
    });
    // The highest suit number belongs to the first dot and suit 1 to the last, so going left
    // raises the number.
    Btn_Left->OnClick.Add(this, [this] { ChangeSuit(1); });
    Btn_Right->OnClick.Add(this, [this] { ChangeSuit(-1); });
    Btn_SuitInfo->OnClick.Add(this, [this] { OprateRuleDes(); });
    SuitAddBackdrop->OnClick.Add(this, [this] { OprateRuleDes(); });
    Btn_Legende->OnClick.Add(this, [] {
        if (const auto forge = UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_Equip_Forge>(
                UI_Equip_Forge::kName, UILayer::kPopUp))
            forge->ShowEvolution();
    });
    Btn_Shop->OnClick.Add(this, [this] { GoToShop(); });
    BackKeyControl::GetInstance()->registUIWindow(Handle(&GetNode()), [this] { OnBackKey(); });

    // The order matters: the routines place their models on the stages, the pieces take the suit
    // number that BuildSuits sets, and the suit routine reads the weapon and wingman that
    // BuildEquipment chooses.
    SetUpStages();
    Panel_SuitAdd.SetActive(false);
    // The pop-up starts transparent and at zero size, the values from which its opening animation
    // grows.
    SuitAddGroup->SetAlpha(0.f);
    SuitAddPop->SetLocalScale(Vec3(0.f));
    Text_SuitDesc->GetNode().SetActive(false);
    Btn_Shop->GetNode().SetActive(!*SessionFlags::IsUseTcp && Running<PlayerProgress>().mAchieveStage_ >= kShopStage);

    BuildSuits();
    BuildEquipment();
    RestartSuitRoutine();
}

void UI_Equipment_Display::SetUpStages() {
    SceneRegistry& registry = Manager<SceneRegistry>();
    mPlaneObj_Equip = registry.GetRegisterGameObject("PlaneObj_equip");
    mPlaneObj_Select = registry.GetRegisterGameObject("PlaneObj_select");
    mPlaneObj_Show = registry.GetRegisterGameObject("PlaneObj_show");
    if (mPlaneObj_Equip) {
        // Remembered so that OnDisposed can put the node back where the scene had it.
        mEquipObjPos_ = mPlaneObj_Equip->LocalPosition();
        mPlaneObj_Equip->SetLocalPosition(Vec3(0.f));
    }
    if (mPlaneObj_Select) mPlaneObj_Select->SetLocalPosition(Vec3(0.f));
    // Without the show node there is no battle node either, and both loading routines end early.
    if (!mPlaneObj_Show) return;
    mPlaneObj_Show->SetActive(true);
    for (const Handle<Node>& child : mPlaneObj_Show->Children()) child->Destroy();
    mBattle_Show = Node::Create("BattleShow", mPlaneObj_Show);
    mBattle_Show->SetLocalPosition(kBattleAt);
    mBattle_Show->SetLocalScale(Vec3(kBattleScale));
}

void UI_Equipment_Display::BuildSuits() {
    const auto& allSuitDataDic = Running<EquipmentCatalogue>().GetSuitDataDic();
    // The count doubles as the highest suit number, so the suits must be numbered from 1 without
    // gaps. The showcase opens on the highest.
    mSuitCount_ = static_cast<int>(allSuitDataDic.size());
    mCurSuitIndex = mSuitCount_;
    // The design's own dot serves as the first one, so five suits need only four copies.
    mDotToggleList = {Dot};
    for (int i = 1; i < mSuitCount_; ++i) {
        const Handle<Node> copy = Instantiate(Dot->GetNode(), Dot->GetNode().Parent());
        mDotToggleList.push_back(copy->GetComponent<Toggle>());
    }
    if (!mDotToggleList.empty()) mDotToggleList[0]->SetOn(true);
}

void UI_Equipment_Display::BuildEquipment() {
    allEquipDataList.clear();
    // Weapons must come first: the count taken after their table is also the index of the first
    // wingman. Four red weapons take 0 to 3, and the wingmen start at 4.
    for (const int table : {tables::Weapon::kNumber, tables::Wingman::kNumber}) {
        const TableId id{DataSet::eMain, table};
        for (int row = 0; row < RowCount(id); ++row) {
            auto piece = BaseItemData::CreateBaseItem<BaseEquipmentData>(table, row);
            if (piece && piece->mQualityType_ == QualityType::eRed) {
                piece->mSuitIndex_ = mCurSuitIndex;
                allEquipDataList.push_back(std::move(piece));
            }
        }
        if (table == tables::Weapon::kNumber) mWeaponCount_ = static_cast<int>(allEquipDataList.size());
    }
    mCurWeaponIndex = 0;
    // With no red wingman this index lies one past the end, and WingmanRoutine's range test turns
    // it away.
    mCurWingmanIndex = mWeaponCount_;
    EquipList->SetScrolls(UiAxis::eAxisX, static_cast<int>(allEquipDataList.size()) > kScrollingEntries);
    EquipItem->GetNode().SetActive(false);
    for (size_t i = 0; i < allEquipDataList.size(); ++i) {
        const Handle<Node> copy = Instantiate(EquipItem->GetNode(), EquipItem->GetNode().Parent());
        copy->SetActive(true);
        const auto cell = copy->GetComponent<Btn_EquipItemSAComponent>();
        // The cell gets its place in allEquipDataList, and OnEquipItemSelected uses the number it
        // is handed as an index into that list.
        cell->InitWithData(allEquipDataList[i], static_cast<int>(i), [this](int index) { OnEquipItemSelected(index); });
        mEquipCells_.push_back(cell);
    }
    if (!mEquipCells_.empty()) {
        // Chosen silently, because the suit routine that Init starts afterwards loads the first
        // weapon anyway.
        mEquipCells_[0]->mToggle->SetOnSilently(true);
        mEquipCells_[0]->isLastOn = true;
    }
}

void UI_Equipment_Display::ChangeSuit(int step) {
    // A press during loading is dropped, not kept for later.
    if (IsLoading() || mSuitCount_ < 1) return;
    mCurSuitIndex += step;
    // With five suits, a step up from 5 wraps to 1 and lights dot 4, and a step down from 1 wraps
    // to 5 and lights dot 0.
    if (mCurSuitIndex > mSuitCount_) mCurSuitIndex = 1;
    if (mCurSuitIndex < 1) mCurSuitIndex = mSuitCount_;
    const int dot = mSuitCount_ - mCurSuitIndex;
    if (dot >= 0 && dot < static_cast<int>(mDotToggleList.size())) mDotToggleList[dot]->SetOn(true);
    // The pieces carry the suit number themselves and are updated before the message goes out, so
    // that its receivers read the new suit.
    for (const auto& piece : allEquipDataList) piece->mSuitIndex_ = mCurSuitIndex;
    UI_Manager::Refresh("EquipDisplay_RefreshSuit");
    RestartSuitRoutine();
}

void UI_Equipment_Display::RestartSuitRoutine() {
    // The running load is stopped first, or two runs would place their models on the same stage.
    // The name lets OnDisposed stop it as well.
    StopRoutine("Suit");
    StartRoutine(SuitRoutine(), "Suit");
}

Routine UI_Equipment_Display::SuitRoutine() {
    const auto suit = FindOrEmpty(Running<EquipmentCatalogue>().GetSuitDataDic(), mCurSuitIndex);
    if (suit) Text_SuitName->SetText(suit->mName_());
    Text_Fighter_Exclusive.SetActive(mCurSuitIndex >= kFirstPlaneSuit);
    // The parts are awaited one after the other, so the battle preview starts loading only when
    // the show model's routine has ended.
    co_await PlaneModelRoutine();
    co_await BattleRoutine();
}

Routine UI_Equipment_Display::PlaneModelRoutine() {
    const LoadingFlag loading(mAsyncPlaneOverTag_);
    // Copied once, so that the model and the effect loaded after it belong to the same suit
    // whatever happens during the waits.
    const int suitIndex = mCurSuitIndex;
    const int planeIndex = SuitPlane(suitIndex);
    const auto plane =
        planeIndex >= 0 ? Running<Roster>().GetPlaneDataByType(static_cast<PlaneType>(planeIndex)) : nullptr;
    // A suit without a plane clears the stage, so the model of the previous suit does not stay
    // under the new name.
    if (!plane) {
        Forget(mPlaneModel_);
        co_return;
    }
    if (plane->mModelPath_.empty() || !mPlaneObj_Show) co_return;
    Handle<Node> prefab;
    co_await Assets::AwaitPrefab(*this, plane->mModelPath_, prefab);
    // Both are tested after the wait: the load may have failed, or the stage may have gone
    // meanwhile.
    if (!prefab || !mPlaneObj_Show) co_return;
    // The old model stays until the new one has loaded, so the stage is not empty in between.
    Forget(mPlaneModel_);
    mPlaneModel_ = ModelStage::Place(*prefab, mPlaneObj_Show);
    mPlaneModel_->SetLocalPosition(kPlaneAt);
    mPlaneModel_->AddComponent<BindAudioSource>();
    // A model with a PlayerPlaneInfo names its animator and timeline itself; for others the first
    // of each among its children is used.
    if (const auto info = mPlaneModel_->GetComponent<PlayerPlaneInfo>()) {
        if (info->mAnimator_) info->mAnimator_->Play("Show");
        if (info->mTimelineDirector_) info->mTimelineDirector_->Play();
    } else {
        if (const auto animator = mPlaneModel_->GetComponentInChildren<Animator>()) animator->Play("Show");
        if (const auto director = mPlaneModel_->GetComponentInChildren<TimelineDirector>()) director->Play();
    }
    const auto suit = FindOrEmpty(Running<EquipmentCatalogue>().GetSuitDataDic(), suitIndex);
    // The wingman suit puts its effect on the wingmen, in WingmanRoutine, and leaves the plane
    // bare.
    if (suitIndex == kWingmanSuit || !suit) co_return;
    // A suit tied to a plane uses its special effect, and one with a negative plane index its
    // common effect. BattleRoutine makes the same choice.
    const std::string path = suit->mSuitPlaneIndex_ >= 0 ? suit->mSuitSpecialEffect_ : suit->mSuitEffect_;
    const Handle<Node> anchor = ModelStage::FindDeep(*mPlaneModel_, "FX_suit");
    if (path.empty() || !anchor) co_return;
    co_await Assets::AwaitPrefab(*this, path, prefab);
    if (prefab && anchor) ModelStage::Place(*prefab, anchor);
}

Routine UI_Equipment_Display::BattleRoutine() {
    const LoadingFlag loading(mAsyncBattleOverTag_);
    const int suitIndex = mCurSuitIndex;
    const int planeIndex = SuitPlane(suitIndex);
    const auto plane =
        planeIndex >= 0 ? Running<Roster>().GetPlaneDataByType(static_cast<PlaneType>(planeIndex)) : nullptr;
    if (!plane || !mBattle_Show) co_return;
    const int row = plane->mDataIndex_;
    Handle<Node> prefab;
    co_await Assets::AwaitPrefab(*this, AssetCell(tables::Plane::kNumber, row, 0), prefab);
    if (!prefab || !mBattle_Show) co_return;
    Forget(mBattlePlaneModel_);
    // Guns and wingmen are children of the battle plane and went with it, so their handles only
    // need emptying.
    mMainEmitterGroupObj_ = {};
    mWingmanModelLeft_ = mWingmanModelRight_ = {};
    mBattlePlaneModel_ = ModelStage::Place(*prefab, mBattle_Show);
    const auto suit = FindOrEmpty(Running<EquipmentCatalogue>().GetSuitDataDic(), suitIndex);
    if (suitIndex != kWingmanSuit && suit) {
        const std::string path = suit->mSuitPlaneIndex_ < 0 ? suit->mSuitEffect_ : suit->mSuitSpecialEffect_;
        const Handle<Node> anchor = ModelStage::FindDeep(*mBattlePlaneModel_, "FX_suit");
        if (!path.empty() && anchor) {
            co_await Assets::AwaitPrefab(*this, path, prefab);
            if (prefab && anchor) ModelStage::Place(*prefab, anchor);
        }
    }
    for (const DataLinkList& link : Links(tables::Plane::kTwin, row)) {
        // The plane's links may also point into other tables; only special weapons become emitters
        // here.
        if (link.table != tables::SpecialWeapon::kNumber) continue;
        std::string path = AssetCell(tables::SpecialWeapon::kNumber, link.row, 0);
        // These planes load a variant of the asset: a cell reading "Guns" becomes "Guns2" for row
        // 6 and "Guns1" for rows 8 and 11.
        if (row == 6) path += "2";
        if (row == 8 || row == 11) path += "1";
        co_await AddEmitterGroup(*this, path, mBattlePlaneModel_, "SpecialEmitterGroup", Vec3(-0.01f, 0.1f, 0.f));
    }
    // The main guns hang on the battle plane, so they can be added only once it stands.
    RefreshMainEmitter();
    co_await WingmanRoutine();
}

void UI_Equipment_Display::RefreshMainEmitter() {
    if (mCurWeaponIndex < 0 || mCurWeaponIndex >= static_cast<int>(allEquipDataList.size()) || !mBattlePlaneModel_)
        return;
    const auto& weapon = allEquipDataList[mCurWeaponIndex];
    Forget(mMainEmitterGroupObj_);
    const Handle<Node> node = Node::Create("MainEmitterGroup", mBattlePlaneModel_);
    // The node exists before its asset arrives, and the callback holds that very node. If another
    // weapon is picked meanwhile, the node is destroyed, the late callback finds its handle empty,
    // and the old guns do not appear beside the new ones.
    mMainEmitterGroupObj_ = node;
    const std::string path = AssetCell(weapon->mDataTypeIndex_, weapon->mDataIndex_, 5);
    std::shared_ptr<BulletEmitterGroupAsset> asset;
    Assets::LoadAsync<BulletEmitterGroupAsset>(this, path, [node](std::shared_ptr<BulletEmitterGroupAsset> loaded) {
        if (!loaded || !node) return;
        const auto group = node->AddComponent<BulletEmitterGroup>();
        group->mBulletEmitterGroupAsset_ = std::move(loaded);
        group->CreateBulletEmitterFromBulletEmitterGroupAsset();
    });
}

Routine UI_Equipment_Display::WingmanRoutine() {
    const LoadingFlag loading(mAsyncWingmanOverTag_);
    if (mCurWingmanIndex < 0 || mCurWingmanIndex >= static_cast<int>(allEquipDataList.size())) co_return;
    const auto wingman = allEquipDataList[mCurWingmanIndex];
    const std::string path = AssetCell(wingman->mDataTypeIndex_, wingman->mDataIndex_, 0);
    if (path.empty()) co_return;
    Handle<Node> prefab;
    co_await Assets::AwaitPrefab(*this, path, prefab);
    // The wingmen are children of the battle plane, so without one there is nowhere to put them.
    if (!prefab || !mBattlePlaneModel_) co_return;
    // The old pair is removed only after the new prefab has loaded, so a failed load leaves it in
    // place.
    Forget(mWingmanModelLeft_);
    Forget(mWingmanModelRight_);
    mWingmanModelLeft_ = ModelStage::Place(*prefab, mBattlePlaneModel_);
    mWingmanModelLeft_->SetLocalPosition(kWingmanLeft);
    mWingmanModelRight_ = ModelStage::Place(*prefab, mBattlePlaneModel_);
    mWingmanModelRight_->SetLocalPosition(kWingmanRight);
    if (mCurSuitIndex == kWingmanSuit) {
        const auto suit = FindOrEmpty(Running<EquipmentCatalogue>().GetSuitDataDic(), kWingmanSuit);
        // The special effect is shown only when the suit's plane is the selected one. A suit tied
        // to plane 3 gives it with plane 3 selected and the common effect with plane 4; a negative
        // index always gives the common effect.
        const bool ownPlane = suit && suit->mSuitPlaneIndex_ >= 0 &&
                              suit->mSuitPlaneIndex_ == Manager<PlaneSelection>().mCurSelectedPlaneIndex_;
        const std::string effect = !suit ? "" : ownPlane ? suit->mSuitSpecialEffect_ : suit->mSuitEffect_;
        for (const Handle<Node> model : {mWingmanModelLeft_, mWingmanModelRight_}) {
            if (effect.empty() || !model) continue;
            const Handle<Node> anchor = ModelStage::FindDeep(*model, "FX_suit_wingman");
            if (!anchor) continue;
            co_await Assets::AwaitPrefab(*this, effect, prefab);
            // The anchor is tested again because its wingman may have been replaced during the
            // wait.
            if (prefab && anchor) ModelStage::Place(*prefab, anchor);
        }
    }
    // The kind decides what the pair does: followers are handed the plane and their offset, gun
    // carriers get an emitter group each, and other kinds are shown as bare models.
    const int kind = Cell(Column<int>{TableId{DataSet::eMain, wingman->mDataTypeIndex_}, 17}, wingman->mDataIndex_);
    if (kind == kWingmanFollows) {
        const std::array<std::pair<Handle<Node>, Vec3>, 2> sides{std::pair{mWingmanModelLeft_, kWingmanLeft},
                                                                 std::pair{mWingmanModelRight_, kWingmanRight}};
        for (const auto& [model, offset] : sides) {
            if (!model) continue;
            // Each side gets the offset at which it was placed, so it keeps to its own side of the
            // plane.
            if (const auto base = model->GetComponentInChildren<WingmanBase>())
                base->Init(mBattlePlaneModel_, offset, kWingmanFollowRate, kWingmanRotateRate);
        }
    } else if (kind == kWingmanGuns) {
        // Both sides load the same group, each on its own wingman.
        const std::string guns = AssetCell(wingman->mDataTypeIndex_, wingman->mDataIndex_, 2);
        co_await AddEmitterGroup(*this, guns, mWingmanModelLeft_, "WingmanLeftEmitterGroup", Vec3(0.f));
        co_await AddEmitterGroup(*this, guns, mWingmanModelRight_, "WingmanRightEmitterGroup", Vec3(0.f));
    }
}

void UI_Equipment_Display::OnEquipItemSelected(int index) {
    if (index < 0 || index >= static_cast<int>(allEquipDataList.size())) return;
    const GoodType kind = allEquipDataList[index]->mGoodType_;
    // A wingman needs a new model and so a routine of its own, while a weapon changes only the
    // emitters on the standing plane. Other kinds are ignored.
    if (kind == GoodType::eWingman) {
        mCurWingmanIndex = index;
        StartRoutine(WingmanRoutine());
    } else if (kind == GoodType::eWeapon) {
        mCurWeaponIndex = index;
        RefreshMainEmitter();
    }
}

void UI_Equipment_Display::RefreshSuitAdditions() {
    const auto suit = FindOrEmpty(Running<EquipmentCatalogue>().GetSuitDataDic(), mCurSuitIndex);
    const std::vector<ExtraSkill> bonuses = suit ? suit->mExtraSkillList : std::vector<ExtraSkill>{};
    for (size_t i = 0; i < bonuses.size(); ++i) {
        // Rows are kept and used again: after a suit with three bonuses, one with two rewrites the
        // first two rows and hides the third.
        if (i >= mSuitAdItemList.size()) {
            const Handle<Node> copy = Instantiate(Text_SuitDesc->GetNode(), Text_SuitDesc->GetNode().Parent());
            mSuitAdItemList.push_back(copy->GetComponent<Text_SuitDescSAComponent>());
        }
        const auto& row = mSuitAdItemList[i];
        row->GetNode().SetActive(true);
        if (const auto text = row->GetComponent<Text>()) text->SetText(bonuses[i].GetFormatDes());
        ItemLook::ShowCount(row->Text_Locked, bonuses[i].mLockIndex_);
    }
    for (size_t i = bonuses.size(); i < mSuitAdItemList.size(); ++i) mSuitAdItemList[i]->GetNode().SetActive(false);
}

void UI_Equipment_Display::OprateRuleDes() {
    // A press during the animation is ignored, since a second tween would work against the first
    // on the same pop-up.
    if (isRuleAct) return;
    isRuleAct = true;
    const Handle<Node> pop = SuitAddPop;
    if (!Panel_SuitAdd->IsActiveSelf()) {
        Panel_SuitAdd.SetActive(true);
        // The rows are filled at each opening, so a change of suit while the pop-up is closed
        // needs no update of them.
        RefreshSuitAdditions();
        Tween(this)
            .Append(Tween(this).Fade(SuitAddGroup, 1.f, kRuleSeconds))
            .Join(Tween(this).Scale(pop, 1.f, kRuleSeconds).SetEase(Ease::eOutBack))
            .OnComplete([this] { isRuleAct = false; });
    } else {
        // Fade and shrink run side by side, so closing lasts as long as the slower one, 0.25
        // seconds. The panel is hidden only then, or the animation would not be seen.
        Tween(this)
            .Append(Tween(this).Fade(SuitAddGroup, 0.f, kRuleSeconds))
            .Join(Tween(this).Scale(pop, 0.f, kRuleCloseScaleSeconds).SetEase(Ease::eInBack))
            .OnComplete([this] {
                Panel_SuitAdd.SetActive(false);
                isRuleAct = false;
            });
    }
}

void UI_Equipment_Display::GoToShop() {
    if (IsLoading()) return;
    CloseWindow();
    Manager<GameQueries>().GoToTarget(0);
    // The delayed action captures nothing of this window, which has been closed by the time it
    // runs.
    Manager<DelayedActions>().PushActionDelayFrame(
        [] { UI_Manager::Refresh("UpdateShopUI_ScrollTo", std::to_string(ShopPageIndex::PageShopIndex_SelfShop)); }, 2);
}

void UI_Equipment_Display::OnBackKey() {
    // The key works from the top down: it does nothing during the pop-up's animation, closes an
    // open pop-up even while models load, and closes the window only when nothing is loading.
    if (isRuleAct) return;
    if (Panel_SuitAdd->IsActiveSelf()) return OprateRuleDes();
    if (IsLoading()) return;
    CloseWindow();
}

void UI_Equipment_Display::CloseWindow() {
    Manager<CurrentBattle>().IsClickResponse = false;
    Close();
}

void UI_Equipment_Display::OnDisposed() {
    if (const auto keys = BackKeyControl::GetInstance()) keys->removeUIWindow(Handle(&GetNode()));
    // The loading is stopped before the stage is emptied, so that it cannot place another model
    // there.
    StopRoutine("Suit");
    if (mPlaneObj_Show) {
        for (const Handle<Node>& child : mPlaneObj_Show->Children()) child->Destroy();
    }
    if (mPlaneObj_Equip) mPlaneObj_Equip->SetLocalPosition(mEquipObjPos_);
    // This node takes the show node's place, unlike the one above, which returns to its remembered
    // position.
    if (mPlaneObj_Select && mPlaneObj_Show) mPlaneObj_Select->SetLocalPosition(mPlaneObj_Show->LocalPosition());
    // When the managers are already gone there is nobody to remove the clearer later, so none is
    // made.
    if (mPlaneObj_Show && HasManager()) {
        mPlaneObj_Show->SetActive(false);
        // Preview bullets still in flight touch it and go back to their pool.
        const Handle<Node> clearer = Node::Create("BulletClearer", mPlaneObj_Show->Parent());
        // The clearer stands beside the show node and not under it, because that node has just
        // been switched off and its children with it.
        clearer->SetLocalPosition(mPlaneObj_Show->LocalPosition());
        clearer->SetLayer(kBulletClearLayer);
        clearer->AddComponent<CircleCollider>()->SetRadius(kBulletClearRadius);
        // The manager outlives the window, and takes the clearer away a frame later.
        Manager<DelayedActions>().PushActionNextFrame([clearer] {
            if (clearer) clearer->Destroy();
        });
    }
    Forget(mPlaneModel_);
    UI_WindowBase::OnDisposed();
}

REGISTER_CLASS(Text_SuitDescSAComponent, Component);
REGISTER_CLASS(UI_Equipment_Display, UI_WindowBase);
