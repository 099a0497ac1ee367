// Two players, each the real game in a process of its own on a device of its own, against one contrail-server in a
// third process and the chat's broker that it starts. Each is played by taps, as a person would, and the test leads
// them step by step (PlayerProcess) so that one waits for what the other does.

#include <doctest/doctest.h>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <sstream>
#include <tuple>

#include "backend/ServerProcess.h"
#include "backend/core/Accounts.h"
#include "backend/ledger/Ledger.h"
#include "backend/store/Database.h"
#include "chat/PvpMatch.h"
#include "chat/VTChatManager.h"
#include "chat/VantorChatService.h"
#include "engine/core/base/Strings.h"
#include "engine/core/runtime/Engine.h"
#include "engine/core/runtime/Time.h"
#include "engine/core/scene/Scenes.h"
#include "engine/ui/pointer/Pointers.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/CurrentBattle.h"
#include "game/offers/UserDistinctOffer.h"
#include "game/session/ActivityTips.h"
#include "game/session/Counts.h"
#include "game/session/TutorialFlags.h"
#include "game/state/PlayerProfile.h"
#include "game/state/PlayerProgress.h"
#include "game/state/Wallet.h"
#include "game/sync/LoginState.h"
#include "game/sync/PersonFields.h"
#include "game/sync/Tips.h"
#include "journeys/PlayerProcess.h"
#include "net/NetSettings.h"
#include "net/http/BackEndEnvelope.h"
#include "net/tcp/LoginInfo.h"
#include "ops/OperationFrame.h"
#include "ops/PlaneTcpOp.h"
#include "protocol/tcp/session/Person.pb.h"
#include "save/PlayerArchive.h"
#include "save/sections/account/MenuSections.h"
#include "save/sections/offers/OfferSections.h"
#include "support/TempFolder.h"
#include "support/client/LedgerCheck.h"
#include "support/game/NewPlayer.h"
#include "support/journey/FirstWeek.h"
#include "support/player/Journey.h"
#include "support/player/Pilot.h"
#include "ui/chat/ChatDialogCells.h"
#include "ui/chat/UI_Chat_Channel.h"
#include "ui/menu/UI_MainMenu.h"
#include "ui/pvp/UI_PvpEnd.h"

namespace {

using std::chrono::seconds;

/// The furthest stage of both players, past the one that opens the duels.
constexpr int kStage = 12;
/// Gold that each player has been given, enough for every stake.
constexpr int kGivenGold = 20'000;
constexpr int kFee = 1000;
constexpr int kPrize = 1750;
// The reward tiles of the duel's end, as the English game writes the two counts beside the gold's icon.
constexpr std::string_view kPrizeTile = "x1,750";
constexpr std::string_view kFeeTile = "x1,000";
// The stake as the invitation writes it.
constexpr std::string_view kFeeText = "1,000";
/// Longer than the menu waits between the windows that it opens by itself.
constexpr double kMenuQuietSeconds = 5;
/// A step that waits on the chat's broker answers within the player's own bound for it, and a little more.
constexpr seconds kBrokerStep(static_cast<int>(kThreadPatience) + 30);

// ---- What a player's process does, step by step ----

/// The server's store, which a step that prepares a player changes behind the game's back.
std::filesystem::path gServerStore;

bool InMenu() {
    return Scenes::CurrentName() == "Scene_MainMenu" && *OperationFrame::IsLogin;
}

void RequireThat(const Journey& game, bool holds, const std::string& what) {
    if (!holds)
        throw JourneyError(fmt::format("{} (scene {}, open windows: {})", what, Scenes::CurrentName(),
                                       Join(game.OpenWindows(), ", ")));
}

/// The level of every plane of a player who is to outlast its rival, or to fly on until the test ends its duel: the
/// duel's early waves, whatever the server drew for them, cannot shoot it down, and it clears them at the soonest pace.
constexpr int kRaisedPlaneLevel = 100;

/// A new device whose player has flown the first battle and come as far as the duels, with gold for the stakes, on
/// the server as in the game; in the menu. "raised" raises every plane of the player's on the server, which the game
/// takes at its next start. Answers the player's uuid and name.
std::string Prepare(Journey& game, const std::string& how) {
    RequireThat(game,
                game.RunUntil([] { return Scenes::CurrentName() == "Scene_Game" && *OperationFrame::IsLogin; }, 90),
                "the first battle did not start logged in");
    // The first battle is flown and the menu's first lessons are done, as they would be by now.
    Manager<PersonFields>().IsHaveShowSpecialKAC = true;
    MarkFirstBattleBehind();
    const std::string uuid = BackEndEnvelope::UUID();
    {
        backend::Database db(gServerStore);
        db.InTransaction([&] {
            PlaneTcp::Person record = backend::Accounts::LoadRecord(db, uuid);
            record.mutable_stage()->set_chapter(kStage);
            backend::Accounts::SaveRecord(db, uuid, record);
            backend::Ledger ledger(db, uuid, Engine::Current().Options().clock->UtcMillis());
            ledger.Grant(backend::Holding::eGold, 0, kGivenGold);
            if (how == "raised") {
                for (const auto& [row, level] : ledger.All(backend::Holding::ePlane))
                    ledger.SetLevel(backend::Holding::ePlane, row, std::max<int64_t>(level, kRaisedPlaneLevel));
            }
        });
    }
    Running<PlayerProgress>().mAchieveStage_ = kStage;
    Running<Wallet>().ChangeGoldOrDiamond(ItemType::eGold, kGivenGold, false);
    game.RunSeconds(1);
    game.Relaunch();
    RequireThat(game, game.RunUntil(InMenu, 90), "the menu did not come after the relaunch");
    // What the menu opens by itself comes a while after it, one window at a time, each a moment after the last has
    // gone, and on some days of the year a holiday's among them: the player closes each until none has come for a
    // while, lest one open over the chat later, in the middle of a tap.
    game.CloseInterruptions(kMenuQuietSeconds);
    RequireThat(
        game, game.RunUntil([] { return UI_Manager::GetInstance()->GetWindowCountInLayer(UILayer::kPopUp) == 0; }, 30),
        "what the menu shows by itself did not go");
    return fmt::format("{} {} {}", uuid, Running<Wallet>().GoldCount(), Running<PlayerProfile>().PlayerName());
}

/// The world chat, from the play page's strip.
std::string OpenChat(Journey& game, const std::string&) {
    RequireThat(game, game.RunUntilAnswered(Journey::ChatRoomStands), "the chat did not join the world");
    game.Tap("Bg_Chat_Minimized");
    game.WaitFor("UI_Chat_Channel");
    const auto window = UI_Manager::Find<UI_Chat_Channel>();
    RequireThat(game, game.RunUntil([&] { return !window->Network_Connect->IsActiveSelf(); }, 30),
                "the chat window stayed connecting");
    return "";
}

std::string Say(Journey& game, const std::string& text) {
    // A line goes out only into a room that stands, which the broker's link may have to take up again.
    RequireThat(game, game.RunUntilAnswered(Journey::ChatRoomStands), "the chat's room did not stand");
    game.Tap("UI_Chat_Channel/InputField_Chat");
    game.Type(text);
    game.Tap("UI_Chat_Channel/Btn_Send");
    return "";
}

/// Another player's line in the chat window that holds that text, if it has come.
Handle<ChatDialog_OthersSAComponent> TheirLine(const std::function<bool(const VantorMqttMsg&)>& fits) {
    for (const Handle<Node>& cell : Journey::FindAll("Theirs")) {
        const auto line = cell->GetComponent<ChatDialog_OthersSAComponent>();
        if (line && fits(line->Message())) return line;
    }
    return {};
}

/// Waits for another's line of that text; answers the name that its cell shows.
std::string Hear(Journey& game, const std::string& text) {
    Handle<ChatDialog_OthersSAComponent> line;
    const auto heard = [&] {
        line = TheirLine([&](const VantorMqttMsg& message) { return message.mqttMsg.content() == text; });
        return static_cast<bool>(line);
    };
    RequireThat(game, game.RunUntilAnswered(heard), "\"" + text + "\" did not come");
    return line->Text_Name->GetText();
}

/// Bets that much gold from the chat's more panel; answers the room's number.
std::string Bet(Journey& game, const std::string& amount) {
    const auto window = UI_Manager::Find<UI_Chat_Channel>();
    // The more panel, and in it the duel's tab: a tap while the panel comes in may miss, as a person's would.
    for (int tap = 0; tap < 5 && !window->Scroll_View_Pvp->IsActive(); ++tap) {
        game.Tap(window->Bg_Chat_More->IsActiveSelf() ? "UI_Chat_Channel/Btn_Tab_Pvp" : "UI_Chat_Channel/Btn_More");
        game.RunSeconds(0.5);
    }
    Handle<Node> bet;
    for (const Handle<Node>& item : Journey::FindAll("UI_Chat_Channel/Btn_Bet_Item")) {
        const auto part = item->GetComponent<Btn_Bet_ItemSAComponent>();
        // The stakes read as the language writes a count ("1,000").
        if (part && part->Text_Bet_Num->GetText() == Counts::CountText(std::stoll(amount))) bet = item;
    }
    RequireThat(game, static_cast<bool>(bet), "no bet of " + amount + ": " + game.Describe("UI_Chat_Channel"));
    game.Tap(bet);
    RequireThat(game, game.RunUntil([&] { return window->Bg_Pvp_Match->IsActiveSelf(); }, 20),
                "the bet's room did not open");
    return std::to_string(window->mPvpRoomId_);
}

/// Starts quickly at the lowest gold stake, from the duels' menu; answers the room's name that the match window shows.
std::string QuickStart(Journey& game, const std::string&) {
    RequireThat(game, game.RunUntilAnswered(Journey::ChatRoomStands), "the chat did not join the world");
    RequireThat(game,
                first_week::EnterActivity(game, "ActivityMap_PVP", "UI_PvpMenu", {"UI_PvpMenu/Btn_Friendly_Match"}),
                "the friendly matches did not open");
    game.WaitFor("UI_PvpFriendlyMatch/Btn_GoldGame1");
    game.RunSeconds(0.5);
    game.Tap("UI_PvpFriendlyMatch/Btn_GoldGame1");
    game.WaitFor("UI_PvpFriendlyMatch/Btn_QuickStart");
    game.RunSeconds(0.5);
    game.Tap("UI_PvpFriendlyMatch/Btn_QuickStart");
    game.WaitFor("UI_PvpMatch", 30);
    return game.Read("UI_PvpMatch/Text_Room_Num");
}

/// Taps the invitation of the other's bet.
std::string Accept(Journey& game, const std::string&) {
    Handle<ChatDialog_OthersSAComponent> line;
    const auto invited = [&] {
        line =
            TheirLine([](const VantorMqttMsg& message) { return VTChatManager::IsPvpLine(message.mqttMsg.content()); });
        return line && line->Btn_Pvp->GetNode().IsActive();
    };
    RequireThat(game, game.RunUntil(invited, 30), "no invitation came");
    const std::string bet = line->Text_Bet_Num->GetText();
    game.Tap(Handle<Node>(line->Btn_Pvp->GetNode()));
    game.WaitFor("UI_PvpMatch", 20);
    return bet;
}

/// Waits for the duel to start, and answers the gold left once the stake is paid.
std::string EnterDuel(Journey& game, const std::string&) {
    game.WaitFor("UI_InGame", 60);
    RequireThat(game,
                game.RunUntil([] { return *PvpMatch::mIsPvpUpdate_ && PvpMatch::mPvpPlayerInfoDic_->size() > 1; }, 60),
                "the rival's state never came");
    return std::to_string(Running<Wallet>().GoldCount());
}

/// What the result window shows of the duel's outcome: "won", "lost", or "nobody" when nobody won it.
std::string OutcomeShown() {
    switch (UI_Manager::Find<UI_PvpEnd>()->Outcome()) {
        case UI_PvpEnd::Verdict::eWon:
            return "won";
        case UI_PvpEnd::Verdict::eLost:
            return "lost";
        case UI_PvpEnd::Verdict::eNobodyWon:
            return "nobody";
    }
    return "";
}

/// Flies the duel until it ends, carefully or straight at the enemies; answers "won" or "lost", the waves that the
/// player and the rival had come to, and the player's hit points.
std::string Fly(Journey& game, const std::string& how) {
    Pilot pilot(game);
    pilot.SeekHarm(how == "reckless");
    const bool ended = pilot.FlyUntil([&] { return game.IsOpen(UI_PvpEnd::kName); }, 300);
    if (game.IsFingerDown()) game.LiftFinger();
    RequireThat(game, ended, "the duel did not end");
    // The outcome shows once the room's settlement has come.
    RequireThat(game, game.RunUntil([] { return !Journey::FindAll("UI_PvpEnd/Level_Normal").empty(); }, 30),
                "the result window showed no outcome");
    const auto* own = PvpMatch::mPvpPlayerInfoDic_->TryGet(BackEndEnvelope::UUID());
    RequireThat(game, own && *own, "the duel kept no state of the player");
    int rivalWave = -1;
    for (const auto& [uuid, state] : *PvpMatch::mPvpPlayerInfoDic_)
        if (uuid != BackEndEnvelope::UUID() && state) rivalWave = state->mCurWave_;
    return fmt::format("{} {} {} {}", OutcomeShown(), (*own)->mCurWave_, rivalWave, (*own)->mPlayerHp_);
}

/// Each player's last state in the duel as the game holds it: "own" or "rival's", then wave/hit points/end mark.
std::string DuelStates() {
    std::vector<std::string> states;
    for (const auto& [uuid, state] : *PvpMatch::mPvpPlayerInfoDic_)
        if (state)
            states.push_back(fmt::format("{} {}/{}/{}", uuid == BackEndEnvelope::UUID() ? "own" : "rival's",
                                         state->mCurWave_, state->mPlayerHp_, state->mOverTag_));
    return Join(states, ", ");
}

/// Flies the duel for that many seconds.
std::string FlyFor(Journey& game, const std::string& time) {
    Pilot pilot(game);
    const double end = Time::RealNow() + Parse<double>(time);
    const bool flying = pilot.FlyUntil([&] { return Time::RealNow() >= end || game.IsOpen(UI_PvpEnd::kName); }, 300);
    if (game.IsFingerDown()) game.LiftFinger();
    RequireThat(game, flying && !game.IsOpen(UI_PvpEnd::kName),
                fmt::format("the duel ended ({}{})", DuelStates(),
                            game.IsOpen(UI_PvpEnd::kName) ? "; " + OutcomeShown() : std::string()));
    return std::to_string(Manager<CurrentBattle>().GetCurrentWaveIndex());
}

/// Leaves the plane to itself until the duel ends, trying the link again whenever the game says that it is lost;
/// answers "won" or "lost", the seconds from the result window's opening to its outcome, and the notices shown.
std::string Idle(Journey& game, const std::string&) {
    auto shown = std::make_shared<std::vector<int>>();
    Running<Tips>().OnTipShown.Add([shown](int tip) { shown->push_back(tip); });
    const auto ended = [&game] { return game.IsOpen(UI_PvpEnd::kName) || game.IsOpen("UI_Tips_Network_Error"); };
    int retries = 0;
    for (; retries < 5; ++retries) {
        // A game that missed the rival's last states while the link was down decides the duel by its count-down of
        // 90 s from its own plane's loss, which can come some 20 s into the wait, later on a loaded machine.
        RequireThat(game, game.RunUntil(ended, 180), fmt::format("the duel did not end ({})", DuelStates()));
        if (game.IsOpen(UI_PvpEnd::kName)) break;
        game.Tap("UI_Tips_Network_Error/Btn_Confirm");
        RequireThat(game, game.RunUntil([&game] { return !game.IsOpen("UI_Tips_Network_Error"); }, 60),
                    "the link did not come back");
    }
    RequireThat(game, game.IsOpen(UI_PvpEnd::kName), "the duel did not end");
    const double opened = Time::RealNow();
    const auto outcome = [] {
        return !Journey::FindAll("UI_PvpEnd/Bg_win").empty() || !Journey::FindAll("UI_PvpEnd/Bg_Loss").empty() ||
               !Journey::FindAll("UI_PvpEnd/Bg_NobodyWon").empty();
    };
    RequireThat(game, game.RunUntil(outcome, 20), "the result window showed no outcome");
    const double took = Time::RealNow() - opened;
    game.RunSeconds(2);
    std::vector<std::string> tips;
    for (const int tip : *shown) tips.push_back(std::to_string(tip));
    return fmt::format("{} {:.1f} {} {}", OutcomeShown(), took, tips.empty() ? "-" : Join(tips, ","), retries);
}

/// The duel's result window: answers what it shows of the prize and the gold, after which the player goes back.
std::string Settle(Journey& game, const std::string&) {
    const auto end = UI_Manager::Find<UI_PvpEnd>();
    RequireThat(game, static_cast<bool>(end), "no result window");
    std::string prize = "none";
    if (end->Outcome() != UI_PvpEnd::Verdict::eLost) {
        game.WaitFor(end->IsWin() ? "UI_PvpEnd/Title" : "UI_PvpEnd/Title_StakeBack", 30);
        const auto shown = [] {
            const auto prizes = Journey::FindAll("UI_PvpEnd/Content_Nromal");
            return !prizes.empty() && prizes.front()->FirstChild() != nullptr;
        };
        RequireThat(game, game.RunUntil(shown, 10), "the prize did not show");
        prize = game.Read("UI_PvpEnd/Content_Nromal");
    } else {
        game.RunSeconds(5);
    }
    const std::string rival = game.Read("UI_PvpEnd/Text_PlayerID_2");
    const int gold = Running<Wallet>().GoldCount();
    game.Tap("UI_PvpEnd/Btn_Ok");
    RequireThat(game, game.RunUntil(InMenu, 60), "the menu did not come back");
    return fmt::format("{} {} {}", prize, gold, rival);
}

/// A relaunched device, logged in again: answers its gold, and what a fresh login of its device gives otherwise.
std::string Check(Journey& game, const std::string&) {
    RequireThat(game, game.RunUntil(InMenu, 90), "the menu did not come");
    game.RunSeconds(2);
    const NetSettings& settings = NetSettings::Current();
    std::vector<std::string> differences;
    for (std::string& line : CheckLedgerMirrorsGame(settings.port, settings.publicKey,
                                                    QN::Core::LoginInfo::GetDeviceToken(), [&game] { game.Step(); }))
        if (!line.starts_with("stamina:")) differences.push_back(std::move(line));
    return fmt::format("{} {}", Running<Wallet>().GoldCount(), Join(differences, "; "));
}

const PlayerProcess::Steps kSteps{{"prepare", &Prepare}, {"chat", &OpenChat}, {"say", &Say},         {"hear", &Hear},
                                  {"bet", &Bet},         {"accept", &Accept}, {"enter", &EnterDuel}, {"fly", &Fly},
                                  {"flyfor", &FlyFor},   {"settle", &Settle}, {"check", &Check},     {"idle", &Idle},
                                  {"quick", &QuickStart}};

// ---- The test's side ----

/// The server draws with its secret: one of the test's own gives the same draw of the same facts at every run. A duel's
/// seed mixes in the player and the moment of the entry, though, so every run flies other duels, and some of them
/// shoot an unraised plane down in the first wave, flown with care or not: a player who must fly on has raised planes.
std::vector<std::string> DrawSecret() {
    const char* chosen = std::getenv("CONTRAIL_TEST_DRAW_SECRET");
    return {std::string("CONTRAIL_DRAW_SECRET=") + (chosen ? chosen : "5eed0f2d00e1c0de")};
}

struct TwoPlayers {
    TwoPlayers() : server(std::in_place, folder.Path(), std::vector<std::string>{}, DrawSecret()) {
        REQUIRE(server->clientSettings.is_object());
        gServerStore = folder.Path() / "data" / "backend" / "store.sqlite";
    }

    /// Stops the server as its host does, and starts it again on the same store and the same ports.
    void RestartServer() {
        const auto portOf = [](const std::string& root) { return root.substr(root.rfind(':') + 1); };
        REQUIRE_FALSE(server->brokerUrl.empty());
        const std::vector<std::string> ports{"--port",        std::to_string(int{server->clientSettings["port"]}),
                                             "--http-port",   portOf(server->clientSettings["httpRoot"]),
                                             "--broker-port", portOf(server->brokerUrl)};
        server.reset();
        server.emplace(folder.Path(), ports, DrawSecret());
        REQUIRE(server->clientSettings.is_object());
    }

    /// A bets the fee in the chat, B taps the invitation, and both enter the duel and pay: the room, and the gold
    /// that each holds then.
    struct Entered {
        int room = 0;
        int aGold = 0;
        int bGold = 0;
    };
    Entered BetAndEnter(PlayerProcess& a, PlayerProcess& b) {
        Entered entered;
        entered.room = std::stoi(a.Do(fmt::format("bet {}", kFee), seconds(30)));
        CHECK(b.Do("accept", seconds(40)) == kFeeText);
        a.Send("enter");
        b.Send("enter");
        entered.aGold = std::stoi(a.Answer(seconds(90)));
        entered.bGold = std::stoi(b.Answer(seconds(90)));
        return entered;
    }

    /// What a player is when it has been prepared.
    struct Player {
        std::string uuid;
        int gold = 0;
        std::string name;
    };

    /// A flies with care and B straight at the enemies until the duel ends, and both settle: A wins the prize, B gets
    /// nothing, and each end screen names the other. The outcome and the end screen of each, as its game wrote them.
    struct Fought {
        std::vector<std::string> aOutcome;
        std::vector<std::string> bOutcome;
        std::vector<std::string> aEnd;
        std::vector<std::string> bEnd;
    };
    Fought FightAndSettle(PlayerProcess& a, PlayerProcess& b, const Player& first, const Player& second) {
        a.Send("fly careful");
        b.Send("fly reckless");
        Fought fought;
        fought.aOutcome = Words(a.Answer(seconds(330)));
        fought.bOutcome = Words(b.Answer(seconds(330)));
        CHECK(fought.aOutcome.at(0) == "won");
        CHECK(fought.bOutcome.at(0) == "lost");
        a.Send("settle");
        b.Send("settle");
        fought.aEnd = Words(a.Answer(seconds(90)));
        fought.bEnd = Words(b.Answer(seconds(90)));
        CHECK(fought.aEnd.at(0) == kPrizeTile);
        CHECK(fought.bEnd.at(0) == "none");
        CHECK(fought.aEnd.at(2) == second.name);
        CHECK(fought.bEnd.at(2) == first.name);
        return fought;
    }

    /// The games of A and B, started with the seed and the next, and what each player is once prepared.
    struct Started {
        std::unique_ptr<PlayerProcess> a;
        std::unique_ptr<PlayerProcess> b;
        Player first;
        Player second;
    };
    /// Whose planes are raised, so that they outlast whatever the duel's waves bring.
    enum class Raised { eNone, eA, eBoth };
    Started StartBoth(uint64_t seed, bool inChat = true, Raised raised = Raised::eNone) {
        Started started{Start("A", seed), Start("B", seed + 1), {}, {}};
        std::tie(started.first, started.second) = Prepare(*started.a, *started.b, inChat, raised);
        return started;
    }

    /// Both players prepared, each in the world chat, or in the menu.
    std::pair<Player, Player> Prepare(PlayerProcess& a, PlayerProcess& b, bool inChat, Raised raised) {
        a.Send(raised != Raised::eNone ? "prepare raised" : "prepare");
        b.Send(raised == Raised::eBoth ? "prepare raised" : "prepare");
        const Player first = Read(a.Answer(seconds(180)));
        const Player second = Read(b.Answer(seconds(180)));
        if (!inChat) return {first, second};
        a.Send("chat");
        b.Send("chat");
        a.Answer(kBrokerStep + seconds(60));
        b.Answer(kBrokerStep + seconds(60));
        return {first, second};
    }

    static Player Read(const std::string& answer) {
        std::istringstream words(answer);
        Player player;
        words >> player.uuid >> player.gold >> std::ws;
        std::getline(words, player.name);
        return player;
    }

    /// Quits the player's game, starts it again on the same device, and checks it against a fresh login.
    void QuitAndCheck(std::unique_ptr<PlayerProcess>& player, const std::string& name, uint64_t seed, int gold) {
        if (player) player->Quit(seconds(60));
        player = Start(name, seed);
        const auto checked = player->Do("check", seconds(120));
        const size_t blank = checked.find(' ');
        CHECK(std::stoi(checked.substr(0, blank)) == gold);
        CHECK(checked.substr(blank + 1) == "");
        player->Quit(seconds(60));
    }

    std::unique_ptr<PlayerProcess> Start(const std::string& name, uint64_t seed) {
        return std::make_unique<PlayerProcess>(PlayerProcess::Device{.name = name,
                                                                     .dataFolder = folder.Path() / ("device-" + name),
                                                                     .serverSettings = folder.Path() / "client.json",
                                                                     .seed = seed},
                                               kSteps);
    }

    TempFolder folder;
    std::optional<ServerProcess> server;
};

}  // namespace

// At a person's pace, a duel takes minutes.
TEST_SUITE("minutes") {
    TEST_CASE(
        "two players on one contrail-server meet in the world chat, bet, duel to the end and see the winner's prize, "
        "and a fresh login of each gives what the game held") {
        TwoPlayers world;
        // A's planes are raised: A outlives B, who flies straight at the enemies, whatever the seed.
        auto [a, b, first, second] = world.StartBoth(1, true, TwoPlayers::Raised::eA);

        // A's line reaches B under A's name, and B's comes back.
        a->Do("say hello", kBrokerStep);
        const std::string heardName = b->Do("hear hello", kBrokerStep);
        CHECK(heardName == first.name);
        b->Do("say hello A", kBrokerStep);
        a->Do("hear hello A", kBrokerStep);

        // A bets in the chat, B taps the invitation, and both pay.
        const auto entered = world.BetAndEnter(*a, *b);
        CHECK(entered.room > 0);
        CHECK(entered.aGold == first.gold - kFee);
        CHECK(entered.bGold == second.gold - kFee);

        // A flies with care, B straight at the enemies, until the duel ends; each result names the other.
        const auto fought = world.FightAndSettle(*a, *b, first, second);
        // B went down first.
        CHECK(fought.bOutcome.at(3) == "0");
        CHECK(std::stoi(fought.aEnd.at(1)) == first.gold - kFee + kPrize);
        CHECK(std::stoi(fought.bEnd.at(1)) == second.gold - kFee);

        // Both quit; at the next start each holds what the server holds.
        world.QuitAndCheck(a, "A", 1, first.gold - kFee + kPrize);
        world.QuitAndCheck(b, "B", 2, second.gold - kFee);
    }

    TEST_CASE(
        "a player killed in mid-duel leaves the other a duel that ends as a win, paid once, and both devices hold "
        "what the server holds at their next login") {
        TwoPlayers world;
        // Both players' planes are raised: B is still flying when its device dies, and A outlives the duel's waves, and
        // wins because B's device died, not because the draw spared it, whatever the seed.
        auto [a, b, first, second] = world.StartBoth(3, true, TwoPlayers::Raised::eBoth);
        world.BetAndEnter(*a, *b);

        // B flies a while, and its device dies; A flies on alone.
        a->Send("fly careful");
        b->Do("flyfor 10", seconds(30));
        b->Kill();
        const auto outcome = Words(a->Answer(seconds(330)));
        REQUIRE(outcome.size() == 4);
        // The waves and the hit points tell a loss of the survivor's own (down behind the rival's last state) from one
        // that the settlement gave.
        CHECK_MESSAGE(outcome[0] == "won", "outcome, waves and hit points: " << Join(outcome, " "));
        // Four waves ahead of the rival's last state, or down and past the count-down.
        const int lead = std::stoi(outcome[1]) - std::stoi(outcome[2]);
        CHECK((lead >= 4 || outcome[3] == "0"));
        const auto end = Words(a->Do("settle", seconds(90)));
        CHECK(end.at(0) == kPrizeTile);
        CHECK(std::stoi(end.at(1)) == first.gold - kFee + kPrize);

        // The stake of the player who deserted is lost; the prize was paid once.
        world.QuitAndCheck(a, "A", 3, first.gold - kFee + kPrize);
        b.reset();
        world.QuitAndCheck(b, "B", 4, second.gold - kFee);
    }
    TEST_CASE(
        "a duel through a restart of the server, both planes down at the first wave: each game tries the link again, "
        "the one that held out is paid, or where nobody did both stakes come back, and each screen says what the "
        "server holds") {
        TwoPlayers world;
        auto [a, b, first, second] = world.StartBoth(5);
        const int room = world.BetAndEnter(*a, *b).room;

        // The server stops and comes back on its ports while both fly; neither player touches the plane.
        world.RestartServer();
        a->Send("idle");
        b->Send("idle");
        std::vector<std::string> outcomes;
        for (const auto& end : {Words(a->Answer(seconds(330))), Words(b->Answer(seconds(330)))}) {
            REQUIRE(end.size() == 4);
            outcomes.push_back(end[0]);
            // The outcome follows the result window's opening burst and the room's settlement, as after any duel,
            // with the one notice that the room was left.
            CHECK(std::stod(end[1]) < 5);
            CHECK(end[2] == "167");
            CHECK(end[3] == "1");
        }
        const bool nobody = outcomes[0] == "nobody";
        CHECK(((outcomes[0] == "won" && outcomes[1] == "lost") || (outcomes[0] == "lost" && outcomes[1] == "won") ||
               (nobody && outcomes[1] == "nobody")));
        a->Send("settle");
        b->Send("settle");
        const auto aPrize = Words(a->Answer(seconds(90))).at(0);
        const auto bPrize = Words(b->Answer(seconds(90))).at(0);
        const auto paid = [&](const std::string& outcome) {
            return outcome == "won"      ? std::string(kPrizeTile)
                   : outcome == "nobody" ? std::string(kFeeTile)
                                         : std::string("none");
        };
        CHECK(aPrize == paid(outcomes[0]));
        CHECK(bPrize == paid(outcomes[1]));
        const std::string winner =
            backend::Database(gServerStore).QueryText("SELECT winner FROM pvp_rooms WHERE id = ?", {room}).value_or("");
        CHECK(winner == (outcomes[0] == "won" ? first.uuid : outcomes[1] == "won" ? second.uuid : "(both lost)"));

        // At the next start each holds what its screen said.
        const auto gold = [&](const TwoPlayers::Player& player, const std::string& outcome) {
            return player.gold - kFee + (outcome == "won" ? kPrize : outcome == "nobody" ? kFee : 0);
        };
        world.QuitAndCheck(a, "A", 5, gold(first, outcomes[0]));
        world.QuitAndCheck(b, "B", 6, gold(second, outcomes[1]));
    }

    TEST_CASE(
        "two players who start quickly at one stake within a second meet each other and not the computer, the one "
        "who outlives the other is paid, and a fresh login of each gives what its screen showed") {
        TwoPlayers world;
        auto [a, b, first, second] = world.StartBoth(7, false, TwoPlayers::Raised::eA);
        a->Send("quick");
        b->Send("quick");
        // The room shows as what it is, not as its chat topic.
        CHECK(a->Answer(kBrokerStep) == "Quick start");
        CHECK(b->Answer(kBrokerStep) == "Quick start");
        a->Send("enter");
        b->Send("enter");
        CHECK(std::stoi(a->Answer(seconds(120))) == first.gold - kFee);
        CHECK(std::stoi(b->Answer(seconds(120))) == second.gold - kFee);

        // Each met the other, not the computer's pilot.
        world.FightAndSettle(*a, *b, first, second);

        world.QuitAndCheck(a, "A", 7, first.gold - kFee + kPrize);
        world.QuitAndCheck(b, "B", 8, second.gold - kFee);
    }
}  // TEST_SUITE("minutes")
