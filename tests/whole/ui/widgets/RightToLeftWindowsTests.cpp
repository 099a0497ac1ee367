#include <doctest/doctest.h>

#include <cctype>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/ui/canvas/UiRect.h"
#include "engine/ui/layout/Layouts.h"
#include "engine/ui/text/Text.h"
#include "framework/localization/Localizer.h"
#include "framework/windows/UI_Manager.h"
#include "whole/ui/hangar/InHangar.h"

namespace {

/// Where the middle of a part of the window stands across the screen. The first part of the path is found anywhere in
/// the window, the rest below it; a number is the shown child of that place.
float MiddleOf(const Handle<Node>& window, std::string_view path) {
    const size_t slash = path.find('/');
    Handle<Node> node = window->FindDescendant(path.substr(0, slash));
    if (node && slash != path.npos && !std::isdigit(static_cast<unsigned char>(path.back())))
        node = node->Find(path.substr(slash + 1));
    if (node && std::isdigit(static_cast<unsigned char>(path.back()))) {
        if (path.rfind('/') > slash) node = node->Find(path.substr(slash + 1, path.rfind('/') - slash - 1));
        REQUIRE(node);
        std::vector<Handle<Node>> shown;
        for (const Handle<Node>& child : node->Children())
            if (child->IsActiveSelf()) shown.push_back(child);
        const size_t index = path.back() - '0';
        REQUIRE(shown.size() > index);
        node = shown[index];
    }
    REQUIRE(node);
    // A part that the window shows only later, as the talent's values, is shown here.
    node->SetActive(true);
    Layouts::Flush();
    return UiRect::Of(*node).ScreenRect().Center().x;
}

}  // namespace

TEST_CASE("in Arabic the windows that pair names with values, or that run in a row, read from the right") {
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
    };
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
            if (!panel.empty()) window->FindDescendant(panel)->SetActive(true);
            const float firstX = MiddleOf(window, first), thenX = MiddleOf(window, then);
            CHECK((firstX > thenX) == arabic);
            UI_Manager::GetInstance()->RemoveWindowByObj(window, true);
            menu.game.RunSeconds(0.2);
        }
    }
}

TEST_CASE("in Arabic the in-battle shop's headings stand against the right edge, where their lines start") {
    for (const bool arabic : {false, true}) {
        CAPTURE(arabic);
        MenuIn menu(arabic ? "AR" : "English");
        const Handle<Node> window = UI_Manager::GetInstance()->CreateAndAddWindowByName("UI_InGame_Shop");
        REQUIRE(window);
        menu.game.RunSeconds(1.5);
        for (const std::string_view heading : {"Title_Gem_Activity", "Title_Gem_NoActivity", "Title_Gold"}) {
            CAPTURE(heading);
            const Handle<Node> node = window->FindDescendant(heading);
            REQUIRE(node);
            CHECK(node->GetComponent<engine::Text>()->Align() == (arabic ? TextAlign::eRight : TextAlign::eLeft));
        }
        UI_Manager::GetInstance()->RemoveWindowByObj(window, true);
        menu.game.RunSeconds(0.2);
    }
}

TEST_CASE("in Arabic the settlement's rank, its lines of score and the gold before and after read from the right") {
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
        for (const std::string_view panel : {"Activity_ProvingGround", "Ball_Settlement", "Level_Activity"})
            window->Find(panel)->SetActive(true);
        for (const auto& [first, then] : cases) {
            CAPTURE(first);
            CHECK((MiddleOf(window, first) > MiddleOf(window, then)) == arabic);
        }
        // The arrow from the old gold to the new points along the row, to the left.
        CHECK((window->FindDescendant("Img_Arrow")->LocalScale().x < 0.f) == arabic);
        window->Destroy();
    }
}
