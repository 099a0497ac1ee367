/*
 * Opens windows in English and in Arabic and checks which parts swap sides and which stay where
 * they are. Most tests compare the horizontal middles of two parts, found by MiddleOf, and expect
 * the order to turn exactly when the language is Arabic; others read a text's alignment, a
 * slider's direction, the sign of a picture's scale or the mirror's own record. English runs first
 * in each loop as the control, so a case whose parts are named in the wrong order fails there. One
 * menu serves all the cases of a language, so each window is taken away before the next opens.
 */
#include <doctest/doctest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/ui/canvas/UiRect.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/layout/Layouts.h"
#include "engine/ui/text/Text.h"
#include "framework/localization/Localizer.h"
#include "framework/localization/RightToLeftMirror.h"
#include "framework/windows/UI_Manager.h"
#include "support/LogWatch.h"
#include "support/player/Journey.h"
#include "whole/ui/hangar/InHangar.h"

namespace {

/// Where the middle of a part of the window stands across the screen. The first part of the path is found anywhere in
/// the window, the rest below it; a number alone is the shown child of that place.
float MiddleOf(const Handle<Node>& window, std::string_view path) {
    // With "Tabs/Content/0" the slashes stand at 4 and 12, so the search starts at "Tabs", goes
    // down to "Content" and takes its shown child 0. "Hp/Label" has one slash and no number: "Hp"
    // is found anywhere and "Label" below it. Without a slash both positions are npos and the
    // whole path is the first part.
    const size_t slash = path.find('/'), last = path.rfind('/');
    const std::string_view tail = last == path.npos ? std::string_view() : path.substr(last + 1);
    // The test for an empty tail is needed because all_of is true of an empty range, which would
    // turn a path without a slash into an index.
    const bool byIndex = !tail.empty() && std::ranges::all_of(tail, [](char c) { return std::isdigit(c) != 0; });
    Handle<Node> node = window->FindDescendant(path.substr(0, slash));
    std::string_view below = slash == path.npos ? std::string_view() : path.substr(slash + 1);
    // The number is cut off the path here. In "ChestRoot/0" the first and the last slash are the
    // same, so nothing is left to walk and the children counted are those of "ChestRoot" itself.
    if (byIndex) below = last > slash ? path.substr(slash + 1, last - slash - 1) : std::string_view();
    if (node && !below.empty()) node = node->Find(below);
    if (node && byIndex) {
        std::vector<Handle<Node>> shown;
        // Only children switched on themselves are counted, so a hidden one, such as a row kept as
        // a template, does not shift the index.
        for (const Handle<Node>& child : node->Children())
            if (child->IsActiveSelf()) shown.push_back(child);
        const size_t index = std::stoul(std::string(tail));
        // A list shorter than expected fails the test here instead of being read past its end.
        REQUIRE(shown.size() > index);
        node = shown[index];
    }
    // A step that found nothing leaves the node null, and the steps after it are skipped, so every
    // failed lookup ends at this line.
    REQUIRE(node);
    // A part that the window shows only later, as the talent's values, is shown here.
    node->SetActive(true);
    // Switching a part on can move its neighbours, so the layout is settled before the position is
    // read. The part stays on afterwards, and a second part measured in the same window is placed
    // with the first one showing.
    Layouts::Flush();
    return UiRect::Of(*node).ScreenRect().Center().x;
}

}  // namespace

TEST_CASE("in Arabic the windows that pair names with values, or that run in a row, read from the right") {
    // Each row names its two parts in the order in which English reads them. A window with several
    // independent groups has several rows, and a row of three parts is covered by two overlapping
    // pairs, as with Material1, Arrow and Btn_Make_Evolution.
    const struct {
        std::string_view window;
        /// What English shows first on the left, and what it shows after it.
        std::string_view first, then;
        /// The panel around them that the window's opener shows, if it is hidden until then.
        std::string_view panel = {};
    } cases[] = {
        {"Page_Shop", "PlanePack/Banner", "PlanePack/Price_Group"},
        {"UI_Exciting_Activities", "Tabs/Content/0", "Tabs/Content/1"},
        {"UI_Equip_Forge", "Btn_Fuse", "Btn_Recast"},
        {"UI_Equip_Forge", "Forge_Item_1_Pos_Frame", "Forge_Item_3_Pos_Frame"},
        {"UI_Equip_Forge", "Btn_ForgeAll", "Btn_Forge"},
        {"UI_Equip_Forge", "Recast_Item_1_Pos_Frame", "Recast_Item_3_Pos_Frame"},
        {"UI_Equip_Forge", "MtEquip1", "Goal"},
        {"UI_Equip_Forge", "RecipeRow/Material1", "RecipeRow/Arrow"},
        {"UI_Equip_Forge", "RecipeRow/Arrow", "RecipeRow/Btn_Make_Evolution"},
        {"UI_TalentUpgraded", "Text_Before", "Text_After"},
        {"UI_ProvingGround_LevelInfo", "Text_Atk", "Text_AtkNum_Now"},
        {"UI_ProvingGround_LevelInfo", "Text_Best", "Highest_Score"},
        {"UI_ComeBack_Fighter", "Stats/Hp", "Stats/Atk"},
        {"UI_ComeBack_Fighter", "Hp/Label", "Text_TMP_HpNum"},
        {"UI_Novice7Days", "Icon_Points", "Bar_Points"},
        {"UI_Novice7Days", "ChestRoot/0", "ChestRoot/1"},
        {"UI_HomeAtk", "Platform/Text_PlatformNum", "Platform/Atk"},
        {"UI_FormationCruise", "DelegateItem/Qualities", "DelegateItem/Send_Troops"},
        {"UI_Home_ForgeAll", "Grade_B", "Grade_A"},
        {"UI_Home_ForgeAll", "Row/RowCell1", "Row/Toggle"},
        {"UI_Equip_Forge_Pop", "Info_Item_Forge_Level/Text_TMP_Before", "Info_Item_Forge_Level/Text_TMP_Now"},
        {"Page_Leaderboard", "Bg_RankMe/Text_Rank_Num", "Bg_RankMe/Score"},
        {"UI_Home_Initial", "Season/Text_Season_Num", "Season/Btn_Ladder"},
        {"UI_Forging_Activities", "Icon_Weapon", "Btn_Buy_Drawing"},
        {"UI_PvpEnd", "Player_1p", "Player_2p"},
        {"UI_PvpEnd", "Ladder/Icon_Ladder", "Ladder/Text_Ladder_Num"},
        {"UI_PvpMatch", "Bg_Room_Num/Caption", "Bg_Room_Num/Text_Room_Num"},
        {"UI_PvpMatch", "Head/AvatarBox", "Head/InputName"},
        {"UI_PvpMatch", "Figures/Attack", "Figures/Hp", "Bg_PlayerInfo"},
        {"UI_Ranking", "Bg_RankMe/Place", "Bg_RankMe/Names"},
        {"UI_Ranking_BossRush", "Bg_RankMe/Text_Rank_Num", "Bg_RankMe/Text_Name_Normal"},
        {"UI_LevelRank", "Bg_LevelRankMe/Place", "Bg_LevelRankMe/Names"},
        {"UI_RescueGoldCoins", "GoldCoins_Shop/Icon", "GoldCoins_Shop/Btn_GCS_GoTo"},
        {"UI_RescueHomeMaterial", "Material_Buy/Icon", "Material_Buy/Btn_Buy"},
        {"UI_RescueMaterial", "Material_Buy/Label", "Material_Buy/Btn_Buy"},
        {"UI_RescuePilotChip", "PilotChip_BossRush/Icon", "PilotChip_BossRush/Btn_A_GoTo"},
        {"UI_RescuePowerCrystal", "PowerCrystal_Buy/Icon", "PowerCrystal_Buy/Btn_Buy"},
        {"UI_TimingLogin", "Supply_Noon/Text_SupplyName", "Supply_Noon/Btn_Claim"},
        {"UI_TimingLogin", "Supply_Noon/Rewards", "Supply_Noon/Text_Time"},
        {"UI_Holiday_Christmas", "Holiday_Christmas_Redeem_Item/Reward_Item_Pos",
         "Holiday_Christmas_Redeem_Item/Btn_Redeem"},
        {"UI_Holiday_ChineseNewYear", "Holiday_ChineseNewYear_Redeem_Item/Price",
         "Holiday_ChineseNewYear_Redeem_Item/Btn_Redeem"},
        {"UI_Holiday_FirstBirthday", "Holiday_FirstBirthday_Redeem_Item/Reward_Item_Pos",
         "Holiday_FirstBirthday_Redeem_Item/Text_Redeemed"},
        {"UI_TimeReward", "Plane_TimeBonus_Item_Stage/MainStage", "Plane_TimeBonus_Item_Stage/Btn_GoTo"},
        {"UI_OfferGift_LevelUp", "Row/Icon", "Row/BtnClaim"},
        {"UI_RescueBuy", "RescueBuyItem/ItemContent", "RescueBuyItem/Btn_Buy"},
        {"UI_OfferGift_PlanePromotion_1", "Stats/Hp", "Stats/Atk"},
        {"UI_OfferGift_PlanePromotion_1", "Hp/Label", "Text_TMP_HpNum"},
        {"UI_ForgeAll_Popup", "Quality_Green", "Quality_Blue"},
        {"UI_WorldBoss", "Record/Place", "Record/Damage"},
        {"UI_IllegalZone_Ready", "Best/Text_Best", "Best/Score"},
        {"UI_ProvingGround_Main", "BattlePass/Total", "BattlePass/Bg_Gift_Pack"},
        {"UI_BattingMaster_EventPass", "Head/Text_Event_Name", "Head/Text_Event_Time"},
        {"UI_HomeBattlePass", "Head/Text_Event_Name", "Head/Text_Event_Time"},
        {"UI_Token", "Header/Text_Event_Name", "Header/Text_Event_Time"},
        {"UI_PvpBattlePass", "Header/Text_Event_Name", "Header/Text_Event_Time"},
        {"UI_Endless_Main", "SelfRow/Avatar", "SelfRow/Place"},
        {"UI_IllegalZone_Main", "Bg_RankMe/Place", "Bg_RankMe/Avatar"},
        // Windows whose file asks for no mirror: every window reads from the right. A grid, a bar with the chests
        // that code sets along it, and a carousel's arrows.
        {"UI_LackShop_Gem", "Btn_AdvGem_LackGem", "Btn_BuyGem_LackShop"},
        {"UI_PiggyBank", "Text_Initial", "Text_Finish"},
        {"UI_Task_Popup", "ChestRoot/0", "ChestRoot/1"},
        {"UI_OfferGift_FighterPack_All", "Btn_Left", "Btn_Right"},
    };
    // The language is the outer loop, so that a menu is started twice and not once for every row
    // of the table.
    for (const bool arabic : {false, true}) {
        CAPTURE(arabic);
        MenuIn menu(arabic ? "AR" : "English");
        for (const auto& [name, first, then, panel] : cases) {
            CAPTURE(name);
            CAPTURE(first);
            const std::string_view layer = name.starts_with("Page_") ? UILayer::kCommon : UILayer::kPopUp;
            const Handle<Node> window = UI_Manager::GetInstance()->CreateAndAddWindowByName(name, layer);
            REQUIRE(window);
            // Past the window's entrance, which grows it from nothing.
            menu.game.RunSeconds(1.5);
            // MiddleOf switches on only the part it is asked for, not the parts around it. A
            // hidden panel has to be shown here first, as Bg_PlayerInfo is for the figures of
            // UI_PvpMatch.
            if (!panel.empty()) window->FindDescendant(panel)->SetActive(true);
            const float firstX = MiddleOf(window, first), thenX = MiddleOf(window, then);
            // One comparison serves both languages. With middles at 200 and 500 in English, "first
            // is further right" is false and matches arabic being false; mirrored to 880 and 580
            // it is true, which only Arabic may give.
            CHECK((firstX > thenX) == arabic);
            // Several rows open the same window again, so the old copy is removed, and given a
            // moment to go, before the next lookup.
            UI_Manager::GetInstance()->RemoveWindowByObj(window, true);
            menu.game.RunSeconds(0.2);
        }
    }
}

TEST_CASE("in Arabic the in-battle shop's headings stand against the right edge, where their lines start") {
    for (const bool arabic : {false, true}) {
        CAPTURE(arabic);
        MenuIn menu(arabic ? "AR" : "English");
        const Handle<Node> window = menu.OpenSettled("UI_InGame_Shop");
        for (const std::string_view heading : {"Title_Gem_Activity", "Title_Gem_NoActivity", "Title_Gold"}) {
            CAPTURE(heading);
            const Handle<Node> node = window->FindDescendant(heading);
            REQUIRE(node);
            // Reads the alignment rather than a position: a heading's box can span the full width,
            // and its middle would then be the same in both languages.
            CHECK(node->GetComponent<engine::Text>()->Align() == (arabic ? TextAlign::eRight : TextAlign::eLeft));
        }
        UI_Manager::GetInstance()->RemoveWindowByObj(window, true);
        menu.game.RunSeconds(0.2);
    }
}

TEST_CASE("in Arabic the settlement's rank, its lines of score and the gold before and after read from the right") {
    // The two Talent_UpgradeValue rows share the arrow, so together they fix the order of all
    // three parts: old value, arrow, new value.
    const struct {
        std::string_view first, then;
    } cases[] = {
        {"Rank/Badge", "Rank/Text_Rank"},
        {"Label_Coins/Name", "Label_Coins/Text_Coins_Score"},
        {"Label_ScoreBonus_Pg/Name", "Label_ScoreBonus_Pg/Text_Coins_Score_Pg"},
        {"Batting_Score/Name", "Batting_Score/Text_Batting_Score"},
        {"Talent_UpgradeValue/Text_TMP_Befor", "Talent_UpgradeValue/Img_Arrow"},
        {"Talent_UpgradeValue/Img_Arrow", "Talent_UpgradeValue/Text_TMP_After"},
    };
    for (const bool arabic : {false, true}) {
        CAPTURE(arabic);
        MenuIn menu(arabic ? "AR" : "English");
        // The window's own opening reads a battle that has ended; its layout is the prefab's.
        const Handle<Node> window = Instantiate(*Assets::LoadPrefab("Windows/Battle/UI_GameOver"),
                                                UI_Manager::GetInstance()->GetWindow("UI_MainMenu"));
        REQUIRE(window);
        // These panels are switched on before anything is measured, because MiddleOf shows a part
        // but not the panel that holds it.
        for (const std::string_view panel : {"Activity_ProvingGround", "Ball_Settlement", "Level_Activity"})
            window->Find(panel)->SetActive(true);
        // No time passes after the prefab is instantiated, so the layout flush inside MiddleOf is
        // what puts the parts in their places.
        for (const auto& [first, then] : cases) {
            CAPTURE(first);
            CHECK((MiddleOf(window, first) > MiddleOf(window, then)) == arabic);
        }
        // The arrow from the old gold to the new points along the row, to the left.
        CHECK((window->FindDescendant("Img_Arrow")->LocalScale().x < 0.f) == arabic);
        // The window was instantiated directly and not added through UI_Manager, so it is
        // destroyed directly too.
        window->Destroy();
    }
}

TEST_CASE("in Arabic the rows of lists and packs turn, their name and icon to the right and their button to the left") {
    // These lists lay their rows out only once their window fills them, so the turn itself is what a bare window shows.
    const struct {
        std::string_view window, row;
    } cases[] = {
        {"UI_Mail", "Mail_Item"},
        {"UI_Task_Popup", "DailyTaskItem"},
        {"UI_Task_Popup", "WeeklyTaskItem"},
        {"UI_Task_Achievement", "TaskCell"},
        {"UI_HomeLadder", "ItemRow_HomeLadder"},
        {"UI_PvpReward", "RankCell"},
        {"UI_ProvingGround_RankingRewards", "RankingRewards"},
        {"UI_ProvingGround_PlaneUpgrade", "Row_Hp"},
        {"UI_OfferGift_SpecialOffer", "Pack_B"},
        {"UI_VantorToken_ExchangeStore", "Row"},
        {"UI_Chat_Gift", "Bg_ChatGift_Item"},
        {"UI_ForgeAll_Popup", "Row"},
        {"UI_Activity_Ready", "Rewards"},
        {"UI_Endless_Main", "Row"},
        {"UI_IllegalZone_Main", "Btn_RankBg_IllegalZone"},
        {"UI_LackShop_Gem", "Grid"},
    };
    for (const bool arabic : {false, true}) {
        CAPTURE(arabic);
        MenuIn menu(arabic ? "AR" : "English");
        for (const auto& [name, rowName] : cases) {
            CAPTURE(rowName);
            const Handle<Node> window = UI_Manager::GetInstance()->CreateAndAddWindowByName(name, UILayer::kPopUp);
            REQUIRE(window);
            menu.game.RunSeconds(1.5);
            const Handle<Node> row = window->FindDescendant(rowName);
            REQUIRE(row);
            // Asks the mirror whether it turned this row instead of comparing positions. English
            // has to answer no, so a mirror that turned rows in every language would fail as well.
            CHECK(RightToLeftMirror::TurnedAt(*row) == arabic);
            UI_Manager::GetInstance()->RemoveWindowByObj(window, true);
            menu.game.RunSeconds(0.2);
        }
    }
}

TEST_CASE("in Arabic the raid report's opponent stands at the right, its label at the left") {
    for (const bool arabic : {false, true}) {
        CAPTURE(arabic);
        MenuIn menu(arabic ? "AR" : "English");
        // A report opened with no raid behind it asks the server for one that does not exist.
        const ExpectedError noRaid("ReqVerifyInvadeResult");
        const Handle<Node> window =
            UI_Manager::GetInstance()->CreateAndAddWindowByName("UI_Home_ATK_End", UILayer::kPopUp);
        REQUIRE(window);
        menu.game.RunSeconds(1.5);
        const Handle<Node> opponent = window->FindDescendant("Opponent");
        REQUIRE(opponent);
        // The two parts are looked up directly below Opponent, so parts of the same name elsewhere
        // in the report cannot be measured by mistake.
        const float score = UiRect::Of(*opponent->Find("Text_Opponent_Score")).ScreenRect().Center().x;
        const float label = UiRect::Of(*opponent->Find("Label")).ScreenRect().Center().x;
        // Here the score is the part that English shows on the left and its label the one on the
        // right; Arabic swaps them.
        CHECK((score > label) == arabic);
        UI_Manager::GetInstance()->RemoveWindowByObj(window, true);
        menu.game.RunSeconds(0.2);
    }
}

TEST_CASE("in Arabic what keeps left to right stays so in a mirrored window, and a bar fills from the right") {
    // These are the exceptions to the mirror: parts whose place on the screen carries a meaning
    // that the reading direction does not change.
    const struct {
        std::string_view window;
        /// What stands on the left in every language, and what stands right of it.
        std::string_view left, right;
    } kept[] = {
        // The wheel's prizes lie where its spin lands on them.
        {"UI_GemWheel", "Wheel_Item_Pos6", "Wheel_Item_Pos2"},
        {"UI_OfferGift_LootEpic", "WheelTrans2", "WheelTrans8"},
        // The hint of a drag of the thumb points where the thumb goes.
        {"UI_Tutorial_Control", "Arrows/Left", "Arrows/Right"},
    };
    for (const bool arabic : {false, true}) {
        CAPTURE(arabic);
        MenuIn menu(arabic ? "AR" : "English");
        for (const auto& [name, left, right] : kept) {
            CAPTURE(name);
            const Handle<Node> window = UI_Manager::GetInstance()->CreateAndAddWindowByName(name, UILayer::kPopUp);
            REQUIRE(window);
            menu.game.RunSeconds(1.5);
            // The language is left out of this comparison on purpose: the left part has to stay on
            // the left in both.
            CHECK(MiddleOf(window, left) < MiddleOf(window, right));
            UI_Manager::GetInstance()->RemoveWindowByObj(window, true);
            menu.game.RunSeconds(0.2);
        }
        const Handle<Node> piggy = UI_Manager::GetInstance()->CreateAndAddWindowByName("UI_PiggyBank", UILayer::kPopUp);
        REQUIRE(piggy);
        const Handle<Node> bar = piggy->FindDescendant("Slider_PiggyBank");
        REQUIRE(bar);
        // The direction the bar fills is a property of the slider, so it is read from there; the
        // position of the bar would not tell.
        CHECK(bar->GetComponent<Slider>()->Direction() ==
              (arabic ? SliderDirection::eRightToLeft : SliderDirection::eLeftToRight));
        UI_Manager::GetInstance()->RemoveWindowByObj(piggy, true);
        menu.game.RunSeconds(0.2);
    }
}

TEST_CASE("in Arabic the forbidden zone's banner turns with its window, and the sign-in chests count their days") {
    for (const bool arabic : {false, true}) {
        CAPTURE(arabic);
        MenuIn menu(arabic ? "AR" : "English");
        // The banner's stripes lie at the corners that the level's name and the best points leave free, so the
        // picture turns where its row does.
        const Handle<Node> zone =
            UI_Manager::GetInstance()->CreateAndAddWindowByName("UI_IllegalZone_Ready", UILayer::kPopUp);
        REQUIRE(zone);
        menu.game.RunSeconds(1.5);
        const Handle<Node> picture = zone->FindDescendant("Bg_Activity")->Find("Picture");
        REQUIRE(picture);
        // A negative horizontal scale draws the picture as its mirror image, so its sign tells
        // whether it was turned.
        CHECK((picture->LocalScale().x < 0.f) == arabic);
        // The text beside the picture must keep a positive scale in both languages, or its letters
        // would be drawn backwards.
        CHECK(zone->FindDescendant("Text_Best")->LocalScale().x > 0.f);
        UI_Manager::GetInstance()->RemoveWindowByObj(zone, true);
        menu.game.RunSeconds(0.2);
        // "3 days", with the figure first as a reader writes it, rather than a label and its value.
        const Handle<Node> daily =
            UI_Manager::GetInstance()->CreateAndAddWindowByName("UI_DailyReward", UILayer::kPopUp);
        REQUIRE(daily);
        menu.game.RunSeconds(1.5);
        int chests = 0;
        // This search is not limited to the window just opened, which is why labels that are not
        // active are passed over.
        for (const Handle<Node>& label : Journey::FindAll("Text_TotalReward_Chest")) {
            if (!label->IsActive()) continue;
            const std::string shown = label->GetComponent<engine::Text>()->GetText();
            CAPTURE(shown);
            // A colon would mean that the text was put together as a label and its value.
            CHECK(shown.find(':') == std::string::npos);
            // A milestone names its day, which reads the same whatever the figure, not a duration of days.
            if (arabic) CHECK(shown.starts_with("اليوم "));
            ++chests;
        }
        // If no label were active, the loop would check nothing and the test would pass without
        // having looked at a chest.
        CHECK(chests > 0);
        UI_Manager::GetInstance()->RemoveWindowByObj(daily, true);
        menu.game.RunSeconds(0.2);
    }
}

TEST_CASE(
    "in Arabic an activity's ranking badge keeps the corner of the banner that its unturned picture leaves clear") {
    // One gap for each language, in the order of the loop: index 0 is English and index 1 is
    // Arabic.
    std::vector<float> fromRight;
    for (const bool arabic : {false, true}) {
        CAPTURE(arabic);
        MenuIn menu(arabic ? "AR" : "English");
        const Handle<Node> ready = menu.OpenSettled("UI_Activity_Ready");
        Layouts::Flush();
        const Rect banner = UiRect::Of(*ready->FindDescendant("Bg_Activity")).ScreenRect();
        const Rect badge = UiRect::Of(*ready->FindDescendant("Btn_Leaderboard")).ScreenRect();
        // The badge has to lie within the banner from side to side. Otherwise two equal gaps could
        // also come from a badge that hangs over the edge in both languages.
        CHECK(banner.x <= badge.x);
        CHECK(badge.Max().x <= banner.Max().x);
        // The gap between the right edges: a banner that ends at 1000 and a badge that ends at 980
        // give 20. A badge that had moved to the left corner in Arabic would give a far larger
        // number.
        fromRight.push_back(banner.Max().x - badge.Max().x);
        UI_Manager::GetInstance()->RemoveWindowByObj(ready, true);
        menu.game.RunSeconds(0.2);
    }
    // Guards the two reads by index that follow.
    REQUIRE(fromRight.size() == 2);
    // The gaps are differences of floating-point positions from two separate layouts, so they are
    // compared with a tolerance.
    CHECK(fromRight[1] == doctest::Approx(fromRight[0]));
}
