#include <sched.h>
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <iostream>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <thread>

#include <fmt/format.h>

#include "Bench.h"
#include "MenuPlayer.h"
#include "app/LocalServer.h"
#include "backend/chat/ChatBroker.h"
#include "backend/chat/ChatRules.h"
#include "backend/store/Database.h"
#include "backend/world/Rivals.h"
#include "chat/VTChatManager.h"
#include "chat/sdk/ChatSdk.h"
#include "engine/core/runtime/Time.h"
#include "engine/core/scene/Scenes.h"
#include "engine/render/Capture.h"
#include "engine/ui/pointer/Pointers.h"
#include "framework/windows/UI_Manager.h"
#include "game/session/Calendar.h"
#include "net/NetSettings.h"
#include "support/BrokerClient.h"
#include "support/player/Journey.h"
#include "ui/chat/UI_Chat_Channel.h"

// The world chat of a player past the first week, on the broker and its front that the back end started beside
// itself, with the other players of the hall as other clients of the broker. Each of those keeps to the pace that the
// broker allows a player: ten lines at once, then one a second.

namespace {

using Steady = std::chrono::steady_clock;

constexpr double kPatience = 60;
constexpr int kChatLines = 200;
const int kScrollRounds = Bench::Count(4, 1);
const int kDragFrames = Bench::Count(30, 5);
const int kGlideFrames = Bench::Count(30, 5);
constexpr int kSettlingFrames = 30;
const int kPlayers = Bench::Count(200, 20);
const int kPings = Bench::Count(60, 6);
constexpr int kFramesBetweenPings = 4;
const int kMeasuredFrames = Bench::Count(180, 30);
/// Long enough that every player of the hall has spoken, and its summary has come, before its talk is measured.
constexpr double kTalkSettlingSeconds = 2;
/// After the talk, long enough that every player may send its ten lines at once again.
constexpr double kPaceRefillSeconds = 3;
/// What the front takes from one address is 64 links: the players come from as many loopback addresses as they need.
constexpr int kPlayersPerAddress = 50;
/// The players' uuids begin so, which no account of the back end's own does.
constexpr std::string_view kPlayerPrefix = "c0ffee00-";

const Bench::GoalOf kGoals[] = {
    {"chat_scroll_200_frame_share", Bench::Below(1)},    {"chat_line_frames", Bench::Below(2)},
    {"chat_line_frames_slowest", Bench::Below(6)},       {"chat_200_players_frame_share", Bench::Below(0.1)},
    {"chat_200_players_heard_share", Bench::AtLeast(1)}, {"chat_burst_2000_slowest_frame_share", Bench::Below(1)},
    {"chat_burst_2000_lost_lines", Bench::AtMost(0)},
};

backend::Backend& Server() {
    return Scenes::Find("LocalServer")->GetComponent<LocalServer>()->Server();
}

std::filesystem::path ChatStore() {
    return Engine::Current().DataFolder() / "backend" / "chat.sqlite";
}

int64_t SystemSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// The other players of the hall, in a process of their own as their links would be on their own devices: each of a
// player's links costs a descriptor of the back end's front, and the library's own, of a process, make more than a
// thousand, past which it can no longer wait on them. The process is led a line at a time:
//   "<broker's url> <app id> <room> <seconds to add to the system's time for the game's>", then
//   "<uuid> <ticket> <address to link from>" for each player, then "go"; it answers "ready" once all have joined;
//   "say <player> <text>": that player says the text;
//   "talk": each player says a line a second from then on, the players spread evenly over the second, until
//   "quiet", which it answers with "sent <lines said meanwhile>";
//   "burst": each player says ten lines at once, answered with "done".

/// The players of the hall, each logged in to the broker with its own account's ticket and joined to the room, as a
/// player's client is: a player that is not in the room cannot speak in it.
struct HallPlayers {
    std::string room;
    int64_t clockOffset = 0;
    std::vector<std::string> uuids;
    std::vector<std::unique_ptr<BrokerClient>> clients;

    void Say(size_t player, const std::string& content) const {
        MqttMsg line;
        line.set_type(MqttMsg::Types::Chat);
        line.set_sender(uuids[player]);
        line.set_content(content);
        line.set_sendat(SystemSeconds() + clockOffset);
        line.set_messageuuid(uuids[player] + "-" + content);
        clients[player]->Publish(room, line.SerializeAsString());
    }
};

void RunHall() {
    // Their devices are not the game's: a run pinned to some cores leaves the others to them.
    cpu_set_t everyCore;
    CPU_ZERO(&everyCore);
    for (int core = 0; core < CPU_SETSIZE; ++core) CPU_SET(core, &everyCore);
    sched_setaffinity(0, sizeof everyCore, &everyCore);
    // The players' links, and the library's own descriptors for each.
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        setrlimit(RLIMIT_NOFILE, &limit);
    }
    HallPlayers hall;
    std::string url;
    std::string app;
    if (!(std::cin >> url >> app >> hall.room >> hall.clockOffset)) throw std::runtime_error("no broker to join");
    for (std::string uuid, ticket, from; std::cin >> uuid && uuid != "go";) {
        if (!(std::cin >> ticket >> from)) throw std::runtime_error("a player without a ticket");
        auto client = std::make_unique<BrokerClient>(
            url, app + ":" + uuid, app, ticket, BrokerClient::Options{.fromAddress = from, .keepsWhatArrives = false});
        if (!client->IsConnected()) throw std::runtime_error(fmt::format("{} is not on the broker", uuid));
        if (!client->Subscribe(hall.room)) throw std::runtime_error(fmt::format("{} could not join the hall", uuid));
        hall.uuids.push_back(uuid);
        hall.clients.push_back(std::move(client));
    }
    if (hall.clients.empty()) throw std::runtime_error("a hall without players");
    std::cout << "ready" << std::endl;
    std::atomic<bool> talking = false;
    std::atomic<int> said = 0;
    std::thread talk;
    const auto quiet = [&] {
        talking = false;
        if (talk.joinable()) talk.join();
    };
    for (std::string command; std::cin >> command;) {
        if (command == "say") {
            size_t player = 0;
            std::string text;
            std::cin >> player;
            std::getline(std::cin >> std::ws, text);
            hall.Say(player % hall.clients.size(), text);
        } else if (command == "talk") {
            quiet();
            said = 0;
            talking = true;
            talk = std::thread([&] {
                const auto gap =
                    std::chrono::duration_cast<Steady::duration>(std::chrono::seconds(1)) / hall.clients.size();
                auto next = Steady::now();
                for (int line = 0; talking; ++line) {
                    hall.Say(size_t(line) % hall.clients.size(), fmt::format("talk {}", line));
                    ++said;
                    next += gap;
                    std::this_thread::sleep_until(next);
                }
            });
        } else if (command == "quiet") {
            quiet();
            std::cout << "sent " << said << std::endl;
        } else if (command == "burst") {
            for (size_t player = 0; player < hall.clients.size(); ++player) {
                for (int line = 0; line < backend::chat_rules::kBurstLines; ++line) {
                    hall.Say(player, fmt::format("burst {} {}", player, line));
                }
            }
            std::cout << "done" << std::endl;
        }
    }
    quiet();
}

const Bench::Helper kHallHelper("chat_hall", RunHall);

/// The hall's players, from the game's side: their accounts on the back end, and the process that speaks for them.
class Hall {
public:
    explicit Hall(int players) : mProcess_("chat_hall") {
        backend::Backend& server = Server();
        Require(server.Broker() != nullptr, "the back end runs no broker");
        mProcess_.Send(fmt::format("{} {} {} {}", server.Broker()->Url(), NetSettings::Current().chatAppId,
                                   VTChatManager::WorldRoomTopic(), Calendar::GetTimeStamp(false) - SystemSeconds()));
        for (int player = 0; player < players; ++player) {
            const std::string uuid = fmt::format("{}0000-4000-8000-{:012}", kPlayerPrefix, player);
            mProcess_.Send(fmt::format("{} {} 127.0.0.{}", uuid, server.SignIn(uuid), 2 + player / kPlayersPerAddress));
        }
        mProcess_.Send("go");
        Require(mProcess_.Receive() == "ready", "the hall's players did not all join it");
        mSize_ = players;
    }

    int Size() const { return mSize_; }
    void Say(int player, const std::string& content) { mProcess_.Send(fmt::format("say {} {}", player, content)); }
    void Talk() { mProcess_.Send("talk"); }
    /// The lines said since the talk began.
    int Quiet() {
        mProcess_.Send("quiet");
        const std::string answer = mProcess_.Receive();
        Require(answer.starts_with("sent "), "the hall's talk did not end");
        return std::stoi(answer.substr(5));
    }
    void Burst() {
        mProcess_.Send("burst");
        Require(mProcess_.Receive() == "done", "the hall's burst did not go");
    }

    /// The lines of the hall's players that the broker took, as its store holds them, after the line of that id.
    static int64_t TakenSince(int64_t lineId) {
        backend::Database store(ChatStore());
        return store
            .QueryInt("SELECT COUNT(*) FROM chat_lines WHERE id > ? AND sender LIKE ?",
                      {lineId, std::string(kPlayerPrefix) + "%"})
            .value_or(0);
    }
    static int64_t LastLineId() {
        backend::Database store(ChatStore());
        return store.QueryInt("SELECT COALESCE(MAX(id), 0) FROM chat_lines").value_or(0);
    }

private:
    Bench::HelperProcess mProcess_;
    int mSize_ = 0;
};

/// Counts the lines that reach the game's chat whose text begins so, as the library hands them to the game.
class Heard {
    static auto& Event() { return VelkChat::ChatSdk::GetInstance()->OnReceiveMessageEvent; }

public:
    explicit Heard(std::string prefix) : mPrefix_(std::move(prefix)) {
        mListener_ = Event().Add([this](const VelkChat::VelkChatMqttMsg& line, const VelkChat::ChatError&) {
            if (line.mqttMsg.content().starts_with(mPrefix_)) ++mCount_;
        });
    }
    ~Heard() { Event().Remove(mListener_); }
    Heard(const Heard&) = delete;
    int Count() const { return mCount_; }

private:
    std::string mPrefix_;
    std::atomic<int> mCount_ = 0;
    VelkChat::Utils::ChatEvent<const VelkChat::VelkChatMqttMsg&, const VelkChat::ChatError&>::Id mListener_;
};

/// Frames at 60 a second, each as the game's thread spent on it in processor time, whatever the broker, its front
/// and the hall's clients took of the machine meanwhile: they are the server's and the other players' work.
struct PacedFrames {
    explicit PacedFrames(Journey& game) : game(game) {
        game.TimeFrames([this, &game](double seconds) {
            processor.push_back(game.LastFrameProcessorSeconds());
            wall.push_back(seconds);
        });
    }
    ~PacedFrames() { game.TimeFrames({}); }
    PacedFrames(const PacedFrames&) = delete;

    /// Runs frames until the condition holds after one, or the frames are run, keeping to 60 a second.
    void Run(int frames, const std::function<bool()>& isDone = {}) {
        auto tick = Steady::now();
        for (int frame = 0; frame < frames; ++frame) {
            tick += std::chrono::microseconds(int(Time::kStep * 1e6));
            game.Step();
            if (isDone && isDone()) return;
            std::this_thread::sleep_until(tick);
        }
    }
    double MeanProcessor() const {
        double total = 0.;
        for (const double seconds : processor) total += seconds;
        return processor.empty() ? 0. : total / double(processor.size());
    }

    Journey& game;
    std::vector<double> processor;
    std::vector<double> wall;
};

Handle<UI_Chat_Channel> OpenWorldChat(Journey& game) {
    game.Tap("Bg_Chat_Minimized");
    game.WaitFor("UI_Chat_Channel");
    const Handle<UI_Chat_Channel> window = UI_Manager::Find<UI_Chat_Channel>();
    Require(bool(window), "no world chat");
    Require(game.RunUntil([&] { return !window->Network_Connect->IsActiveSelf(); }, kPatience), "no chat room");
    game.RunSeconds(1);
    return window;
}

/// Frames drawn by the software rasteriser and read back while a finger drags the list of 200 lines one way and
/// the other and lets it glide: each frame's logic and drawing, as a share of a 60 Hz frame.
void MeasureChatScroll(Journey& game, UI_Chat_Channel& window) {
    backend::Database store(Engine::Current().DataFolder() / "backend" / "store.sqlite");
    const std::vector<backend::Rival> rivals = backend::Rivals::All(store);
    Require(!rivals.empty(), "no rival on the server");
    const backend::Rival& rival = rivals.back();
    for (int i = 0; i < kChatLines; ++i) {
        VantorMqttMsg line;
        line.topicId = VTChatManager::WorldRoomTopic();
        line.simpleUserInfo = {.uuid = rival.uuid, .nameStr = rival.name};
        line.mqttMsg.set_type(MqttMsg::Types::Chat);
        line.mqttMsg.set_sender(rival.uuid);
        // Lines of one to three rows.
        line.mqttMsg.set_content(std::string(1 + i * 37 % 120, char('a' + i % 26)));
        line.mqttMsg.set_sendat(Calendar::GetTimeStamp(false));
        window.OnReceiveMessage(line, std::nullopt);
    }
    game.RunSeconds(1);
    Require(window.Messages().size() >= kChatLines, "the chat does not hold its lines");
    const std::optional<Vec2> reached = Pointers::FindReachablePoint(window.Bg_ChatDialog->GetNode());
    Require(reached.has_value(), "the chat's list cannot be touched");
    const Vec2 middle = *reached;
    const Vec2 start = window.Bg_ChatDialog->NormalizedPosition();
    // The window has been on the screen for some frames before a finger moves it: its pictures are on the driver.
    for (int frame = 0; frame < kSettlingFrames; ++frame) {
        game.Step();
        std::ignore = engine::CaptureScreen();
    }
    std::vector<double> shares;
    const auto drawn = [&](const std::function<void()>& step) {
        const auto begun = Steady::now();
        step();
        std::ignore = engine::CaptureScreen();
        shares.push_back(std::chrono::duration<double>(Steady::now() - begun).count() / Time::kStep);
    };
    for (int round = 0; round < kScrollRounds; ++round) {
        const float way = round % 2 == 0 ? 1.f : -1.f;
        for (int frame = 0; frame <= kDragFrames; ++frame) {
            drawn([&] { game.PutFinger(middle + Vec2(0.f, way * 20.f * frame)); });
        }
        drawn([&] { game.LiftFinger(); });
        for (int frame = 0; frame < kGlideFrames; ++frame) drawn([&] { game.Step(); });
        if (round == 0) Require(window.Bg_ChatDialog->NormalizedPosition() != start, "the chat does not scroll");
    }
    std::ranges::sort(shares);
    Bench::Report("chat_scroll_200_frame_share", shares[shares.size() / 2]);
    Bench::Report("chat_scroll_200_slowest_frame_share", shares.back());
}

/// While the hall talks, lines from its players to the game's, each sent by a player that has not pinged before, at
/// a random instant of a frame while the game keeps to 60 frames a second: the time from the sending to the end of the
/// frame that put the line in the chat's list, in frames.
void MeasureLineLatency(Journey& game, UI_Chat_Channel& window, Hall& hall) {
    std::mt19937 random(7);
    const auto hasLine = [&](const std::string& content) {
        const auto& lines = window.Messages();
        return std::ranges::any_of(lines, [&](const auto& line) { return line->mqttMsg.content() == content; });
    };
    std::vector<double> frames;
    struct Waiting {
        std::string content;
        Steady::time_point sent;
    };
    std::optional<Waiting> waiting;
    auto tick = Steady::now();
    for (int frame = 0; std::ssize(frames) < kPings; ++frame) {
        Require(frame < kPings * kFramesBetweenPings * 10,
                fmt::format("a line did not reach the chat's list: \"{}\"", waiting ? waiting->content : ""));
        tick += std::chrono::microseconds(int(Time::kStep * 1e6));
        game.Step();
        const auto end = Steady::now();
        if (waiting && hasLine(waiting->content)) {
            frames.push_back(std::chrono::duration<double>(end - waiting->sent).count() / Time::kStep);
            waiting.reset();
        }
        if (!waiting && frame % kFramesBetweenPings == 0 && end < tick) {
            std::this_thread::sleep_until(end + (tick - end) * std::uniform_real_distribution<double>(0., 1.)(random));
            const int pinger = int(frames.size() * 37 % size_t(hall.Size()));
            waiting = Waiting{fmt::format("ping {}", frames.size()), Steady::now()};
            hall.Say(pinger, waiting->content);
        }
        std::this_thread::sleep_until(tick);
    }
    std::ranges::sort(frames);
    Bench::Report("chat_line_frames", frames[frames.size() / 2]);
    Bench::Report("chat_line_frames_slowest", frames.back());
}

/// What the hall's talk costs the game's frames, less what quiet frames cost, as a share of a frame, and the share of
/// its lines that the game heard; then the time that a line of it takes to reach the list.
void MeasureTalk(Journey& game, UI_Chat_Channel& window, Hall& hall) {
    double quiet = 0.;
    {
        PacedFrames frames(game);
        frames.Run(kMeasuredFrames);
        quiet = frames.MeanProcessor();
    }
    const Heard heard("talk ");
    hall.Talk();
    PacedFrames(game).Run(int(kTalkSettlingSeconds / Time::kStep));
    {
        PacedFrames frames(game);
        frames.Run(kMeasuredFrames);
        Bench::Report("chat_200_players_frame_share", (frames.MeanProcessor() - quiet) / Time::kStep);
    }
    MeasureLineLatency(game, window, hall);
    const int sent = hall.Quiet();
    // The last lines said are on their way.
    PacedFrames(game).Run(int(kPatience / Time::kStep), [&] { return heard.Count() >= sent; });
    Bench::Report("chat_200_players_heard_share", double(heard.Count()) / std::max(sent, 1));
}

/// Every player of the hall sends the ten lines that the broker takes at once, all at the same time: the slowest of
/// the game's frames meanwhile, as a share of a frame, and the lines that the broker took but that the game did not
/// hear.
void MeasureBurst(Journey& game, Hall& hall) {
    PacedFrames(game).Run(int(kPaceRefillSeconds / Time::kStep));
    const int64_t before = Hall::LastLineId();
    const Heard heard("burst ");
    PacedFrames frames(game);
    hall.Burst();
    // Until the broker has taken what it will and the game has heard all of that, or the broker's store stands still
    // for a second while the game has not.
    int64_t taken = 0;
    int still = 0;
    constexpr int kFramesBetweenLooks = 15;
    for (int look = 0; look < int(kPatience / Time::kStep) / kFramesBetweenLooks; ++look) {
        frames.Run(kFramesBetweenLooks);
        const int64_t now = Hall::TakenSince(before);
        still = now == taken ? still + 1 : 0;
        taken = now;
        if (still >= 4 && heard.Count() >= taken) break;
    }
    Require(taken > 0, "the broker took no line of the burst");
    Bench::Report("chat_burst_2000_slowest_frame_share", std::ranges::max(frames.processor) / Time::kStep);
    Bench::Report("chat_burst_2000_slowest_wall_frame_share", std::ranges::max(frames.wall) / Time::kStep);
    Bench::Report("chat_burst_2000_taken_share",
                  double(taken) / double(hall.Size() * backend::chat_rules::kBurstLines));
    Bench::Report("chat_burst_2000_lost_lines", double(std::max<int64_t>(taken - heard.Count(), 0)));
}

void MeasureChat() {
    Journey game;
    ReachMenuWithEvents(game);
    const Handle<UI_Chat_Channel> window = OpenWorldChat(game);
    MeasureChatScroll(game, *window);
    Hall hall(kPlayers);
    // Their joining is heard by the chat, which settles before anything is measured.
    PacedFrames(game).Run(int(1 / Time::kStep));
    MeasureTalk(game, *window, hall);
    MeasureBurst(game, hall);
}

const Bench kChat("chat", MeasureChat);

}  // namespace
