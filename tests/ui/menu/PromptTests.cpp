/*
 * Opens the menu's prompt windows in a started game and checks what a player would find in them:
 * when they come up, what their buttons do, and how their texts fit. The cases build their own
 * NewPlayer, start it, and let game time pass between opening a window and looking at it, because
 * layout and closing take frames. Windows are held by handles that turn false once the window is
 * gone, which is how closing is tested. Login texts, the browser's opener and the language are set
 * outside the game object, so the cases that change them set them again at their end.
 */
#include <doctest/doctest.h>

#include "engine/core/base/Format.h"
#include "engine/platform/SystemBrowser.h"
#include "engine/render/assets/Sprite.h"
#include "engine/ui/canvas/UiRect.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/InputField.h"
#include "framework/localization/Localizer.h"
#include "framework/windows/UI_Manager.h"
#include "game/session/MenuMarks.h"
#include "game/sync/LoginState.h"
#include "game/sync/PersonFields.h"
#include "support/framework/Language.h"
#include "support/game/NewPlayer.h"
#include "support/ui/Layouts.h"
#include "support/ui/WindowCheck.h"
#include "ui/menu/prompts/UI_Feedback.h"
#include "ui/menu/prompts/UI_Rating.h"
#include "ui/menu/prompts/UI_SLTS_12Plus.h"
#include "ui/menu/prompts/UI_VersionPrompt.h"
#include "ui/widgets/kit/ButtonLook.h"

TEST_CASE("the rating is offered after the first pass of sort ids 2, 3, 7 and the like, once a day but after 2") {
    NewPlayer game;
    game.Start();
    // Both flags stay true throughout, so the sort id alone decides each answer.
    for (const auto [sortId, due] :
         {std::pair{0, false}, std::pair{1, false}, std::pair{2, true}, std::pair{3, true}, std::pair{4, false},
          std::pair{5, false}, std::pair{6, false}, std::pair{7, true}}) {
        CAPTURE(sortId);
        CHECK(UI_Rating::IsOfferDue(sortId, true, true) == due);
    }
    // 3 is due in the table above, so the one false flag in each call is what refuses the offer.
    CHECK_FALSE(UI_Rating::IsOfferDue(3, false, true));
    CHECK_FALSE(UI_Rating::IsOfferDue(3, true, false));

    // The offer after 2 does not use up the day: the mark stays unset, and the offer after 3 still
    // goes through on the same day.
    CHECK(UI_Rating::OfferAfterStage(2, true, true));
    CHECK_FALSE(Manager<MenuMarks>().mPopedRatingUITagToday_);
    game.RunSeconds(0.5);
    UI_Manager::Find<UI_Rating>()->Btn_Later->OnClick();
    game.RunSeconds(0.5);
    CHECK(UI_Rating::OfferAfterStage(3, true, true));
    CHECK(Manager<MenuMarks>().mPopedRatingUITagToday_);
    // 7 is due in the table with the same flags, so the refusal comes from the day's mark that the
    // offer after 3 has set.
    CHECK_FALSE(UI_Rating::IsOfferDue(7, true, true));

    // Rated once, never again.
    Manager<MenuMarks>().mPopedRatingUITagToday_ = false;
    game.RunSeconds(0.5);
    // This is the prompt offered after 3, since the one offered after 2 was answered with Later.
    UI_Manager::Find<UI_Rating>()->Btn_Rate->OnClick();
    CHECK_FALSE(Manager<PersonFields>().mIsCanPopUpRate_);
    // The day's mark was cleared above, so what refuses here is the flag that rating has just
    // turned off.
    CHECK_FALSE(UI_Rating::IsOfferDue(7, true, true));
}

TEST_CASE("feedback can be sent once anything is typed, blanks too") {
    NewPlayer game;
    game.Start();
    const auto feedback = UI_Manager::Open<UI_Feedback>();
    game.RunSeconds(0.5);
    // The button is there from the start, so that a player sees how to send, but takes no tap while the field is empty.
    CHECK(feedback->Btn_Confirm->GetNode().IsActive());
    CHECK_FALSE(feedback->Btn_Confirm->IsInteractable());
    // The look is checked apart from the state: a button that takes no tap must also appear so.
    CHECK_FALSE(button_look::LooksAbleToAct(feedback->Btn_Confirm->GetNode()));
    // Three blanks count as text, because the field's content is not trimmed before the button is
    // enabled.
    feedback->InputField->SetText("   ");
    CHECK(feedback->Btn_Confirm->IsInteractable());
    CHECK(button_look::LooksAbleToAct(feedback->Btn_Confirm->GetNode()));
    feedback->Btn_Confirm->OnClick();
    game.RunSeconds(0.5);
    // The handle is empty once sending has closed the window.
    CHECK_FALSE(feedback);
}

TEST_CASE("a version prompt opened without an address takes the optional update's, and can be closed") {
    NewPlayer game;
    game.Start();
    // Set before the window opens, since the prompt is given no address of its own and falls back
    // on this one.
    LoginState::UpdateAppUrl = std::string("https://example.invalid/contrail");
    const auto prompt = UI_Manager::Open<UI_VersionPrompt>(UILayer::kTopMost);
    game.RunSeconds(0.5);
    CHECK(prompt->mUpdateUrl == "https://example.invalid/contrail");
    CHECK(prompt->Btn_Close->GetNode().IsActiveSelf());
    std::vector<std::string> opened;
    // Stands in for the real browser and records each address. It captures the local list by
    // reference, so it must be replaced before the case returns.
    engine::SystemBrowser::Opener = [&opened](std::string_view address) {
        opened.emplace_back(address);
        return true;
    };
    prompt->Btn_Update->OnClick();
    prompt->Btn_Update->OnClick();
    // The vector is built from a count and a value: two taps, so the same address twice.
    CHECK(opened == std::vector<std::string>(2, "https://example.invalid/contrail"));
    // Going to the update does not close the prompt, which is why the second tap could work.
    CHECK(prompt);
    engine::SystemBrowser::Opener = std::function<bool(std::string_view)>();

    const auto forced = UI_Manager::Open<UI_VersionPrompt>(UILayer::kTopMost);
    // The second argument makes the update compulsory, and the close button is then hidden.
    forced->InitWithUrl("https://example.invalid/forced", true);
    game.RunSeconds(0.5);
    CHECK_FALSE(forced->Btn_Close->GetNode().IsActiveSelf());
    LoginState::UpdateAppUrl = std::string();
}

TEST_CASE("a version prompt is as tall as its notes, with no empty half between them and the update button") {
    NewPlayer game;
    game.Start();
    // The notes are in place before the window opens, so its height is worked out from these two
    // lines.
    LoginState::UpdateMessage = std::string("- Faster loading.\n- Wingmen keep formation in the boss rush.");
    const auto prompt = UI_Manager::Open<UI_VersionPrompt>(UILayer::kTopMost);
    game.RunSeconds(1);
    REQUIRE(prompt);
    // The letters are measured instead of the text's box, since a box could be taller than its
    // words and hide a gap.
    const std::optional<Rect> notes = LettersOnScreen(prompt->Text_ReleaseNotes->GetNode());
    REQUIRE(notes);
    // Screen y grows upwards, so the gap runs from the button's top to the bottom of the letters.
    // The limit below adds up to 80: with the button's top at 300, the letters may end no higher
    // than 380.
    const Rect button = UiRect::Of(prompt->Btn_Update->GetNode()).ScreenRect();
    // The button's room under the notes, and a line's descent.
    CHECK(notes->y - button.Max().y <= 136.f - 16.f - 88.f + 48.f);
    // The limit above would also accept notes lying over the button, so this one rules that out.
    CHECK(notes->y > button.Max().y);
    LoginState::UpdateMessage = std::string();
}

TEST_CASE("the age notice with the login limits shows them and leaves the third-party picture alone") {
    NewPlayer game;
    game.Start();
    const auto notice = UI_Manager::Open<UI_SLTS_12Plus>();
    notice->ShowLimitInfo();
    game.RunSeconds(0.5);
    CHECK(notice->Background_Limit->IsActiveSelf());
    // Opened plainly, the notice shows this part, as the next case requires; ShowLimitInfo puts
    // the limits in its place.
    CHECK_FALSE(notice->Background->IsActiveSelf());
    CHECK_FALSE(notice->Background_Limit_2->IsActiveSelf());
}

TEST_CASE("the age notice's well holds its line closely, and each of its texts fits it, in every language") {
    NewPlayer game;
    game.Start();
    for (const std::string& language : Localizer::GetLanguages()) {
        CAPTURE(language);
        // The language is chosen before the notice opens, so the window is laid out with that
        // language's text from the start.
        UseLanguage(language);
        const auto notice = UI_Manager::Open<UI_SLTS_12Plus>();
        game.RunSeconds(0.3);
        REQUIRE(notice->Background->IsActiveSelf());
        const Node& well = *notice->Background;
        const Handle<Node> line = well.FindDescendant("Text");
        REQUIRE(line);
        const auto letters = LettersOnScreen(*line);
        REQUIRE(letters);
        // The notice is a line or two: its well leaves no more bare than a margin above and below them and a line's
        // room, not a tall empty box around them.
        const float wellHeight = well.GetComponent<UiRect>()->ScreenRect().height;
        CAPTURE(letters->height);
        CAPTURE(wellHeight);
        // Letters 40 high, for example, allow a well of up to 150.
        CHECK(wellHeight - letters->height <= 110.f);
        // The login limits and the third-party notice share the size, and fit it.
        for (const char* text : {"Background_Limit_1", "Background_Limit_2"}) {
            CAPTURE(text);
            const Handle<Node> holder = notice->GetNode().FindDescendant(text);
            REQUIRE(holder);
            // The name may belong to the text itself or to a holder with the text below it, so
            // both are accepted.
            const Handle<Node> words = holder->GetComponent<Text>() ? holder : holder->FindDescendant("Text");
            REQUIRE(words);
            // A block may be hidden, itself or through a parent, so the whole chain is shown
            // before its text is measured.
            ShowWithParents(words);
            game.RunSeconds(0.1);
            CHECK_FALSE(words->GetComponent<Text>()->Overflows());
        }
        // Closed in each round, so that the next language gets a newly opened notice.
        notice->Close();
        game.RunSeconds(0.3);
    }
    // The language outlasts this game, and other cases compare English words.
    UseLanguage("English");
}

TEST_CASE("the rating prompt's five lights are stars") {
    NewPlayer game;
    game.Start();
    REQUIRE(UI_Rating::OfferAfterStage(2, true, true));
    game.RunSeconds(0.5);
    const Handle<UI_Rating> rating = UI_Manager::Find<UI_Rating>();
    REQUIRE(rating);
    for (int star = 1; star <= 5; ++star) {
        CAPTURE(star);
        // The lights are numbered from 1, so the names run from Star_Light_1 to Star_Light_5.
        const Handle<Node> light = rating->GetNode().FindDescendant(Format("Star_Light_{0}", star));
        REQUIRE(light);
        const auto& sprite = light->GetComponent<Image>()->GetSprite();
        REQUIRE(sprite);
        CHECK(sprite->name == "Star");
        CHECK(light->IsActive());
    }
}
