/*
 * Opens the achievement path in a running game and checks its rows, its looks and both ways of
 * claiming rewards. Path sets up a player offline or online without an answering server, while
 * ServedPath adds one whose answer a test can replace. Both set the progress and clear the claim
 * marks before the window opens, so the rows are built from a known state. The claims are then
 * followed through the marks in StageAwards and the popup that shows the goods.
 */
#include <doctest/doctest.h>

#include "data/stages/StageAward.h"
#include "engine/ui/canvas/UiRect.h"
#include "engine/ui/graphics/Image.h"
#include "framework/windows/UI_Manager.h"
#include "game/session/SessionFlags.h"
#include "game/state/PlayerProgress.h"
#include "game/state/rewards/StageAwards.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/rewards/Progress.pb.h"
#include "support/LogWatch.h"
#include "support/Screenshot.h"
#include "support/game/NewPlayer.h"
#include "support/ui/WindowCheck.h"
#include "ui/activities/tasks/UI_Task_Achievement.h"
#include "ui/menu/tasks/TaskServer.h"
#include "ui/rewards/UI_GotItem.h"

namespace {

// Starts the game, then puts the player at the given stage and wave with no award claimed. The
// order matters: the state is reached through the running game and has to be in place before Open.
struct Path {
    NewPlayer game;
    explicit Path(int stage, int wave) {
        game.Start();
        Running<PlayerProgress>().mAchieveStage_ = stage;
        Running<PlayerProgress>().mAchieveWave_ = wave;
        for (const auto& award : Running<StageAwards>().mStageAwardList_) award->mGotTag_ = false;
    }
    Handle<UI_Task_Achievement> Open() {
        const auto window = UI_Manager::Open<UI_Task_Achievement>();
        // The window gets half a second to build and settle, and the check after it also catches
        // one that did not stay.
        game.RunSeconds(0.5);
        REQUIRE(window);
        return window;
    }
};

}  // namespace

TEST_CASE(
    "the path lists the awards newest first, with the hard header before stage 15 and unlocks above their award") {
    Path path(0, 0);
    const auto window = path.Open();
    const auto& rows = window->Rows();
    REQUIRE_FALSE(rows.empty());
    // Nothing reached: the jump target is the last row, the normal header, and the line stays at the bottom.
    CHECK(rows.back()->mStage_ == -10);
    CHECK(window->AutoScrollIndex() == static_cast<int>(rows.size()) - 1);
    // One past the last row means that no row is reached.
    CHECK(window->AchievedIndex() == static_cast<int>(rows.size()));
    int hard = -1;
    for (int i = 0; i < static_cast<int>(rows.size()); ++i)
        if (rows[static_cast<size_t>(i)]->mStage_ == -11) hard = i;
    REQUIRE(hard >= 0);
    // Makes sure that there is a row below the header before it is read.
    REQUIRE(hard + 1 < static_cast<int>(rows.size()));
    CHECK(rows[static_cast<size_t>(hard + 1)]->mStage_ == 14);
    // The chests open on stage 2's last award: an unlock row right above it.
    for (size_t i = 0; i + 1 < rows.size(); ++i) {
        // Rows other than the chests' unlock are passed over. The loop ends one row early so that
        // the row below can be read.
        if (rows[i]->mLockIndex_ != 0) continue;
        CHECK(rows[i + 1]->mStage_ == 1);
        CHECK(rows[i + 1]->mWave_ == 20);
    }
}

TEST_CASE(
    "offline, claiming the whole path grants each kind of goods once, summed, and a second claim grants nothing") {
    Path path(3, 0);
    // The flag is static and would leak into later tests. The guard's destructor sets it back even
    // when a REQUIRE ends the test halfway.
    SessionFlags::IsUseTcp = false;
    struct Online {
        ~Online() { SessionFlags::IsUseTcp = true; }
    } online;
    const auto window = path.Open();
    window->GetAllRewards();
    path.game.Step(2);
    // The goods are shown in one popup, looked up by name because the claim opens it and hands
    // nothing back.
    const auto popup = UI_Manager::GetInstance()->GetWindow<UI_GotItem>(UI_GotItem::NAME);
    REQUIRE(popup);
    int claimed = 0;
    for (const auto& award : Running<StageAwards>().mStageAwardList_) claimed += award->mGotTag_ ? 1 : 0;
    // Stages 1 to 3, half and clear.
    CHECK(claimed == 6);
    popup->Close();
    // The first popup must be gone before the second claim, or the last check would find it and
    // fail.
    path.game.RunSeconds(0.5);
    window->GetAllRewards();
    path.game.Step(2);
    CHECK_FALSE(UI_Manager::GetInstance()->GetWindow<UI_GotItem>(UI_GotItem::NAME));
}

TEST_CASE("the path draws finished for a player a few stages in") {
    Path path(5, 5);
    const auto window = path.Open();
    path.game.RunSeconds(1);
    // The faults are joined into the message, so a failure tells what is wrong and not only that
    // something is.
    const std::vector<std::string> faults = WindowFaults(window->GetNode());
    CHECK_MESSAGE(faults.empty(), Join(faults, "\n"));
    // The list ends at its first stages, so a row above stands cut by the list's top edge: there it fades into the
    // page, rather than showing a strip of an empty box.
    const Screenshot screen;
    const Rect list = window->GetNode().FindDescendant("List")->GetComponent<UiRect>()->ScreenRect();
    for (const float x : {0.25f, 0.5f, 0.75f}) {
        CAPTURE(x);
        // Samples three points just inside the list's top edge. In a list 400 wide they lie 100,
        // 200 and 300 from its left, and each must show the page's own colour.
        CHECK(screen.Shows({list.x + list.width * x, list.Max().y - 3.f}, "#0B1026"));
    }
    // The picture is saved only when a gallery folder is set.
    if (const auto gallery = GalleryFolder()) screen.Save(*gallery / "UI_Task_Achievement.png");
}

namespace {

/// The path of a player three stages in, logged in to a server that answers the claim-all as the test says.
struct ServedPath : TaskServer {
    ServedPath() {
        Running<PlayerProgress>().mAchieveStage_ = 3;
        Running<PlayerProgress>().mAchieveWave_ = 0;
        for (const auto& award : Running<StageAwards>().mStageAwardList_) award->mGotTag_ = false;
        window = UI_Manager::Open<UI_Task_Achievement>();
        game.RunSeconds(0.5);
        REQUIRE(window);
    }
    // Looks the button up anew on each call, so no handle is kept from before a claim.
    Handle<Button> ClaimAll() const { return window->GetNode().FindDescendant("Btn_ClaimAll")->GetComponent<Button>(); }
    Handle<UI_Task_Achievement> window;
};

}  // namespace

TEST_CASE_FIXTURE(ServedPath, "online, the claim-all is booked by the server, which names the claims and the goods") {
    const auto& awards = Running<StageAwards>().mStageAwardList_;
    // The reply below marks the first two awards, and this leaves at least one that it does not.
    REQUIRE(awards.size() > 2);
    {
        // The error is expected only inside this block, so one logged during the second claim is
        // not covered.
        const ExpectedError refused("error code:500");
        answer = [this](const auto& sent) { server->Refuse(sent, 500); };
        ClaimAll()->OnClick();
        REQUIRE(game.RunUntil([&] { return Count(PlaneTcp::DealAllChapterProgressNew) == 1; }));
        // The count rises once the request is out. The extra second lets the refusal come back
        // before the checks that nothing was booked.
        game.RunSeconds(1);
        for (const auto& award : awards) CHECK_FALSE(award->mGotTag_);
        CHECK_FALSE(UI_Manager::GetInstance()->GetWindow<UI_GotItem>(UI_GotItem::NAME));
        // The button must still be there, as the player has to be able to try again.
        CHECK(ClaimAll()->GetNode().IsActive());
    }

    // The server marks the first two awards; what it pays replaces the table's goods.
    answer = [this, &awards](const auto& sent) {
        PlaneTcp::RespDealAllChapterProgressNew booked;
        // One character stands for each award, in the order of the list: with five awards the
        // reply is 11000.
        std::string bits(awards.size(), '0');
        bits[0] = bits[1] = '1';
        booked.set_stageawardgetbits(bits);
        booked.mutable_rewarditems()->set_diamond(77);
        server->Reply(sent, booked);
    };
    ClaimAll()->OnClick();
    // Waits for the mark itself, which is set only when the reply has been taken in.
    REQUIRE(game.RunUntil([&] { return awards[0]->mGotTag_; }));
    // The count runs on through the test: the refused request and this one.
    CHECK(Count(PlaneTcp::DealAllChapterProgressNew) == 2);
    CHECK(awards[1]->mGotTag_);
    game.Step(2);
    const auto popup = UI_Manager::GetInstance()->GetWindow<UI_GotItem>(UI_GotItem::NAME);
    REQUIRE(popup);
}

TEST_CASE(
    "a difficulty's banner on the path is its name on a ribbon across the path, with no box of its own like a row's") {
    Path path(0, 0);
    const auto window = path.Open();
    // Nothing reached: the list ends at the normal difficulty's banner.
    const auto& rows = window->Rows();
    REQUIRE(rows.back()->mStage_ == -10);
    // Cells are named by their row's index, so with 20 rows the last one is Cell_19.
    const Handle<Node> banner = window->GetNode().FindDescendant(Format("Cell_{0}", rows.size() - 1));
    REQUIRE(banner);
    const Rect cell = UiRect::Of(*banner).ScreenRect();
    const Handle<Node> normal = banner->FindDescendant("Obj_Simple");
    REQUIRE(normal);
    REQUIRE(normal->IsActive());
    const Handle<Node> label = normal->FindDescendant("Label");
    REQUIRE(label);
    // The label's middle may be off the cell's by about one percent.
    CHECK(UiRect::Of(*label).ScreenRect().Center().x == doctest::Approx(cell.Center().x).epsilon(0.01));
    for (const auto& image : banner->GetComponentsInChildren<engine::Image>()) {
        // A row's hidden parts stay in the tree, so images on inactive nodes are left out.
        if (!image->GetNode().IsActive()) continue;
        const Rect drawn = UiRect::Of(image->GetNode()).ScreenRect();
        CAPTURE(image->GetNode().Name());
        // An image counts as a box only when it fills nine tenths of the cell both ways. In a cell
        // of 600 by 100, a ribbon of 600 by 60 passes, and an image of 560 by 95 fails.
        CHECK_FALSE((drawn.width >= cell.width * 0.9f && drawn.height >= cell.height * 0.9f));
    }
}
