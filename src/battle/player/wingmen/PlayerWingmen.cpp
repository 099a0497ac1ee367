/*
 * Creates the wingmen beside the plane, arms them and keeps them in formation. Each gets a node
 * under the plane's parent and is then furnished by a routine that spans frames: a plain wingman
 * gets an emitter group and is trailed from here, while an autonomous one brings a pilot that
 * flies itself. The left and right ones have their own fields, and added ones are kept in maps
 * keyed by slot. Pausing and resetting gather both sorts into one list.
 */
#include "battle/player/wingmen/PlayerWingmen.h"

#include "battle/bullets/emitters/BulletEmitterGroup.h"
#include "battle/player/Player.h"
#include "battle/player/stats/Perks.h"
#include "battle/player/wingmen/WingmanBase.h"
#include "data/Tables.h"
#include "data/equipment/WingmanGoodData.h"
#include "engine/assets/Assets.h"
#include "tables/Wingman.h"

namespace {

enum class WingmanKind { eUnset = -1, ePlain, eAutonomous };

constexpr int kCopiesWithoutOffsets = 3;
/// The level of the weapon with which a wingman arrives.
constexpr int kFirstWeaponLevel = 1;

// A negative index means the wingman worn on that side, which may be none. With an index of 0 or
// more the side does not matter, and a new one is made from that table row.
std::shared_ptr<WingmanGoodData> WingmanFor(bool left, int wingmanIndex) {
    if (wingmanIndex < 0) {
        return perks::Worn<WingmanGoodData>(left ? EquipGoodPos::eLeftWingman : EquipGoodPos::eRightWingman);
    }
    const auto wingman = std::make_shared<WingmanGoodData>();
    wingman->Init(tables::Wingman::kNumber, wingmanIndex);
    return wingman;
}

std::string WeaponPath(const WingmanGoodData& wingman, int level) {
    // Wingmen grow in number, not in level, so the table has no other.
    return level == kFirstWeaponLevel ? Cell(tables::Wingman::Gun, wingman.mDataIndex_) : std::string();
}

/// Those of the left, the right and the added ones that exist.
template <class T>
std::vector<Handle<T>> Gather(Handle<T> left, Handle<T> right, const OrderedMap<int, Handle<T>>& added) {
    // Both the fixed pair and the added ones may hold empty handles, for a slot not filled or a
    // node already gone. They are dropped here, so callers can use each entry without a check.
    std::vector<Handle<T>> all{left, right};
    for (const auto& [slot, one] : added) all.push_back(one);
    std::erase_if(all, [](const Handle<T>& one) { return !one; });
    return all;
}

// Covers a share of the remaining way, so a wingman lags and eases in. With a follow rate of 5 and
// a step of 0.02 s, the share is a tenth.
void Trail(Handle<Node> wingman, Vec3 place, float fraction) {
    if (wingman) wingman->SetPosition(Lerp(wingman->Position(), place, fraction));
}

}  // namespace

/// What is to be put on one wingman's node.
struct PlayerWingmen::Blueprint {
    Handle<Node> node;
    int row;
    Vec3 offset;
    /// One of these is called: the first for a plain wingman, the second for an autonomous one.
    std::function<void()> arm;
    std::function<void(Handle<WingmanBase>)> adopt;
    std::string plainFailure, autonomousFailure;
};

Handle<Node> PlayerWingmen::CreateWingmanNode(std::string name, Vec3 offset) {
    // The node is a sibling of the plane and not its child, so it does not move along by itself.
    // DoWingmanLogic has to bring it after the plane.
    const Node& plane = Self().GetNode();
    const Handle<Node> node = Node::Create(std::move(name), plane.Parent());
    node->SetTag("PlayerEmitterGroup");
    node->SetPosition(plane.Position() + offset);
    return node;
}

// The flag is a reference, so the caller must keep it alive until the routine ends; both callers
// do so by awaiting it. The flag stays false when the model cannot be loaded, or the plane or node
// is gone.
Routine PlayerWingmen::FurnishWingman(Blueprint blueprint, bool& succeeded) {
    const auto kind = CellAs<WingmanKind>(tables::Wingman::Kind, blueprint.row);
    // An unset kind counts as plain. A plain wingman with no model path skips the loading and is
    // still armed.
    const bool isPlain = kind == WingmanKind::eUnset || kind == WingmanKind::ePlain;
    const std::string path = Cell(tables::Wingman::Model, blueprint.row);

    if (!path.empty() && (isPlain || kind == WingmanKind::eAutonomous)) {
        const Handle<Player> plane = Self();
        co_await NextFrame();
        // A frame has passed, in which the battle may have removed the plane or the node. Both are
        // checked before they are used.
        if (!plane || !blueprint.node) co_return;
        const Handle<Node> prefab = Assets::LoadPrefab(path);
        if (!prefab) co_return Log::Warning("{}", isPlain ? blueprint.plainFailure : blueprint.autonomousFailure);

        const Handle<Node> model = Instantiate(*prefab, blueprint.node);
        model->SetLocalPosition(Vec3(0.f));
        if (!isPlain) {
            // It flies by its local position, so its parent must lie at the origin.
            blueprint.node->SetPosition(Vec3(0.f));
            model->SetPosition(plane->GetNode().Position() + blueprint.offset);
            const auto pilot = model->GetComponent<WingmanBase>();
            if (pilot) pilot->Init(plane, blueprint.offset, mWingmanFollowRate_, plane->mRotateSpeed_);
            // Called even when the model has no pilot, so the receiver has to cope with an empty
            // handle.
            blueprint.adopt(pilot);
        }
    }
    if (isPlain) blueprint.arm();
    // Set before the suit's model is added, so success covers the wingman itself and not that
    // extra.
    succeeded = true;
    co_await Self().AddWingmanSuitModel(blueprint.node);
}

Routine PlayerWingmen::InitPlayerWingmanEmitterAndModel(int wingmanIndex, std::function<void()> callback) {
    const Pin keep(&Self());
    // An explicit index is a swap: the old nodes go first, and both sides are then built from the
    // same row.
    if (wingmanIndex >= 0) {
        if (mLeftWingmanTrans_) mLeftWingmanTrans_->Destroy();
        if (mRightWingmanTrans_) mRightWingmanTrans_->Destroy();
        mCurrentWingman_ = WingmanFor(true, wingmanIndex);
    }

    for (const bool left : {true, false}) {
        const auto wingman = WingmanFor(left, wingmanIndex);
        // An unfilled side is no failure: the other is still built and the callback still runs.
        if (!wingman) continue;
        const Vec3 offset = left ? mLeftWingmanOffset_ : mRightWingmanOffset_;
        Handle<Node>& node = left ? mLeftWingmanTrans_ : mRightWingmanTrans_;
        node = CreateWingmanNode(left ? "L_PlayerWingman" : "R_PlayerWingman", offset);

        const std::string failure = "kpz==== InitPlayerWingmanEmitterAndModel Failed ";
        bool succeeded = false;
        // The left side is finished before the right begins. The functions capture by value, since
        // they run in a later frame.
        co_await FurnishWingman(
            {node, wingman->mDataIndex_, offset, [=, this] { ArmSideWingman(left, kFirstWeaponLevel, wingmanIndex); },
             [=, this](Handle<WingmanBase> pilot) { (left ? mLeftWingmanBase_ : mRightWingmanBase_) = pilot; },
             failure + (left ? "1" : "3"), failure + (left ? "2" : "4")},
            succeeded);
        // A failure on the left ends the routine, so the right side is not built and the callback
        // is not called.
        if (!succeeded || !Handle<Player>(Self())) co_return;
    }
    if (callback) callback();
}

void PlayerWingmen::SetLeftWingmanEmitterGroupByIndex(int leftIndex, int wingmanIndex) {
    ArmSideWingman(true, leftIndex, wingmanIndex);
}

void PlayerWingmen::SetRightWingmanEmitterGroupByIndex(int rightIndex, int wingmanIndex) {
    ArmSideWingman(false, rightIndex, wingmanIndex);
}

void PlayerWingmen::ArmSideWingman(bool left, int level, int wingmanIndex) {
    const Handle<Node> node = left ? mLeftWingmanTrans_ : mRightWingmanTrans_;
    const auto wingman = WingmanFor(left, wingmanIndex);
    if (level < 0 || !node || !wingman) return;

    Handle<BulletEmitterGroup>& group = left ? mLeftWingmanEmitterGroup_ : mRightWingmanEmitterGroup_;
    // A wingman that was swapped has a new node, and its old group is about to go with the old one.
    if (wingmanIndex >= 0) group = node->GetComponent<BulletEmitterGroup>();
    // The group is passed by reference, so a group created there is stored in the field of this
    // side.
    ArmWingman(*node, group, *wingman, level);
}

void PlayerWingmen::SetAddWingmanEmitterGroupByIndex(int index, int wingmanIndex) {
    const Handle<Node>* node = mAddWingmanTrans_.TryGet(index);
    // Slots below the count copy the left wingman, the others the right one.
    const auto wingman = WingmanFor(index < MaxWingmanCount(), wingmanIndex);
    if (node && *node && wingman) ArmWingman(**node, mAddWingmanEmitterGroup_[index], *wingman, kFirstWeaponLevel);
}

void PlayerWingmen::ArmWingman(Node& node, Handle<BulletEmitterGroup>& group, const WingmanGoodData& wingman,
                               int level) {
    // An existing group is reused, so arming again does not put a second one on the node.
    if (!group) group = node.AddComponent<BulletEmitterGroup>();
    // A level other than the first has an empty path. The group then keeps its weapon and attack
    // change, but the refresh below still runs.
    if (PlayerWeapons::LoadWeapon(*group, WeaponPath(wingman, level))) {
        // The stored value is a percentage: 80 becomes 0.8.
        group->SetAttackChangeValue(wingman.mFinalDmgPercentVal_ / 100.f);
    }
    Self().RefreshPlayerData(true, true);
}

int PlayerWingmen::MaxWingmanCount() const {
    // The offsets cover both sides, so eight of them allow four added wingmen on each.
    return mAddWingmanOffset_.empty() ? kCopiesWithoutOffsets : static_cast<int>(mAddWingmanOffset_.size()) / 2;
}

void PlayerWingmen::AddWingmanEmitterGroupByIndex(int index, int wingmanIndex) {
    if (index < 0 || index >= MaxWingmanCount()) return;
    if (wingmanIndex >= 0) mCurrentWingman_ = WingmanFor(false, wingmanIndex);
    // One index adds a pair. With a count of 3, index 1 fills slot 1 on the left and slot 4 on the
    // right.
    for (const int slot : {index, index + MaxWingmanCount()}) {
        // A slot that has an entry is not filled again, so a repeated call is harmless to wingmen
        // already there.
        if (!mAddWingmanTrans_.contains(slot)) Self().StartRoutine(InitAddWingmanEmitterAndModel(slot, wingmanIndex));
    }
}

Routine PlayerWingmen::InitAddWingmanEmitterAndModel(int slot, int wingmanIndex) {
    const auto wingman = WingmanFor(slot < MaxWingmanCount(), wingmanIndex);
    if (!wingman) co_return;
    const Vec3 offset = mAddWingmanOffset_.at(slot);
    // Entered in the map before the first wait, so the slot counts as taken while the model is
    // still to come.
    const Handle<Node> node = mAddWingmanTrans_[slot] = CreateWingmanNode(Format("PlayerWingman_{0}", slot), offset);

    const auto adopt = [=, this](Handle<WingmanBase> pilot) {
        if (!pilot) return;
        // Entered only for a pilot that exists. DoWingmanLogic takes an entry as the sign that the
        // wingman flies itself, and would otherwise leave it standing.
        mAddWingmanBase_[slot] = pilot;
        // It arrives in mid-battle, and would ram for next to nothing until the next refresh.
        pilot->SetPause(Self().mEmitterPause_);
        Self().RefreshPlayerData(false, false);
    };
    const std::string failure = "kpz==== InitAddWingmanEmitterAndModel Failed 1";
    bool succeeded = false;
    co_await FurnishWingman(
        {node, wingman->mDataIndex_, offset, [=, this] { SetAddWingmanEmitterGroupByIndex(slot, wingmanIndex); }, adopt,
         failure, failure},
        succeeded);
}

void PlayerWingmen::RemoveAllWingman() {
    for (const auto& [slot, node] : mAddWingmanTrans_) {
        if (node) node->Destroy();
    }
    // The three maps share their slots and are emptied together. After that each slot can be
    // filled again. The left and right wingmen are not touched.
    mAddWingmanTrans_.clear();
    mAddWingmanEmitterGroup_.clear();
    mAddWingmanBase_.clear();
}

void PlayerWingmen::DoWingmanLogic(float dt) {
    const Vec3 plane = Self().mCurTransform_->Position();
    const float fraction = mWingmanFollowRate_ * dt;
    // A wingman with a pilot is left out, as the pilot moves it and its node must stay at the
    // origin.
    if (!mLeftWingmanBase_) Trail(mLeftWingmanTrans_, plane + mLeftWingmanOffset_, fraction);
    if (!mRightWingmanBase_) Trail(mRightWingmanTrans_, plane + mRightWingmanOffset_, fraction);
    for (const auto& [slot, node] : mAddWingmanTrans_) {
        if (!mAddWingmanBase_.contains(slot)) Trail(node, plane + mAddWingmanOffset_[slot], fraction);
    }
}

void PlayerWingmen::PauseWingmen(bool pause) {
    for (const auto& weapon : Gather(mLeftWingmanEmitterGroup_, mRightWingmanEmitterGroup_, mAddWingmanEmitterGroup_)) {
        weapon->SetPauseAllEmitters(pause);
    }
    // Pilots are paused separately, because an autonomous wingman has no emitter group in these
    // lists.
    for (const auto& pilot : Gather(mLeftWingmanBase_, mRightWingmanBase_, mAddWingmanBase_)) pilot->SetPause(pause);
}

void PlayerWingmen::ResetWingmen() {
    for (const auto& weapon : Gather(mLeftWingmanEmitterGroup_, mRightWingmanEmitterGroup_, mAddWingmanEmitterGroup_)) {
        weapon->Reset(false);
    }
    for (const auto& pilot : Gather(mLeftWingmanBase_, mRightWingmanBase_, mAddWingmanBase_)) pilot->ResetWingman();
}

std::vector<Handle<Node>> PlayerWingmen::WingmanNodes() const {
    return Gather(mLeftWingmanTrans_, mRightWingmanTrans_, mAddWingmanTrans_);
}
