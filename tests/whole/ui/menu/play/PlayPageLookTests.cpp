#include <doctest/doctest.h>

#include "engine/ui/pointer/Pointers.h"
#include "engine/ui/text/Text.h"
#include "game/state/PlayerProgress.h"
#include "game/state/rewards/SeasonPass.h"
#include "game/sync/PersonFields.h"
#include "protocol/common/BattlePasses.pb.h"
#include "support/Screenshot.h"
#include "support/ui/WindowCheck.h"
#include "ui/menu/play/UI_Main_SkillEquip_Unlock.h"
#include "whole/ui/menu/play/PlayPageFixture.h"

TEST_CASE("look: the play page as a player who has flown the first battle meets it") {
    PlayPageFixture menu;
    menu.OpenPage();
    menu.game.RunSeconds(2);
    Screenshot().Keep("PlayPage");
    menu.game.Tap("Stage");
    menu.game.WaitFor("UI_SelectStage");
    menu.game.RunSeconds(1);
    Screenshot().Keep("SelectStage");
}

TEST_CASE("look: the play page of a player at stage 6 in a pass season") {
    PlayPageFixture menu;
    Running<PlayerProgress>().mAchieveStage_ = 5;
    Running<SeasonPass>().mBattlePassConfig = std::make_shared<BattlePassConfig>();
    Running<SeasonPass>().mPassKillCount_ = 130;
    // The first-pay gift, which pops up once a run past the first stage, has been seen in this run.
    Manager<PersonFields>().IsHaveShowSpecialKAC = true;
    menu.OpenPage(true);
    menu.game.RunSeconds(2);
    Screenshot().Keep("PlayPageLater");
    menu.game.Tap("Btn_Unfold");
    menu.game.RunSeconds(1);
    Screenshot().Keep("PlayPageMenu");
}

TEST_CASE("look: a feature's announcement over the play page") {
    PlayPageFixture menu;
    menu.OpenPage();
    UI_Main_SkillEquip_Unlock::Open(UnlockMenuModule::EEndless);
    menu.game.RunSeconds(0.5);
    Screenshot().Keep("UnlockEndless");
}

TEST_CASE("every entry of the play page's side columns takes a tap above the tabs, however many of them show") {
    PlayPageFixture menu;
    const auto page = menu.OpenPage();
    for (const char* column : {"RightColumn", "LeftColumn"}) {
        CAPTURE(std::string(column));
        Node& entries = *page->GetNode().FindDescendant(column);
        // More entries at once than either column has room for at its full size: the right one's ten, and the
        // twelve of a player for whom every offer runs: a holiday among them, the piggy bank last.
        const bool offers = std::string_view(column) == "LeftColumn";
        int shown = 0;
        for (Node* entry = entries.FirstChild(); entry; entry = entry->NextSibling()) {
            entry->SetActive(shown++ < 10 || (offers && (entry->Name() == "Btn_Holiday_Christmas" ||
                                                         entry->Name() == "Btn_OfferGift_PiggyBank")));
        }
        // The piggy bank is full: its tick and the clock of its last hours show, the widest that clock reads.
        if (offers) {
            Node& bank = *entries.FindDescendant("Btn_OfferGift_PiggyBank");
            bank.FindDescendant("Text_PiggyBank_Gem")->SetActive(false);
            bank.FindDescendant("PiggyBank_Completed")->SetActive(true);
            const Handle<Node> clock = bank.FindDescendant("Text_EndTime_OfferGift_PiggyBank");
            clock->SetActive(true);
            clock->GetComponent<Text>()->SetText("23:52:40");
        }
        menu.game.Step(2);
        Screenshot().Keep(fmt::format("PlayPage_Full{}", column));
        if (offers) {
            // The full bank's tick keeps clear of its clock's figures.
            Node& bank = *entries.FindDescendant("Btn_OfferGift_PiggyBank");
            const std::optional<Rect> clock = LettersOnScreen(*bank.FindDescendant("Text_EndTime_OfferGift_PiggyBank"));
            REQUIRE(clock);
            CHECK_FALSE(UiRect::Of(*bank.FindDescendant("PiggyBank_Completed")).ScreenRect().Overlaps(*clock));
        }
        Node* above = nullptr;
        for (Node* entry = entries.FirstChild(); entry; entry = entry->NextSibling()) {
            if (!entry->IsActiveSelf()) continue;
            CAPTURE(entry->Name());
            // Every entry's red dot shows, as it does when there is something to do there.
            for (const Handle<UiRect>& part : entry->GetComponentsInChildren<UiRect>(Search::eIncludeInactive)) {
                if (part->GetNode().Name().starts_with("Mark_Hint_")) part->GetNode().SetActive(true);
            }
            menu.game.Step(1);
            const std::optional<Vec2> point = Pointers::FindReachablePoint(*entry);
            REQUIRE(point);
            // The tabs take the bottom 136 pixels of the screen, and nothing of an entry reaches into them.
            for (const Handle<UiRect>& part : entry->GetComponentsInChildren<UiRect>()) {
                CAPTURE(part->GetNode().Name());
                CHECK(part->ScreenRect().y >= 136.f);
            }
            // Every name stays readable, and lies below its sign, clear of the glyph.
            const Node& caption = *entry->FindDescendant("Caption");
            const Rect plate = UiRect::Of(*entry->FindDescendant("Plate")).ScreenRect();
            const Rect glyph = UiRect::Of(*entry->FindDescendant("Icon")).ScreenRect();
            // The red dot sits on the rim of the sign, clear of its glyph: neither in the middle of it nor off in the
            // corner of the entry, where it would be the next entry's.
            for (const Handle<UiRect>& part : entry->GetComponentsInChildren<UiRect>()) {
                if (!part->GetNode().Name().starts_with("Mark_Hint_")) continue;
                CAPTURE(part->GetNode().Name());
                const Rect dot = part->ScreenRect();
                CHECK_FALSE(dot.Overlaps(glyph));
                const Vec2 centre(dot.x + dot.width / 2, dot.y + dot.height / 2);
                const Vec2 middle(plate.x + plate.width / 2, plate.y + plate.height / 2);
                CHECK(glm::length(centre - middle) == doctest::Approx(plate.width / 2).epsilon(0.12));
            }
            // Entries keep apart: the name of one never runs on into the sign of the next.
            if (above) {
                const Rect previous = UiRect::Of(*above).ScreenRect();
                CHECK(previous.y - (plate.y + plate.height) >= 2.f);
            }
            above = entry;
            if (!caption.IsActiveSelf()) continue;
            const Text& text = *caption.GetComponent<Text>();
            const float pixels = caption.GetComponent<UiRect>()->ScreenRect().height / text.Box().height;
            // Twelve offers at once, eight of them with a timer, shrink the offers' column the most.
            CHECK(text.BestFitSizeOf(text.GetText()) * pixels >= (offers ? 15.f : 18.f));
            if (!offers) continue;
            const Rect name = caption.GetComponent<UiRect>()->ScreenRect();
            CHECK(name.Max().y <= plate.y);
            // A timer, a holiday's title or the bank's gems lies between the sign and its name, clear of both: a
            // time in Arabic words, wider than the sign, would otherwise read as the first line of the name
            // ("2 ي 11 س" over "عرض"), and one over the sign's foot as a part of the glyph.
            for (const Handle<Text>& label : entry->GetComponentsInChildren<Text>()) {
                if (label->GetText().empty() || &label->GetNode() == &caption) continue;
                CAPTURE(label->GetNode().Name());
                const std::optional<Rect> letters = LettersOnScreen(label->GetNode());
                REQUIRE(letters);
                CHECK(letters->Max().y <= plate.y);
                CHECK(letters->y >= name.Max().y);
                CHECK(label->GetColor() != text.GetColor());
            }
        }
        // Three entries have room at their full size.
        shown = 0;
        for (Node* entry = entries.FirstChild(); entry; entry = entry->NextSibling()) entry->SetActive(shown++ < 3);
        menu.game.Step(2);
        const float full = std::string_view(column) == "LeftColumn" ? 92.f : 108.f;
        CHECK(entries.FirstChild()->GetComponent<UiRect>()->ScreenRect().height == doctest::Approx(full));
    }
}

TEST_CASE("the start button's whole face, its word and its cost included, launches, with the pass bar above it") {
    PlayPageFixture menu;
    Running<PlayerProgress>().mAchieveStage_ = 5;
    Running<SeasonPass>().mBattlePassConfig = std::make_shared<BattlePassConfig>();
    Manager<PersonFields>().IsHaveShowSpecialKAC = true;
    const auto page = menu.OpenPage(true);
    for (int round = 0; round < 5 && UI_Manager::GetInstance()->GetWindowCountInLayer(UILayer::kPopUp) > 0; ++round) {
        UI_Manager::GetInstance()->RemoveAllWindowByLayerName(UILayer::kPopUp);
        menu.game.RunSeconds(3);
    }
    REQUIRE(page->GetNode().FindDescendant("Bg_Token")->IsActive());
    const Node& start = *page->GetNode().FindDescendant("Btn_StartGame");
    const Rect face = start.GetComponent<UiRect>()->ScreenRect();
    for (float y = 0.05f; y < 1.f; y += 0.1f) {
        for (float x = 0.05f; x < 1.f; x += 0.1f) {
            const Vec2 point(face.x + face.width * x, face.y + face.height * y);
            CAPTURE(point);
            CHECK(Pointers::ClickTarget(point) == &start);
        }
    }
}

TEST_CASE("the back key folds the menu's open drop-down, and only then asks to leave the game") {
    PlayPageFixture menu;
    menu.OpenPage(true);
    menu.game.RunSeconds(2);
    menu.game.Tap("Btn_Unfold");
    menu.game.RunSeconds(1);
    REQUIRE_FALSE(Journey::FindAll("Bg_SettingMenu").empty());
    menu.game.PressBack();
    menu.game.RunSeconds(1);
    CHECK(Journey::FindAll("Bg_SettingMenu").empty());
    CHECK_FALSE(menu.game.IsOpen("UI_Tips_ExitGame"));
    // With the drop-down folded, the back key asks as before.
    menu.game.PressBack();
    menu.game.RunSeconds(1);
    CHECK(menu.game.IsOpen("UI_Tips_ExitGame"));
}
