/*
 * Drives the settings window and the windows reached from it, and compares what they show with the
 * managers and the stored settings behind them. Many cases share a fixture that starts a new
 * player's game and opens the window; others begin in a battle or in the hangar, where the way the
 * game was started matters. Changes are made through toggles, pages, taps or service events,
 * followed by a few frames where the window needs them. The language outlasts a single window, so
 * a case that switches it puts it back or relaunches the game.
 */
#include <doctest/doctest.h>

#include <set>

#include "data/Tables.h"
#include "engine/core/runtime/FileWriter.h"
#include "engine/core/runtime/Settings.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/text/InputField.h"
#include "engine/ui/text/Text.h"
#include "framework/localization/Localizer.h"
#include "framework/sound/SoundManager.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/CurrentBattle.h"
#include "game/session/LanguageSetting.h"
#include "game/session/SocialAccount.h"
#include "game/session/VoiceSetting.h"
#include "game/state/PlayerSettings.h"
#include "net/NetHost.h"
#include "net/http/NetConfig.h"
#include "protocol/common/Profile.pb.h"
#include "save/PlayerArchive.h"
#include "services/sdk/KeloSdkListener.h"
#include "support/HeldWriter.h"
#include "support/Screenshot.h"
#include "support/framework/Language.h"
#include "support/game/NewPlayer.h"
#include "support/player/Journey.h"
#include "tables/LoadingHint.h"
#include "ui/menu/settings/UI_DeleteSave.h"
#include "ui/menu/settings/UI_RedeemCode_Popup.h"
#include "ui/menu/settings/UI_Setting.h"
#include "ui/widgets/input/BackKeyControl.h"
#include "ui/widgets/kit/ButtonLook.h"
#include "whole/ui/hangar/InHangar.h"

namespace {

// A switch bears its toggle either on the named node itself or on a child called Track, and both
// forms are used in this window. The name must exist in the window, with a toggle in one of the
// two places.
Handle<Toggle> ToggleOf(const Handle<Node>& window, std::string_view name) {
    const Handle<Node> node = window->FindDescendant(name);
    const auto toggle = node->GetComponent<Toggle>();
    return toggle ? toggle : node->FindDescendant("Track")->GetComponent<Toggle>();
}

struct SettingsWindow {
    // The game has to be running before the window can be opened, and the half second lets the
    // window fill in its choices before a case reads them.
    SettingsWindow() {
        game.Start();
        settings = UI_Manager::Open<UI_Setting>();
        REQUIRE(settings);
        game.RunSeconds(0.5);
    }
    // Goes through the window's handle, so it may be called only while the window still exists.
    Handle<Node> Window() const { return Handle<Node>(&settings->GetNode()); }

    // Declared before the handle, so the game is built first and torn down last.
    NewPlayer game;
    Handle<UI_Setting> settings;
};

}  // namespace

TEST_CASE_FIXTURE(SettingsWindow, "opening the settings shows the stored choices and changes none") {
    Screenshot().Keep("UI_Setting");
    const PlayerSettings& stored = Running<PlayerSettings>();
    CHECK(ToggleOf(Window(), "Btn_Quality_High")->IsOn() == stored.mUseHighQuality_);
    // This switch and the next hide or disable something, so each is on when the setting behind it
    // is off.
    CHECK(ToggleOf(Window(), "Btn_Number")->IsOn() == !stored.mNewIsShowHurtText_());
    CHECK(ToggleOf(Window(), "Btn_Slow")->IsOn() == !Manager<CurrentBattle>().mEnableUntouchSlow_);
    // The page switches on only the second of a pair; the first is on in the template.
    const bool follows = Manager<CurrentBattle>().mPlayerControlMode_ == PlayerControlMode::eFollowFinger;
    CHECK(ToggleOf(Window(), "Btn_Controls_2")->IsOn() == follows);
    CHECK(ToggleOf(Window(), "Btn_Controls_1")->IsOn() == !follows);
}

TEST_CASE_FIXTURE(SettingsWindow, "each game switch is on when its feature is off, and says so") {
    ToggleOf(Window(), "Btn_Setting_Game")->SetOn(true);
    game.RunSeconds(0.2);
    // The pages behind the two tabs exclude each other: the game page comes up and the general one
    // goes.
    CHECK(Window()->FindDescendant("Bg_Setting_Game")->IsActiveSelf());
    CHECK_FALSE(Window()->FindDescendant("Bg_Setting")->IsActiveSelf());
    Screenshot().Keep("UI_Setting_Game");

    ToggleOf(Window(), "Btn_Sound")->SetOn(true);
    CHECK(SoundManager::GetInstance()->IsSoundMute());
    ToggleOf(Window(), "Btn_Music")->SetOn(true);
    CHECK(SoundManager::GetInstance()->IsMusicMute());
    // The music choice is written to the stored settings as well, with 1 for muted.
    CHECK(Settings::Current().GetInt("music") == 1);
    const bool numbersHidden = ToggleOf(Window(), "Btn_Number")->IsOn();
    // Flips the switch from whatever it was. If the numbers were hidden, the switch goes off and
    // they are shown, so the shown flag must equal the earlier hidden one; the other way round
    // works alike.
    ToggleOf(Window(), "Btn_Number")->SetOn(!numbersHidden);
    CHECK(Running<PlayerSettings>().mIsShowHurtText_ == numbersHidden);
    CHECK(Running<PlayerSettings>().mIsChangedHurtText_);
    ToggleOf(Window(), "Btn_Controls_1")->SetOn(true);
    CHECK(Manager<CurrentBattle>().mPlayerControlMode_ == PlayerControlMode::eOffsetFinger);
    // The fourth control button belongs to another setting than the first: it changes the pilot
    // skill's mode and not the way the plane is steered.
    ToggleOf(Window(), "Btn_Controls_4")->SetOn(true);
    CHECK(Manager<CurrentBattle>().mPilotSkillMode_ == PilotSkillMode::eFollowPlayer);
}

TEST_CASE_FIXTURE(SettingsWindow, "the voice page keeps the toggle that is on, and Japanese when none is") {
    Page_VoiceSAComponent& voice = *settings->Page_Voice;
    voice.Open();
    game.RunSeconds(0.2);
    // A stored None follows the language: English here.
    CHECK(voice.Btn_en->IsOn());
    // The choice is taken over when the page closes, so the manager, the stored number and the
    // label are read only after ClosePage.
    voice.Btn_zhCN->SetOn(true);
    voice.ClosePage();
    CHECK(Manager<VoiceSetting>().mVoiceType_ == VoiceSetting::VoiceType::Chinese);
    CHECK(Settings::Current().GetInt("Voice_Sound") == 2);
    CHECK(Window()->FindDescendant("Text_TMP_SelectedVoice")->GetComponent<Text>()->GetText() == "普通话");

    voice.Open();
    game.RunSeconds(0.2);
    // The one toggle that was on goes off, so the page closes with none chosen and stores 3 where
    // the Chinese voice had stored 2.
    voice.Btn_zhCN->SetOn(false);
    voice.ClosePage();
    CHECK(Settings::Current().GetInt("Voice_Sound") == 3);
}

TEST_CASE_FIXTURE(SettingsWindow, "the Chinese voice is named in the script of the player's Chinese") {
    // A player reading traditional Chinese is not shown the simplified name of Mandarin.
    for (const auto& [language, name] : {std::pair{"Chinese", "普通话"}, std::pair{"TW", "普通話"}}) {
        CAPTURE(language);
        UseLanguage(language);
        Page_VoiceSAComponent& voice = *settings->Page_Voice;
        voice.Open();
        game.RunSeconds(0.2);
        voice.Btn_zhCN->SetOn(true);
        voice.ClosePage();
        CHECK(Window()->FindDescendant("Text_TMP_SelectedVoice")->GetComponent<Text>()->GetText() == name);
        // Opens the page once more to switch the Chinese voice off, so that in the next round
        // setting it on is a real change again.
        voice.Open();
        game.RunSeconds(0.2);
        voice.Btn_zhCN->SetOn(false);
        voice.ClosePage();
    }
    // Puts English back, since other cases take it as the language they start in.
    UseLanguage("English");
}

TEST_CASE_FIXTURE(SettingsWindow,
                  "choosing the current language again reloads nothing; the back key closes only that page") {
    Page_LanguageSAComponent& language = *settings->Page_Language;
    // Remembered so that the language can be compared after the back key has closed the page.
    const int before = Manager<LanguageSetting>().mLocalLanguage_();
    language.Open();
    game.RunSeconds(0.5);
    BackKeyControl::GetInstance()->removeMostTopUIWindow();
    game.RunSeconds(1);
    CHECK_FALSE(language.GetNode().IsActiveSelf());
    // The handle still holds, so the back key took only the page on top and left the window
    // beneath it; with no loading curtain, no reload has begun either.
    CHECK(settings);
    CHECK_FALSE(UI_Manager::GetInstance()->IsWindowExist("UI_LoadingSpine"));
    CHECK(Manager<LanguageSetting>().mLocalLanguage_() == before);
}

TEST_CASE_FIXTURE(SettingsWindow, "the language page, gone with its window while open, is not closed by the back key") {
    settings->Page_Language->Open();
    game.RunSeconds(0.5);
    // The window is destroyed directly while its page is still open, so the page gets no ordinary
    // close. The back key pressed afterwards must cope with a page that no longer exists.
    Window()->Destroy();
    game.RunSeconds(0.5);
    BackKeyControl::GetInstance()->removeMostTopUIWindow();
    game.RunSeconds(1);
    CHECK_FALSE(settings);
}

TEST_CASE("a new code is six of 62 characters, typed exactly, and only the code itself confirms") {
    std::set<char> seen;
    // 400 codes of six make 2400 characters, about 39 for each of the 62 if they are drawn evenly.
    // One of them staying unseen by chance is therefore next to impossible.
    for (int i = 0; i < 400; ++i) {
        const std::string code = UI_DeleteSave::GetRnd(6, true, true, true, false, {});
        REQUIRE(code.size() == 6);
        for (const char c : code) {
            CHECK(std::isalnum(static_cast<unsigned char>(c)));
            seen.insert(c);
        }
    }
    CHECK(seen.size() == 62);
    // With only the fourth flag set, none of the sampled letters and digits may turn up. With no
    // flag set, as in the next line, the characters handed in are the only source, so "a" gives
    // "aaaa".
    CHECK(UI_DeleteSave::GetRnd(3, false, false, false, true, "").find_first_of("abcXYZ019") == std::string::npos);
    CHECK(UI_DeleteSave::GetRnd(4, false, false, false, false, "a") == "aaaa");

    NewPlayer game;
    game.Start();
    const auto window = UI_Manager::Open<UI_DeleteSave>();
    game.RunSeconds(0.5);
    const std::string code = window->Code();
    CHECK(window->Text_Device_1->GetText().find(" " + code + " ") != std::string::npos);
    // With the spaces that frame it on screen, or with one letter in the other case, it does not match.
    std::string otherCase = code;
    for (char& c : otherCase)
        c = std::isupper(static_cast<unsigned char>(c)) ? static_cast<char>(std::tolower(c))
                                                        : static_cast<char>(std::toupper(c));
    // Letters change case and digits stay as they are, so a code of digits alone comes back
    // unchanged. It would then rightly match, and an empty text is tried in its place.
    const bool hasLetter = otherCase != code;
    for (const std::string& typed : {" " + code + " ", hasLetter ? otherCase : std::string()}) {
        window->Input_Delete_Key->SetText(typed);
        CHECK_FALSE(window->Btn_Ok1->IsInteractable());
    }
    window->Input_Delete_Key->SetText(code);
    CHECK(window->Btn_Ok1->IsInteractable());
    // The button follows the field in both directions: clearing the text locks it again.
    window->Input_Delete_Key->SetText("");
    CHECK_FALSE(window->Btn_Ok1->IsInteractable());

    // The window's own codes are of the characters that no reader confuses: never "liBILi", nor a letter that a
    // Cyrillic keyboard writes alike ("XAMHTF" typed in Russian is another text).
    CHECK(UI_DeleteSave::kClearCharacters.find_first_of("ABCEHKMOPTXY") == std::string_view::npos);
    for (int i = 0; i < 50; ++i) {
        // Each refresh draws a new code, so the 50 rounds look at 300 characters.
        window->Refresh();
        CAPTURE(window->Code());
        CHECK(window->Code().size() == 6);
        CHECK(window->Code().find_first_not_of(UI_DeleteSave::kClearCharacters) == std::string::npos);
    }
}

TEST_CASE("the player's id stands whole on one line beside its Copy button, at a size still read") {
    Journey game = Journey::InBattle(Journey::Stage{1});
    game.WaitForWave(0);
    // The back end's ids are of this form and length.
    NetHost::Current().SetLoginUuid("c982f6db-67f8-9fe9-e981-72b24cf82f38");
    // Opened only after the id has been set, so that the page shows this id.
    const auto settings = UI_Manager::Open<UI_Setting>();
    REQUIRE(settings);
    game.RunSeconds(0.5);
    const Text& id = *settings->GetNode().FindDescendant("Text_UID")->GetComponent<Text>();
    CAPTURE(id.GetText());
    // The id set above has 36 characters. The bound keeps a short or empty text from passing the
    // layout checks below without proving anything.
    REQUIRE(id.GetText().size() >= 32);
    CHECK(id.Layout().lines.size() == 1);
    CHECK_FALSE(id.CutsAWord());
    // The text may shrink to fit the line, but not below the smallest size that its own style
    // allows.
    CHECK(id.Layout().fontSize >= id.Style().minSize);
}

TEST_CASE("the version line names the installed app's version in a battle begun without the splash too") {
    Journey game;
    // The platform's file must be in place before the game begins. Its entry "9" holds the version
    // expected in the line.
    game.AddFile("Platform/DesktopPlatform.json", R"({"config": {"9": "2.3.4"}})");
    // Goes straight into the battle with stage index 1, so no splash has run that could have set
    // the version.
    game.Begin({.chooseBattle = [] { Manager<CurrentBattle>().SetCurrentStageIndex(1); }});
    game.WaitForWave(0);
    const auto settings = UI_Manager::Open<UI_Setting>();
    REQUIRE(settings);
    game.RunSeconds(0.5);
    const std::string line = settings->GetNode().FindDescendant("Text_Version")->GetComponent<Text>()->GetText();
    CAPTURE(line);
    // The version, and then the server's label, as the form of the line has them.
    CHECK(line.starts_with(" 2.3.4"));
    // Longer than the version with a space on either side, so something must follow it; what the
    // label says is left open.
    CHECK(line.size() > std::string_view(" 2.3.4 ").size());
}

TEST_CASE("the version line of a game begun at its splash names the version that the installed app gives") {
    InHangar menu;
    const std::string installed = NetHost::Current().GetConfig(NetHost::Config::eVersionName);
    // An unset or empty version would make the comparison below pass or fail for the wrong reason,
    // so both are ruled out first.
    REQUIRE(installed != NetHost::kUnsetConfig);
    REQUIRE_FALSE(installed.empty());
    const auto settings = UI_Manager::Open<UI_Setting>();
    REQUIRE(settings);
    menu.game.RunSeconds(0.5);
    Screenshot().Keep("UI_Setting_Version");
    const std::string line = settings->GetNode().FindDescendant("Text_Version")->GetComponent<Text>()->GetText();
    // The whole line is compared here: a space, the version, the server's prefix and a closing
    // space.
    CHECK(line == " " + installed + NetConfig::AddrPrefix() + " ");
}

TEST_CASE("the sound and the language chosen in the settings are kept after a restart") {
    Journey game = Journey::InBattle(Journey::Stage{1});
    game.WaitForWave(0);
    const auto settings = UI_Manager::Open<UI_Setting>();
    game.RunSeconds(0.5);
    game.Tap("UI_Setting/Btn_Setting_Game");
    game.Tap("UI_Setting/Btn_Sound/Track");
    CHECK(SoundManager::GetInstance()->IsSoundMute());
    // Back to the first tab, where the language button stands; the sound switch is on the game
    // tab.
    game.Tap("UI_Setting/Btn_Setting");
    game.Tap("UI_Setting/Btn_Language");
    game.RunSeconds(0.5);
    // Collected while the game still speaks English, because Localizer::Get answers in the current
    // language. Afterwards it would give the German tips, and the comparison would be worthless.
    std::set<std::string> englishTips;
    for (int row = 0; row < RowCount(tables::LoadingHint::kTable); ++row)
        englishTips.insert(Localizer::Get(Cell(tables::LoadingHint::Text, row)));
    game.Tap("UI_Setting/Btn_DE");
    // The new language takes effect when the page is closed, and the reload follows from that.
    game.Tap("UI_Setting/Page_Language/Btn_Close");
    // The menu is built again in the new language, and the curtain that hides the reload speaks it already.
    game.WaitFor("UI_LoadingSpine");
    // The settings window went down with the old menu, so its handle is empty.
    CHECK_FALSE(settings);
    const std::string tip = game.Read("UI_LoadingSpine/Text_TMP_Tips_New");
    CAPTURE(tip);
    CHECK_FALSE(tip.empty());
    CHECK_FALSE(englishTips.contains(tip));
    CHECK(Localizer::Language() == "DE");
    CHECK(Settings::Current().GetInt("LocalLanguage") == 7);
    // The language of the sound is stored along with that of the texts, both as 7.
    CHECK(Settings::Current().GetInt("LocalLanguage_Sound") == 7);
    game.RunSeconds(5);

    game.Relaunch();
    // HasManager is asked first, since the managers are not there yet early in a launch. The
    // archive must then be loaded before the choices are read.
    REQUIRE(game.RunUntil([] { return HasManager() && Manager<PlayerArchive>().ArchiveIsLoad(); }, 60));
    game.RunSeconds(2);
    CHECK(Localizer::Language() == "DE");
    CHECK(SoundManager::GetInstance()->IsSoundMute());
}

TEST_CASE("opening and closing the settings window again and again leaves one save waiting, however late the writer") {
    Journey game = Journey::InBattle(Journey::Stage{1});
    game.WaitForWave(0);
    FileWriter& writer = Use<FileWriter>();
    // Empties the queue first, so that what is counted later comes from this case alone.
    writer.Finish();
    // Holds the writer back, so saves that are asked for stay in the queue and can be counted.
    HeldWriter busy;
    UI_Manager& windows = *UI_Manager::GetInstance();
    const auto openAndClose = [&](int times) {
        for (int i = 0; i < times; ++i) {
            // The window is created and removed again before the next frame, and then two frames
            // pass.
            windows.RemoveWindowByObj(windows.CreateAndAddWindowByName("UI_Setting"), true);
            game.Step(2);
        }
    };
    openAndClose(5);
    const size_t waiting = writer.Waiting();
    // At least one save must be waiting, or an equal count after the longer round would prove
    // nothing.
    CHECK(waiting >= 1);
    openAndClose(40);
    // Forty more rounds add nothing to the queue. Were each opening to queue a save of its own,
    // the count would have grown by 40.
    CHECK(writer.Waiting() == waiting);
    // The writer is let go before Finish, which needs it at work to get through the queue.
    busy.Release();
    writer.Finish();
}

TEST_CASE_FIXTURE(SettingsWindow,
                  "a sign-in result turns the account row; a failure changes nothing, and signing out keeps the name") {
    Page_SettingSAComponent& page = *settings->Page_Setting;
    // A reference into the account's own record, so what the page changes on signing out is seen
    // here without asking again.
    FbInformation& social = *Manager<SocialAccount>().mFbInformation_;
    social.set_fbname("Ace");
    CHECK(page.Btn_FbLogin->GetNode().IsActiveSelf());
    (*KeloSdkListener::OnSNSEvent)(KeloSdk::SnsEventType::LoginFailed, 0);
    CHECK(page.Btn_FbLogin->GetNode().IsActiveSelf());
    // The pretend platform has no account signed in: the row turns, and the record stays.
    (*KeloSdkListener::OnSNSEvent)(KeloSdk::SnsEventType::LoginSuccess, 0);
    CHECK(page.Btn_FbLogout->GetNode().IsActiveSelf());
    CHECK_FALSE(page.Btn_FbLogin->GetNode().IsActiveSelf());
    CHECK_FALSE(social.islogin());

    // Set by hand, as the sign-in event above left it false; without this, signing out would have
    // nothing to change.
    social.set_islogin(true);
    // Begins to watch only now, so the redraws caused by the sign-in events are not counted with
    // the one that signing out must bring.
    RefreshWatch redraws("RefreshFbLogin");
    page.Btn_FbLogout->OnClick();
    CHECK_FALSE(social.islogin());
    CHECK(social.fbname() == "Ace");
    CHECK(redraws.Texts() == std::vector<std::string>{""});
}

TEST_CASE_FIXTURE(SettingsWindow,
                  "the gift code row opens the window to type the code in, whose claim button waits for a code") {
    settings->Page_Setting->Btn_Redeem->OnClick();
    game.Step(2);
    const auto window = UI_Manager::Find<UI_RedeemCode_Popup>();
    REQUIRE(window);
    // The button is shown from the start but cannot be pressed until the field holds some text.
    CHECK(window->Btn_Claim->GetNode().IsActive());
    CHECK_FALSE(window->Btn_Claim->IsInteractable());
    // Greyed as every button that cannot act, not merely dimmed.
    CHECK_FALSE(button_look::LooksAbleToAct(window->Btn_Claim->GetNode()));
    window->InputField_->SetText("SPRING");
    // Text in the field is enough to free the button; nothing has been claimed at this point.
    CHECK(window->Btn_Claim->IsInteractable());
    CHECK(button_look::LooksAbleToAct(window->Btn_Claim->GetNode()));
}

TEST_CASE_FIXTURE(SettingsWindow, "the picture quality offers its two choices in one order wherever it is chosen") {
    // The settings, the pause and the frame-rate prompt: Normal first, High after it.
    const auto normalFirst = [](const Handle<Node>& window) {
        REQUIRE(window);
        // The positions on screen are compared and not the order of the nodes, so the test holds
        // however each window is built.
        const float normal = window->FindDescendant("Btn_Quality_Normal")->Position().x;
        const float high = window->FindDescendant("Btn_Quality_High")->Position().x;
        return normal < high;
    };
    CHECK(normalFirst(Window()));
    for (const std::string_view name : {"UI_Pause", "UI_Tips_DynamicQuality"}) {
        CAPTURE(name);
        // Each window is opened above the others and removed again before the next, so only one of
        // the two stands at a time.
        const Handle<Node> window = UI_Manager::GetInstance()->CreateAndAddWindowByName(name, UILayer::kTopMost);
        game.RunSeconds(0.5);
        CHECK(normalFirst(window));
        UI_Manager::GetInstance()->RemoveWindowByObj(window, true);
        game.RunSeconds(0.2);
    }
}
