/*
 * Checks the login row of the forging activity from its configuration to a claim, with the game
 * connected to a test server. A fixture gives TimedOffers a five-step track and spawns the row
 * from generated layout text. The tests write the player's days into the shared ForgingProgress
 * manager, call RefreshUI and read the row back as a string of five letters. A claim goes from a
 * button click to a server request, and the reply then updates both the manager and the row.
 */
#include <doctest/doctest.h>

#include "game/modes/events/ForgingProgress.h"
#include "game/sync/TimedOffers.h"
#include "ops/OpsRig.h"
#include "protocol/common/Forging.pb.h"
#include "protocol/tcp/hangar/Forging.pb.h"
#include "ui/widgets/events/Forging_Activity_Task.h"

namespace {

/// A login track of five steps: 1, 3, 5, 7 and 10 days.
constexpr int kThresholds[] = {1, 3, 5, 7, 10};

// Each pass writes one step's nodes and adds their names to the five lists that the component's
// attributes take. Position in a list is what ties a step's parts together, so the lists must keep
// the same order and length.
std::string TrackRow() {
    std::string steps, buttons, nums, masks, marks, texts;
    for (int step = 0; step < 5; ++step) {
        steps += Format(R"xml(<Node name="T{0}"><Text/></Node>
  <Node name="B{0}" size="80"><Image/><Button/>
    <Node name="N{0}"><Text/></Node><Node name="M{0}"><Image/></Node><Node name="F{0}"><Image/></Node>
  </Node>)xml",
                        step);
        // The separator goes before a name, so the lists read "T0; T1; T2" with nothing left over
        // at the end.
        const char* separator = step ? "; " : "";
        texts += Format("{0}T{1}", separator, step);
        buttons += Format("{0}B{1}", separator, step);
        nums += Format("{0}N{1}", separator, step);
        masks += Format("{0}M{1}", separator, step);
        marks += Format("{0}F{1}", separator, step);
    }
    // Doubled braces come out of Format as single ones, which leaves text_number the template
    // "{0}/{1} days" to be filled by the row.
    return Format(R"xml(<Node name="Track" size="600 200"><Canvas/>
  <Forging_Activity_Task sliderText="{1}" mRewardBtns="{2}" mReward_Nums="{3}" mReward_Masks="{4}" mReward_Finishs="{5}"/>
  <Node name="text_number"><Text text="{{0}}/{{1}} days"/></Node>
  <Node name="slider" size="400 20"><Image/><Slider interactable="false"/></Node>
  {0}
</Node>)xml",
                  steps, texts, buttons, nums, masks, marks);
}

struct ForgingTrack : OpsRig {
    ForgingTrack() {
        Connect();
        auto config = std::make_shared<ForgingTwoConfigData>();
        for (const int threshold : kThresholds) {
            ForgingTwoCost& step = *config->add_logininfo();
            step.set_cost(threshold);
            step.set_reward(threshold * 10);
        }
        Running<TimedOffers>().mForgingTwoConfigData = config;
        row = game.Spawn(TrackRow())->GetComponent<Forging_Activity_Task>();
    }
    /// Each step: C covered, F finished, O open to claim.
    std::string Steps() const {
        // The finish mark is tested before the mask, so a claimed step reads F whatever its mask
        // shows.
        std::string steps;
        for (int step = 0; step < 5; ++step) {
            steps += row->mReward_Finishs[step]->GetNode().IsActiveSelf() ? 'F'
                     : row->mReward_Masks[step]->GetNode().IsActiveSelf() ? 'C'
                                                                          : 'O';
        }
        return steps;
    }

    Handle<Forging_Activity_Task> row;
};

}  // namespace

TEST_CASE_FIXTURE(ForgingTrack, "a forging track fills a fifth for each threshold reached, in proportion between") {
    struct Case {
        int days;
        float slider;
        const char* steps;
    };
    // The bar stands at a fifth for each step reached plus a share of the next gap. Four days pass
    // 1 and 3, which gives 0.4, and lie half-way from 3 to 5, which adds half of 0.2.
    const Case cases[] = {
        {0, 0.f, "CCCCC"},  {0, 0.f, "CCCCC"},  // nothing reached yet
        {3, 0.4f, "OOCCC"},                     // exactly the second threshold
        {4, 0.5f, "OOCCC"},                     // half-way to the third
        {10, 1.f, "OOOOO"},                     // all five
    };
    for (const Case& given : cases) {
        CAPTURE(given.days);
        Manager<ForgingProgress>().mForgingloginDay = given.days;
        row->RefreshUI(Forging_Activity_Task::TaskType::Login);
        CHECK(row->slider->Value() == doctest::Approx(given.slider));
        CHECK(Steps() == given.steps);
    }
    // These texts are the ones left by the last case, ten days. The fifth reward is 100 because
    // the fixture sets it to ten times the threshold.
    CHECK(row->text_number->GetText() == "10/10 days");
    CHECK(row->sliderText[1]->GetText() == "3");
    CHECK(row->mReward_Nums[4]->GetText() == "100");

    // Below the first threshold the bar rises towards a fifth.
    Manager<ForgingProgress>().mForgingloginDay = 0;
    row->rewardIndex = 0;
    row->RefreshUI(Forging_Activity_Task::TaskType::Login);
    CHECK(row->slider->Value() == doctest::Approx(0.f));
}

TEST_CASE_FIXTURE(ForgingTrack, "a claimable forging step asks the server, and only it") {
    Manager<ForgingProgress>().mForgingloginDay = 3;
    // Claimed gifts are listed by step index from zero, so 0 marks the one-day step. Three days
    // also reach step 1, which stays open.
    Manager<ForgingProgress>().mForgingLoginGifts = {0};
    row->RefreshUI(Forging_Activity_Task::TaskType::Login);
    REQUIRE(Steps() == "FOCCC");
    int acted = 0;
    row->SetRewardClickCallBack([&] { ++acted; });

    // The claimed and the covered steps do nothing.
    const size_t before = server->requests.size();
    row->mRewardBtns[0]->Click();
    row->mRewardBtns[2]->Click();
    // Half a second gives a request time to go out, so an unchanged count means that neither click
    // sent one.
    game.RunSeconds(0.5);
    CHECK(server->requests.size() == before);

    row->mRewardBtns[1]->Click();
    const auto sent = Next();
    const auto request = Parse<PlaneTcp::ReqForgingTwoUpdate>(sent);
    CHECK(request.updatecost() == 0);
    CHECK(request.targetstage() == 1);
    PlaneTcp::RespForgingTwoUpdate reply;
    reply.set_progress(40);
    // Five days open the third step, whose threshold is 5, and the status array names steps 0 and
    // 1 as claimed; together they give FFOCC.
    reply.set_updatecost(5);
    reply.add_statusarray(0);
    reply.add_statusarray(1);
    server->Reply(sent, reply);
    // Waiting for exactly one call also shows that the two earlier clicks did not run the
    // callback.
    REQUIRE(game.RunUntil([&] { return acted == 1; }));
    CHECK(Manager<ForgingProgress>().mCurrentForgingProgress == doctest::Approx(40.f));
    CHECK(Steps() == "FFOCC");
    CHECK(std::ranges::find(host.tracked, std::string("finish_login3")) != host.tracked.end());
}

TEST_CASE_FIXTURE(ForgingTrack, "a refused forging claim shows its tip and leaves the row") {
    const ExpectedError refused("error code:");
    Manager<ForgingProgress>().mForgingloginDay = 3;
    row->RefreshUI(Forging_Activity_Task::TaskType::Login);
    row->mRewardBtns[0]->Click();
    server->Refuse(Next(), 43);
    // A refusal should change nothing in the row, so there is no condition to wait for and a fixed
    // time is run instead.
    game.RunSeconds(1);
    CHECK(Steps() == "OOCCC");
    CHECK(Manager<ForgingProgress>().mForgingloginDay == 3);
}
