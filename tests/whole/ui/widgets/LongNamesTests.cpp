/*
 * Opens windows in the languages whose texts run longest and checks that the text at a given node
 * fits its box. Both tests start a menu in the case's language, create the window by name, wait
 * out its entrance, flush the layout and then measure. WindowFaults does the measuring, and the
 * window is removed before the next case.
 */
#include <doctest/doctest.h>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "engine/text/Label.h"
#include "engine/ui/layout/Layouts.h"
#include "engine/ui/text/Text.h"
#include "framework/localization/Localizer.h"
#include "framework/windows/UI_Manager.h"
#include "support/ui/WindowCheck.h"
#include "whole/ui/hangar/InHangar.h"

TEST_CASE("the names that run longest in a language fit their boxes at a readable size") {
    const struct {
        std::string_view language, window;
        /// The text's node, found anywhere in the window, and the part of its path below that.
        std::string_view place, below;
        /// Whether the text is a level and its cap, "Level {0} (max {1} for your player level)".
        bool level = false;
    } cases[] = {
        {"RU", "UI_Expedition_Main", "Btn_EasyChest", "Name"},
        {"RU", "UI_Expedition_Main", "Btn_NromalChest", "Name"},
        {"ES", "UI_Expedition_Main", "Btn_NromalChest", "Name"},
        {"PT", "UI_Expedition_Main", "Btn_NromalChest", "Name"},
        {"ES", "UI_Pilot_Upgrade", "Text_PilotLv", "", true},
        {"FR", "UI_Plane_Upgrade", "Text_PlaneLv", "", true},
        {"IT", "UI_SelectPilot", "Text_PilotLv", "", true},
        {"TR", "UI_SelectPlane", "Text_PlaneLv", "", true},
        {"ES", "UI_DailyReward", "Btn_Today", "Label"},
        {"IT", "Page_Equip", "MarkNew", "Text"},
        {"PT", "Page_Equip", "Toggle_2", "Label"},
        {"TR", "UI_PlayerInfo", "Icon_StageHell", "Text"},
    };
    // Every case gets a menu of its own, since the language is chosen when the menu is made.
    for (const auto& [language, name, place, below, level] : cases) {
        CAPTURE(language);
        CAPTURE(name);
        CAPTURE(place);
        MenuIn menu(language);
        // Pages go on the common layer and all other windows on the pop-up layer, told apart by
        // the prefix of their name.
        const std::string_view layer = name.starts_with("Page_") ? UILayer::kCommon : UILayer::kPopUp;
        const Handle<Node> window = UI_Manager::GetInstance()->CreateAndAddWindowByName(name, layer);
        REQUIRE(window);
        // Past the window's entrance, which grows it from nothing.
        menu.game.RunSeconds(1.5);
        Handle<Node> node = window->FindDescendant(place);
        REQUIRE(node);
        // Names such as "Name" or "Label" can occur many times in a window, so the search finds
        // the distinctive parent first and goes down from there. An empty second part means that
        // the parent is itself the text.
        if (!below.empty()) node = node->Find(below);
        REQUIRE(node);
        // A badge or a button that the window shows only for some items or days, shown here.
        for (Handle<Node> shown = node; shown && shown != window; shown = shown->Parent()) shown->SetActive(true);
        const Handle<Text> text = node->GetComponent<Text>();
        REQUIRE(text);
        // Fills both placeholders, so that the measured text is the sentence "Level 1 (max 1 for
        // your player level)" in the case's language.
        if (level) text->Format(1, 1);
        // Showing nodes and changing the text both alter the layout, which has to be brought up to
        // date before it is measured.
        Layouts::Flush();
        // Joining the faults and comparing with an empty string makes a failure print what is
        // wrong, not just that something is.
        CHECK(fmt::format("{}", fmt::join(WindowFaults(*node), "; ")) == "");
        UI_Manager::GetInstance()->RemoveWindowByObj(window, true);
        menu.game.RunSeconds(0.2);
    }
}

TEST_CASE("a difficulty named by one long word breaks at its hyphen on the expedition's chests, at its full size") {
    const struct {
        std::string_view language, chest;
    } cases[] = {
        {"DE", "Btn_NromalChest"}, {"RU", "Btn_EasyChest"}, {"ES", "Btn_EasyChest"},
        {"FR", "Btn_EasyChest"},   {"IT", "Btn_EasyChest"}, {"PT", "Btn_EasyChest"},
    };
    for (const auto& [language, chest] : cases) {
        CAPTURE(language);
        MenuIn menu(language);
        const Handle<Node> window = UI_Manager::GetInstance()->CreateAndAddWindowByName("UI_Expedition_Main");
        REQUIRE(window);
        menu.game.RunSeconds(1.5);
        const Handle<Node> name = window->FindDescendant(chest)->Find("Name");
        REQUIRE(name);
        Layouts::Flush();
        const Handle<Text> text = name->GetComponent<Text>();
        CAPTURE(text->GetText());
        // Two lines mean exactly one break: one line would be a word that never broke, three a
        // word broken too often.
        CHECK(text->Layout().lines.size() == 2);
        // The size used in the layout equals the size asked for, so the word was made to fit by
        // the break and not by shrinking.
        CHECK(text->Layout().fontSize == text->FontSize());
        CHECK(fmt::format("{}", fmt::join(WindowFaults(*name), "; ")) == "");
        UI_Manager::GetInstance()->RemoveWindowByObj(window, true);
        menu.game.RunSeconds(0.2);
    }
}
