#include <doctest/doctest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "engine/ui/canvas/UiRect.h"
#include "engine/ui/text/Text.h"
#include "framework/localization/LocalizedLabel.h"
#include "framework/localization/Localizer.h"
#include "framework/windows/UI_Manager.h"
#include "game/session/Calendar.h"
#include "game/session/TutorialFlags.h"
#include "support/Screenshot.h"
#include "support/framework/Language.h"
#include "support/game/NewPlayer.h"
#include "support/ui/WindowCheck.h"
#include "ui/menu/UI_MainMenu.h"
#include "ui/menu/settings/UI_Setting.h"

namespace {

/// The languages that translate the menu and the settings; English is the source of every text.
constexpr std::string_view kTranslated[] = {"Chinese", "TW", "JA", "KO", "PT", "FR", "DE",
                                            "RU",      "ES", "ID", "IT", "AR", "TR"};

/// The labels that are hidden now and would not fit once they show, each shown in turn with what holds it.
std::vector<std::string> HiddenLabelsThatOverflow(const Node& window, NewPlayer& game) {
    std::vector<std::string> tooLong;
    for (const auto& label : window.GetComponentsInChildren<LocalizedLabel>(Search::eIncludeInactive)) {
        std::vector<Handle<Node>> hidden;
        for (Handle<Node> node(&label->GetNode()); node && !(node == &window); node = node->Parent()) {
            if (!node->IsActiveSelf()) hidden.push_back(node);
        }
        if (hidden.empty()) continue;
        for (const Handle<Node>& node : hidden) node->SetActive(true);
        game.RunSeconds(0.05);
        const auto text = label->GetNode().GetComponent<Text>();
        if (text && text->Overflows()) tooLong.push_back(text->GetText());
        for (const Handle<Node>& node : hidden) node->SetActive(false);
    }
    return tooLong;
}

/// The main menu opened in the language, with the talents lesson done: it would cover the windows opened over it.
void StartMenuIn(NewPlayer& game, std::string_view language) {
    Manager<TutorialFlags>().mTalentTimeCollectTeachTag_ = true;
    UseLanguage(language);
    game.Start("Scene_MainMenu");
    game.RunSeconds(1);
}

}  // namespace

// The pictures (CONTRAIL_SCREENSHOTS) are for a person to check the glyphs and the Arabic's direction.
TEST_CASE("the menu and the settings read well in every language: no raw keys, nothing overflows") {
    for (const std::string_view language : kTranslated) {
        CAPTURE(language);
        NewPlayer game;
        StartMenuIn(game, language);
        REQUIRE(Localizer::Language() == language);
        // A text that falls back to English would pass the checks below, so one translated label is asked for.
        CHECK(Localizer::Get("Settings_Title") != "Settings");

        const auto menu = UI_Manager::GetInstance()->GetWindow<UI_MainMenu>(UI_MainMenu::NAME);
        REQUIRE(menu);
        std::vector<std::string> faults = WindowFaults(menu->GetNode());
        CHECK_MESSAGE(faults.empty(), Join(faults, "\n"));
        Screenshot().Keep(Format("menu-{0}", language));
        // Only the chosen tab shows its name; every name must fit when its tab is chosen.
        for (int tab = 1; tab <= 5; ++tab) {
            const Handle<Node> label = menu->GetNode().FindDescendant(Format("Icon{0}", tab))->FindDescendant("Label");
            REQUIRE(label);
            label->SetActive(true);
        }
        game.RunSeconds(0.1);
        faults = WindowFaults(menu->GetNode());
        CHECK_MESSAGE(faults.empty(), Join(faults, "\n"));
        Screenshot().Keep(Format("menu-{0}-tabs", language));
        // Most of the play page's buttons wait for their offers or events.
        std::vector<std::string> tooLong = HiddenLabelsThatOverflow(menu->GetNode(), game);
        CHECK_MESSAGE(tooLong.empty(), Join(tooLong, "\n"));

        const auto settings = UI_Manager::Open<UI_Setting>();
        REQUIRE(settings);
        game.RunSeconds(0.5);
        Page_SettingSAComponent& page = *settings->Page_Setting;
        const std::pair<std::string_view, std::function<void()>> views[] = {
            {"general", [] {}},
            {"game", [&] { page.Btn_Setting_Game->SetOn(true); }},
            {"languages",
             [&] {
                 page.Btn_Setting->SetOn(true);
                 page.Btn_Language->OnClick();
             }},
        };
        // The sign-out, the save deletion and the other rows that depend on the account.
        tooLong = HiddenLabelsThatOverflow(settings->GetNode(), game);
        CHECK_MESSAGE(tooLong.empty(), Join(tooLong, "\n"));
        for (const auto& [view, show] : views) {
            CAPTURE(view);
            show();
            game.RunSeconds(0.5);
            faults = WindowFaults(settings->GetNode());
            CHECK_MESSAGE(faults.empty(), Join(faults, "\n"));
            if (view == "general") {
                // The general tab's buttons make one column: the id's copy button as wide as the code's above it.
                const auto widthOf = [&](std::string_view name) {
                    return page.GetNode().FindDescendant(name)->GetComponent<UiRect>()->ScreenRect().width;
                };
                CHECK(widthOf("Btn_Copy") == doctest::Approx(widthOf("Btn_Redeem")).epsilon(0.01));
            }
            // Each tab's rows fill the panel down to its foot.
            if (view != "languages") {
                const Handle<Node> rows =
                    page.GetNode().FindDescendant(view == "game" ? "Bg_Setting_Game" : "Bg_Setting");
                CHECK(BareShare(*rows, *rows) < 0.1f);
            }
            Screenshot().Keep(Format("settings-{0}-{1}", language, view));
        }
    }
}

// Both side columns keep their words the same margin in from the screen's edges. The idle reward's button stands in the
// modes' column: its name, centred under its plate, ends a margin short of that edge, where a long name ("مكافأة
// الغياب") ran to within 10 pixels of it. In the offers' column each name and count-down ends a margin short of the
// other edge, and a count-down's letters keep clear of its name's under it, where Arabic "2 ي 11 س" ran its tails into
// the "عرض" beneath and "Piggy Bank" ran to 10 pixels from the edge.
TEST_CASE("the play page's side columns keep their names and timers inside the margins, each timer clear of its name") {
    constexpr float kScreenWidth = 720.f;
    constexpr float kMargin = 24.f;
    std::vector<std::string_view> languages{"English"};
    languages.insert(languages.end(), std::begin(kTranslated), std::end(kTranslated));
    for (const std::string_view language : languages) {
        CAPTURE(language);
        NewPlayer game;
        StartMenuIn(game, language);
        const auto menu = UI_Manager::GetInstance()->GetWindow<UI_MainMenu>(UI_MainMenu::NAME);
        REQUIRE(menu);
        {
            const Handle<Node> button = menu->GetNode().FindDescendant("Btn_TimeReward");
            REQUIRE(button);
            button->SetActive(true);
            game.RunSeconds(0.1);
            const Handle<Node> caption = button->FindDescendant("Caption");
            CAPTURE(caption->GetComponent<Text>()->GetText());
            const auto letters = LettersOnScreen(*caption);
            REQUIRE(letters);
            CHECK(letters->x >= kMargin - 0.5f);
            CHECK(letters->x + letters->width <= kScreenWidth - kMargin + 0.5f);
            // The menu's button heads the same column, in line with it.
            const auto middleOf = [&](std::string_view name) {
                return UiRect::Of(*menu->GetNode().FindDescendant(name)->FindDescendant("Plate"))
                    .ScreenRect()
                    .Center()
                    .x;
            };
            CHECK(middleOf("Btn_Unfold") == doctest::Approx(middleOf("Btn_TimeReward")).epsilon(0.005));
        }
        const Handle<Node> column = menu->GetNode().FindDescendant("LeftColumn");
        REQUIRE(column);
        const std::string time = Calendar::GetTimeStrAuto(2 * 86'400 + 11 * 3'600);
        const Rect slots = UiRect::Of(*menu->GetNode().FindDescendant("ChestSlots")).ScreenRect();
        std::vector<std::string> faults;
        // Each offer's button shows in turn, as the page shows it once its offer runs, with a time of two units.
        for (const Handle<Node>& entry : column->Children()) {
            const bool shown = entry->IsActiveSelf();
            entry->SetActive(true);
            Handle<Text> timer;
            for (const Handle<Node>& part : entry->Children())
                if (part->Name().starts_with("Text_EndTime")) {
                    part->SetActive(true);
                    timer = part->GetComponent<Text>();
                    timer->SetText(time);
                }
            game.RunSeconds(0.05);
            for (const auto& text : entry->GetComponentsInChildren<Text>()) {
                const auto letters = LettersOnScreen(text->GetNode());
                if (text->GetText().empty() || !letters) continue;
                if (letters->x < kMargin - 0.5f || letters->x + letters->width > kScreenWidth - kMargin + 0.5f)
                    faults.push_back(Format("\"{0}\" spans {1} to {2}", text->GetText(), std::lround(letters->x),
                                            std::lround(letters->x + letters->width)));
                // The first entries stand beside the box slots: their names end short of the row's frames.
                if (letters->Overlaps(slots))
                    faults.push_back(Format("\"{0}\" runs onto the box slots", text->GetText()));
            }
            if (timer) {
                // Below the sign: the rows that the white time inks and those that the gold name inks, apart.
                Rect below = UiRect::Of(*entry).ScreenRect();
                below.height = UiRect::Of(*entry->Find("Plate")).ScreenRect().y - below.y;
                const Screenshot screen;
                float lowestTime = FLT_MAX;
                float highestName = -FLT_MAX;
                for (float y = below.y; y < below.Max().y; y += 1.f) {
                    const Rect row{below.x, y, below.width, 1.f};
                    if (screen.Count(row, "#F2F6FF") > 0) lowestTime = std::min(lowestTime, y);
                    if (screen.Count(row, "#FFC53D") > 0) highestName = std::max(highestName, y);
                }
                if (lowestTime <= highestName + 1.f)
                    faults.push_back(Format("{0}: its time \"{1}\" touches its name", entry->Name(), time));
            }
            entry->SetActive(shown);
        }
        CHECK_MESSAGE(faults.empty(), Join(faults, "\n"));
    }
}

TEST_CASE("in Arabic a caption or a hint that starts on the left in English starts on the right") {
    struct Label {
        std::string_view window, node;
    };
    constexpr Label kLabels[] = {{"UI_Feedback", "Hint"}, {"UI_SelectStage", "Caption"}};
    for (const std::string_view language : {"English", "AR"}) {
        CAPTURE(language);
        NewPlayer game;
        StartMenuIn(game, language);
        for (const auto& [name, node] : kLabels) {
            CAPTURE(name);
            const Handle<Node> window = UI_Manager::GetInstance()->CreateAndAddWindowByName(name);
            REQUIRE(window);
            game.RunSeconds(0.5);
            const Handle<Node> label = window->FindDescendant(node);
            REQUIRE(label);
            CHECK(label->GetComponent<Text>()->Align() == (language == "AR" ? TextAlign::eRight : TextAlign::eLeft));
            UI_Manager::GetInstance()->RemoveWindowByObj(window, true);
            game.RunSeconds(0.2);
        }
    }
}

TEST_CASE("in Arabic a row of days, tabs or a count and its name starts on the right") {
    struct Row {
        std::string_view window, row;
    };
    // The row's first two children that show, in the order in which English reads them from the left.
    constexpr Row kRows[] = {{"UI_Novice7Days", "DayRoot"}, {"UI_Novice7Days", "Groups"},
                             {"UI_Task_Popup", "Tabs"},     {"UI_MopUp", "Tabs"},
                             {"UI_Home_Idle", "Tabs"},      {"UI_VantorToken_ExchangeStore", "Held"},
                             {"UI_HomeDefense", "Summary"}};
    for (const std::string_view language : {"English", "AR"}) {
        CAPTURE(language);
        NewPlayer game;
        StartMenuIn(game, language);
        for (const auto& [name, row] : kRows) {
            CAPTURE(name);
            CAPTURE(row);
            const Handle<Node> window = UI_Manager::GetInstance()->CreateAndAddWindowByName(name);
            REQUIRE(window);
            game.RunSeconds(0.5);
            const Handle<Node> holder = window->FindDescendant(row);
            REQUIRE(holder);
            std::vector<Rect> shown;
            for (Node* child = holder->FirstChild(); child && shown.size() < 2; child = child->NextSibling()) {
                if (child->IsActive()) shown.push_back(UiRect::Of(*child).ScreenRect());
            }
            REQUIRE(shown.size() == 2);
            CHECK((shown[0].x > shown[1].x) == (language == "AR"));
            UI_Manager::GetInstance()->RemoveWindowByObj(window, true);
            game.RunSeconds(0.2);
        }
    }
}
