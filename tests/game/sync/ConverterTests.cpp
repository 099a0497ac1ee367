/*
 * Messages in the server's form are turned into the game's item records and back, and the results
 * are compared as text. Input is written in protobuf's text format and goes through Parsed; record
 * lists are reduced by Listed, and outgoing messages by ShortDebugString, so that one check covers
 * ids, counts and order together. doctest builds a fresh NewPlayer fixture for each case.
 */
#include <doctest/doctest.h>
#include <google/protobuf/text_format.h>

#include "data/equipment/BaseEquipmentData.h"
#include "data/equipment/CrystalData.h"
#include "data/homeland/HomelandCannonData.h"
#include "data/items/ItemData.h"
#include "game/state/Storage.h"
#include "game/sync/StateConverters.h"
#include "net/http/BackEnd.h"
#include "protocol/common/Announcements.pb.h"
#include "protocol/common/Holdings.pb.h"
#include "protocol/common/Offers.pb.h"
#include "protocol/tcp/battle/Waves.pb.h"
#include "support/game/NewPlayer.h"

namespace {

// REQUIRE ends the case when the text does not parse, for instance on a misspelt field, so that no
// later check runs on a half-filled message.
template <class Message>
Message Parsed(const std::string& text) {
    Message message;
    REQUIRE(google::protobuf::TextFormat::ParseFromString(text, &message));
    return message;
}

/// "table:row*count" for each.
std::string Listed(const auto& records) {
    // Each entry ends in a space, the last one too, so expected strings must end in one as well.
    // An empty list gives an empty string.
    std::string text;
    for (const auto& record : records) {
        text += fmt::format("{}:{}*{} ", record->mDataTypeIndex_, record->mDataIndex_, record->mCount_);
    }
    return text;
}

}  // namespace

TEST_CASE_FIXTURE(NewPlayer, "equipment unpacks into separate pieces of at least level 1, and packs back merged") {
    // The id reads as table, row and level: 3002000 is table 3, row 2, level 0. The level is
    // raised to 1, which is why the piece packs back as 3002001.
    const auto pieces = BackEnd::ConvertFrom(Parsed<EquipmentItem>("itemId: 3002000 count: 2 suitIndex: 4"));
    REQUIRE(Listed(pieces) == "3:2*1 3:2*1 ");
    // This compares the pointers, not the contents: two pieces from one entry must be separate
    // objects, or a change to one would show in the other.
    CHECK(pieces[0] != pieces[1]);
    CHECK(BackEnd::ConvertFrom(*pieces[0]).ShortDebugString() == "itemId: 3002001 count: 1 suitIndex: 4");

    // The piece without a suit stands between the two with suit 4, so merging must look past
    // neighbours and must count the suit as part of what makes pieces equal.
    const SharedList<BaseEquipmentData> mixed{pieces[0], BackEnd::ConvertFrom(3002001u), pieces[1]};
    CHECK(BackEnd::ConvertFrom(BackEnd::ConvertFrom(mixed)).ShortDebugString() ==
          "items { itemId: 3002001 count: 2 suitIndex: 4 } items { itemId: 3002001 count: 1 }");

    // Pieces that are not worn are sent as -1, while the worn weapon is sent as position 0.
    const auto worn = Wear(EquipGoodPos::eWeapon, "PulseBlue");
    const EquipmentCompositeGroup group = StateConverters::ConvertFrom(std::array{pieces[0], worn, pieces[1]});
    CHECK(std::array{group.position1(), group.position2(), group.position3()} == std::array{-1, 0, -1});
}

TEST_CASE_FIXTURE(NewPlayer, "equipment of an unknown table or an absurd count is left out, and the rest is kept") {
    // 4000000000 fits an unsigned 32-bit field but exceeds 2147483647, the most a signed one
    // holds. The third entry has no count at all. Each bad entry is dropped alone, without ending
    // the conversion.
    const auto package = Parsed<EquipmentPackage>(
        "items { itemId: 999000001 count: 1 } items { itemId: 3001001 count: 4000000000 } "
        "items { itemId: 3001001 } items { itemId: 3002001 count: 1 }");
    CHECK(Listed(BackEnd::ConvertFrom(package.items())) == "3:2*1 ");
}

TEST_CASE_FIXTURE(NewPlayer, "goods, crystals, cannons and waves follow their own numbering") {
    // Goods are numbered 110000 plus their type, and equal types are summed: 3 and 2 of type 5
    // leave as 110005 with count 5.
    const SharedList<ItemData> items{ItemData::Create(ItemType{5}, 3), ItemData::Create(ItemType{7}, 1),
                                     ItemData::Create(ItemType{5}, 2)};
    CHECK(BackEnd::ConvertFrom(items).ShortDebugString() ==
          "items { itemId: 110005 count: 5 } items { itemId: 110007 count: 1 }");

    const auto anyKind = [](const char* goods) {
        return ProtoClassExtend::ConvertToBaseItemData(Parsed<GoodsItem>(goods));
    };
    // Without a count there is no record, even though the id is a known one.
    CHECK_FALSE(anyKind("itemId: 110005"));
    CHECK(Listed(ItemList{anyKind("itemId: 110005 count: 2"), anyKind("itemId: 1000001 count: 1")}) == "11:5*2 1:0*1 ");
    // The cast to a reference throws when the record is not equipment, so a wrong kind fails the
    // case instead of reading a null pointer.
    CHECK(dynamic_cast<BaseEquipmentData&>(*anyKind("itemId: 3002007 count: 1")).mLv_ == 7);

    CHECK(BackEnd::ConvertFromItemIdToCrystalData(1170003)->mDataIndex_ == 3);
    // These ids lie one below 1170000 and exactly on 1180000, the nearest numbers outside the
    // crystals' block.
    for (const uint32_t outside : {1169999, 1180000}) CHECK_FALSE(BackEnd::ConvertFromItemIdToCrystalData(outside));
    const auto crystals = Parsed<RewardItems>("cns { itemId: 1170003 count: 2 } cns { itemId: 1170003 count: 3 }");
    // The result is keyed by the crystal's row, so two entries for row 3 add up to 2 + 3 = 5.
    // Converting a single entry, as below, yields one record per crystal instead.
    CHECK(BackEnd::ConvertFrom(crystals.cns())[3]->mCount_ == 5);
    CHECK(Listed(BackEnd::ConvertFromCrystalItemToCrystalList(crystals.cns(0))) == "117:3*1 117:3*1 ");

    // A cannon's level 0 also becomes 1, but its count of 2 stays on one record, unlike that of
    // equipment.
    const auto cannon = BackEnd::ConvertFromCannonItemToCannonData(Parsed<HLCannonItem>("itemId: 111001000 count: 2"));
    CHECK(BackEnd::ConvertFrom(*cannon).ShortDebugString() == "itemId: 111001001 count: 2");
    CHECK_FALSE(BackEnd::ConvertFromCannonItemToCannonData(Parsed<HLCannonItem>("itemId: 110001001")));

    CHECK(StateConverters::ConvertFrom(BattleScore::NormalLevelWaveData{"12", 0}).waveindex() == 1);
}

TEST_CASE_FIXTURE(NewPlayer, "a purchase payload sums currencies, merges goods and strips equipment of its level") {
    // Both level 5 pieces leave as 3002001 with count 2. The record of table 58 supplies the pilot
    // index, the plane index is "-1" because no plane is among the records, and the crystal of
    // table 117 adds nothing to the payload.
    const ItemList records{ItemData::CreateGoldItem(100),     ItemData::CreateDiamondItem(20),
                           ItemData::Create(ItemType{7}, 2),  ItemData::Create(ItemType{7}, 3),
                           BackEnd::ConvertFrom(3002005u),    BackEnd::ConvertFrom(3002005u),
                           Storage::CreateBaseItem(58, 1, 1), Storage::CreateBaseItem(117, 1, 1)};
    CHECK(BackEnd::ConstructNewPaymentItems(records).ShortDebugString() ==
          R"(apiVersion: 38001 gold: 100 diamond: 20 goods { itemId: 110007 count: 5 } )"
          R"(equipments { itemId: 3002001 count: 2 } getPlaneIndex: "-1" getPilotIndex: "1")");

    // Goods of type 5 are diamonds, so 5 + 6 = 11. The plane is counted from one here and from
    // zero in the result, so 3 becomes "2"; the crystals are not carried over.
    const auto pack = Parsed<KAC>(
        "diamond: 5 planeIndexes: 3 goods { itemId: 110005 count: 6 } goods { itemId: 110007 count: 1 } "
        "cns { itemId: 1170001 count: 1 }");
    CHECK(BackEnd::ConvertFromKAC(pack).ShortDebugString() ==
          R"(apiVersion: 38001 diamond: 11 goods { itemId: 110007 count: 1 } getPlaneIndex: "2")");
}

TEST_CASE_FIXTURE(NewPlayer, "a reward set lists its records in a fixed order, and comes back without its plane") {
    // The plane is appended separately below, because this part alone must survive the round trip
    // unchanged.
    const std::string packable =
        "gold: 50 diamond: 10 goods { itemId: 110007 count: 2 } equipments { itemId: 3002005 count: 1 suitIndex: 1 } "
        "cannonArray { itemId: 111001002 count: 3 } cns { itemId: 1170001 count: 4 }";
    const ItemList records = BackEnd::ConvertFrom(Parsed<RewardItems>(packable + " getPlaneIndex: '2'"));
    // The order is not that of the message: diamonds come before gold, and crystals before
    // cannons. Unlike in a purchase payload, the equipment keeps its level 5 on the way back.
    CHECK(Listed(records) == "11:5*10 11:4*50 11:7*2 3:2*1 117:1*4 111:1*3 1:2*1 ");
    CHECK(BackEnd::ConvertToRewardItems(records).ShortDebugString() == packable);

    for (const auto& [mail, attached] : {std::pair{"", false},
                                         {"rewards { getPlaneIndex: '-1' getPilotIndex: 'x' }", false},
                                         {"rewards { platformArray { } }", true}}) {
        // An empty platform entry counts as an attachment although it converts to no record, so
        // the two answers must be checked separately. A plane of '-1' and a pilot that is no
        // number count as nothing.
        CHECK(BackEnd::IsHaveAttachment(Parsed<Email>(mail)) == attached);
        CHECK(BackEnd::ConvertFrom(Parsed<Email>(mail).rewards()).empty());
    }
}
