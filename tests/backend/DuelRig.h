#pragma once

#include <fmt/format.h>

#include <functional>
#include <string>

#include "backend/Backend.h"
#include "backend/ledger/Ledger.h"
#include "backend/store/Database.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/battle/Pvp.pb.h"
#include "protocol/tcp/session/Person.pb.h"
#include "support/client/HostileClient.h"

inline constexpr int kCoin1000 = 1;
inline constexpr int kDiamond100 = 4;
inline constexpr uint32_t kDuelStage = 11;
/// The states that the game writes twice a second, here once a second.
inline constexpr int64_t kTick = 1'000;

/// Three players who have come as far as duels, with gold and gems to stake, on a server that `tune` sets up.
struct Duel {
    explicit Duel(const std::function<void(backend::BackendOptions&)>& tune = [](backend::BackendOptions&) {})
        : server(tune), a(server, "device-a"), b(server, "device-b"), c(server, "device-c") {
        for (HostileClient* player : {&a, &b, &c}) {
            player->utcMillis = [this] { return server.now; };
            player->LogIn();
            server.EditRecord(player->uuid,
                              [](PlaneTcp::Person& record) { record.mutable_stage()->set_chapter(kDuelStage); });
            server.Fund(player->uuid, [](backend::Ledger& ledger) {
                ledger.Grant(backend::Holding::eGold, 0, 50'000);
                ledger.Grant(backend::Holding::eDiamond, 0, 5'000);
            });
        }
    }

    static int Create(HostileClient& player) {
        PlaneTcp::ReqCreatePvpRoom create;
        create.set_costtype(kCoin1000);
        return player.Get<PlaneTcp::RespCreatePvpRoom>(PlaneTcp::CreatePvpRoom, std::move(create)).roomid();
    }
    static int Join(HostileClient& player, int room) {
        PlaneTcp::ReqJoinPvpRoom join;
        join.set_roomid(room);
        join.set_costtype(kCoin1000);
        return player.Get<PlaneTcp::RespJoinPvpRoom>(PlaneTcp::JoinPvpRoom, std::move(join)).roomid();
    }
    static void Pay(HostileClient& player, int costType) {
        PlaneTcp::ReqPvpEnterCost pay;
        pay.set_costtype(costType);
        player.Get<PlaneTcp::RespPvpEnterCost>(PlaneTcp::PvpEnterCost, std::move(pay));
    }
    static void Leave(HostileClient& player, int room) {
        PlaneTcp::ReqLeavePvpRoom leave;
        leave.set_roomid(room);
        player.Get<PlaneTcp::RespLeavePvpRoom>(PlaneTcp::LeavePvpRoom, std::move(leave));
    }
    /// A state as the game writes it.
    static void Say(HostileClient& player, int room, int wave, int hp, int over) {
        PlaneTcp::ReqSetPvpInformation set;
        set.set_roomid(room);
        set.set_pvpinformation(fmt::format(R"({{"name":"p","wave":{},"hp":{},"maxHp":100,"GetSkillIdArray":"",)"
                                           R"("AttackSkillArray":"","OverTag":{},"TalkTag":0}})",
                                           wave, hp, over));
        player.Get<PlaneTcp::RespSetPvpInformation>(PlaneTcp::SetPvpInformation, std::move(set));
    }
    /// The settlement of the player's duel, with the record of its flight if any: what it paid.
    static int64_t Settle(HostileClient& player, int costType, bool won, const std::string& record = {}) {
        PlaneTcp::ReqPvpEndGet end;
        end.set_costtype(costType);
        end.set_iswin(won);
        end.set_battlerecord(record);
        const RewardItems goods = player.Get<PlaneTcp::RespPvpEndGet>(PlaneTcp::PvpEndGet, std::move(end)).increase();
        return goods.gold() + goods.diamond();
    }

    /// a's room, which b joined, both stakes paid.
    int PaidRoom() {
        const int room = Create(a);
        REQUIRE(Join(b, room) == room);
        Pay(a, kCoin1000);
        Pay(b, kCoin1000);
        a.TakePushes();
        b.TakePushes();
        return room;
    }

    /// Both leave the room and its pushes, and the next room's flight starts from nothing.
    void LeaveRoom(int room) {
        Leave(a, room);
        Leave(b, room);
        a.TakePushes();
        b.TakePushes();
        aFlown = 0;
    }

    /// Both fly, one state each a tick, a at `aPace` and b at `bPace` ms a wave, for that long; b says nothing when
    /// its pace is 0.
    void Fly(int room, int64_t millis, int64_t aPace, int64_t bPace) {
        for (int64_t t = 0; t < millis; t += kTick) {
            server.now += kTick;
            aFlown += kTick;
            Say(a, room, static_cast<int>(aFlown / aPace), 100, 0);
            if (bPace != 0) Say(b, room, static_cast<int>(aFlown / bPace), 100, 0);
        }
    }

    /// Both planes down at wave 2, each writing its loss: b's states reach the server first, a's two seconds later.
    void BothDownAtOneWave(int room) {
        Fly(room, 6'000, 3'000, 3'000);
        Say(b, room, 2, 0, 0);
        Say(b, room, 2, 0, 2);
        server.now += 2'000;
        Say(a, room, 2, 0, 0);
        Say(a, room, 2, 0, 2);
    }
    /// The rows that the store keeps of the room's duel that both lost at one wave, for a ruling still to come.
    int64_t HeldOutRows(int room) const {
        backend::Database db(server.StoreFile());
        return db.QueryInt("SELECT count(*) FROM pvp_held_out WHERE room = ?", {int64_t{room}}).value_or(0);
    }

    HostileServer server;
    HostileClient a;
    HostileClient b;
    HostileClient c;
    int64_t aFlown = 0;
};
