/*
 * Carries a player's hangar over the wire in both directions: a reply becomes a new profile
 * object, and our own running state becomes fields of a ranking card. The Read helpers each fill
 * one part of the profile, while DescribeHangar appends to the card it is given. Both directions
 * walk the running Roster and share one layout, a list of owned rows beside a list of levels
 * indexed by row, so ReadRoster and DescribeRoster must change together.
 */
#include "game/sync/PlayerCards.h"

#include "data/equipment/CrystalInlaidData.h"
#include "data/hangar/PilotData.h"
#include "data/hangar/PlayerPlaneData.h"
#include "data/profile/PlayerInfo.h"
#include "data/skills/TalentSkill.h"
#include "game/state/Roster.h"
#include "game/state/Storage.h"
#include "game/state/Talents.h"
#include "game/state/equipment/WornEquipment.h"
#include "net/convert/ItemConverters.h"
#include "net/convert/ItemNumber.h"
#include "protocol/http/Profile.pb.h"
#include "protocol/http/Rankings.pb.h"

namespace {

using Numbers = google::protobuf::RepeatedField<int32_t>;

// The first piece at a position stays, because try_emplace ignores a later entry with the same
// position.
void ReadWornEquipment(const Repeated<EquipedEQ>& equipment, PlayerInfo& profile) {
    for (const EquipedEQ& worn : equipment) {
        const ItemNumber number = ItemNumber::FromEquipment(worn.itemid());
        const auto piece =
            std::dynamic_pointer_cast<BaseEquipmentData>(Storage::CreateBaseItem(number.table, number.row, 1));
        // The cast gives null for an item that is not equipment, and that entry is skipped.
        if (!piece) continue;
        piece->mLv_ = number.level;
        piece->mSuitIndex_ = static_cast<int>(worn.suitindex());
        profile.mEquipedEquipmentDic_.try_emplace(static_cast<EquipGoodPos>(worn.pos()), piece);
    }
}

// Stops at the shorter of the two lists, so a level without an index, or the reverse, is dropped.
void ReadTalents(const Talent& talents, PlayerInfo& profile) {
    // The position is the talent's type, whatever the index there says.
    for (int i = 0; i < std::min(talents.index_size(), talents.level_size()); ++i) {
        profile.mTalentLvDic_[static_cast<TalentType>(i)] = static_cast<int>(talents.level(i));
    }
}

// Gives each row of the roster an entry, owned or not. Row 0 counts as owned even when unlisted,
// and the level is 1 for a row that is not owned or lies past the end of the levels. With owned
// rows {2} and levels {4, 5, 6}, row 0 becomes owned at 4, row 1 not owned at 1 and row 2 owned at
// 6.
void ReadRoster(const auto& roster, const Numbers& ownedRows, const Numbers& levels, auto& ownership) {
    for (const auto& [key, record] : roster) {
        const int row = static_cast<int>(key);
        const bool owned = row == 0 || std::ranges::count(ownedRows, row) > 0;
        ownership[key] = {owned, owned && row < levels.size() ? levels[row] : 1};
    }
}

void ReadCrystals(const Repeated<EquipedCnsItem>& inlays, PlayerInfo& profile) {
    for (const EquipedCnsItem& inlay : inlays) {
        const auto sockets = FindOrEmpty(profile.mCrystalInlaidDic_, static_cast<int>(inlay.pos()));
        // Crystals go only to positions that the profile already holds; nothing here adds one.
        if (!sockets) continue;
        for (const CrystalNucleusData& socket : inlay.crystalnucleusarray()) {
            const int index = static_cast<int>(socket.index());
            if (socket.isunlock()) sockets->UnlockSlot(index);
            // An item id that converts to no crystal fits nothing, so a socket can be unlocked
            // without receiving one.
            if (const auto crystal = ItemConverters::ConvertFromItemIdToCrystalData(socket.itemid())) {
                sockets->EquipCrystal(index, crystal);
            }
        }
    }
}

// Rows 0 to 3, with 0 and 2 owned at levels 5 and 3, give owned rows {0, 2} and levels {5, 1, 3,
// 1}.
void DescribeRoster(const auto& roster, Numbers& ownedRows, Numbers& levels) {
    levels.Resize(static_cast<int>(roster.size()), 1);
    for (const auto& [key, record] : roster) {
        if (!record->mGotTag_) continue;
        const int row = static_cast<int>(key);
        ownedRows.Add(row);
        // A row past the end of the list is still named as owned, but without a level, and
        // ReadRoster then takes 1.
        if (record->mLv_ > 0 && row < levels.size()) levels[row] = record->mLv_;
    }
}

}  // namespace

std::shared_ptr<PlayerInfo> cards::ProfileOf(const RespPlayerInfo& reply) {
    const auto profile = std::make_shared<PlayerInfo>(reply.iconindex(), reply.level(), reply.namestr(),
                                                      reply.countrycode(), reply.signstr());
    profile->Init(reply.vipindex(), reply.gametime(), reply.killcount(), reply.curplaneindex(),
                  static_cast<PilotType>(reply.curpilotindex()), reply.stage().chapter(), reply.stage().wave(),
                  reply.sexindex(), reply.monthcardindex());
    ReadWornEquipment(reply.equipedeqs(), *profile);
    ReadTalents(reply.talent(), *profile);
    const auto& roster = Running<Roster>();
    ReadRoster(roster.mAllPlaneDataDic_, reply.gettedplane(), reply.gettedplanelv(), profile->mPlaneDataDic_);
    ReadRoster(roster.mAllPilotDataDic_, reply.gettedpilot(), reply.gettedpilotlv(), profile->mPilotDataDic_);
    ReadCrystals(reply.equipedcnsarray(), *profile);
    return profile;
}

// Appends to the card's lists, so they must be empty on entry or their contents would be doubled.
void cards::DescribeHangar(StageRankingShowData& card) {
    Talent& talents = *card.mutable_talent();
    for (const auto& [type, talent] : Running<Talents>().mTalentSkillDataMap_) {
        talents.add_index(static_cast<uint32_t>(type));
        talents.add_level(talent->mLv_);
    }
    for (const auto& [slot, piece] : Running<WornEquipment>().mEquipedGoodDic_) {
        if (!piece) continue;
        EquipedEQ& worn = *card.add_equipedeqs();
        worn.set_pos(static_cast<uint32_t>(slot));
        // The level travels inside the item number, which is where ReadWornEquipment takes it
        // from.
        worn.set_itemid(ItemNumber::Of(*piece, piece->mLv_).AsEquipment());
        worn.set_suitindex(piece->mSuitIndex_);
    }
    const auto& roster = Running<Roster>();
    DescribeRoster(roster.mAllPlaneDataDic_, *card.mutable_gettedplane(), *card.mutable_gettedplanelv());
    DescribeRoster(roster.mAllPilotDataDic_, *card.mutable_gettedpilot(), *card.mutable_gettedpilotlv());
}
