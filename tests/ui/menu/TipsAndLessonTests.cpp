/*
 * Plays the menu's toasts, story dialogs and lesson windows frame by frame, as a player would meet
 * them. A shared fixture starts the main menu with a small test script in place, and a second one
 * builds on it by opening the steering lesson. The cases feed taps and slides into the input, step
 * the game so that the windows can react, and then read texts, places on the screen and saved
 * flags. Order matters throughout: a press and its release need frames of their own, and a handle
 * shows that its window has closed after the game has stepped.
 */
#include <doctest/doctest.h>

#include "engine/assets/Assets.h"
#include "engine/core/scene/Scenes.h"
#include "engine/input/InputFeed.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/canvas/UiRect.h"
#include "engine/ui/text/Text.h"
#include "framework/localization/Localizer.h"
#include "framework/tutorial/UI_TutorManager.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/CurrentBattle.h"
#include "game/session/TutorialFlags.h"
#include "game/sync/Tips.h"
#include "support/game/NewPlayer.h"
#include "ui/menu/tips/UI_Dialog.h"
#include "ui/menu/tips/UI_Tips_Common.h"
#include "ui/menu/tutorial/BattleTutorials.h"
#include "ui/widgets/input/BackKeyControl.h"

namespace {

/// How far in from each edge of the screen the play page's side entries and their captions reach.
constexpr float kSideColumns = 136.f;

// The clips go left, right, left, so the side on show tells which line the dialog has reached. The
// first and third lines are both 23 characters long, which matters where a half-typed line is told
// by its length.
constexpr std::string_view kScript = R"xml(<DialogAsset><dialogs>
  <DialogClip dialogPos="eLeft" name="Ace" content="First line of the test."/>
  <DialogClip dialogPos="eRight" name="Rook" content="Second line of the test."/>
  <DialogClip dialogPos="eLeft" name="Ace" content="Third line of the test."/>
</dialogs></DialogAsset>)xml";

/// A player in the menu's scene, where windows open as they would anywhere.
struct Scene : NewPlayer {
    // The script and the flag are put in place before Start, so whatever runs as the scene comes
    // up already finds them. The two seconds let the menu settle before a case counts or opens
    // windows.
    Scene() {
        AddFile("DialogMsg/Test.xml", kScript);
        Manager<TutorialFlags>().mTalentTimeCollectTeachTag_ = true;
        Start("Scene_MainMenu");
        RunSeconds(2);
    }

    // Init gets the script's path without its extension, "DialogMsg/Test" for the file added
    // above. With a single step after it, the dialog comes back while its first line is still
    // being typed.
    Handle<UI_Dialog> OpenDialog(std::string_view script) {
        const auto dialog = UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_Dialog>(UI_Dialog::NAME);
        dialog->Init(script);
        Step();
        return dialog;
    }
    // Press and release each get a frame, so that the input sees both. A tap therefore takes two
    // steps of game time.
    void TapDialog() {
        InputFeed::MouseDown({360.f, 900.f});
        Step();
        InputFeed::MouseUp({360.f, 900.f});
        Step();
    }
    // The side is the name of the text's node, such as "Text_Dialog_L", not "Left" or "Right". The
    // node must exist, because the result of the search is used unchecked.
    static std::string Line(const Handle<UI_Dialog>& dialog, std::string_view side) {
        return dialog->GetNode().FindDescendant(side)->GetComponent<Text>()->GetText();
    }
};

}  // namespace

TEST_CASE_FIXTURE(Scene, "every numbered tip is a toast of its own, but none during a lesson or for tip 168") {
    const auto manager = UI_Manager::GetInstance();
    // Counts are compared with this starting number, as the layer need not be empty when the case
    // begins.
    const int before = manager->GetWindowCountInLayer(UILayer::kTopMost);
    for (int i = 0; i < 5; ++i) Running<Tips>().ShowTips(1 + i);
    CHECK(manager->GetWindowCountInLayer(UILayer::kTopMost) == before + 5);
    const auto last = manager->GetWindow<UI_Tips_Common>(UI_Tips_Common::NAME, UILayer::kTopMost);
    REQUIRE(last);
    // The toast gets a frame before its text is read.
    Step();
    CHECK_FALSE(last->GetNode().FindDescendant("Text_TMP_Tips")->GetComponent<Text>()->GetText().empty());
    // They fade by themselves, and let touches through meanwhile.
    RunSeconds(3);
    CHECK(manager->GetWindowCountInLayer(UILayer::kTopMost) == before);

    Running<Tips>().ShowTips(Tips::kSilentTip);
    CHECK(manager->GetWindowCountInLayer(UILayer::kTopMost) == before);
    UI_TutorManager::GetInstance()->RunTutorWithName("Afk");
    REQUIRE(UI_TutorManager::GetInstance()->IsTutoring());
    // Tip 1 made a toast in the loop above, so the running lesson is what holds it back here.
    Running<Tips>().ShowTips(1);
    CHECK(manager->GetWindowCountInLayer(UILayer::kTopMost) == before);
}

TEST_CASE_FIXTURE(Scene, "a toast stands clear to be read for a second and a half, then fades and closes") {
    for (const std::string_view window : {UI_Tips_Common::NAME, UI_Tips_Common_MoveUp::NAME}) {
        CAPTURE(window);
        const Handle<Node> tip = UI_Manager::GetInstance()->CreateAndAddWindowByName(window, UILayer::kTopMost);
        REQUIRE(tip);
        // The panel goes away with its toast, so this handle has to be tested again after each
        // stretch of time.
        const Handle<CanvasGroup> panel = tip->FindDescendant("Panel")->GetComponent<CanvasGroup>();
        // The strip keeps between the play page's side columns, so that their captions stay readable under it.
        RunSeconds(0.05);
        const Rect screen = UiRect::Of(*tip).ScreenRect();
        const Rect strip = UiRect::Of(*tip->FindDescendant("Panel")).ScreenRect();
        // On a screen 720 wide, the strip has to lie between 136 and 584.
        CHECK(strip.x >= screen.x + kSideColumns);
        CHECK(strip.Max().x <= screen.Max().x - kSideColumns);
        // Adds up the time in which the panel is nearly opaque, in slices of 0.05 seconds, so a
        // second and a half is about 30 slices. The loop ends when the toast closes, or after five
        // seconds if it never does.
        double clear = 0, seconds = 0;
        for (; tip && seconds < 5; seconds += 0.05) {
            RunSeconds(0.05);
            // The toast may have closed during the slice just run, so the panel is tested before
            // its alpha is read.
            if (panel && panel->Alpha() > 0.95f) clear += 0.05;
        }
        CHECK(clear >= 1.5);
        // Tells a toast that closed by itself from a loop that ran out of time.
        CHECK_FALSE(tip);
    }
}

TEST_CASE_FIXTURE(Scene, "a tip shows a text key in the player's language, and any other text as it is") {
    const auto tip =
        UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_Tips_Common>(UI_Tips_Common::NAME, UILayer::kTopMost);
    const auto label = tip->GetNode().FindDescendant("Text_TMP_Tips")->GetComponent<Text>();
    tip->SetTipsText("Common_Confirm");
    // The key gave way to its English text, while the words below, which match no key, come
    // through unchanged.
    CHECK(label->GetText() == "Confirm");
    tip->SetTipsText("Not a key, just words");
    CHECK(label->GetText() == "Not a key, just words");
    tip->SetTipsTextColor(Color(1.f, 0.f, 0.f, 1.f));
    CHECK(label->GetColor() == Color(1.f, 0.f, 0.f, 1.f));
}

TEST_CASE_FIXTURE(Scene, "a story dialog goes on by a tap once a line is typed, and closes after its last line") {
    const Handle<UI_Dialog> dialog = OpenDialog("DialogMsg/Test");
    // Makes sure that the tap below falls while the line is being typed; otherwise it would test
    // something else.
    CHECK(dialog->IsTyping());
    TapDialog();
    RunSeconds(0.6);
    // The tap while typing was ignored: the first line stands whole.
    CHECK(Line(dialog, "Text_Dialog_L") == "First line of the test.");
    // Had the tap counted, the second line would be on show, and that one belongs to the right
    // side.
    CHECK_FALSE(dialog->GetNode().FindDescendant("Right")->IsActiveSelf());
    // The line is whole by now, so this tap moves the story on.
    TapDialog();
    RunSeconds(0.6);
    CHECK(Line(dialog, "Text_Dialog_R") == "Second line of the test.");
    TapDialog();
    RunSeconds(0.6);
    // The third line was the last, so this tap has nothing to go on to and closes the dialog.
    TapDialog();
    Step();
    CHECK_FALSE(dialog);
}

TEST_CASE_FIXTURE(Scene, "three quick taps skip a line that is typing, and then taps are ignored for two seconds") {
    const Handle<UI_Dialog> dialog = OpenDialog("DialogMsg/Test");
    // Three taps a tenth of a second apart fall within the typing of the first line. A lone tap
    // would be ignored there, as the case above shows.
    for (int tap = 0; tap < 3; ++tap) {
        TapDialog();
        RunSeconds(0.1);
    }
    // The right side belongs to the second line, so the first was skipped.
    CHECK(dialog->GetNode().FindDescendant("Right")->IsActiveSelf());
    RunSeconds(1);
    // About one second into the pause. The second line has had time to finish, so it is the pause
    // that makes this tap go unheard.
    TapDialog();
    CHECK(dialog->GetNode().FindDescendant("Right")->IsActiveSelf());
    // Together with the second above, this makes 2.2 seconds, which is past the pause.
    RunSeconds(1.2);
    TapDialog();
    Step();
    CHECK(dialog->GetNode().FindDescendant("Left")->IsActiveSelf());
    // The third line has just begun, so it is shorter than its full text. A first line left
    // standing would have the same 23 characters and fail here too.
    CHECK(Line(dialog, "Text_Dialog_L").size() < std::string("Third line of the test.").size());
}

TEST_CASE("the speakers stand as in a mirror in a language that reads from the right, in the story and the lessons") {
    for (const std::string_view language : {"English", "AR"}) {
        CAPTURE(language);
        // Each language gets a game of its own, and the language is set before the dialog and the
        // hint are made.
        Scene game;
        Localizer::SetLanguage(language);
        const bool fromRight = language == "AR";
        const auto centre = [](const Handle<Node>& node) {
            return node->GetComponent<UiRect>()->ScreenRect().Center().x;
        };
        // Whether the first is met before the second by an eye that reads the language.
        const auto readsFirst = [&](const Handle<Node>& first, const Handle<Node>& second) {
            REQUIRE(first);
            REQUIRE(second);
            // With centres at 100 and 400, the first node is read first in English, and the second
            // in a language read from the right.
            return fromRight ? centre(first) > centre(second) : centre(first) < centre(second);
        };

        const Handle<UI_Dialog> dialog = game.OpenDialog("DialogMsg/Test");
        game.RunSeconds(0.6);
        // This refers to the dialog's own node, so it must not be used once the window is removed
        // further down.
        const Node& story = dialog->GetNode();
        // The instructor comes before his words, and the player after his.
        CHECK(readsFirst(story.FindDescendant("Img_Avtara_L"), story.FindDescendant("Text_Dialog_L")));
        // The right side is still hidden while the first line shows, but its nodes already have
        // their places and can be compared.
        CHECK(readsFirst(story.FindDescendant("Text_Dialog_R"), story.FindDescendant("Img_Avtara_R")));
        // The portrait stands above its box, so a speaker's name and words start at the box's edge where the language
        // starts its lines, and run across it, clear of the portrait.
        const auto wordsSpanTheBox = [&](std::string_view side) {
            CAPTURE(side);
            const Rect box = story.FindDescendant(side == "L" ? "Left" : "Right")
                                 ->FindDescendant("Box")
                                 ->GetComponent<UiRect>()
                                 ->ScreenRect();
            const Rect portrait =
                story.FindDescendant(fmt::format("Img_Avtara_{}", side))->GetComponent<UiRect>()->ScreenRect();
            for (const std::string& words : {fmt::format("Text_Name_{}", side), fmt::format("Text_Dialog_{}", side)}) {
                CAPTURE(words);
                const Rect rect = story.FindDescendant(words)->GetComponent<UiRect>()->ScreenRect();
                // The gap where lines start: the left one in English, the right one when reading
                // from the right. With a box starting at 100 in English, the words may start no
                // further in than 132.
                CHECK((fromRight ? box.Max().x - rect.Max().x : rect.x - box.x) <= 32.f);
                // The same limit at the end of the lines, so that the words run across the whole
                // box and don't stop short of the far edge.
                CHECK((fromRight ? rect.x - box.x : box.Max().x - rect.Max().x) <= 32.f);
                // Printed if the check after it fails, so that both rectangles can be compared.
                INFO(fmt::format("{} {} {} {} / {} {} {} {}", rect.x, rect.y, rect.width, rect.height, portrait.x,
                                 portrait.y, portrait.width, portrait.height));
                CHECK_FALSE(rect.Overlaps(portrait));
            }
        };
        wordsSpanTheBox("L");
        // The first line has been typed out by now, so one tap is enough to bring up the right
        // side before it is measured.
        game.TapDialog();
        game.RunSeconds(0.6);
        REQUIRE(story.FindDescendant("Right")->IsActiveSelf());
        wordsSpanTheBox("R");
        // The story is cut short after its second line, so the dialog is removed by hand before
        // the hint is built.
        UI_Manager::GetInstance()->RemoveWindowByObj(Handle<Node>(&dialog->GetNode()), true);

        // The hint is made straight from its prefab, without the lesson around it, so it needs a
        // canvas of its own to be laid out.
        const Handle<Node> board = Node::Create("Board");
        board->AddComponent<Canvas>();
        const Handle<Node> hint = Instantiate(*Assets::LoadPrefab("Tutorial/Hints/Merge"), board);
        game.RunSeconds(0.5);
        CHECK(readsFirst(hint->FindDescendant("Portrait"), hint->FindDescendant("Words")));
    }
}

TEST_CASE_FIXTURE(Scene, "a dialog opened without a script tells the default one") {
    // Init is left out on purpose here, unlike in OpenDialog, so the dialog has to find a script
    // by itself.
    const auto dialog = UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_Dialog>(UI_Dialog::NAME);
    RunSeconds(1);
    CHECK(dialog->GetNode().FindDescendant("Left")->IsActiveSelf());
    CHECK_FALSE(Line(dialog, "Text_Dialog_L").empty());
}

namespace {

/// The steering lesson, open over the menu's scene as the battle would open it.
struct SteeringLesson : Scene {
    // Scene's constructor has finished by this point, so the menu is already running when the
    // lesson opens over it.
    SteeringLesson() {
        lesson = UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_Tutorial_Control>(UI_Tutorial_Control::NAME,
                                                                                          UILayer::kTopMost);
        Step();
    }
    // Moves one finger in equal parts, a frame for each, and lifts it at the end. Sliding 120 in 6
    // frames goes 20 a frame, and the last move lands exactly on the target. The cast keeps the
    // fraction from being cut to zero by whole-number division.
    void Slide(Vec2 by, int frames) {
        InputFeed::TouchDown(0, kFrom);
        Step();
        for (int frame = 1; frame <= frames; ++frame) {
            InputFeed::TouchMove(0, kFrom + by * (static_cast<float>(frame) / frames));
            Step();
        }
        InputFeed::TouchUp(0, kFrom + by);
        Step();
    }

    static constexpr Vec2 kFrom{360.f, 400.f};
    Handle<UI_Tutorial_Control> lesson;
};

}  // namespace

TEST_CASE_FIXTURE(SteeringLesson, "a quick first flick does not end the steering lesson, and a later slide does") {
    // While the lesson is open, losing focus must not bring up the pause window; the end of this
    // case checks that this is undone.
    CHECK_FALSE(Manager<CurrentBattle>().mNeedShowPauseUIWhenLoseFocus_);
    // The back key leaves the lesson alone.
    BackKeyControl::GetInstance()->removeMostTopUIWindow();
    Step();
    REQUIRE(lesson);
    // Far enough sideways, but it is the first touch and lasts just 6 frames, so it does not
    // count.
    Slide({120.f, 0.f}, 6);
    CHECK(lesson);
    // This touch is longer and no longer the first, but it goes straight up. The lesson asks for a
    // slide to the side.
    Slide({0.f, 300.f}, 30);
    CHECK(lesson);
    // A later touch may be short: 46 to the side in 3 frames is enough, though the first touch
    // went 120 in vain.
    Slide({46.f, 0.f}, 3);
    CHECK_FALSE(lesson);
    CHECK(Manager<TutorialFlags>().mBattleTutorialMoveTag_);
    CHECK(Manager<CurrentBattle>().mNeedShowPauseUIWhenLoseFocus_);
}

TEST_CASE_FIXTURE(SteeringLesson, "a first touch that has lasted half a second ends the lesson when it slides") {
    InputFeed::TouchDown(0, kFrom);
    // Just over the half second that a first touch must last. Holding still is not enough by
    // itself, as the next check shows.
    RunSeconds(0.6);
    CHECK(lesson);
    InputFeed::TouchMove(0, kFrom + Vec2(-60.f, 0.f));
    Step();
    // The lesson ends during the slide, while the finger is still down.
    CHECK_FALSE(lesson);
    // Lifts the finger, so that the touch does not stay pressed in the input after the case.
    InputFeed::TouchUp(0, kFrom);
    Step();
}

TEST_CASE_FIXTURE(Scene, "confirming the pilot's button without touching the choice keeps it on the screen") {
    const auto choice = UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_Tutorial_Co_Pilot_Skills>(
        UI_Tutorial_Co_Pilot_Skills::NAME, UILayer::kTopMost);
    // Starts from the other mode, so that staying on the screen can be put down to the
    // confirmation and not to what was set before.
    Manager<CurrentBattle>().SetPilotSkillMode(PilotSkillMode::eFollowPlayer);
    RunSeconds(1);
    choice->GetNode().FindDescendant("Btn_Confirm")->GetComponent<Button>()->OnClick();
    Step();
    CHECK(Manager<CurrentBattle>().GetPilotSkillMode() == PilotSkillMode::eStayScreen);
    CHECK(Manager<TutorialFlags>().mPilotSkillModeSelectedTag_);
    CHECK_FALSE(choice);
}

TEST_CASE("the steering lesson's hand slides from side to side within the screen in every language") {
    for (const std::string_view language : {"English", "AR"}) {
        CAPTURE(language);
        Scene game;
        Localizer::SetLanguage(language);
        const auto lesson = UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_Tutorial_Control>(
            UI_Tutorial_Control::NAME, UILayer::kTopMost);
        game.Step();
        const Handle<Node> glove = lesson->GetNode().FindDescendant("Glove");
        REQUIRE(glove);
        // Both limits start beyond their opposite ends, so the first frame replaces them with the
        // glove's real edges.
        float left = 1e9f;
        float right = -1e9f;
        // A slide each way and more.
        for (int frame = 0; frame < 150; ++frame) {
            game.Step();
            const Rect rect = glove->GetComponent<UiRect>()->ScreenRect();
            left = std::min(left, rect.x);
            right = std::max(right, rect.x + rect.width);
        }
        CHECK(left >= 0.f);
        CHECK(right <= 720.f);
        // It goes over the plane, in the middle of the screen.
        CHECK(left < 360.f);
        CHECK(right > 360.f);
    }
}

TEST_CASE_FIXTURE(Scene, "every page of a lesson's card is headed by its title, above its picture") {
    for (const std::string_view name : {"UI_Tutorial_Stage3", "UI_Tutorial_PilotSkills", "UI_Tutorial_UniqueSkill"}) {
        CAPTURE(name);
        const Handle<Node> lesson = UI_Manager::GetInstance()->CreateAndAddWindowByName(name, UILayer::kTopMost);
        REQUIRE(lesson);
        RunSeconds(0.5);
        int pages = 0;
        // Hidden pages are searched as well, because a card shows one page at a time and all of
        // them are to be counted.
        for (const Handle<Text>& title : lesson->GetComponentsInChildren<Text>(Search::eIncludeInactive)) {
            if (title->GetNode().Name() != "Title") continue;
            ++pages;
            // A page's words are filled in as it shows.
            if (!title->GetNode().IsActive()) continue;
            CHECK_FALSE(title->GetText().empty());
            // A title that begins this way would be a text key that was never turned into words.
            CHECK_FALSE(title->GetText().starts_with("Tutorial_"));
            // The picture of the page is under its title.
            const Rect heading = UiRect::Of(title->GetNode()).ScreenRect();
            // A title's siblings make up its page, so pictures are compared with the heading of
            // their own page.
            for (const Handle<Node>& part : title->GetNode().Parent()->Children()) {
                if (!part->IsActiveSelf() ||
                    !(part->Name().starts_with("Image_") || part->Name() == "Icon" || part->Name() == "Burst"))
                    continue;
                CAPTURE(part->Name());
                // With y growing upwards, the picture's top must not pass the title's bottom edge.
                // One unit is allowed for rounding: a title ending at 900 permits a top at 901.
                CHECK(UiRect::Of(*part).ScreenRect().Max().y <= heading.y + 1.f);
            }
        }
        // Stage3's and the pilot skill's two pages, the unique skill's one.
        CHECK(pages == (name == "UI_Tutorial_UniqueSkill" ? 1 : 2));
        // Each lesson is taken away before the next one opens over the same scene.
        UI_Manager::GetInstance()->RemoveWindowByObj(lesson, true);
        RunSeconds(0.2);
    }
}
