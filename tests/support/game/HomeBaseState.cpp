/*
 * Builds one fixed homeland by writing straight into the game's managers. The item messages are
 * made first and handed over as stock, and the deck messages then copy their platforms and boss
 * from those same lists, so stock and layout agree on ids and levels. The rank score and one
 * running booster follow.
 */
#include "support/game/HomeBaseState.h"

#include "game/modes/homeland/HomelandBoosters.h"
#include "game/modes/homeland/HomelandLayouts.h"
#include "game/modes/homeland/HomelandStanding.h"
#include "game/modes/homeland/HomelandStock.h"
#include "game/session/Calendar.h"
#include "game/state/PlayerProgress.h"
#include "game/sync/PersonFields.h"
#include "protocol/common/Homeland.pb.h"
#include "protocol/common/Items.pb.h"

namespace home_base_state {
namespace {

constexpr uint32_t kOutpost = 110'000'001;
constexpr uint32_t kRedoubt = 110'001'001;
constexpr uint32_t kSentinel = 112'000'001;
constexpr uint32_t kFlak = 111'000'003;
constexpr uint32_t kSpread = 111'005'002;
constexpr uint32_t kCannonAttack = 110'123;

// Appends a cannon entry to the deck. The slot is stored as a battery index and is not the entry's
// place in the list: the second deck's only cannon is entry 0 with index 2.
void Place(HLPlatformConfigData& deck, uint32_t cannon, int slot) {
    HLCannonConfigData& placed = *deck.add_hl_cannondata();
    placed.mutable_cannon()->set_itemid(cannon);
    placed.mutable_cannon()->set_count(1);
    placed.set_equipbatteryindex(slot);
}

// Serves platforms and bosses, one message for each piece. Cannons are filled by hand in LaidOut,
// since one message stands for several of a kind through its count.
template <class Item>
Item Owned(uint32_t id, int position, int level) {
    Item item;
    item.set_itemid(id);
    item.set_count(1);
    item.set_position(position);
    item.set_level(level);
    return item;
}

}  // namespace

// Only the stage varies: a lower one still gets the same two decks, stock and booster.
void LaidOut(int stage) {
    Running<PlayerProgress>().mAchieveStage_ = stage;
    PersonFields& flags = Manager<PersonFields>();
    flags.mIsHomelandTutor1 = flags.mIsHomelandTutor2 = flags.mIsHomelandTutor3 = true;

    google::protobuf::RepeatedPtrField<HLPlatformItem> platforms;
    *platforms.Add() = Owned<HLPlatformItem>(kOutpost, 0, 4);
    *platforms.Add() = Owned<HLPlatformItem>(kRedoubt, 1, 2);
    google::protobuf::RepeatedPtrField<HLBossPlaneItem> bosses;
    *bosses.Add() = Owned<HLBossPlaneItem>(kSentinel, 0, 3);
    google::protobuf::RepeatedPtrField<HLCannonItem> cannons;
    HLCannonItem& flak = *cannons.Add();
    flak.set_itemid(kFlak);
    flak.set_count(3);
    HLCannonItem& spread = *cannons.Add();
    spread.set_itemid(kSpread);
    spread.set_count(1);
    Manager<HomelandStock>().SetHLItemData(platforms, cannons, bosses);

    google::protobuf::RepeatedPtrField<HLPlatformConfigData> decks;
    HLPlatformConfigData& first = *decks.Add();
    first.set_position(0);
    *first.mutable_platform() = platforms.Get(0);
    *first.mutable_boss() = bosses.Get(0);
    Place(first, kFlak, 0);
    Place(first, kFlak, 1);
    // No boss is set here, so this deck's boss field stays unset.
    HLPlatformConfigData& second = *decks.Add();
    second.set_position(1);
    *second.mutable_platform() = platforms.Get(1);
    Place(second, kSpread, 2);
    Manager<HomelandLayouts>().RefreshHLPlatformConfigData(decks);

    Manager<HomelandStanding>().mHLRankScore_ = kTrophies;
    // Five hours from the game's own clock: 5 * 3600 = 18,000 seconds.
    const uint64_t end = static_cast<uint64_t>(Calendar::GetTimeStamp(false)) + uint64_t{5} * 3600;
    // The one booster in the first slot, where a player puts the first: a row of slots fills from its start.
    Manager<HomelandBoosters>().CheckBoosterList(std::vector<uint32_t>{kCannonAttack, 0, 0, 0},
                                                 std::vector<uint64_t>{end, 0, 0, 0}, true);
    Manager<HomelandBoosters>().mIsShowBoosterPlat = true;
}

}  // namespace home_base_state
