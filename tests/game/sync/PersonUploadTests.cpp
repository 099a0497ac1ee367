/*
 * Checks the record that the device uploads and the blob inside it, which is the prefix UD1
 * followed by a base64 protobuf message. Most cases set up state, write it with GenerateUD, change
 * the state and load the message back, so that writing and reading are held to the same format.
 * Others load a hand-made message to pin down what a default field means. The last case looks at
 * the whole Person record, which has to agree with upgrades that the server has not been told of
 * yet.
 */
#include <doctest/doctest.h>

#include "data/hangar/PlayerPlaneData.h"
#include "game/modes/EndlessRecord.h"
#include "game/payments/VipMails.h"
#include "game/session/SessionFlags.h"
#include "game/session/TutorialFlags.h"
#include "game/state/PlayerProfile.h"
#include "game/state/Roster.h"
#include "game/state/Storage.h"
#include "game/state/Wallet.h"
#include "game/state/rewards/StageAwards.h"
#include "game/sync/DailyAllowances.h"
#include "game/sync/PersonUpload.h"
#include "game/sync/UpgradeBatches.h"
#include "game/sync/catalogues/ShopCatalogue.h"
#include "net/wire/Base64.h"
#include "protocol/common/PlayerDetail.pb.h"
#include "protocol/tcp/session/Person.pb.h"
#include "support/game/NewPlayer.h"

namespace {

using Bits = PersonUpload::BitArray;

PersonUpload& Upload() {
    return Manager<PersonUpload>();
}

// Undoes the blob's layers in order: the three-character prefix, then base64, then protobuf.
// REQUIRE ends the case at the first layer that fails, so an empty result is never dereferenced.
UD Decoded(const std::string& blob) {
    REQUIRE(blob.starts_with("UD1"));
    UD ud;
    const auto bytes = wire::FromBase64(blob.substr(3));
    REQUIRE(bytes);
    REQUIRE(ud.ParseFromString(*bytes));
    return ud;
}

}  // namespace

TEST_CASE("bit arrays travel as one character a bit") {
    CHECK(PersonUpload::GenerateString(Bits{true, false, false, true, false}) == "10010");
    CHECK(PersonUpload::LoadFromString("10010") == Bits{true, false, false, true, false});
    // Any character other than 1 reads as a cleared bit. It still takes up its place, so the bits
    // after it do not shift.
    CHECK(PersonUpload::LoadFromString("1x1") == Bits{true, false, true});
    CHECK(PersonUpload::LoadFromString("") == Bits{});
}

TEST_CASE("the blob comes back as it left: fund bits, chest adverts and count-downs, and endless tries") {
    NewPlayer game;
    // The written fields differ with the transport flag, yet loading has to give the same state
    // either way, so the whole round trip runs once for each.
    for (const bool useTcp : {true, false}) {
        CAPTURE(useTcp);
        SessionFlags::IsUseTcp = useTcp;
        // The same name writes when given an argument and reads when called without one.
        // EndlessRemainingTimes and EndlessDiamondBuyTimes below work the same way.
        Running<ShopCatalogue>().mLevelFundGetBits(Bits{true, false, false, true, false});
        DailyAllowances& allowances = Manager<DailyAllowances>();
        allowances.mBronzeChestAdTimes = 3;
        allowances.mGoldChestAdTimes = 10;
        allowances.mBronzeChestTimeStamp = 1'767'000'000;
        // A negative stamp has to survive the trip as it is, neither clamped to 0 nor turned
        // unsigned.
        allowances.mGoldChestTimeStamp = -1;
        Manager<EndlessRecord>().EndlessRemainingTimes(2);
        Manager<EndlessRecord>().EndlessDiamondBuyTimes(1);

        // The shop keeps one bit for each of its funds.
        const std::string funds = PersonUpload::GenerateString(Running<ShopCatalogue>().mLevelFundGetBits());
        // Five bits were set, but the shop may hold more funds than that, so only the start is
        // compared here. The full string serves as the expected value further down.
        REQUIRE(funds.starts_with("10010"));
        const UD written = Decoded(Upload().GenerateUD());
        CHECK(written.levelfundgetbits() == funds);
        // Without TCP this field is written as 0, but the checks after LoadUD still expect 3, so
        // this field alone does not carry the count.
        CHECK(written.bronzechestadtimes() == (useTcp ? 3 : 0));
        CHECK(written.bronzechesttimestamp() == 1'767'000'000);
        CHECK(written.goldchesttimestamp() == -1);
        // Over TCP the 2 tries and 1 purchase are written as they stand. Otherwise these fields
        // hold 1 and 0.
        CHECK(written.endlessremaininigtimes() == (useTcp ? 2 : 1));
        CHECK(written.endlessremaingbuytimes() == (useTcp ? 1 : 0));

        // Cleared so that matching values after LoadUD can only have come from the message. The
        // empty bit array does the same for the funds.
        allowances.mBronzeChestAdTimes = allowances.mGoldChestAdTimes = 0;
        allowances.mBronzeChestTimeStamp = allowances.mGoldChestTimeStamp = 0;
        Running<ShopCatalogue>().mLevelFundGetBits(Bits{});
        Upload().LoadUD(written);
        CHECK(PersonUpload::GenerateString(Running<ShopCatalogue>().mLevelFundGetBits()) == funds);
        CHECK(allowances.mBronzeChestAdTimes == 3);
        CHECK(allowances.mGoldChestAdTimes == 10);
        // The chests' windows count down from these.
        CHECK(allowances.mBronzeChestTimeStamp == 1'767'000'000);
        CHECK(allowances.mGoldChestTimeStamp == -1);
        CHECK(Manager<EndlessRecord>().EndlessRemainingTimes() == 2);
        CHECK(Manager<EndlessRecord>().EndlessDiamondBuyTimes() == 1);
    }
}

TEST_CASE("an empty card's goods set goes as the one value 0 and comes back empty") {
    NewPlayer game;
    VipMails& vip = Manager<VipMails>();
    vip.mDiscountsCardVipGoods.clear();
    vip.mHonorCardVipGoods.insert(7);
    const UD written = Decoded(Upload().GenerateUD());
    // The sets travel as JSON text, with each number as a string in an object of its own. An empty
    // set is written as a lone 0, which loading has to drop again.
    CHECK(written.discountscardvipgoods() == R"([{"value":"0"}])");
    CHECK(written.honorcardvipgoods() == R"([{"value":"7"}])");
    // A leftover 3 shows that loading replaces the set. A load that merged would keep it.
    vip.mDiscountsCardVipGoods.insert(3);
    Upload().LoadUD(written);
    CHECK(vip.mDiscountsCardVipGoods.empty());
    CHECK(vip.mHonorCardVipGoods.contains(7));
}

TEST_CASE("the stage awards are padded to their count, and a week reset of 0 takes the day's") {
    NewPlayer game;
    UD ud;
    // A single character for the first award. All the bits beyond it have to be filled in as
    // false, which the count of exactly one true bit confirms.
    ud.set_stageawardgetbits("1");
    // Only the daily stamp is set. The weekly one stays at its default of 0, and loading puts 1234
    // in its place.
    ud.set_lastresetdailytimestamp(1234);
    Upload().LoadUD(ud);
    const Bits bits = Running<StageAwards>().mStageAwardGetBits();
    REQUIRE(static_cast<int>(bits.size()) == StageAwards::StageAwardDataCount());
    CHECK(bits.front());
    CHECK(std::ranges::count(bits, true) == 1);
    CHECK(Manager<DailyAllowances>().mLastResetWeekTimestamp == 1234);
}

// The blob is uploaded later than a lesson's own report, so after a battle cut short it can lag behind the lessons.
TEST_CASE("a blob that says the pilot's lessons were never given does not undo them, and one that says so teaches") {
    NewPlayer game;
    TutorialFlags& lessons = Manager<TutorialFlags>();
    lessons.mPilotSkillTeachTag_ = lessons.mPilotSkillModeSelectedTag_ = true;
    // A default message has both lesson fields false. Loading may therefore raise these marks but
    // must not lower them.
    Upload().LoadUD(UD{});
    CHECK(lessons.mPilotSkillTeachTag_);
    CHECK(lessons.mPilotSkillModeSelectedTag_);

    lessons.mPilotSkillTeachTag_ = lessons.mPilotSkillModeSelectedTag_ = false;
    UD taught;
    taught.set_isteachpilotskill(true);
    taught.set_isteachselectpilotskillmode(true);
    Upload().LoadUD(taught);
    CHECK(lessons.mPilotSkillTeachTag_);
    CHECK(lessons.mPilotSkillModeSelectedTag_);
}

TEST_CASE("the uploaded record counts an unsent plane batch as still held, and never sends an empty package") {
    NewPlayer game;
    // The items are held in a list and in a dictionary, so both are emptied.
    Running<Storage>().mAllItemsList_.clear();
    Running<Storage>().mAllItemsDic_.clear();
    // A negative play time is uploaded as 0.
    Running<PlayerProfile>().mTotalGameTime_ = -1;
    PlaneTcp::Person person = Upload().GenerateSyncPersonTcp();
    // With nothing in storage the package still holds one entry, an item with a count of 0.
    REQUIRE(person.goodpackage().items_size() == 1);
    CHECK(person.goodpackage().items(0).itemid() == 110006);
    CHECK(person.goodpackage().items(0).count() == 0);
    CHECK(person.gametime() == 0);

    NewPlayer::Give(ItemType::eMaterialPlane, 100);
    UpgradeBatches& batches = Manager<UpgradeBatches>();
    const auto& plane = Running<Roster>().mAllPlaneDataDic_.at(0);
    // The batch describes upgrades already made on the device: the plane stands at level 5 after
    // gaining 2, for 300 gold and 40 material. The record has to show the state before them, which
    // is level 5 - 2 = 3, material 100 + 40 = 140, and the gold with 300 added back.
    plane->mLv_ = 5;
    batches.mUpgradePlane = plane;
    batches.mPlaneAddLevels = 2;
    batches.mPlaneUpgradeCostGold = 300;
    batches.mPlaneUpgradeCostMaterial = 40;
    const int gold = Running<Wallet>().mGold;
    person = Upload().GenerateSyncPersonTcp();
    // The entry is found by its item id, 110000 plus the item type, so the check does not depend
    // on the order within the package.
    const auto material = std::ranges::find_if(person.goodpackage().items(), [](const GoodsItem& goods) {
        return goods.itemid() == 110000 + static_cast<uint32_t>(ItemType::eMaterialPlane);
    });
    // Has to come before the dereference below, since a missing entry would leave the end
    // iterator.
    REQUIRE(material != person.goodpackage().items().end());
    CHECK(material->count() == 140);
    // The batch is added back only in the record. The player's own storage must not change from
    // being uploaded.
    CHECK(NewPlayer::CountOf(ItemType::eMaterialPlane) == 100);
    CHECK(person.gold() == static_cast<uint32_t>(gold + 300));
    CHECK(person.gettedplanelv(0) == 3);
}
