#include <doctest/doctest.h>

#include "data/items/ItemType.h"
#include "framework/windows/UI_Manager.h"
#include "game/state/Storage.h"
#include "game/sync/LoginNotes.h"
#include "game/sync/LoginState.h"
#include "game/sync/refresh/TimedRefreshInfoManager.h"
#include "ops/OpsRig.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/session/Sync.pb.h"

namespace {

using Reply = PlaneTcp::RespGetTimedRefreshDatas;

/// A logged-in player whose poller has the login's versions and runs.
struct Poller : OpsRig {
    explicit Poller(const std::string& versions = R"({"dice":3,"remote_config":1})", int interval = 30) {
        Connect();
        Manager<LoginState>().mLoginSuccess_ = true;
        refresh->InitTimedRefreshInfo(versions, interval, "");
        TimedRefreshInfoManager::OnRemoteChanged = [this](const std::string& text) { remote.push_back(text); };
    }
    ~Poller() { TimedRefreshInfoManager::OnRemoteChanged = std::function<void(const std::string&)>(); }

    size_t Polls() const {
        return std::ranges::count_if(server->requests, [](const auto& request) {
            return request.header.handler() == PlaneTcp::GetTimedRefreshDatas;
        });
    }
    /// Polls now and answers with that reply; gives what was asked.
    std::string PollAndAnswer(const Reply& reply) {
        refresh->Execute();
        const auto sent = Next();
        REQUIRE(sent.header.handler() == PlaneTcp::GetTimedRefreshDatas);
        server->Reply(sent, reply);
        game.RunSeconds(0.5);
        return Parse<PlaneTcp::ReqGetTimedRefreshDatas>(sent).versionliststr();
    }
    static Reply Changed(const std::string& versions) {
        Reply reply;
        reply.set_success(1);
        reply.set_changeddatacount(1);
        reply.set_versionliststr(versions);
        reply.set_remoteconfigdatastr("{\"new\":1}");
        return reply;
    }

    Handle<TimedRefreshInfoManager> refresh = TimedRefreshInfoManager::GetInstance();
    std::vector<std::string> remote;
};

}  // namespace

TEST_CASE_FIXTURE(Poller, "a poll sends the versions held, applies only the sets that changed, and keeps the new") {
    remote.clear();
    // The same version as held: nothing to apply.
    CHECK(PollAndAnswer(Changed(R"({"remote_config":1})")) == R"({"dice":3,"remote_config":1})");
    CHECK(remote.empty());

    // Any other version, lower ones too, is applied; a name never seen before joins the list.
    PollAndAnswer(Changed(R"({"remote_config":0,"hrlamp":7})"));
    CHECK(remote == std::vector<std::string>{"{\"new\":1}"});
    CHECK(refresh->mCachedVersionListStr_ == R"({"dice":3,"remote_config":0,"hrlamp":7})");

    // A reply that counts no change applies nothing, whatever its list names.
    Reply quiet = Changed(R"({"remote_config":5})");
    quiet.set_changeddatacount(0);
    CHECK(PollAndAnswer(quiet) == R"({"dice":3,"remote_config":0,"hrlamp":7})");
    CHECK(remote.size() == 1);
    CHECK(*refresh->mNeedRefreshInfoesDic_.TryGet("remote_config") == 0);
}

TEST_CASE_FIXTURE(Poller, "the interval is never below 10 s, and a reply's interval of 10 s or more replaces it") {
    refresh->InitTimedRefreshInfo("{}", 5, "");
    CHECK(refresh->mMainRefreshInterval_ == 10.f);
    for (const auto [given, kept] : {std::pair{10u, 10.f}, std::pair{9u, 10.f}, std::pair{45u, 45.f}}) {
        CAPTURE(given);
        Reply reply;
        reply.set_timedfreshintevalsecond(given);
        PollAndAnswer(reply);
        CHECK(refresh->mMainRefreshInterval_ == kept);
    }
}

TEST_CASE_FIXTURE(Poller, "polls run only while resumed and logged in; the first after the splash waits an interval") {
    // Shorter than any server would give, so that the scripted server's connection outlives the test.
    refresh->mMainRefreshInterval_ = 3.f;
    const size_t before = Polls();
    game.RunSeconds(4);
    CHECK(Polls() == before);  // paused since its creation

    refresh->SetIgnoreFirstExecute(true);
    refresh->StartOrResume();
    game.RunSeconds(2.5);
    CHECK(Polls() == before);
    game.RunSeconds(1);
    CHECK(Polls() == before + 1);

    // Back from a battle: the next frame polls.
    refresh->Pause();
    refresh->StartOrResume();
    game.RunSeconds(0.2);
    CHECK(Polls() == before + 2);

    // A due poll before the login has completed is skipped, and not retried before the next interval.
    Manager<LoginState>().mLoginSuccess_ = false;
    game.RunSeconds(3);
    Manager<LoginState>().mLoginSuccess_ = true;
    game.RunSeconds(2.5);
    CHECK(Polls() == before + 2);
    game.RunSeconds(0.7);
    CHECK(Polls() == before + 3);
    refresh->Pause();
}

TEST_CASE_FIXTURE(Poller, "one set asked by name is applied whatever its version, and only if the login named it") {
    const size_t before = Polls();
    refresh->GetSingleTimedRefreshInfo("service_shop");
    game.RunSeconds(1);
    CHECK(Polls() == before);

    refresh->GetSingleTimedRefreshInfo("remote_config");
    const auto sent = Next();
    CHECK(Parse<PlaneTcp::ReqGetTimedRefreshDatas>(sent).versionliststr() == R"({"remote_config":-1})");
    remote.clear();
    server->Reply(sent, Changed(R"({"remote_config":1})"));
    game.RunSeconds(0.5);
    CHECK(remote.size() == 1);
}

// A window changes what its set holds while it is open (tokens bought and spent there, exchanges, draws): what the
// server sent meanwhile is out of date by the time it closes, so the set is asked for again then.
TEST_CASE_FIXTURE(Poller,
                  "a changed set waits for its window to close and is then asked for again; the new version is kept at "
                  "once") {
    struct Case {
        const char* set;
        const char* window;
        ItemType token;
        void (Reply::*count)(int32_t);
    };
    const Case cases[] = {
        {"christmas", "UI_Holiday_Christmas", ItemType::eChristmasStocking, &Reply::set_christmasitemsnum},
        {"spring_festival", "UI_Holiday_ChineseNewYear", ItemType::eLantern, &Reply::set_springfestivalitemsnum},
        {"anniversary", "UI_Holiday_FirstBirthday", ItemType::eCake, &Reply::set_anniversaryitemsnum},
        {"epic_lotto", "UI_OfferGift_LootEpic", ItemType::eLottoTicket, &Reply::set_epiclottoitemsnum},
    };
    UI_Manager::OnInitializeLoad();
    UI_Manager::GetInstance()->InitWhenSceneChange({}, "Empty");
    for (const Case& each : cases) {
        const std::string set = each.set;
        CAPTURE(set);
        NewPlayer::Give(each.token, 2 - NewPlayer::CountOf(each.token));
        const Handle<Node> window = Node::Create(each.window);
        REQUIRE(UI_Manager::GetInstance()->AddWindowToLayer(window, UILayer::kPopUp));
        Reply held = Changed(fmt::format(R"({{"{}":4}})", each.set));
        (held.*each.count)(9);
        PollAndAnswer(held);
        CHECK(*refresh->mNeedRefreshInfoesDic_.TryGet(each.set) == 4);
        game.RunSeconds(2);
        CHECK(NewPlayer::CountOf(each.token) == 2);

        // Bought in the window: the count that the poll brought is no longer the server's.
        NewPlayer::Give(each.token, 20);
        const size_t polls = Polls();
        UI_Manager::GetInstance()->RemoveWindowByObj(window, true);
        game.RunSeconds(0.2);
        CHECK(NewPlayer::CountOf(each.token) == 22);
        REQUIRE(Polls() == polls + 1);
        const auto asked = server->requests.back();
        CHECK(Parse<PlaneTcp::ReqGetTimedRefreshDatas>(asked).versionliststr() ==
              fmt::format(R"({{"{}":-1}})", each.set));
        Reply fresh = Changed(fmt::format(R"({{"{}":5}})", each.set));
        (fresh.*each.count)(21);
        server->Reply(asked, fresh);
        game.RunSeconds(0.5);
        CHECK(NewPlayer::CountOf(each.token) == 21);
        CHECK(*refresh->mNeedRefreshInfoesDic_.TryGet(each.set) == 5);
    }
}

TEST_CASE_FIXTURE(Poller, "the reply's social-code flag and mail hint are kept, and their listeners told") {
    RefreshWatch twitter("TwitterCodeChange");
    RefreshWatch mail("RefreshMailTips");
    Reply reply;
    reply.set_hastwittercode(true);
    reply.set_feedbackhint(3);
    PollAndAnswer(reply);
    PollAndAnswer(reply);
    CHECK(Manager<LoginNotes>().mHasTwitterCode_);
    CHECK(Manager<LoginNotes>().mFeedBackHintV_ == 3);
    CHECK(twitter.Texts().size() == 1);
    CHECK(mail.Texts().size() == 1);
}

TEST_CASE_FIXTURE(Poller,
                  "a blocked account is logged out and sent to the splash, and the rest of the reply still counts") {
    refresh->StartOrResume();
    LoginState::HasRequestLogin = true;
    Reply blocked = Changed(R"({"remote_config":4})");
    blocked.set_isblocked(true);
    blocked.set_timedfreshintevalsecond(60);
    refresh->Execute();
    const auto sent = Next();
    server->Reply(sent, blocked);
    game.RunSeconds(0.1);
    CHECK(refresh->IsPaused());
    CHECK_FALSE(*LoginState::HasRequestLogin);
    CHECK(refresh->mMainRefreshInterval_ == 60.f);
    CHECK(*refresh->mNeedRefreshInfoesDic_.TryGet("remote_config") == 4);
    CHECK_FALSE(remote.empty());
}
