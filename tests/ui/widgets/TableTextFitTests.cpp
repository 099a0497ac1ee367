/*
 * Puts each table text, in each language, into the labels that show it and checks that it does not
 * overflow. An entry of kFits ties a label in a layout to patterns of localization keys. The
 * patterns pick keys from the full key list, and each text found is fetched, has its placeholders
 * filled, and is measured in the spawned layout. Entries with the same layout share one window for
 * the length of a language, and the language is chosen before any window is spawned or text
 * fetched.
 */
#include <doctest/doctest.h>

#include <cctype>
#include <map>

#include "engine/core/base/Lines.h"
#include "engine/core/base/Strings.h"
#include "engine/ui/text/Text.h"
#include "framework/localization/Localizer.h"
#include "support/framework/Language.h"
#include "support/game/TestGame.h"
#include "support/ui/Layouts.h"

namespace {

/// A label that shows the texts of table groups: every key that matches one of `keys`, patterns split by blanks in
/// which `*` stands for a row.
struct Fit {
    // The layout's path. It is also the key under which the test keeps the spawned window, so
    // entries that share a path have to spell it alike.
    std::string_view prefab;
    // A node's name, or a parent and a node with a slash between them where the name alone would
    // not tell labels apart, such as Text_Name under Talent_Item and under Talent_Desc_L.
    std::string_view label;
    // Each pattern holds exactly one star, followed by a dot, since MatchesOne looks for the first
    // star only and takes the rest literally.
    std::string_view keys;
};

// clang-format off
constexpr Fit kFits[] = {
    {"Windows/Hangar/Fleet/UI_SelectPlane", "Text_PlaneName", "Plane.*.Name"},
    {"Windows/Hangar/Fleet/UI_SelectPlane", "Text_PlaneSkill", "Plane.*.Description"},
    {"Windows/Hangar/Fleet/UI_Plane_Upgrade", "Text_PlaneName", "Plane.*.Name"},
    {"Windows/Hangar/Fleet/UI_SelectPilot", "Text_PilotName", "Pilot.*.Name"},
    {"Windows/Hangar/Fleet/UI_SelectPilot", "Text_Rule", "Pilot.*.Description"},
    {"Windows/Hangar/Fleet/UI_SelectPilot", "Text_SkillName", "PilotSkill.*.Name"},
    {"Windows/Hangar/Fleet/UI_SelectPilot", "Text_SkillDesc", "PilotSkill.*.Description"},
    {"Windows/Hangar/Fleet/UI_Pilot_Upgrade", "Text_PilotName", "Pilot.*.Name"},
    {"Windows/Hangar/UI_Equip_Popup", "Text_TMP_EquipName", "Weapon.*.Name Armor.*.Name Wingman.*.Name SkillModule.*.Name Chip.*.Name"},
    {"Windows/Hangar/UI_Equip_Popup", "Text_TMP_Desc",
     "Weapon.*.Description Armor.*.Description Wingman.*.Description SkillModule.*.Description Chip.*.Description"},
    {"Windows/Hangar/UI_Equip_Popup", "Text_TMP_Quality", "Quality.*.Name"},
    {"Windows/Hangar/UI_Material_Popup", "Text_TMP_MaterialName", "Item.*.Name"},
    {"Windows/Hangar/UI_Material_Popup", "Text_TMP_Desc", "Item.*.Description"},
    {"Windows/Hangar/UI_CrystalCore_Popup", "Text_Name", "Crystal.*.Name"},
    {"Windows/Hangar/UI_CrystalCore_Popup", "Text_Desc", "Crystal.*.Description"},
    {"Windows/Hangar/UI_CrystalCore", "Text_PosName", "CrystalSockets.*.Name"},
    {"Windows/Hangar/Page_Talent", "Talent_Item/Text_Name", "Talent.*.Name"},
    {"Windows/Hangar/Page_Talent", "Talent_Desc_L/Text_Name", "Talent.*.Name"},
    {"Windows/Hangar/Page_Talent", "Talent_Desc_L/Text_Detail", "Talent.*.Detail"},
    {"Windows/Hangar/UI_TalentUpgraded", "Text_Name", "Talent.*.Name"},
    {"Windows/Hangar/UI_TalentUpgraded", "Text_Desc", "Talent.*.Description"},
    {"Windows/Hangar/Forge/UI_Equip_Forge_Pop", "Info_Item_Forge_New/Text_TMP_Skill", "ExtraSkill.*.Description"},
    {"Windows/Hangar/Forge/UI_Equip_Forge_Pop", "Info_Item_Fail_New/Text_Fail_Skill", "ExtraSkill.*.Description"},
    {"Windows/Shop/Page_Shop", "Btn_BuyGem/Text_TMP_Des", "GemPack.*.Description"},
    {"Windows/Shop/Page_Shop", "Btn_BuyCoin/Text_TMP_Des", "GoldPack.*.Description"},
    {"Cells/List_Item", "Text_Title", "PayId.*.Name"},
    {"Windows/Battle/UI_SelectSkill", "Bg_Skill_Item/Text_TMP_SkillName_I", "StageSkill.*.Name StageSkill.*.ImprovedName"},
    {"Windows/Battle/UI_SelectSkill", "Skill_Desc/Text_TMP_SkillName_D", "StageSkill.*.Name StageSkill.*.ImprovedName"},
    {"Windows/Battle/UI_SelectSkill", "Skill_Desc/Text_TMP_SkillDesc",
     "StageSkill.*.Description StageSkill.*.ImprovedDescription"},
    {"Windows/Battle/UI_Tips_MySkill", "Text_Name", "StageSkill.*.Name StageSkill.*.ImprovedName"},
    {"Windows/Battle/UI_Tips_MySkill", "Text_SkillName", "StageSkill.*.Name StageSkill.*.ImprovedName"},
    {"Windows/Battle/UI_Tips_MySkill", "Text_Desc", "StageSkill.*.Description StageSkill.*.ImprovedDescription"},
    {"Windows/Battle/UI_GameOver", "Text_TMP_Stage", "Activity.*.Name"},
    {"Windows/Battle/UI_GameOver", "Text_TMP_FailedActivityName", "Activity.*.Name"},
    {"Windows/Menu/UI_SelectStage", "Text_TMP_Stage", "Stage.*.Name"},
    {"Windows/Menu/UI_SelectStage", "Text_TMP_StageDesc", "Stage.*.Description"},
    {"Windows/Menu/UI_SelectStage", "Bg_SkillUnlocked_Item/Text_SkillName", "StageSkill.*.Name StageSkill.*.ImprovedName"},
    {"Windows/Menu/UI_SelectStage", "Equip_ItemList/Text_EquipName", "Weapon.*.Name"},
    {"Windows/Menu/UI_SelectStage", "Text_Name", "StageSkill.*.Name StageSkill.*.ImprovedName Weapon.*.Name Armor.*.Name Wingman.*.Name SkillModule.*.Name Chip.*.Name"},
    {"Windows/Menu/UI_SelectStage", "Text_Desc", "StageSkill.*.Description StageSkill.*.ImprovedDescription Weapon.*.Description Armor.*.Description Wingman.*.Description SkillModule.*.Description Chip.*.Description"},
    {"Windows/Menu/Page_Play", "Text_TMP_Stage", "Stage.*.Name"},
    {"Windows/Menu/UI_StageUnlocked", "Text_StageDesc", "Stage.*.Description"},
    {"Windows/Menu/UI_StageUnlocked", "Text_Name", "StageSkill.*.Name StageSkill.*.ImprovedName"},
    {"Windows/Menu/UI_StageUnlocked", "Text_Desc", "StageSkill.*.Description StageSkill.*.ImprovedDescription"},
    {"Windows/Hangar/UI_Handbook", "Text_Name", "Weapon.*.Name Armor.*.Name Wingman.*.Name SkillModule.*.Name Chip.*.Name StageSkill.*.Name StageSkill.*.ImprovedName"},
    {"Windows/Hangar/UI_Handbook", "Text_Type", "Weapon.*.Description Armor.*.Description Wingman.*.Description SkillModule.*.Description Chip.*.Description"},
    {"Windows/Hangar/UI_Handbook", "Text_Desc", "StageSkill.*.Description StageSkill.*.ImprovedDescription ExtraSkill.*.Description"},
    {"Windows/Hangar/UI_GetNewPlane", "Text_PlaneName", "Plane.*.Name"},
    {"Windows/Hangar/UI_GetNewPlane", "Text_PlaneDesc", "Plane.*.Description"},
    {"Windows/Hangar/UI_GetNewPlane", "Text_SkillName", "StageSkill.*.Name"},
    {"Windows/Hangar/UI_GetNewPlane", "Text_PlaneSkill", "StageSkill.*.Description"},
    {"Windows/Hangar/UI_GetNewPilot", "Text_PilotName", "Pilot.*.Name"},
    {"Windows/Hangar/UI_GetNewPilot", "Text_PilotDesc", "Pilot.*.Description"},
    {"Windows/Hangar/UI_GetNewPilot", "Text_SkillName", "PilotSkill.*.Name"},
    {"Windows/Hangar/UI_GetNewPilot", "Text_SkillDesc", "PilotSkill.*.Description"},
    {"Windows/Hangar/Page_Equip", "Text_TMP_PlaneName", "Plane.*.Name"},
    {"Windows/Hangar/UI_Equipment_Display", "Text_SuitName", "Suit.*.Name"},
    {"Windows/Hangar/Forge/UI_Equip_Recast", "Text_Name", "Weapon.*.Name Armor.*.Name Wingman.*.Name SkillModule.*.Name Chip.*.Name"},
    {"Windows/Hangar/Forge/UI_Equip_Recast", "Text_Name_Equip_Recast", "Weapon.*.Name Armor.*.Name Wingman.*.Name SkillModule.*.Name Chip.*.Name"},
    {"Windows/Hangar/Forge/UI_Equip_Forge", "Text_Name_Evolution_Part2", "Weapon.*.Name Armor.*.Name Wingman.*.Name SkillModule.*.Name Chip.*.Name"},
    {"Windows/Hangar/Forge/UI_Equip_Forge_Pop", "Result/Text_TMP_Name", "Weapon.*.Name Armor.*.Name Wingman.*.Name SkillModule.*.Name Chip.*.Name"},
    {"Windows/Shop/UI_OpenChest", "Text_TMP_Name", "Weapon.*.Name Armor.*.Name Wingman.*.Name SkillModule.*.Name Chip.*.Name"},
    {"Windows/Battle/UI_Pause", "Text_Name", "StageSkill.*.Name StageSkill.*.ImprovedName"},
    {"Windows/Battle/UI_Pause", "Text_SkillName", "StageSkill.*.Name StageSkill.*.ImprovedName"},
    {"Windows/Battle/UI_Pause", "Text_Desc", "StageSkill.*.Description StageSkill.*.ImprovedDescription"},
};
// clang-format on

bool MatchesOne(std::string_view key, std::string_view pattern) {
    // The pattern has to hold a star. Without one, find gives npos, and npos + 1 wraps round to 0,
    // which would make the whole pattern both head and tail.
    const size_t star = pattern.find('*');
    const std::string_view head = pattern.substr(0, star), tail = pattern.substr(star + 1);
    // The star stands for at least one character and no dot. For Plane.*.Name the head is "Plane."
    // and the tail ".Name": Plane.A.Name matches, Plane..Name is too short, and in Plane.A.B.Name
    // the first dot after the head is not the one that opens the tail. The length check comes
    // first and also keeps head and tail from overlapping in a short key.
    return key.size() > head.size() + tail.size() && key.starts_with(head) && key.ends_with(tail) &&
           key.find('.', head.size()) == key.size() - tail.size();
}

bool Matches(std::string_view key, std::string_view patterns) {
    // The patterns are alternatives. A key that matches several of them is still measured and
    // counted once.
    for (const std::string& pattern : Split(patterns, ' ')) {
        if (MatchesOne(key, pattern)) return true;
    }
    return false;
}

/// The numbers that fill a description's "{0}" are taken as three digits wide.
std::string Filled(std::string text) {
    // The search resumes at the place just filled. The "100" put there holds no brace, so the loop
    // always moves forward.
    for (size_t at = text.find('{'); at != std::string::npos; at = text.find('{', at)) {
        const size_t close = text.find('}', at);
        // A brace that is never closed, or that has no digit after it, is ordinary text and is
        // stepped over. The cast is needed because isdigit is undefined for negative values, which
        // the bytes of UTF-8 text can be where char is signed.
        if (close == std::string::npos || at + 1 >= text.size() ||
            !std::isdigit(static_cast<unsigned char>(text[at + 1]))) {
            ++at;
            continue;
        }
        // Everything up to the closing brace goes, including any format after the number: both
        // "+{0}%" and "+{0:F1}%" become "+100%".
        text.replace(at, close - at + 1, "100");
    }
    return text;
}

}  // namespace

TEST_CASE("every language's table texts fit the labels that show them") {
    TestGame game;
    game.Start();
    const std::optional<std::string> keyList = Localizer::LoadAsset("Localizations/Splitted/Key");
    REQUIRE(keyList);
    // The keys are views into keyList, which therefore has to live as long as they do.
    const std::vector<std::string_view> keys = SplitLines(*keyList);
    for (const std::string& language : Localizer::GetLanguages()) {
        CAPTURE(language);
        // This has to come before the spawning and the Get calls below, so that layouts and texts
        // belong to the same language.
        UseLanguage(language);
        // The map lives for one language, so each language measures in windows spawned afresh. Its
        // keys are views of the literals in kFits, which last as long as the program.
        std::map<std::string_view, Handle<Node>> windows;
        for (const Fit& fit : kFits) {
            CAPTURE(fit.prefab);
            CAPTURE(fit.label);
            // A path seen for the first time gets an empty handle here. Filling it through the
            // reference is what stores the window for later entries and for the clearing up at the
            // end.
            Handle<Node>& window = windows[fit.prefab];
            if (!window) {
                // The window starts inactive, so KeepOnlyLayout has done its work before anything
                // in it is shown.
                window = game.Spawn(Format(
                    R"xml(<Node name="Fit" active="false"><Canvas/><Include path="{0}"/></Node>)xml", fit.prefab));
                KeepOnlyLayout(*window);
                window->SetActive(true);
                game.Step();
            }
            const Handle<Node> node = FindLabel(*window, fit.label);
            REQUIRE_MESSAGE(node, fit.label);
            // A label may lie under hidden parents. It is shown first and then given a step, so
            // that it has its size before anything is measured.
            ShowWithParents(node);
            game.Step();
            const auto text = node->GetComponent<Text>();
            REQUIRE(text);
            // A label that is not laid out would let anything pass.
            text->SetText(std::string(2000, 'W'));
            // As a REQUIRE, this ends the whole test case at the first label that cannot overflow,
            // and the entries and languages after it are not tried.
            REQUIRE(text->Overflows());
            int count = 0;
            for (const std::string_view key : keys) {
                if (!Matches(key, fit.keys)) continue;
                ++count;
                // No step is needed for each text: the label already has its size, and Overflows
                // answers for the text just set.
                text->SetText(Filled(Localizer::Get(key)));
                // A failed CHECK lets the loop go on, so one run names every text that is too
                // long, with its key and the filled text.
                CHECK_MESSAGE(!text->Overflows(), key, " = \"", text->GetText(), "\"");
            }
            // If a table or column were renamed, its pattern would find no key and the entry would
            // pass without measuring anything.
            CHECK_MESSAGE(count > 0, fit.keys);
        }
        // The windows can go only now, since any later entry of this language may ask for the same
        // path.
        for (auto& [name, window] : windows) window->Destroy();
    }
}
