/*
 * Adds the looks of a complete suit and creates the copies that follow the plane. WornSuit decides
 * the first part: the Squadron suit dresses the wingmen, other suits dress the plane, and Phantom
 * also brings a chain of shadows. Shadows and ghosts are held in lists that the destroy methods
 * empty. The shadows' tag outlives their destruction, which lets a revival build them again.
 */
#include "battle/player/model/PlayerSuits.h"

#include "battle/field/Plantom.h"
#include "battle/field/SuitShadow.h"
#include "battle/player/Player.h"
#include "battle/player/stats/Perks.h"
#include "data/Tables.h"
#include "data/equipment/BaseEquipmentData.h"
#include "data/equipment/SuitData.h"
#include "data/equipment/WeaponGoodData.h"
#include "data/hangar/PlayerPlaneData.h"
#include "engine/assets/Assets.h"
#include "framework/collections/Lookup.h"
#include "game/flow/CurrentBattle.h"
#include "game/state/Roster.h"
#include "game/sync/EquipmentCatalogue.h"
#include "tables/Plane.h"
#include "tables/Suit.h"
#include "tables/Weapon.h"

namespace {

// Suit indices above this one are real suits.
constexpr int kNoSuit = 0;

/// The suit to which all six pieces from the weapon to the right wingman belong.
int WornSuit() {
    int suit = kNoSuit;
    for (int slot = 0; slot <= static_cast<int>(EquipGoodPos::eRightWingman); ++slot) {
        const auto piece = perks::Worn(static_cast<EquipGoodPos>(slot));
        // The first slot sets the suit and the others must match it, so an empty slot or one odd
        // piece, as in 3, 3, 3, 3, 3, 2, means no suit.
        if (!piece || (slot > 0 && piece->mSuitIndex_ != suit)) return kNoSuit;
        suit = piece->mSuitIndex_;
    }
    return suit;
}

std::string EffectOf(int suitIndex, int planeIndex) {
    const auto suit = FindOrEmpty(Running<EquipmentCatalogue>().mSuitDataDic, suitIndex);
    if (!suit) return {};
    // A suit may have a special effect for one plane. A negative index names no plane, so the
    // common effect is used.
    return suit->mSuitPlaneIndex_ >= 0 && suit->mSuitPlaneIndex_ == planeIndex ? suit->mSuitSpecialEffect_
                                                                               : suit->mSuitEffect_;
}

// The arguments are copies, since the routine goes on after its caller's values may be gone. The
// anchor is tested again after the wait, because its node can vanish meanwhile. A prefab that
// fails to load is logged only if a message was given.
Routine AttachSuitEffect(std::string path, Handle<Node> anchor, std::string failure = {}) {
    if (path.empty() || !anchor) co_return;
    co_await NextFrame();
    const Handle<Node> prefab = Assets::LoadPrefab(path);
    if (prefab && anchor) Instantiate(*prefab, anchor);
    if (!prefab && !failure.empty()) Log::Warning("{}", failure);
}

}  // namespace

// Follows the same rule as RefreshSuitModel, but only names the effect and loads nothing.
std::string PlayerSuits::PlaneSuitEffect(int planeIndex) {
    const int suit = WornSuit();
    return suit > kNoSuit && suit != tables::Suit::row::Squadron ? EffectOf(suit, planeIndex) : "";
}

Routine PlayerSuits::RefreshSuitModel(int planeIndex) {
    const int suit = WornSuit();
    if (suit <= kNoSuit || suit == tables::Suit::row::Squadron) co_return;

    // Cleared for suits without shadows, as revive reads it. InitShadows sets it again for
    // Phantom.
    mShowShadowsTag = false;
    if (suit == tables::Suit::row::Phantom) InitShadows();
    co_await AttachSuitEffect(EffectOf(suit, planeIndex), Self().PlaneModel()->FindDescendant("FX_suit"));
}

// The counterpart of RefreshSuitModel: it acts for just the one suit that the other leaves out.
Routine PlayerSuits::AddWingmanSuitModel(Handle<Node> wingman) {
    const int suit = WornSuit();
    if (suit != tables::Suit::row::Squadron) co_return;
    co_await AttachSuitEffect(EffectOf(suit, static_cast<int>(perks::SelectedPlane())),
                              wingman->FindDescendant("FX_suit_wingman"), "kpz==== AddWingmanSuitModel Failed");
}

// Each shadow follows the one before it, and the first follows the plane. Old shadows are
// destroyed first, so a repeated call does not double them, and the chain ends at the first that
// cannot be made.
void PlayerSuits::InitShadows() {
    constexpr int kShadowCount = 5;
    mShowShadowsTag = true;
    DestroyAllShadows();

    Handle<Node> leader = Self().mCurTransform_;
    for (int index = 1; index <= kShadowCount && leader; ++index) {
        leader = CreateShadow(leader, index);
        if (leader) mShadows.push_back(leader);
    }
    // The shadows still exist in this mode, but at scale 0 they cannot be seen.
    if (Manager<CurrentBattle>().IsMode(GameModeType::eHomelandMode)) ScaleShadow(0.f);
}

// Returns an empty handle if the table names no model for the selected plane.
Handle<Node> PlayerSuits::CreateShadow(Handle<Node> follow, int index) {
    const std::string model = Cell(tables::Plane::Model, static_cast<int>(perks::SelectedPlane()));
    if (model.empty()) return {};
    const Handle<Node> shadow = Node::Create();
    shadow->SetLocalScale(Self().mCurTransform_->LocalScale());
    const auto image = shadow->AddComponent<SuitShadow>();
    image->StartRoutine(image->Init(follow, model, index));
    return shadow;
}

void PlayerSuits::ScaleShadow(float scale) {
    for (const Handle<Node> shadow : mShadows) {
        if (shadow) shadow->SetLocalScale(Vec3(scale));
    }
}

void PlayerSuits::DestroyAllShadows() {
    // The list is emptied before the nodes are destroyed, so it holds no handles to them
    // afterwards.
    for (const Handle<Node> shadow : std::exchange(mShadows, {})) {
        if (shadow) shadow->Destroy();
    }
}

// Needs both the plane's data and a current weapon, since the ghost copies the model of one and
// the emitters of the other; if either is missing, the handle is empty. The ghost is returned
// without being added to Plantoms here.
Handle<Node> PlayerSuits::CreatePlantom(Handle<Node> follow, float attackRatio) {
    const auto plane = Running<Roster>().GetPlayerPlaneData();
    const auto& weapon = Self().mCurrentWeapon_;
    if (!plane || !weapon) return {};
    const std::string model = Cell(tables::Plane::Model, plane->mDataIndex_);
    const std::string emitters = Cell(tables::Weapon::Main0, weapon->mDataIndex_);
    if (model.empty() || emitters.empty()) return {};

    const Handle<Node> ghost = Node::Create();
    ghost->SetTag("PlayerEmitterGroup");
    const auto plantom = ghost->AddComponent<Plantom>();
    plantom->StartRoutine(plantom->Init(follow, model, emitters, Self().mMainEmitterGroup_));
    plantom->AttackRatio(attackRatio);
    return ghost;
}

void PlayerSuits::DestroyAllPlantoms() {
    for (const Handle<Node> ghost : std::exchange(Plantoms, {})) {
        // Destroyed at once, as ReloadPlaneModel creates the new ghosts right afterwards.
        if (ghost) ghost->DestroyNow();
    }
}
