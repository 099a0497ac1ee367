#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>

#include "Bench.h"
#include "app/LocalServer.h"
#include "backend/chat/ChatBroker.h"
#include "backend/core/Accounts.h"
#include "backend/store/Database.h"
#include "backend/world/Rivals.h"
#include "chat/VTChatManager.h"
#include "chat/sdk/ChatSdk.h"
#include "engine/core/runtime/Time.h"
#include "engine/core/scene/Scenes.h"
#include "engine/render/Capture.h"
#include "engine/ui/pointer/Pointers.h"
#include "framework/windows/UI_Manager.h"
#include "game/offers/UserDistinctOffer.h"
#include "game/session/ActivityTips.h"
#include "game/session/Calendar.h"
#include "game/session/TutorialFlags.h"
#include "game/sync/LoginState.h"
#include "game/sync/refresh/TimedRefreshInfoManager.h"
#include "net/NetSettings.h"
#include "ops/PlaneTcpOp.h"
#include "protocol/tcp/session/Person.pb.h"
#include "save/PlayerArchive.h"
#include "save/sections/account/MenuSections.h"
#include "save/sections/offers/OfferSections.h"
#include "support/BrokerClient.h"
#include "support/client/AgedPlayer.h"
#include "support/game/HomeDecks.h"
#include "support/game/NewPlayer.h"
#include "support/player/Journey.h"
#include "ui/activities/hub/UI_Exciting_Activities.h"
#include "ui/chat/UI_Chat_Channel.h"
#include "ui/shop/offers/FighterPackCarousels.h"

namespace {

constexpr int kSamples = 20;
constexpr int kStagesCleared = 30;
constexpr double kPatience = 60;

constexpr std::string_view kEvents[] = {"LuckyChest",  "EpicLotto",  "GemWheel",      "DiceBoard", "Forging",
                                        "GemCarnival", "Expedition", "ProvingGround", "BallPass",  "TotalPay",
                                        "CustomGift",  "NoonSupply", "NightSupply"};

void Require(bool holds, std::string_view what) {
    if (!holds) throw std::runtime_error(std::string(what));
}

bool IsInMenu() {
    return Scenes::CurrentName() == "Scene_MainMenu" && PlaneTcpOp::IsLogin;
}

/// A player past the first week and the thirtieth stage, in the menu, with every timed event running and what the
/// menu puts up by itself put away.
void ReachMenuWithEvents(Journey& game) {
    game.Begin();
    Require(game.RunUntil([] { return Scenes::CurrentName() == "Scene_Game"; }, kPatience), "no first battle");
    Manager<TutorialFlags>().mEquipMenuOpenTag_ = true;
    Manager<TutorialFlags>().mOpenTreasureBoxTag_ = true;
    MarkFirstBattleBehind();
    game.RunSeconds(1);
    {
        backend::Database db(Engine::Current().DataFolder() / "backend" / "store.sqlite");
        std::string uuid;
        db.Query("SELECT uuid FROM accounts ORDER BY last_login_ms DESC LIMIT 1", {},
                 [&](const backend::Row& row) { uuid = row.Text(0); });
        Require(!uuid.empty(), "no player on the server");
        AgeOnServer(db, uuid, kEightDaysMillis, kStagesCleared);
    }
    game.Relaunch();
    Require(game.RunUntil(IsInMenu, kPatience), "no menu");
    for (const std::string_view event : kEvents)
        Scenes::Find("LocalServer")->GetComponent<LocalServer>()->Server().StartEventNow(event);
    TimedRefreshInfoManager::GetInstance()->Execute();
    game.RunSeconds(3);
    for (int round = 0; round < 20 && UI_Manager::GetInstance()->GetWindowCountInLayer(UILayer::kPopUp) > 0; ++round) {
        game.PressBack();
        game.RunSeconds(1.5);
    }
    UI_Manager::GetInstance()->RemoveAllWindowByLayerName(UILayer::kPopUp);
    game.RunSeconds(1);
}

constexpr int kSettlingFrames = 30;

using Opener = std::function<Handle<Node>()>;

Opener ByName(std::string_view name) {
    return [name] { return UI_Manager::GetInstance()->CreateAndAddWindowByName(name); };
}

/// A window opened, a frame run and the window closed again, as a share of a 60 Hz frame, the first opening, which
/// reads its prefab and pictures, aside; and the slowest of the frames after its first, while what it fills in one
/// item a frame comes in.
void ReportOpening(Journey& game, std::string_view figure, const Opener& opener) {
    UI_Manager& windows = *UI_Manager::GetInstance();
    const auto open = [&] {
        const Handle<Node> window = opener();
        Require(bool(window), figure);
        game.Step();
        return window;
    };
    windows.RemoveWindowByObj(open(), true);
    game.Step();
    Bench::Report(std::string(figure) + "_frame_share",
                  Bench::MedianSeconds(kSamples, [&] { windows.RemoveWindowByObj(open(), true); }) / Time::kStep);
    const Handle<Node> window = open();
    double slowest = 0.;
    game.TimeFrames([&](double seconds) { slowest = std::max(slowest, seconds); });
    game.Step(kSettlingFrames);
    game.TimeFrames({});
    Require(bool(window), figure);
    Bench::Report(std::string(figure) + "_settling_frame_share", slowest / Time::kStep);
    windows.RemoveWindowByObj(window, true);
    game.Step();
}

void MeasureBusiestWindows() {
    Journey game;
    ReachMenuWithEvents(game);
    ReportOpening(game, "window_busiest_events_hub", [] {
        const auto hub = UI_Exciting_Activities::OpenAt(UI_Exciting_Activities::eWonderfulActivity);
        return hub ? Handle<Node>(&hub->GetNode()) : Handle<Node>();
    });
    ReportOpening(game, "window_busiest_offer_carousel", ByName(UI_OfferGift_FighterPack_All::kName));
    Manager<HomelandLayouts>().RefreshHLPlatformConfigData(FullDecks());
    ReportOpening(game, "window_busiest_home_defence", ByName("UI_HomeDefense"));
}

// The world chat, on the broker that the back end started beside itself.

constexpr int kChatLines = 200;
constexpr int kScrollRounds = 4;
constexpr int kDragFrames = 30;
constexpr int kGlideFrames = 30;
constexpr int kPings = 60;
constexpr int kFramesBetweenPings = 4;
constexpr int kLinesPerSecond = 1000;
constexpr int kFloodFrames = 180;
using Steady = std::chrono::steady_clock;

/// Another player on the game's broker, in the world room: a seeded rival, whose card the chat's route knows.
struct RivalOnBroker {
    RivalOnBroker() {
        backend::Database store(Engine::Current().DataFolder() / "backend" / "store.sqlite");
        const std::vector<backend::Rival> rivals = backend::Rivals::All(store);
        Require(!rivals.empty(), "no rival on the server");
        uuid = rivals.back().uuid;
        name = rivals.back().name;
        backend::Backend& server = Scenes::Find("LocalServer")->GetComponent<LocalServer>()->Server();
        const std::string app = NetSettings::Current().chatAppId;
        client = std::make_unique<BrokerClient>(server.Broker()->Url(), app + ":" + uuid, app, server.SignIn(uuid));
        Require(client->IsConnected() && client->Subscribe(room), "the rival is not on the broker");
    }
    std::string Line(const std::string& content) const {
        MqttMsg line;
        line.set_type(MqttMsg::Types::Chat);
        line.set_sender(uuid);
        line.set_content(content);
        line.set_sendat(Calendar::GetTimeStamp(false));
        line.set_messageuuid("rival-" + content);
        return line.SerializeAsString();
    }
    void Say(const std::string& content) const { client->Publish(room, Line(content)); }

    std::string room = VTChatManager::WorldRoomTopic();
    std::string uuid;
    std::string name;
    std::unique_ptr<BrokerClient> client;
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
void MeasureChatScroll(Journey& game, UI_Chat_Channel& window, const RivalOnBroker& rival) {
    for (int i = 0; i < kChatLines; ++i) {
        VantorMqttMsg line;
        line.topicId = rival.room;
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
    if (!reached) throw std::runtime_error("the chat's list cannot be touched");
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

/// Lines from the rival to the game's player, each sent at a random instant of a frame while the game keeps to 60
/// frames a second: the time from the sending to the end of the frame that put the line in the chat's list.
void MeasureChatLatency(Journey& game, UI_Chat_Channel& window, const RivalOnBroker& rival) {
    std::mt19937 random(7);
    const auto hasLine = [&](const std::string& content) {
        const auto& lines = window.Messages();
        return std::ranges::any_of(lines, [&](const auto& line) { return line->mqttMsg.content() == content; });
    };
    std::vector<double> frames;
    std::optional<std::pair<std::string, Steady::time_point>> waiting;
    auto tick = Steady::now();
    for (int frame = 0; frames.size() < kPings; ++frame) {
        Require(frame < kPings * kFramesBetweenPings * 10, "a line did not arrive");
        tick += std::chrono::microseconds(int(Time::kStep * 1e6));
        game.Step();
        const auto end = Steady::now();
        if (waiting && hasLine(waiting->first)) {
            frames.push_back(std::chrono::duration<double>(end - waiting->second).count() / Time::kStep);
            waiting.reset();
        }
        if (!waiting && frame % kFramesBetweenPings == 0 && end < tick) {
            std::this_thread::sleep_until(end + (tick - end) * std::uniform_real_distribution<double>(0., 1.)(random));
            waiting.emplace("ping " + std::to_string(frame), Steady::now());
            rival.Say(waiting->first);
        }
        std::this_thread::sleep_until(tick);
    }
    std::ranges::sort(frames);
    Bench::Report("chat_line_frames", frames[frames.size() / 2]);
    Bench::Report("chat_line_frames_slowest", frames.back());
}

/// The logic of frames at 60 a second while the rival sends 1,000 lines a second, against that of as many quiet
/// frames, as a share of a frame; and the share of the lines that the chat took in.
void MeasureChatFlood(Journey& game, const RivalOnBroker& rival) {
    std::atomic<int> heard = 0;
    auto& received = VelkChat::ChatSdk::GetInstance()->OnReceiveMessageEvent;
    const auto listener = received.Add([&](const VelkChat::VelkChatMqttMsg& line, const VelkChat::ChatError&) {
        if (line.mqttMsg.content().starts_with("flood ")) ++heard;
    });
    const auto meanFrame = [&] {
        double total = 0.;
        game.TimeFrames([&](double seconds) { total += seconds; });
        auto tick = Steady::now();
        for (int frame = 0; frame < kFloodFrames; ++frame) {
            tick += std::chrono::microseconds(int(Time::kStep * 1e6));
            game.Step();
            std::this_thread::sleep_until(tick);
        }
        game.TimeFrames({});
        return total / kFloodFrames;
    };
    const double quiet = meanFrame();
    std::atomic<bool> flooding = true;
    int sent = 0;
    std::thread sender([&] {
        auto next = Steady::now();
        while (flooding) {
            rival.Say("flood " + std::to_string(sent++));
            next += std::chrono::microseconds(1'000'000 / kLinesPerSecond);
            std::this_thread::sleep_until(next);
        }
    });
    const double flooded = meanFrame();
    flooding = false;
    sender.join();
    std::ignore = game.RunUntil([&] { return heard >= sent; }, 5);
    received.Remove(listener);
    Bench::Report("chat_1000_lines_frame_share", (flooded - quiet) / Time::kStep);
    Bench::Report("chat_1000_lines_heard_share", double(heard) / std::max(sent, 1));
}

void MeasureChat() {
    Journey game;
    ReachMenuWithEvents(game);
    const RivalOnBroker rival;
    const Handle<UI_Chat_Channel> window = OpenWorldChat(game);
    MeasureChatScroll(game, *window, rival);
    MeasureChatLatency(game, *window, rival);
    MeasureChatFlood(game, rival);
}

const Bench kBusiestWindows("window_busiest", MeasureBusiestWindows);
const Bench kChat("chat", MeasureChat);

}  // namespace
