/*
 * Tests the windows that interrupt a session: the notice pop-up, for updates, closed logins and
 * bans, and the window that ends an offer or asks for a new start. Most cases open a window over a
 * battle, let game time run, press a button and look at what is left open. The ban cases set the
 * calendar's clock and the ban's end themselves, so no real waiting is needed. The last case runs
 * on a rig with a connected server, which refuses a request to set off the restart.
 */
#include <doctest/doctest.h>
#include <fmt/ranges.h>

#include "engine/input/Input.h"
#include "engine/text/LineBreaks.h"
#include "engine/ui/canvas/UiRect.h"
#include "engine/ui/text/Text.h"
#include "framework/localization/Localizer.h"
#include "framework/windows/UI_Manager.h"
#include "game/session/Calendar.h"
#include "game/session/ServiceNotices.h"
#include "game/session/SessionFlags.h"
#include "game/sync/LoginState.h"
#include "game/sync/refresh/TimedRefreshInfoManager.h"
#include "ops/OperationFrame.h"
#include "ops/OpsRig.h"
#include "ops/PlaneTcpOp.h"
#include "protocol/common/Announcements.pb.h"
#include "support/Screenshot.h"
#include "support/player/Journey.h"
#include "support/ui/WindowCheck.h"
#include "ui/widgets/input/BackKeyControl.h"
#include "ui/widgets/session/UI_Date_Update.h"
#include "ui/widgets/session/UI_Notice_Popup.h"

namespace {

Notice Of(uint32_t type, std::string text = {}) {
    Notice notice;
    notice.set_type(type);
    notice.set_msg(std::move(text));
    return notice;
}

// A missing node counts as not shown, so a CHECK_FALSE on it also passes when the name isn't
// found.
bool Shown(const Handle<Node>& node) {
    return node && node->IsActiveSelf();
}

// Connects as it is built, so a test body starts with the link up. The replies' callbacks write
// into heard.
struct AccountRig : OpsRig {
    AccountRig() { Connect(); }
    Lines heard;
};

}  // namespace

TEST_CASE("a forced update has no way out; an optional one stays open after the confirm") {
    Journey game = Journey::InBattle(Journey::Stage{1});
    const Handle<Node> base = Node::Create("UI_InGame");
    // Gives the back key's list a window besides the notice.
    BackKeyControl::GetInstance()->registUIWindow(base, nullptr);

    auto forced = UI_Manager::Open<UI_Notice_Popup>(UILayer::kTopMost);
    forced->Init(Of(2));
    game.RunSeconds(0.5);
    CHECK_FALSE(forced->GetNode().FindDescendant("Btn_Close")->IsActiveSelf());
    CHECK(forced->GetNode().FindDescendant("Btn_Confirm")->IsActiveSelf());
    // The back key must not close the forced notice either.
    BackKeyControl::GetInstance()->removeMostTopUIWindow();
    game.RunSeconds(0.5);
    CHECK(UI_Manager::Find<UI_Notice_Popup>());
    // Removed by hand, as the forced notice has no way out. Left open, it would satisfy the search
    // by type at the end, whatever became of the optional one.
    UI_Manager::GetInstance()->RemoveWindowByObj(forced->GetNode(), true);
    game.RunSeconds(0.5);

    auto optional = UI_Manager::Open<UI_Notice_Popup>(UILayer::kTopMost);
    optional->Init(Of(3, "A new version is out."));
    game.RunSeconds(0.5);
    optional->GetNode().FindDescendant("Btn_Confirm")->GetComponent<Button>()->OnClick();
    game.RunSeconds(0.5);
    CHECK(UI_Manager::Find<UI_Notice_Popup>());
}

TEST_CASE("a notice with no button, such as the logins-closed one, stands in a panel sized for its text and its id") {
    Journey game = Journey::InBattle(Journey::Stage{1});
    const auto panelOf = [](UI_Notice_Popup& window) {
        return UiRect::Of(*window.GetNode().FindDescendant("Panel")).ScreenRect();
    };
    auto full = UI_Manager::Open<UI_Notice_Popup>(UILayer::kTopMost);
    full->Init(Of(3, "A new version is out."));
    game.RunSeconds(0.5);
    // The height is kept as a number because the window it is measured on is removed before the
    // second one opens.
    const float fullHeight = panelOf(*full).height;
    UI_Manager::GetInstance()->RemoveWindowByObj(full->GetNode(), true);
    game.RunSeconds(0.5);

    auto closed = UI_Manager::Open<UI_Notice_Popup>(UILayer::kTopMost);
    closed->Init("Logins are closed for now. Please try again later.", false, true);
    closed->SetShowID("c982f6db-67f8-9fe9-e981-72b24cf82f38");
    game.RunSeconds(0.5);
    Node& node = closed->GetNode();
    CHECK_FALSE(Shown(node.FindDescendant("Btn_Close")));
    CHECK_FALSE(Shown(node.FindDescendant("Btn_Confirm")));
    const Rect panel = panelOf(*closed);
    // The room of the missing button given up.
    CHECK(panel.height <= fullHeight - 96.f);
    const auto rectOf = [&](std::string_view name) { return UiRect::Of(*node.FindDescendant(name)).ScreenRect(); };
    const Rect text = rectOf("Text_Content");
    const Rect id = rectOf("Text_UID");
    // The text's box no taller than its lines and a margin above and below: no empty band under the title.
    const float lines = node.FindDescendant("Text_Content")->GetComponent<Text>()->Measure(eAxisY).preferred;
    // The margins may take 64 and rounding 1: lines that measure 100 high allow a box of up to
    // 165.
    CHECK(text.height <= lines + 64.f + 1.f);
    // Screen y grows upwards here, so the text's lower edge must lie at or above the id's upper
    // edge. From the bottom up come the panel's edge, the id, the text and the title bar, which
    // the text may overlap by up to 16.
    CHECK(text.y >= id.Max().y);
    CHECK(id.y >= panel.y);
    CHECK(text.Max().y <= rectOf("TitleBar").y + 16.f);
    // Joined into one string, so that a failure prints the faults themselves and not just their
    // number.
    CHECK(fmt::format("{}", fmt::join(WindowFaults(*node.FindDescendant("Panel")), "; ")) == "");
    // The id says what it is, and Copy takes the id alone.
    const std::string shown = node.FindDescendant("Text_UID")->GetComponent<Text>()->GetText();
    const std::string caption = Localizer::Get("Notice_PlayerId");
    CHECK_MESSAGE(shown.starts_with(caption + "\n"), shown);
    // The label holds the id as KeptWhole returns it, while the clipboard below must hold the
    // plain id.
    CHECK(shown.ends_with("\n" + engine::KeptWhole("c982f6db-67f8-9fe9-e981-72b24cf82f38")));
    // The id is one word: the caption's line and the id's, none cut.
    const Text& label = *node.FindDescendant("Text_UID")->GetComponent<Text>();
    CHECK(label.Layout().lines.size() == 2);
    CHECK_FALSE(label.CutsAWord());
    game.Tap("UI_Notice_Popup/Btn_Copy");
    CHECK(Input::Clipboard() == "c982f6db-67f8-9fe9-e981-72b24cf82f38");
    // The version under it says what it is.
    const std::string version = node.FindDescendant("Text_Version")->GetComponent<Text>()->GetText();
    CHECK_MESSAGE(version.starts_with(Localizer::Get("Settings_Version") + " "), version);
}

TEST_CASE("a notice sorts above every window, one opened after it included, so that its button stays in reach") {
    Journey game = Journey::InBattle(Journey::Stage{1});
    int confirmed = 0;
    auto notice = UI_Manager::Open<UI_Notice_Popup>(UILayer::kTopMost);
    notice->Init("The server is being looked after.", [&confirmed] { ++confirmed; });
    game.RunSeconds(0.5);
    // A pop-up that dims the whole screen, on the same layer and numbered after the notice.
    UI_Manager::Open<UI_Date_Update>(UILayer::kTopMost);
    game.RunSeconds(0.5);
    Screenshot().Keep("notice-above-later-window");
    // The tap goes through the screen, unlike a direct OnClick, so what covers the button matters.
    game.Tap("UI_Notice_Popup/Btn_Confirm");
    game.RunSeconds(0.5);
    CHECK(confirmed == 1);
}

TEST_CASE("the ban notice counts down and, once the ban is over, closes and lets the player play") {
    Journey game = Journey::InBattle(Journey::Stage{1});
    auto& calendar = Manager<Calendar>();
    calendar.mSyncTime_ = static_cast<uint64_t>(Calendar::GetLocalTimeStamp(true));
    // The clock counts milliseconds, so the ban ends 120 seconds after the synced time.
    LoginState::BlackExpiredTime = static_cast<int64_t>(calendar.mSyncTime_) + 120'000;
    ServiceNotices::RefreshBlackTip();
    CHECK_FALSE(*SessionFlags::IsCanPlay);
    game.RunSeconds(2);
    REQUIRE(UI_Manager::Find<UI_Notice_Popup>());
    // Moves the clock to the ban's end at least. Reaching it is enough, since a ban holds only
    // while its end is still ahead.
    calendar.mSyncTime_ += 120'000;
    game.RunSeconds(2);
    CHECK_FALSE(UI_Manager::Find<UI_Notice_Popup>());
    // The end is cleared to 0, which counts as no ban.
    CHECK(*LoginState::BlackExpiredTime == 0);
    CHECK(*SessionFlags::IsCanPlay);
}

TEST_CASE("the offer's end closes its window and runs the action") {
    Journey game = Journey::InBattle(Journey::Stage{1});
    int closed = 0;
    const auto window = UI_Date_Update::ShowTimeExpiredWindow([&closed] { ++closed; });
    game.RunSeconds(0.5);
    CHECK(Shown(window->GetNode().FindDescendant("Title_2")));
    CHECK_FALSE(Shown(window->GetNode().FindDescendant("Title_1")));
    window->GetNode().FindDescendant("Btn_Date_Update")->GetComponent<Button>()->OnClick();
    game.RunSeconds(0.5);
    CHECK_FALSE(UI_Manager::Find<UI_Date_Update>());
    CHECK(closed == 1);
}

TEST_CASE("a ban holds only while the server's clock is before its end") {
    Journey game = Journey::InBattle(Journey::Stage{1});
    auto& calendar = Manager<Calendar>();
    calendar.mSyncTime_ = 1000;
    // With the clock at 1000, an end of 0 or of exactly 1000 is no ban, and 1001 is one: the
    // comparison is strict.
    for (const auto& [end, banned] : {std::pair<int64_t, bool>{0, false}, {1000, false}, {1001, true}}) {
        LoginState::BlackExpiredTime = end;
        CHECK(ServiceNotices::IsInBlackList() == banned);
    }
}

TEST_CASE_FIXTURE(AccountRig, "outdated data asks to start again, and its confirm ends the session before the splash") {
    game.Start();
    // The flags are raised by hand so that finding them false after the confirm proves that it
    // cleared them.
    OperationFrame::IsInit = true;
    OperationFrame::IsLogin = true;
    LoginState::HasRequestLogin = true;
    REQUIRE(tcp->IsConnect());
    {
        // Lives only for this block, so the error is expected from the refused request and from
        // nothing after it.
        const ExpectedError refused("error code:65");
        // The callback runs on refusal too, with a null reply, which is noted as "none".
        PlaneTcpOp::GetTimedRefreshDatas("{}",
                                         [this](const auto* reply) { heard.push_back(reply ? "reply" : "none"); });
        server->Refuse(Next(), 65);
        REQUIRE(game.RunUntil([&] { return !heard.empty(); }));
    }
    CHECK(heard == Lines{"none"});
    const auto window = UI_Manager::Find<UI_Date_Update>();
    REQUIRE(window);
    window->GetNode().FindDescendant("Btn_Date_Update")->GetComponent<Button>()->OnClick();
    // No game time runs between the click and these checks, so the flags must fall and the link
    // must close within the click itself.
    CHECK_FALSE(*OperationFrame::IsLogin);
    CHECK_FALSE(*OperationFrame::IsInit);
    CHECK_FALSE(*LoginState::HasRequestLogin);
    CHECK_FALSE(tcp->IsConnect());
    // The manager may not exist, and then there is nothing to check. If it does, its refreshes
    // must be paused.
    if (const auto refresh = TimedRefreshInfoManager::GetInstance()) CHECK(refresh->IsPaused());
}
