/*
 * Checks the sections that GameManager reads and writes, the Section writer beneath them, and the
 * archive's life across restarts, versions and days. A Kind ties an archive field to its saver and
 * loader, so that SectionRig can put a text in, load it and return what is written afterwards.
 * Loads act on the player's shared state and add up within one rig; tests that need separate cases
 * build a new rig or player for each. The later tests work on whole archives through
 * LoadOrCreateArchieve.
 */
#include <doctest/doctest.h>

#include <nlohmann/json.hpp>

#include "data/equipment/BaseEquipmentData.h"
#include "data/pvp/PvpRankScoreData.h"
#include "data/shop/LevelFund.h"
#include "data/shop/ShopEpicAwardData.h"
#include "game/GameManager.h"
#include "game/GameRunningData.h"
#include "protocol/common/Draws.pb.h"
#include "save/files/ArchiveData.h"
#include "save/files/BinaryDate.h"
#include "save/files/Section.h"
#include "support/game/NewPlayer.h"
#include "support/net/ArchiveFiles.h"
#include "tables/Weapon.h"

namespace {

using Lines = std::vector<std::string>;

// Pointers to a field and to the two functions that serve it, so the same steps can be run on
// different sections. The loader takes the archive as const: reading does not alter the stored
// text.
struct Kind {
    std::string ArchiveData::* field;
    void (*save)(ArchiveData*, bool);
    void (*load)(const ArchiveData*);
};

using G = GameManager;
constexpr Kind kSettings{&ArchiveData::_mSettingInfos_, G::SaveSettingInfo, G::LoadSettingData};
constexpr Kind kProfile{&ArchiveData::_mPlayerData_, G::SavePlayerInfo, G::LoadPlayerInfo};
constexpr Kind kSocial{&ArchiveData::_mFbInfo_, G::SaveFbLoginData, G::LoadFbLoginData};
constexpr Kind kAvatars{&ArchiveData::_mLocalAvatarData_, G::SaveLocalAvatarData, G::LoadLocalAvatarData};
constexpr Kind kBehaviour{&ArchiveData::_mUserPropertyData_, G::SaveUserPropertyData, G::LoadUserPropertyData};
constexpr Kind kDistinct{&ArchiveData::_mUserDistinctData_, G::SaveUserDistinctData, G::LoadUserDistinctData};
constexpr Kind kCharges{&ArchiveData::_mChargeInfo_, G::SaveChargePointInfo, G::LoadChargePointInfo};
constexpr Kind kTips{&ArchiveData::_mAdvActivityTipsTime_, G::SaveAdvActTipsTime, G::LoadAdvActTipsTime};
constexpr Kind kOther{&ArchiveData::_mOtherInfos_, G::SaveOtherInfo, G::LoadOtherInfo};
constexpr Kind kOther2{&ArchiveData::_mOtherInfos2_, G::SaveOtherInfo2, G::LoadOtherInfo2};
constexpr Kind kSignIn{&ArchiveData::_mSignData_, G::SaveSignInfo, G::LoadSignInfo};
constexpr Kind kPass{&ArchiveData::_mPassInfos_, G::SavePassInfo, G::LoadPassInfo};
constexpr Kind kFunds{&ArchiveData::_mLevelFundData_, G::SaveLevelFundData, G::LoadLevelFundData};
constexpr Kind kWheel{&ArchiveData::_mGemWheelData_, G::SaveGemWheelData, G::LoadGemWheelData};
constexpr Kind kChristmas{&ArchiveData::_mChristmasData_, G::SaveChristmasData, G::LoadChristmasData};
constexpr Kind kPaid{&ArchiveData::_PaymentEquipmentData_, G::SavePaymentEquipmentData, G::LoadPaymentEquipmentData};
constexpr Kind kBoxes{&ArchiveData::_mTimeLimitBoxData_, G::SaveTimeLinitBoxData, G::LoadTimeLinitBoxData};

struct SectionRig {
    NewPlayer player;
    ArchiveReports reports;
    ArchiveData data{"P"};

    std::string Write(const Kind& kind) {
        kind.save(&data, false);
        return data.*kind.field;
    }
    /// What is written after that text has been read.
    std::string ReadAndWrite(const Kind& kind, const std::string& text) {
        // The text goes into the field that Write fills again, so the result shows what the load
        // made of it, and a key that was refused appears with the player's earlier value.
        data.*kind.field = text;
        kind.load(&data);
        return Write(kind);
    }
};

/// The value of a key that holds a text list.
std::string ListOf(const Lines& texts) {
    // A text list is stored as JSON inside a JSON string. GenerateJsonStr makes the inner text,
    // and the dump puts it in quotes and escapes it, so the result can stand directly as a value.
    return Json(PairLists::GenerateJsonStr(texts)).dump();
}

GameManager& Game() {
    return *GameManager::GetInstance();
}

}  // namespace

TEST_CASE_FIXTURE(SectionRig, "every plain key has a member of its own, and is read back") {
    // These keys are limited, derived or otherwise changed on the way, so the plain rule of
    // writing back what was read does not hold for them.
    const std::set<std::string> kNotReadAsWritten{"VipLevel", "IosVipLevel", "BronzeChestAdTimes", "VideoLuangague",
                                                  "IsPayPlayer"};
    for (const Kind& kind :
         {kSettings, kProfile, kSocial, kBehaviour, kDistinct, kTips, kOther, kOther2, kSignIn, kPass, kWheel}) {
        Json expected = Json::parse(Write(kind));
        for (const auto& [key, value] : expected.items()) {
            // Strings, lists and the named exceptions keep their first value and are merely
            // carried along in the comparison.
            if (kNotReadAsWritten.contains(key) || !(value.is_boolean() || value.is_number())) continue;
            CAPTURE(key);
            // One key is changed at a time and the whole text compared, so two keys sharing one
            // member would show up as a second, unexpected change. Reading as int64_t keeps large
            // timestamps whole.
            value = value.is_boolean() ? Json(!value.get<bool>()) : Json(value.get<int64_t>() + 7);
            // A payment total above zero makes the player a paying one on load, so the expected
            // text has to follow.
            if (key == "TotalPayments") expected["IsPayPlayer"] = true;
            CHECK(ReadAndWrite(kind, expected.dump()) == expected.dump());
        }
    }
    CHECK(reports.Take().empty());
}

TEST_CASE_FIXTURE(SectionRig, "a section that is empty, no object or no JSON changes nothing") {
    const std::string before = Write(kOther);
    // The last text is a sound object whose values are of the wrong kind. It is passed over as
    // silently as the texts that are no object.
    for (const char* text : {"", "[]", "7", R"({"Age":"5","NotCallForceTudor":1,"NoticeMsg":null,"PayOrders":""})"}) {
        CHECK(ReadAndWrite(kOther, text) == before);
    }
    CHECK(reports.Take().empty());
    // Age stands before the break and is still not taken: a text that fails to parse is dropped as
    // a whole, and reported.
    CHECK(ReadAndWrite(kOther, R"({"Age":5,)") == before);
    // A million open brackets must end in a report like other broken text, not in a stack
    // overflow.
    ReadAndWrite(kBehaviour, std::string(1'000'000, '['));
    CHECK(reports.Take() == Lines{"LoadOtherInfo Error", "LoadUserPropertyData"});
}

TEST_CASE("keys with rules of their own") {
    struct Case {
        Kind kind;
        std::string read;
        // A piece that the written text must contain, so a case need not spell out keys that it is
        // not about.
        std::string partOfWritten;
        // The reports expected, in order. Cases that leave it out expect none.
        Lines reports;
    };
    // Values are brought into range: language 7 becomes 0, a negative kill count 0. Lists differ
    // in how they treat a bad entry: null in the sign-in list becomes 0 and keeps its place, "x"
    // among the exchange times is dropped, and "x" among owned items turns into -1. Payments must
    // be positive, and repeated tickets count once. The drop bits are cut to 20 characters. A
    // missing weekly reset stamp takes the daily one, here the largest 64-bit value, which must
    // not pass through a signed or floating type.
    const Case cases[] = {
        {kSettings, R"({"VideoLuangague":7})", R"("VideoLuangague":0)"},
        {kSettings, R"({"VideoLuangague":2})", R"("VideoLuangague":2)"},
        {kProfile, R"({"PlayerName":"Kit","TotalKillCount":-5})",
         R"("Kit","AvatarIndex":0,"TotalGameTime":0,"TotalKillCount":0)"},
        {kAvatars,
         R"({"LocalAvatarDic":[{"uuid":"x"},{"uuid":"a","img":"i","time":5},7,{"uuid":"b","img":"","time":1}]})",
         R"({"LocalAvatarDic":[{"uuid":"a","img":"i","time":5}]})",
         {"LoadLocalAvatarData Error"}},
        {kCharges,
         R"({"HadBoughtPayIdSet":[9,2,9],"DynamicOfferPaySave":[{"DfPayId":1,"StartTime":9007199254740993},{"DfPayId":1,"StartTime":0}]})",
         R"([9,2],"DynamicOfferPaySave":[{"DfPayId":1,"StartTime":9007199254740993}]})",
         {"LoadChargePointInfo Error"}},
        {kOther, R"({"TotalPayments":0.99})", R"("TotalPayments":0.99,)"},
        {kOther, R"({"TotalPayments":0.99,"IsPayPlayer":false})", R"("IsPayPlayer":true)"},
        {kOther, R"({"LastResetDailyTimeStamp":18446744073709551615})",
         R"("LastResetWeekTimeStamp":18446744073709551615,"PopUp)"},
        {kOther, R"({"KilledEnemyDropBits":"1x110000000000000001111"})", R"("10110000000000000001")"},
        {kOther, R"({"PayOrders":)" + ListOf({"4.99", "0", "-1", "abc"}) + "}", R"("PayOrders":)" + ListOf({"4.99"})},
        {kOther, R"({"VipMovieTickets":)" + ListOf({"7", "7", "0", "3"}) + "}", ListOf({"7", "3"})},
        {kOther, R"({"ActivityLevelStatus":"EAU="})", R"("ActivityLevelStatus":"EAU=")"},
        {kOther, R"({"ActivityLevelStatus":"*","PopUpUpgradePlaneUITag":false})",
         R"(:0,"PopUpUpgradePlaneUITag":false)"},
        {kOther, R"({"LastSendVipMovieTicketTimestamp":"12"})", R"("LastSendVipMovieTicketTimestamp":"12")"},
        {kOther2, R"({"DailySupplyItemIndex":3,"DailySupplyItemCount":"5"})", R"("DailySupplyItemIndex":15,)"},
        {kOther2, R"({"ownedItemSetJson":)" + ListOf({"1001", "x"}) + "}",
         R"({\"value\":\"1001\"},{\"value\":\"-1\"}])"},
        {kSignIn, R"({"RandSignRewardIndex":[4,null,2]})", "[4,0,2]"},
        {kChristmas, R"({"ChristmasId":5,"ChristmasExchangeTimes":[2,"x",0]})",
         R"({"ChristmasId":5,"ChristmasExchangeTimes":[2,0]})"},
        {kBoxes,
         R"({"Content":[{"BoxIndex":0},{"BoxIndex":0,"BoxState":1,"BoxPos":2}],"ContentEmailBox":[{"BoxIndex":1}]})",
         R"([{"BoxIndex":0,"BoxState":1,"BoxOpenTime":0,"BoxNewTag":true,"BoxQueueTag":false,"BoxPos":2}],"ContentEmailBox":[]})"}};
    for (const Case& test : cases) {
        // A new rig for each case keeps values from the case before out of the written text.
        SectionRig rig;
        const std::string written = rig.ReadAndWrite(test.kind, test.read);
        CAPTURE(test.read);
        CAPTURE(written);
        CHECK(Contains(written, test.partOfWritten));
        CHECK(rig.reports.Take() == test.reports);
    }
}

// Section::Write makes the text at once, while Section::Record keeps the values and makes it when
// Text is called. Both run the same keys function, so the test can demand equal texts and then
// change the variables to show that the record does not look at them again.
TEST_CASE("a recorded section makes the text that writing it would have made") {
    enum class Shade { eDark = 3 };
    struct Wave {
        std::string id;
        int index = 0;
    };
    bool flag = true;
    int32_t count = -4;
    // Above the range of int32_t, so it would turn negative if written as a signed 32-bit number.
    uint32_t mask = 4'000'000'000;
    // 2^53 + 1, the first whole number that a double cannot hold.
    int64_t stamp = 9'007'199'254'740'993;
    uint64_t huge = 18'446'744'073'709'551'615ull;
    // A float has no exact 0.99, so widening it to double before printing would add stray digits.
    float rate = 0.99f;
    float whole = 3.f;
    double time = 18.25;
    // Quotes need escaping, and the byte 0xff is not valid UTF-8, so both ways of writing must
    // treat a bad byte alike.
    std::string name = "Kit \"the\" \xff";
    std::vector<uint8_t> bytes{1, 2};
    std::vector<int32_t> rows{-1, 5};
    std::vector<int64_t> stamps{};
    Shade shade = Shade::eDark;
    std::vector<Wave> waves{{"30", 31}, {"", -2}};
    std::vector<Wave> none;
    // The lambda refers to the variables, not to copies, so running it again after a change would
    // give another text.
    const auto keys = [&](Section& keys) {
        keys.Key("Flag", flag);
        keys.Key("Count", count);
        keys.Key("Mask", mask);
        keys.Key("Stamp", stamp);
        keys.Key("Huge", huge);
        keys.Key("Rate", rate);
        keys.Key("Whole", whole);
        keys.Key("Time", time);
        keys.Key("Name", name);
        keys.Key("Bytes", bytes);
        keys.Key("Rows", rows);
        keys.Key("Stamps", stamps);
        keys.Key("Shade", shade);
        keys.Put("Doubled", count * 2);
        keys.Optional("Maybe", flag);
        keys.Nested("Inner", [&](Section& inner) {
            inner.Key("Count", count);
            inner.Nested("Empty", [](Section&) {});
        });
        const auto waveKeys = [](Section& element, Wave& wave) {
            element.Key("ShowWaveId", wave.id);
            element.Key("WaveIndex", wave.index);
        };
        keys.Objects("Waves", waves, waveKeys);
        keys.Objects("None", none, waveKeys);
        // A name written again keeps its first place and takes the later value.
        keys.Key("Count", rows[1]);
    };
    const std::string written = Section::Write(keys);
    // Count was written first as -4 and again as rows[1], which is 5; it shows the 5 and still
    // stands second.
    CHECK(Contains(written, R"({"Flag":true,"Count":5,"Mask":4000000000,)"));
    CHECK(Section::Record(keys).Text() == written);

    const SectionRecord record = Section::Record(keys);
    // These changes reach a plain number, a float and a list of objects. The unchanged text shows
    // that the record holds copies, down to the elements of the list.
    count = 7;
    rate = 0.5f;
    waves.clear();
    CHECK(record.Text() == written);
    // While recording there is no parsed object to hand out, so asking for one throws instead of
    // giving an empty one. std::ignore marks the result as unused on purpose.
    CHECK_THROWS_AS(Section::Record([](Section& keys) { std::ignore = keys.Object(); }), std::logic_error);
}

TEST_CASE_FIXTURE(SectionRig, "collected marks go only to rows that the tables have") {
    auto& steps =
        Running<ShopCatalogue>().mLevelFundList_ = {std::make_shared<LevelFund>(), std::make_shared<LevelFund>()};
    // Marks go by position: the empty record leaves step 0 unmarked, the second marks step 1, and
    // the 7 lies past the two steps and is ignored without a report.
    ReadAndWrite(kFunds, R"({"LevelFundGotInfo":[{},{"GotTag":true},7]})");
    CHECK((!steps[0]->mGotTag_ && steps[1]->mGotTag_));

    Running<PvpCatalogue>().mPvpRankScoreDataList_ = {{0, std::make_shared<PvpRankScoreData>()},
                                                      {1, std::make_shared<PvpRankScoreData>()}};
    // These marks go by Index instead. Row 99 does not exist and the last record names no row, so
    // both are passed over, and the two rows of the table are what gets written.
    const std::string written = ReadAndWrite(
        kOther2, R"({"PvpRankRewradGotInfo":[{"Index":1,"GotTag":true},{"Index":99,"GotTag":true},{"GotTag":true}]})");
    CHECK(Contains(written, R"([{"Index":0,"GotTag":false},{"Index":1,"GotTag":true}])"));
    CHECK(reports.Take().empty());
}

TEST_CASE_FIXTURE(SectionRig, "an offered piece is dropped once it is two hours old") {
    auto& offers = Running<EquipmentBag>().mPaymentEquipmentsList_;
    const int64_t now = Calendar::GetTimeStamp(false);
    // Two hours are 7200 seconds, and the limit itself counts as too old: the piece aged 7200 goes
    // and the one aged 7199 stays.
    for (const int age : {7200, 7199}) {
        offers.push_back(BaseItemData::CreateBaseItem<BaseEquipmentData>(tables::Weapon::kTable.number, 0));
        offers.back()->mPaymentTime_ = now - age;
    }
    // Appends an empty record to the end of the written list. It cannot be read and is reported,
    // but the piece read before it is kept.
    ReadAndWrite(kPaid, ReplaceAll(Write(kPaid), "}]", "},{}]"));
    REQUIRE(offers.size() == 1);
    CHECK(offers[0]->mPaymentTime_ == now - 7199);
    CHECK(reports.Take() == Lines{"LoadPaymentEquipmentData Error"});
}

TEST_CASE_FIXTURE(SectionRig, "gold of the older form is taken once") {
    // The older field holds the gold until a load takes it over. It has to end at 0, or a later
    // load could take the same 1200 again.
    data._mGoldCount_ = 1200;
    data._mDiamond_ = 30;
    G::LoadGoldData(&data);
    G::SaveGoldValue(&data, false);
    CHECK((data._mGoldCount_ == 0 && data._mGold_ == 1200 && Running<Wallet>().DiamondCount() == 30));
}

TEST_CASE_FIXTURE(NewPlayer, "what the player has changed is there after a restart") {
    Game().LoadOrCreateArchieve("Default");
    Game().mBattleTutorialMoveTag_ = true;
    G::SetMusicMute(true);
    CHECK_FALSE(Game().IsFirstGameDate());
    Restart();

    Game().LoadEditorDataInTestScene();
    // No archive exists under this name, so the one called Default is taken over. It is gone
    // afterwards, and its values must have come along.
    Game().LoadOrCreateArchieve("pilot");
    CHECK((ArchiveBase::HasExist("pilot") && !ArchiveBase::HasExist("Default")));
    CHECK((Game().mBattleTutorialMoveTag_ && G::GetMusicVolume() == 0.f && G::GetSoundVolume() == 1.f));
    // The section is text inside the archive's JSON, so its quotes appear escaped.
    CHECK(Contains(ArchiveJson("pilot"), R"({\"FirstGameDateLocal\":-8584291540854775808})"));
    CHECK(Game().IsFirstGameDate());
    // Twelve hours carry the clock into the next date, and the first day is over.
    Clock().Advance(std::chrono::hours(12));
    CHECK_FALSE(Game().IsFirstGameDate());
}

TEST_CASE("only an archive that another version stamped is migrated") {
    // -1 stands for an archive without a stamp and 10 is the version that a save writes; neither
    // is migrated. Version 8 and 9 get the tutorial flag, and 9 alone the pilot skill flag.
    for (const int version : {-1, 8, 9, 10}) {
        CAPTURE(version);
        NewPlayer player;
        PutArchiveFile("P", fmt::format(R"({{"newFlag":"saved","_mGameVersionMajor_":{}}})", version));
        Game().LoadOrCreateArchieve("P");
        CHECK(Game().mNotCallForceTudor_ == (version == 8 || version == 9));
        CHECK(Game().mIsNoLimitPilotSkillTag_ == (version == 9));
        Game().SaveArchiveData();
        CHECK(Contains(ArchiveJson("P"), R"("_mGameVersionMajor_":10,)"));
    }
}

TEST_CASE("a new day begins on any other date, even the same one a year on") {
    // The clock starts shortly after noon, so 11 hours stay within the date and 12 reach the next.
    // A year on, day and month agree again, which a comparison without the year would take for the
    // same day.
    for (const int hoursLater : {11, 12, 365 * 24}) {
        NewPlayer player;
        const int64_t lastTime = BinaryDate::Now();
        PutArchiveFile("P", fmt::format(R"({{"newFlag":"saved","_mLastTime_":{}}})", lastTime));
        player.Clock().Advance(std::chrono::hours(hoursLater));
        Game().LoadOrCreateArchieve("P");
        // The day is checked while the game runs, not in the load, so some frames have to pass
        // first.
        player.Step(2);
        // The stored time stays as it was only on the same date; a new day replaces it.
        CHECK((CurrentArchive()->_mLastTime_ == lastTime) == (hoursLater == 11));
        CHECK(BinaryDate::LocalDay(-1) == 0);
    }
}

TEST_CASE_FIXTURE(NewPlayer, "epic chests count towards their prizes only while the event is on") {
    const auto event = Running<TimedOffers>().mLuckyEpicBoxData = std::make_shared<LuckyEpicBox>();
    Running<PlayerProgress>().mAchieveStage_ = 2;
    // The end time itself is already outside the event, so the 7 are not counted. One second more
    // makes it run again, and the total is 60, not 67.
    event->set_endtime(Calendar::GetTimeStamp(true));
    Game().CheckToAddOpenCount(7);
    event->set_endtime(event->endtime() + 1);
    Game().CheckToAddOpenCount(60);
    CHECK(Game().mLuckyEpicBoxOpenCount_ == 60);

    auto& prizes = Running<ShopCatalogue>().mShopEpicAwardDataList;
    prizes.clear();
    CHECK_FALSE(Game().CanEpicBoxRewardGet());
    // The size before the insertion serves as the index, giving prizes 0, 1 and 2.
    for (const int count : {10, 30, 50})
        prizes.push_back(std::make_shared<ShopEpicAwardData>(std::ssize(prizes), count));
    // One completed round uses up the highest step, 50, so 60 opened chests leave 10. That reaches
    // prize 0, and once it has been taken the next step of 30 is out of reach.
    Game().mLuckyEpicBoxGetAllTimes_ = 1;
    CHECK(Game().CanEpicBoxRewardGet());
    Game().mLuckyEpicBoxRewardGettedIndexs_ = {0};
    CHECK_FALSE(Game().CanEpicBoxRewardGet());
}
