#include <doctest/doctest.h>

#include <string>
#include <tuple>
#include <vector>

#include "battle/player/Player.h"
#include "data/items/ItemData.h"
#include "data/items/ItemType.h"
#include "engine/core/base/Strings.h"
#include "engine/ui/canvas/UiRect.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/BattleHandOver.h"
#include "game/flow/CurrentBattle.h"
#include "game/modes/TrialField.h"
#include "game/session/UnlockStages.h"
#include "game/state/Storage.h"
#include "game/state/Wallet.h"
#include "game/state/battle/BattleDrops.h"
#include "game/state/battle/StageCatalogue.h"
#include "game/sync/PersonFields.h"
#include "game/sync/Tips.h"
#include "ops/PlaneTcpOp.h"
#include "protocol/common/Modes.pb.h"
#include "support/Differences.h"
#include "support/client/LedgerCheck.h"
#include "support/framework/Language.h"
#include "support/journey/Playthrough.h"
#include "support/player/Pilot.h"
#include "support/ui/WindowCheck.h"
#include "ui/activities/hub/TimedActivityRules.h"
#include "ui/battle/revive/UI_Revive.h"
#include "ui/modes/proving/UI_ProvingGround.h"
#include "whole/ui/modes/ActivityWindowFixture.h"
#include "whole/ui/modes/ServerRecord.h"
#include "whole/ui/widgets/gallery/Gallery.h"

namespace {

TrialField& Trial() {
    return Manager<TrialField>();
}

int Held(ItemType type) {
    const auto held = Running<Storage>().GetStorageItemByType(type);
    return held ? held->mCount_ : 0;
}

/// The proving ground's hub, opened as the play page opens it, for a player who has passed its first level.
struct ProvingGround : ActivityWindowFixture {
    ProvingGround() {
        Trial().mTrialFieldCurrentPassTallLevelNum_ = 1;
        InHangar::OnServerRecord(
            [](PlaneTcp::Person& record) { record.mutable_trialfielddata()->set_currentpasstalllevelnum(1); });
        page = OpenPage(true);
        UI_Manager::GetInstance()->CreateAndAddWindowByName(UI_ProvingGround_Main::kName);
        game.WaitFor("UI_ProvingGround_Main");
        game.RunSeconds(1);
    }

    /// The second level started on a pass, given on both sides, up to the battle's scene.
    void FlyLevelTwoOnATicket() {
        GiveOnBothSides(ItemType::eTrialFieldTicket, 1);
        game.Tap("UI_ProvingGround_Main/item_2/Btn_Click");
        game.WaitFor("UI_ProvingGround_LevelInfo");
        game.RunSeconds(0.5);
        game.Tap("UI_ProvingGround_LevelInfo/Btn_Tickets_Start");
        REQUIRE(game.RunUntil([] { return Scenes::CurrentName() == "Scene_Game"; }, 30));
    }

    static void GiveOnBothSides(ItemType type, int count) {
        Running<Storage>().AddItemToStorage(type, count, true);
        InHangar::OnServer([&](backend::Ledger& ledger) {
            ledger.Grant(backend::Holding::eGoods, 110000 + static_cast<int>(type), count);
        });
    }
};

}  // namespace

TEST_CASE("the proving ground's path opens the levels reached, and a level's pass is taken only with its score") {
    ProvingGround menu;
    for (const int level : {1, 2, 3}) {
        CAPTURE(level);
        CHECK(menu.Shown("UI_ProvingGround_Main", "item_" + std::to_string(level) + "/Img_Level_Lock") == (level > 2));
        CHECK(menu.Shown("UI_ProvingGround_Main", "item_" + std::to_string(level) + "/Img_Glow_Now") == (level == 2));
    }
    // The last level has no line on to another.
    CHECK_FALSE(menu.Shown("UI_ProvingGround_Main", "item_3/LineL_1"));
    // The season's few levels spread over the map between the season's panel and the buttons, each linked to the
    // next by a line that ends at both cards.
    const Handle<Node> hub = UI_Manager::GetInstance()->GetWindow("UI_ProvingGround_Main");
    const auto onScreen = [&](std::string_view name) {
        return hub->FindDescendant(name)->GetComponent<UiRect>()->ScreenRect();
    };
    const Rect map = onScreen("ProvingGround_Level_List");
    CHECK(map.height > onScreen("BattlePass").height * 3.f);
    CHECK(onScreen("item_3").Max().y > map.y + map.height * 0.8f);
    CHECK(onScreen("item_1").y < map.y + map.height * 0.2f);
    // Their cards are shown large, wider than half the map, each against its own side of it, so that no quarter of
    // the map stands bare; each stands clear above the one before.
    float covered = 0.f;
    float below = -1.f;
    for (const std::string_view level : {"item_1", "item_2", "item_3"}) {
        CAPTURE(level);
        const Rect card = onScreen(level);
        CHECK(card.width > map.width * 0.55f);
        CAPTURE(card.x);
        CAPTURE(card.width);
        const float side = card.Center().x < map.Center().x ? card.x - map.x : map.Max().x - card.Max().x;
        CHECK(side == doctest::Approx(24.f).epsilon(0.1));
        CHECK(card.x >= map.x);
        CHECK(card.Max().x <= map.Max().x);
        CHECK(card.y > below);
        below = card.Max().y;
        covered += card.width * card.height;
    }
    CHECK(covered > map.width * map.height * 0.5f);
    for (const auto& [link, from, to] :
         {std::tuple{"LineL_1", "item_1", "item_2"}, std::tuple{"LineR_2", "item_2", "item_3"}}) {
        CAPTURE(from);
        const Rect line = hub->FindDescendant(from)->FindDescendant(link)->GetComponent<UiRect>()->ScreenRect();
        const Rect lower = onScreen(from);
        const Rect upper = onScreen(to);
        CHECK(line.y < lower.Max().y);
        CHECK(line.Max().y > upper.y);
        CHECK(line.y > lower.y);
        CHECK(line.Max().y < upper.Max().y);
    }
    menu.game.Tap("UI_ProvingGround_Main/item_3/Btn_Click");
    menu.game.Step();
    CHECK(menu.Tipped(48));
    CHECK_FALSE(menu.game.IsOpen("UI_ProvingGround_LevelInfo"));

    ProvingGround::GiveOnBothSides(ItemType::eTrialFieldTicket, 1);
    menu.game.Tap("UI_ProvingGround_Main/item_2/Btn_Click");
    menu.game.WaitFor("UI_ProvingGround_LevelInfo");
    menu.game.RunSeconds(0.5);
    CHECK(menu.game.Read("UI_ProvingGround_LevelInfo/Title") == "Level 2");
    CHECK(menu.Shown("UI_ProvingGround_LevelInfo", "Btn_Tickets_Start"));
    CHECK_FALSE(menu.Shown("UI_ProvingGround_LevelInfo", "Btn_GemStart"));
    // The reward shows no amount, which is the battle's: a word before it says so. Beside the ground's rule no buff's
    // arrow or figure stands, since no level changes the plane.
    CHECK(menu.Shown("UI_ProvingGround_LevelInfo", "Reward_ItemList/Text_Rewards"));
    CHECK(menu.game.Read("UI_ProvingGround_LevelInfo/Text_Rewards") == "Earned in battle:");
    CHECK_FALSE(menu.Shown("UI_ProvingGround_LevelInfo", "Text_Buff_Num"));
    CHECK_FALSE(menu.Shown("UI_ProvingGround_LevelInfo", "Icon_Buff"));
    // The plane's own figures read in the danger colour where they fall short of the advice, and green where not.
    const Handle<Node> info = UI_Manager::GetInstance()->GetWindow("UI_ProvingGround_LevelInfo");
    for (const auto& [own, advised] :
         {std::pair{"Text_AtkNum_Now", "Text_AtkNum_Recommend"}, std::pair{"Text_HpNum_Now", "Text_HpNum_Recommend"}}) {
        CAPTURE(own);
        const auto label = info->FindDescendant(own)->GetComponent<Text>();
        // Both figures in the count's one form, its thousands apart.
        const auto figure = [](std::string text) {
            std::erase(text, ',');
            return std::stoi(text);
        };
        const bool short_of =
            figure(label->GetText()) < figure(menu.game.Read(Format("UI_ProvingGround_LevelInfo/{0}", advised)));
        CHECK((label->GetColor().r > label->GetColor().g) == short_of);
    }
    const int gems = Running<Wallet>().DiamondCount();
    menu.game.Tap("UI_ProvingGround_LevelInfo/Btn_Tickets_Start");
    REQUIRE(menu.game.RunUntil([&] { return menu.CurtainOpen(); }, 3));
    CHECK(Held(ItemType::eTrialFieldTicket) == 1);
    CHECK(Running<Wallet>().DiamondCount() == gems);
    REQUIRE(menu.game.RunUntil([] { return Scenes::CurrentName() == "Scene_Game"; }, 30));

    // Flown to its end: the score's report takes the pass, on the server and then here.
    Pilot pilot(menu.game);
    REQUIRE(pilot.FlyUntil([&] { return menu.game.FollowLesson(), menu.game.IsOpen("UI_GameOver"); }, 900));
    REQUIRE(menu.game.RunUntil([] { return Held(ItemType::eTrialFieldTicket) == 0; }, 30));
    CHECK(Running<Wallet>().DiamondCount() == gems);
    // The end's scores, counted up, stand in the language's form.
    menu.game.RunSeconds(6);
    const std::vector<std::string> faults = WindowFaults(*UI_Manager::GetInstance()->GetWindow("UI_GameOver"));
    CHECK_MESSAGE(faults.empty(), (faults.empty() ? std::string() : faults.front()));
}

TEST_CASE(
    "from the stage that opens plane upgrades the events hub offers the proving ground, and its score is booked") {
    ProvingGround menu;
    InHangar::ReachStage(UnlockStages::UL_PlaneUpgrade);
    Manager<PersonFields>().mIsNewUser7Day = false;
    CHECK(TimedActivityRules::IsConsidered(TLActivityType::eTrialField));
    // The report that a flown level's end sends, on a pass.
    ProvingGround::GiveOnBothSides(ItemType::eTrialFieldTicket, 1);
    std::optional<bool> booked;
    PlaneTcpOp::SetTrialFieldTallScore(0, 100, true, 0, [&](bool success) { booked = success; });
    REQUIRE(menu.game.RunUntil([&] { return booked.has_value(); }, 10));
    CHECK(*booked);
    CHECK(Held(ItemType::eTrialFieldTicket) == 0);
}

TEST_CASE("the gallery's proving ground gives the place on the board of the total score beside it") {
    ActivityWindowFixture menu;
    const GalleryEntry* entry = FindGalleryEntry("UI_ProvingGround_Main");
    REQUIRE(entry);
    if (entry->before) entry->before();
    const Handle<Node> window = entry->open ? entry->open(menu.game) : OpenByName("UI_ProvingGround_Main");
    REQUIRE(window);
    menu.game.RunSeconds(2);
    CHECK(menu.game.Read("UI_ProvingGround_Main/Text_TMP_Total_ScoreNum") == "18,400");
    const std::string place = menu.game.Read("UI_ProvingGround_Main/Text_TMP_RankNum");
    CAPTURE(place);
    CHECK(TryParse<int>(place).value_or(0) >= 1);
}

TEST_CASE("the gem start of a proving-ground level needs 50 gems") {
    ProvingGround menu;
    Running<Wallet>().SetDiamondValue(49);
    menu.game.Tap("UI_ProvingGround_Main/item_1/Btn_Click");
    menu.game.WaitFor("UI_ProvingGround_LevelInfo");
    menu.game.RunSeconds(0.5);
    REQUIRE(menu.Shown("UI_ProvingGround_LevelInfo", "Btn_GemStart"));
    menu.game.Tap("UI_ProvingGround_LevelInfo/Btn_GemStart");
    menu.game.Step();
    CHECK(menu.Tipped(7));
    menu.game.RunSeconds(1.5);
    CHECK_FALSE(menu.CurtainOpen());
}

TEST_CASE("a proving-ground upgrade goes to the server with cards and gold, and says what is short otherwise") {
    ProvingGround menu;
    // Short of gold as well, only the gold shortage is answered.
    CHECK(Running<Wallet>().GoldCount() < 1000);
    Running<Wallet>().ChangeGoldOrDiamond(ItemType::eGold, 5000, false);
    InHangar::OnServer([](backend::Ledger& ledger) { ledger.Grant(backend::Holding::eGold, 0, 5000); });
    menu.game.Tap("UI_ProvingGround_Main/PlaneUpgrade");
    menu.game.WaitFor("UI_ProvingGround_PlaneUpgrade");
    menu.game.RunSeconds(0.5);
    const auto window = UI_Manager::Find<UI_ProvingGround_PlaneUpgrade>();
    REQUIRE(window);
    CHECK(menu.game.Read("UI_ProvingGround_PlaneUpgrade/Text_Lv_Hp") == "Lv.1");
    CHECK_FALSE(menu.Shown("UI_ProvingGround_PlaneUpgrade", "Mark_Hint_Upgrade_Hp"));
    // The score bonus's rise is a share like its value, and says so.
    const std::string bonus = menu.game.Read("UI_ProvingGround_PlaneUpgrade/Text_ScoreBonusNum");
    const std::string rise = menu.game.Read("UI_ProvingGround_PlaneUpgrade/Text_ScoreBonusNumPlus");
    CHECK(bonus.ends_with("%"));
    CHECK_MESSAGE(rise.ends_with("%"), rise);
    CHECK_FALSE(menu.game.Read("UI_ProvingGround_PlaneUpgrade/Text_HpNumPlus").ends_with("%"));
    menu.game.Tap("UI_ProvingGround_PlaneUpgrade/Btn_Upgrade_Hp");
    menu.game.Step();
    CHECK(menu.Tipped(5));

    ProvingGround::GiveOnBothSides(ItemType::eTrialFieldUpgradeCard, 1);
    window->RefreshUI();
    CHECK(menu.Shown("UI_ProvingGround_PlaneUpgrade", "Mark_Hint_Upgrade_Hp"));
    menu.game.Tap("UI_ProvingGround_PlaneUpgrade/Btn_Upgrade_Hp");
    REQUIRE(menu.game.RunUntil([] { return Trial().mTrialFieldPlaneHpLv_ == 1; }, 5));
    menu.game.Step();
    CHECK(menu.game.Read("UI_ProvingGround_PlaneUpgrade/Text_Lv_Hp") == "Lv.2");
    CHECK(Held(ItemType::eTrialFieldUpgradeCard) == 0);
    CHECK(menu.game.Read("UI_ProvingGround_PlaneUpgrade/Text_Lv_Atk") == "Lv.1");
    // A level reads as the player's language writes one, not in English.
    UseLanguage("FR");
    window->RefreshUI();
    CHECK(menu.game.Read("UI_ProvingGround_PlaneUpgrade/Text_Lv_Hp") == "Niv.2");
    UseLanguage("English");
}

TEST_CASE("a plane lost in a proving-ground level, which opens no battle on the server, is revived for gems") {
    ProvingGround menu;
    menu.FlyLevelTwoOnATicket();
    for (int step = 0; step < 10; ++step) {
        menu.game.RunSeconds(0.5);
        while (menu.game.FollowLesson() || menu.game.TakeStartingCard()) menu.game.RunSeconds(0.5);
    }
    GiveGemsOnServer(UI_Revive::kReviveGems);
    const int gems = Running<Wallet>().DiamondCount();
    Player::Current()->ChangeHp(-1'000'000);
    menu.game.WaitFor(UI_Revive::kName);
    menu.game.RunSeconds(0.3);
    menu.game.Tap("UI_Revive/Btn_GemRevive");
    menu.game.WaitUntilGone(UI_Revive::kName);
    CHECK(Running<Wallet>().DiamondCount() == gems - UI_Revive::kReviveGems);
    menu.game.RunSeconds(1);
    CHECK_FALSE(menu.game.IsOpen("UI_GameOver"));
    CHECK(Player::Current()->GetHp() > 0);
    CheckNoDifferences(CheckLedgerMirrorsGame());
}

TEST_CASE("a gem revive in a proving-ground level begun for gems leaves the gems that the level's report takes") {
    ProvingGround menu;
    // One gem short of the start's price and a revive's on top of it, on both sides.
    const int gems = TrialField::kEntryGems + UI_Revive::kReviveGems - 1;
    InHangar::OnServer([&](backend::Ledger& ledger) {
        const int64_t held = ledger.Balance(backend::Holding::eDiamond);
        if (held > gems) ledger.Spend(backend::Holding::eDiamond, 0, held - gems);
        if (held < gems) ledger.Grant(backend::Holding::eDiamond, 0, gems - held);
    });
    Running<Wallet>().SetDiamondValue(gems);
    menu.game.Tap("UI_ProvingGround_Main/item_2/Btn_Click");
    menu.game.WaitFor("UI_ProvingGround_LevelInfo");
    menu.game.RunSeconds(0.5);
    menu.game.Tap("UI_ProvingGround_LevelInfo/Btn_GemStart");
    REQUIRE(menu.game.RunUntil([] { return Scenes::CurrentName() == "Scene_Game"; }, 30));
    for (int step = 0; step < 10; ++step) {
        menu.game.RunSeconds(0.5);
        while (menu.game.FollowLesson() || menu.game.TakeStartingCard()) menu.game.RunSeconds(0.5);
    }
    Player::Current()->ChangeHp(-1'000'000);
    menu.game.WaitFor(UI_Revive::kName);
    menu.game.RunSeconds(0.3);
    menu.game.Tap("UI_Revive/Btn_GemRevive");
    menu.game.WaitFor("UI_LackShop_Gem");
    CHECK(menu.Tipped(Tips::kNotEnoughGemsTip));
    CHECK(Running<Wallet>().DiamondCount() == gems);
    menu.game.Tap("UI_LackShop_Gem/Btn_Close");
    menu.game.WaitUntilGone("UI_LackShop_Gem");
    menu.game.RunSeconds(0.3);
    REQUIRE(menu.game.IsOpen(UI_Revive::kName));
    menu.game.Tap("UI_Revive/Btn_Close");
    menu.game.WaitFor("UI_GameOver", 20);
    // The score's report pays for the level with the gems kept, and books the battle.
    REQUIRE(menu.game.RunUntil([&] { return Running<Wallet>().DiamondCount() == gems - TrialField::kEntryGems; }, 30));
    menu.game.RunSeconds(2);
    CheckNoDifferences(CheckLedgerMirrorsGame());
}

TEST_CASE("a proving-ground battle killed before its score's report is neither paid nor rewarded on either side") {
    ProvingGround menu;
    const int gold = Running<Wallet>().GoldCount();
    menu.FlyLevelTwoOnATicket();
    menu.game.RunSeconds(3);
    Running<BattleDrops>().mPlayerGoldInBattleScene_ = 60;
    // The settlement shows the coins at once; the server books them, and takes the pass, only with the score, which
    // the panel reports once its count-up is over.
    playthrough::QuitBattle(menu.game);
    menu.game.RunSeconds(2);
    CHECK(Running<Wallet>().GoldCount() == gold + 60);
    menu.game.RelaunchAfterKill();
    REQUIRE(menu.game.RunUntil([] { return Scenes::CurrentName() == "Scene_MainMenu" && PlaneTcpOp::IsLogin; }, 60));
    menu.game.RunSeconds(2);
    CHECK(Running<Wallet>().GoldCount() == gold);
    CHECK(Held(ItemType::eTrialFieldTicket) == 1);
    CheckNoDifferences(CheckLedgerMirrorsGame());
}

TEST_CASE(
    "a stage chosen while a proving-ground level's start waits for its curtain leaves the proving ground to be "
    "flown") {
    ProvingGround menu;
    ProvingGround::GiveOnBothSides(ItemType::eTrialFieldTicket, 1);
    menu.game.Tap("UI_ProvingGround_Main/item_2/Btn_Click");
    menu.game.WaitFor("UI_ProvingGround_LevelInfo");
    menu.game.RunSeconds(0.5);
    menu.game.Tap("UI_ProvingGround_LevelInfo/Btn_Tickets_Start");
    menu.game.Step();
    REQUIRE(battle_hand_over::UnderWay());

    UI_Manager::GetInstance()->CreateAndAddWindowByName("UI_SelectStage");
    menu.game.WaitFor("UI_SelectStage");
    menu.game.RunSeconds(0.2);
    REQUIRE(menu.Shown("UI_SelectStage", "Btn_Select"));
    menu.game.Tap("UI_SelectStage/Btn_Select");
    REQUIRE(menu.game.RunUntil([&] { return !menu.game.IsOpen("UI_SelectStage"); }, 1));
    REQUIRE(battle_hand_over::UnderWay());

    REQUIRE(menu.game.RunUntil([] { return Scenes::CurrentName() == "Scene_Game"; }, 30));
    // Flown as a campaign stage, the battle would be one that the server never opened: its report books nothing
    // there, while the game books its coins.
    CHECK(Manager<CurrentBattle>().IsTrialFieldActivity());
    CHECK(Manager<CurrentBattle>().IsMode(GameModeType::eActivityMode));
}

TEST_CASE("each stroke of the proving ground's path joins its level to the next one") {
    ProvingGround menu;
    const Handle<Node> window = UI_Manager::GetInstance()->GetWindow("UI_ProvingGround_Main");
    REQUIRE(window);
    const int count = Running<StageCatalogue>().GetTrialFieldStageDataCount();
    REQUIRE(count >= 3);
    // A level's cell as a rectangle on the window's plane.
    const auto cellOf = [&](int level) {
        const auto corners = UiRect::Of(*window->FindDescendant("item_" + std::to_string(level))).WorldCorners();
        Vec2 low(corners[0]), high(corners[0]);
        for (const Vec3& corner : corners) low = glm::min(low, Vec2(corner)), high = glm::max(high, Vec2(corner));
        return Rect::FromCorners(low, high);
    };
    const auto inside = [](const Rect& rect, Vec2 point) { return IsInOrOn(rect, point); };
    for (int level = 1; level < count; ++level) {
        CAPTURE(level);
        Node& cell = *window->FindDescendant("item_" + std::to_string(level));
        Handle<Node> stroke;
        for (const char* name : {"LineL_1", "LineR_2"})
            if (const Handle<Node> line = cell.Find(name); line && line->IsActiveSelf()) stroke = line;
        REQUIRE(stroke);
        const auto corners = UiRect::Of(*stroke).WorldCorners();
        // Corners go round the rectangle: the short ends are the first two and the last two, or the other pairs.
        std::array<Vec2, 2> ends{(Vec2(corners[0]) + Vec2(corners[3])) / 2.f,
                                 (Vec2(corners[1]) + Vec2(corners[2])) / 2.f};
        if (glm::distance(Vec2(corners[0]), Vec2(corners[1])) < glm::distance(Vec2(corners[1]), Vec2(corners[2])))
            ends = {(Vec2(corners[0]) + Vec2(corners[1])) / 2.f, (Vec2(corners[2]) + Vec2(corners[3])) / 2.f};
        const Rect from = cellOf(level), to = cellOf(level + 1);
        CHECK(((inside(from, ends[0]) && inside(to, ends[1])) || (inside(from, ends[1]) && inside(to, ends[0]))));
        const Vec2 middle = (ends[0] + ends[1]) / 2.f;
        CHECK_FALSE(inside(from, middle));
        CHECK_FALSE(inside(to, middle));
    }
}

TEST_CASE("a proving ground of few levels shows its path in a well sized for it, between the season and the buttons") {
    ProvingGround menu;
    const Handle<Node> window = UI_Manager::GetInstance()->GetWindow("UI_ProvingGround_Main");
    REQUIRE(window);
    const int count = Running<StageCatalogue>().GetTrialFieldStageDataCount();
    REQUIRE(count >= 1);
    const auto rectOf = [&](std::string_view name) { return UiRect::Of(*window->FindDescendant(name)).ScreenRect(); };
    const Rect well = rectOf("ProvingGround_Level_List");
    const Rect first = rectOf("item_1");
    const Rect last = rectOf("item_" + std::to_string(count));
    // The well hugs the path: no more than its padding over the last level and under the first.
    CHECK(well.Max().y - last.Max().y <= 40.f);
    CHECK(first.y - well.y <= 40.f);
    CHECK(first.y >= well.y);
    // And it stands in the middle of the room that it was given.
    const float over = rectOf("BattlePass").y - well.Max().y;
    const float under = well.y - rectOf("Buttons").Max().y;
    CHECK(over >= 0.f);
    CHECK(std::abs(over - under) <= 8.f);
}

TEST_CASE("the proving ground's best scores and their sum count as the player's language writes a count") {
    ProvingGround menu;
    // The records count the levels from 0: the second level's card reads the second best.
    Trial().UpdateTrialFieldLevelTallScore(0, 12400);
    Trial().UpdateTrialFieldLevelTallScore(1, 3000);
    struct Case {
        std::string_view language, total, best;
    };
    for (const Case& want :
         {Case{"English", "15,400", "3,000"}, Case{"DE", "15.400", "3.000"}, Case{"ES", "15.400", "3000"}}) {
        CAPTURE(want.language);
        UseLanguage(want.language);
        UI_Manager::GetInstance()->RemoveWindowByName(UI_ProvingGround_Main::kName, true);
        UI_Manager::GetInstance()->CreateAndAddWindowByName(UI_ProvingGround_Main::kName);
        menu.game.WaitFor("UI_ProvingGround_Main");
        menu.game.RunSeconds(1);
        CHECK(menu.game.Read("UI_ProvingGround_Main/Text_TMP_Total_ScoreNum") == want.total);
        menu.game.Tap("UI_ProvingGround_Main/item_2/Btn_Click");
        menu.game.WaitFor("UI_ProvingGround_LevelInfo");
        menu.game.RunSeconds(0.5);
        CHECK(menu.game.Read("UI_ProvingGround_LevelInfo/Highest_Score") == want.best);
        const std::vector<std::string> faults =
            WindowFaults(*UI_Manager::GetInstance()->GetWindow("UI_ProvingGround_LevelInfo"));
        CHECK_MESSAGE(faults.empty(), (faults.empty() ? std::string() : faults.front()));
        UI_Manager::GetInstance()->RemoveWindowByName("UI_ProvingGround_LevelInfo", true);
        menu.game.RunSeconds(0.5);
    }
    UseLanguage("English");
}
