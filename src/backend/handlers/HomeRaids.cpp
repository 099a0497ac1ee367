// Raids on other players' home bases, and revenge on those who raided the player's own. The server lists the
// targets, opens a battle only on one that it listed, and settles its report once, for no more decks than the time
// since the opening can have beaten: the ladder scores of both sides, the loot, which the raider gets only as a
// conversion that ends four hours later, and the victim's logs and lost production. A revenge won gives the victim
// back what that raid took of its production, and ends the raider's conversion of the loot.

#include <algorithm>
#include <optional>

#include "backend/core/Accounts.h"
#include "backend/core/GameTexts.h"
#include "backend/core/Handlers.h"
#include "backend/handlers/BattleTime.h"
#include "backend/handlers/HomeSeason.h"
#include "backend/handlers/OtherBases.h"
#include "backend/judge/Flown.h"
#include "backend/judge/JudgedBattles.h"
#include "backend/ledger/Counters.h"
#include "backend/ledger/Ledger.h"
#include "backend/ledger/Mailbox.h"
#include "backend/store/Database.h"
#include "backend/world/ComputerOpponents.h"
#include "backend/world/HomeBases.h"
#include "backend/world/HomeRaidRules.h"
#include "backend/world/Raider.h"
#include "engine/core/base/Log.h"
#include "protocol/common/Announcements.pb.h"
#include "protocol/common/Homeland.pb.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/homeland/Raids.pb.h"
#include "protocol/tcp/session/Notices.pb.h"
#include "protocol/tcp/session/Person.pb.h"

namespace backend {
namespace {

using namespace home_raids;

/// The battle that the judge flies: the raid or revenge opened last, one at a time.
constexpr std::string_view kJudged = judged::kRaid;

/// The player's own base, or a new one for a player who has none stored yet.
HomelandPlayer OwnBase(Call& call) {
    return HomeBases::Load(call.db, call.account.uuid).value_or(HomelandPlayer{});
}

/// The base of a player or rival that can be raided: one with something on its decks.
std::optional<HomelandPlayer> TargetBase(Call& call, const std::string& target) {
    if (target == call.account.uuid || !Accounts::ByUuid(call.db, target)) return std::nullopt;
    std::optional<HomelandPlayer> base = HomeBases::Load(call.db, target);
    if (!base || base->platformarray().empty()) return std::nullopt;
    return base;
}

/// Whether the player's last raid list named the target.
bool WasOffered(Call& call, const std::string& target) {
    return call.db.QueryInt("SELECT 1 FROM home_raid_offers WHERE uuid = ? AND target = ?", {call.account.uuid, target})
        .has_value();
}

/// Whether someone else has a battle open against the target.
bool IsUnderAttack(Call& call, const std::string& target) {
    return call.db
        .QueryText(
            "SELECT attacker FROM home_raids WHERE target = ? AND settled = 0 AND attacker != ? AND started > ? "
            "LIMIT 1",
            {target, call.account.uuid, call.nowMillis - kBattleLockMillis})
        .has_value();
}

/// Opens a battle and gives its stamp, which the report names.
int64_t OpenBattle(Call& call, const std::string& target, int64_t avenged) {
    // A battle that the player left unreported is over: opening another gives it up.
    call.db.Execute("UPDATE home_raids SET settled = 1 WHERE attacker = ? AND settled = 0", {call.account.uuid});
    call.db.Execute(
        "INSERT OR REPLACE INTO home_raids (attacker, started, target, avenged, settled) VALUES (?, ?, ?, ?, 0)",
        {call.account.uuid, call.nowMillis, target, avenged});
    return call.nowMillis;
}

/// Closes the open battle that the report names, and gives the time of the raid that it avenges (-1 for a raid);
/// refuses a report of no open battle.
int64_t CloseBattle(Call& call, const std::string& target, int64_t started, bool revenge) {
    const std::optional<int64_t> avenged = call.db.QueryInt(
        "SELECT avenged FROM home_raids WHERE attacker = ? AND started = ? AND target = ? AND settled = 0",
        {call.account.uuid, started, target});
    if (!avenged || (*avenged >= 0) != revenge) throw Refusal(ServerError::eNoSuchThing, "no such battle open");
    call.db.Execute("UPDATE home_raids SET settled = 1 WHERE attacker = ? AND started = ?",
                    {call.account.uuid, started});
    return *avenged;
}

/// The season's board keeps the score that the server's record holds, and the card that came with the player's last
/// write.
void PutBoardScore(Call& call, const std::string& uuid, int score) {
    home_season::WriteBoard(call.db, uuid, score, home_season::CurrentSeason(call));
}

/// The player's gold, gems and the counts of the goods that the set names, after it was granted.
RewardItems TotalsAfter(const Ledger& ledger, const RewardItems& granted) {
    RewardItems totals;
    totals.set_gold(static_cast<uint32_t>(ledger.Balance(Holding::eGold)));
    totals.set_diamond(static_cast<uint32_t>(ledger.Balance(Holding::eDiamond)));
    for (const GoodsItem& goods : granted.goods()) {
        GoodsItem& total = *totals.add_goods();
        total.set_itemid(goods.itemid());
        total.set_count(static_cast<uint32_t>(ledger.Balance(Holding::eGoods, goods.itemid())));
    }
    return totals;
}

template <class List>
void KeepLast(List& list, int most) {
    if (list.size() > most) list.DeleteSubrange(0, list.size() - most);
}

/// The entry of a log that names that player and raid.
template <class List>
auto* Entry(List& list, const std::string& uuid, int64_t timestamp) {
    for (auto& entry : list)
        if (entry.uuid() == uuid && entry.timestamp() == timestamp) return &entry;
    return static_cast<HomelandAttackInformation*>(nullptr);
}

int64_t RaidsToday(const Call& call) {
    return call.ledger.Counter(HomeBases::kRaidsToday);
}

// --- The targets ---

PlaneTcp::RespHomelandQueryList HomelandQueryList(Call& call, const PlaneTcp::ReqHomelandQueryList&) {
    const int own = OwnBase(call).rankscore();
    PlaneTcp::RespHomelandQueryList reply;
    reply.set_mrankscore(own);
    // The list is what the player may raid, until the next.
    call.db.Execute("DELETE FROM home_raid_offers WHERE uuid = ?", {call.account.uuid});
    for (const Target& target : Targets(call.db, call.account.uuid, own, call.nowMillis)) {
        call.db.Execute("INSERT OR IGNORE INTO home_raid_offers (uuid, target) VALUES (?, ?)",
                        {call.account.uuid, target.uuid});
        reply.add_playerarray(target.uuid);
        reply.add_scorearray(target.score);
        *reply.add_rewardarray() = LootOf(target.score);
        reply.add_configarray(!target.layout.platformarray().empty());
        *reply.add_playerconfigarray() = target.layout;
    }
    return reply;
}

/// The defender's side of a raid, from which its judge builds the decks that the raid list showed: the base as the
/// store holds it, and for a computer's opponent, whose base the game builds from its number and score, its row of
/// the list.
std::vector<judged::OtherPart> DefenderAsShown(Call& call, const std::string& target) {
    std::vector<judged::OtherPart> other{
        {PlaneTcp::HomelandQueryPlayer, BaseAsShown(call, target).SerializeAsString()}};
    if (ComputerOpponents::IsComputer(target)) {
        PlaneTcp::RespHomelandQueryList row;
        row.set_mrankscore(OwnBase(call).rankscore());
        row.add_playerarray(target);
        row.add_scorearray(ComputerScore(target, OwnBase(call).rankscore()));
        row.add_playerconfigarray();
        other.push_back({PlaneTcp::HomelandQueryList, row.SerializeAsString()});
    }
    return other;
}

PlaneTcp::RespHomelandInvade HomelandInvade(Call& call, const PlaneTcp::ReqHomelandInvade& request) {
    // A raid is the homeland's: a player who has not reached it has no base to score for, and takes no loot.
    if (Accounts::LoadRecord(call.db, call.account.uuid).stage().chapter() < HomeBases::kHomelandStage)
        throw Refusal(ServerError::eNotUnlocked, "the homeland is not open yet");
    const std::string& target = request.tplayer();
    if (!WasOffered(call, target) || (!ComputerOpponents::IsComputer(target) && !TargetBase(call, target)))
        throw Refusal(ServerError::eNoSuchThing, "no base offered to raid");
    PlaneTcp::RespHomelandInvade reply;
    reply.set_uuid(target);
    if (IsUnderAttack(call, target)) {
        reply.set_isinvaded(true);
    } else {
        const int64_t raids = RaidsToday(call);
        if (raids >= kFreeRaidsADay) call.ledger.SpendStamina(kPaidRaidStamina);
        call.ledger.SetCounter(HomeBases::kRaidsToday, raids + 1);
        reply.set_invadetimestamp(OpenBattle(call, target, -1));
        judged::Enter(call, kJudged, reply, {.other = DefenderAsShown(call, target)});
    }
    reply.set_dailyattack(static_cast<int32_t>(RaidsToday(call)));
    reply.set_staminaleft(static_cast<int32_t>(call.ledger.Stamina()));
    reply.set_staminatimestamp(call.ledger.StaminaStamp());
    return reply;
}

/// The mails of raids on a player's base begin so, which its game tells apart from other news.
constexpr std::string_view kRaidMailPrefix = "raid.";
/// A raid's mail stays a week.
constexpr int64_t kRaidMailMillis = 7 * 86'400'000LL;

std::string Written(const Call& call, std::string_view key, int language, std::string english) {
    return call.texts ? call.texts->Get(key, language) : std::move(english);
}

/// Tells the victim of a raid at once, as the game's other news comes: a mail of who raided the base and how many of
/// its decks fell, which its open games get pushed, so that they show the raid on the base as it happens. A player
/// who is not playing finds the mail at its next look at the box.
void TellVictim(Call& call, const std::string& victimUuid, const HomelandAttackInformation& raid, int beaten) {
    const int language = static_cast<int>(Ledger(call.db, victimUuid, call.nowMillis).Counter(counters::kLanguage));
    const std::string raider = Accounts::LoadRecord(call.db, call.account.uuid).namestr();
    Email mail;
    mail.set_id(std::string(kRaidMailPrefix) + call.account.uuid + "." + std::to_string(raid.timestamp()));
    mail.set_title(Written(call, "Mail_RaidedTitle", language, "Your base was raided"));
    std::string body = Written(call, "Mail_RaidedBody", language, "{0} raided your base: {1} of its 3 decks fell.");
    for (const auto& [mark, value] : {std::pair{"{0}", raider}, std::pair{"{1}", std::to_string(beaten)}}) {
        if (const size_t at = body.find(mark); at != std::string::npos)
            body.replace(at, std::string(mark).size(), value);
    }
    mail.set_desc(body);
    mail.set_sender(call.account.uuid);
    mail.set_starttime(static_cast<uint64_t>(call.nowMillis));
    mail.set_endtime(static_cast<uint64_t>(call.nowMillis + kRaidMailMillis));
    Mailbox(call.db, victimUuid).Send(mail);
    PlaneTcp::NotifyNewEmail push;
    *push.add_emails() = mail;
    call.Push(victimUuid, PlaneTcp::Nt_NewEmail, push);
}

/// The victim's side of a raid: its logs, its score and the production that the raid destroyed, which is kept with
/// the raid for a revenge to give back.
void StrikeVictim(Call& call, const std::string& victimUuid, HomelandPlayer& victim,
                  const HomelandAttackInformation& raid, int beaten, int64_t nowSeconds) {
    *victim.add_defenseformation() = raid;
    if (beaten > 0) *victim.add_attackinformation() = raid;
    victim.set_rankscore(victim.rankscore() - raid.deltascore());
    if (beaten > 0 && victim.endtimestamp() > nowSeconds) {
        ::HomelandOfflineReward& lost = *victim.add_offlinerewardarray();
        *lost.mutable_reward() = TakeShare(*victim.mutable_totalofflinereward(), beaten * Raider::kLootPercentPerDeck);
        lost.set_isdestroy(true);
        home_raids::KeepTaken(call.db, victimUuid, raid.uuid(), raid.timestamp(), lost.reward());
    }
    KeepLast(*victim.mutable_defenseformation(), Raider::kLogLength);
    KeepLast(*victim.mutable_attackinformation(), Raider::kLogLength);
}

/// The decks that the server's own flight of the raid beat, never the report's: none where it was not flown.
PlaneTcp::ReqVerifyInvadeResult FlownRaid(Call& call, const PlaneTcp::ReqVerifyInvadeResult& told) {
    auto flown = judged::Flown(call, told, {"tPlayer", "mPlayer", "invadeTimestamp"});
    if (flown.defeatarray_size() == 0) {
        for (int deck = 0; deck < kDecks; ++deck) flown.add_defeatarray(false);
    }
    judged::Close(call, kJudged);
    return flown;
}

PlaneTcp::RespVerifyInvadeResult VerifyInvadeResult(Call& call, const PlaneTcp::ReqVerifyInvadeResult& told) {
    const PlaneTcp::ReqVerifyInvadeResult request = FlownRaid(call, told);
    const std::string& target = request.tplayer();
    CloseBattle(call, target, request.invadetimestamp(), false);
    if (request.defeatarray_size() != kDecks)
        throw Refusal(ServerError::eBadRequest, "a report of other than three decks");
    const int reported = static_cast<int>(std::ranges::count(request.defeatarray(), true));
    if (request.beated() != reported || request.isdefeated() != (reported == kDecks))
        throw Refusal(ServerError::eBadRequest, "a report whose counts disagree with its decks");
    // The decks are fought in their order, and none falls sooner than the shortest time that its waves take.
    const int most = battle_time::MostDecksBeaten(call.nowMillis - request.invadetimestamp());
    std::vector<bool> flags;
    for (const bool fell : request.defeatarray()) flags.push_back(fell && std::ranges::count(flags, true) < most);
    const int beaten = static_cast<int>(std::ranges::count(flags, true));
    if (beaten < reported)
        engine::Log::Warning("The back end cuts a raid of {} to {} decks of {}, {} ms after its opening",
                             call.account.uuid, beaten, reported, call.nowMillis - request.invadetimestamp());

    const bool computer = ComputerOpponents::IsComputer(target);
    std::optional<HomelandPlayer> victim = computer ? std::nullopt : HomeBases::Load(call.db, target);
    if (!computer && !victim) throw Refusal(ServerError::eNoSuchThing, "the target's base is gone");
    const int victimScore = computer ? ComputerScore(target, OwnBase(call).rankscore()) : victim->rankscore();
    const int gain = ScoreOfDecks(beaten);
    const int loss = computer ? 0 : std::min(gain, std::max(victimScore, 0));

    HomelandPlayer base = OwnBase(call);
    const int highestBefore = std::max(base.highestscore(), base.rankscore());
    base.set_rankscore(base.rankscore() + gain);
    base.set_highestscore(std::max(highestBefore, base.rankscore()));
    const int64_t nowSeconds = call.nowMillis / 1000;

    HomelandAttackInformation raid;
    raid.set_timestamp(request.invadetimestamp() / 1000);
    *raid.mutable_gotitem() = ShareOf(LootOf(victimScore), beaten);
    raid.set_isdefeated(beaten == kDecks);
    for (const bool fell : flags) raid.add_defeatarray(fell);
    raid.set_endtimestamp(nowSeconds + kConversionSeconds);
    raid.set_deltascore(loss);
    if (beaten > 0) {
        HomelandAttackInformation& converting = *base.add_invadeinformation();
        converting = raid;
        converting.set_uuid(target);
        converting.set_rankscore(victimScore - loss);
        KeepLast(*base.mutable_invadeinformation(), Raider::kLogLength);
    }
    if (victim) {
        raid.set_uuid(call.account.uuid);
        raid.set_rankscore(base.rankscore());
        StrikeVictim(call, target, *victim, raid, beaten, nowSeconds);
        HomeBases::Save(call.db, target, *victim);
        PutBoardScore(call, target, victim->rankscore());
        TellVictim(call, target, raid, beaten);
    }
    HomeBases::Save(call.db, call.account.uuid, base);
    PutBoardScore(call, call.account.uuid, base.rankscore());

    PlaneTcp::RespVerifyInvadeResult reply;
    *reply.mutable_increase() = raid.gotitem();
    reply.set_mrankscore(base.rankscore());
    reply.set_trankscore(victimScore - loss);
    *reply.mutable_invadeinformation() = base.invadeinformation();
    *reply.mutable_change() = TotalsAfter(call.ledger, {});
    reply.set_staminaleft(static_cast<int32_t>(call.ledger.Stamina()));
    reply.set_staminatimestamp(call.ledger.StaminaStamp());
    reply.set_highestscore(base.highestscore());
    // The trophies that the raid won count towards the season's pass.
    reply.set_battlepassmainscore(home_season::AddPassScore(call, gain));
    reply.set_deltascore(loss);
    reply.set_isdummy(computer);
    reply.set_playerdelta(gain);
    reply.set_isfirstscorehighto8000(highestBefore < kFirstScoreMark && base.highestscore() >= kFirstScoreMark);
    return reply;
}

// --- Revenge ---

/// The raid on the player's base that can still be avenged, or null.
HomelandAttackInformation* Avengeable(HomelandPlayer& base, const std::string& raider, int64_t timestamp,
                                      int64_t nowSeconds) {
    HomelandAttackInformation* raid = Entry(*base.mutable_attackinformation(), raider, timestamp);
    if (!raid || raid->isrevenged() || raid->endtimestamp() <= nowSeconds) return nullptr;
    return raid;
}

PlaneTcp::RespHomelandRevenge HomelandRevenge(Call& call, const PlaneTcp::ReqHomelandRevenge& request) {
    PlaneTcp::RespHomelandRevenge reply;
    HomelandPlayer base = OwnBase(call);
    const std::optional<HomelandPlayer> raider = TargetBase(call, request.tplayer());
    if (!raider || !Avengeable(base, request.tplayer(), request.timestamp(), call.nowMillis / 1000)) return reply;
    reply.set_isvalid(true);
    *reply.mutable_platformarray() = raider->platformarray();
    reply.set_invadetimestamp(OpenBattle(call, request.tplayer(), request.timestamp()));
    judged::Enter(call, kJudged, reply, {.other = DefenderAsShown(call, request.tplayer())});
    return reply;
}

/// What a revenge gives back was never lost after all: the run's record of what the raid destroyed goes with it, so
/// that the production counts as destroyed only what the raiders kept.
void ForgetLoss(HomelandPlayer& base, const RewardItems& givenBack) {
    auto& parts = *base.mutable_offlinerewardarray();
    const std::string bytes = givenBack.SerializeAsString();
    for (int i = 0; i < parts.size(); ++i) {
        if (!parts[i].isdestroy() || parts[i].reward().SerializeAsString() != bytes) continue;
        parts.DeleteSubrange(i, 1);
        return;
    }
}

/// A revenge is won only where the server's own flight of it beat the whole base.
PlaneTcp::RespVerifyRevengeResult VerifyRevengeResult(Call& call, const PlaneTcp::ReqVerifyRevengeResult& told) {
    const auto request = judged::Flown(call, told, {"tPlayer", "mPlayer", "invadeTimestamp"});
    judged::Close(call, kJudged);
    const std::string& raiderUuid = request.tplayer();
    const int64_t avenged = CloseBattle(call, raiderUuid, request.invadetimestamp(), true);
    HomelandPlayer base = OwnBase(call);
    std::optional<HomelandPlayer> raider = HomeBases::Load(call.db, raiderUuid);
    // The battle was opened within the window; it may have closed while the battle ran.
    HomelandAttackInformation* raid = Entry(*base.mutable_attackinformation(), raiderUuid, avenged);

    // A whole base, all three decks, is beaten no sooner than their waves can be flown.
    bool defeated = request.isdefeated();
    if (defeated && battle_time::MostDecksBeaten(call.nowMillis - request.invadetimestamp()) < kDecks) {
        engine::Log::Warning("The back end takes no revenge of {} won {} ms after its opening", call.account.uuid,
                             call.nowMillis - request.invadetimestamp());
        defeated = false;
    }

    PlaneTcp::RespVerifyRevengeResult reply;
    if (defeated && raid && !raid->isrevenged()) {
        raid->set_isrevenged(true);
        if (HomelandAttackInformation* logged = Entry(*base.mutable_defenseformation(), raiderUuid, avenged))
            logged->set_isrevenged(true);
        // What comes back is what the raid took of the player's production, once; the raider's loot was never the
        // player's, and its conversion ends.
        HomelandAttackInformation* converting =
            raider ? Entry(*raider->mutable_invadeinformation(), call.account.uuid, avenged) : nullptr;
        if (const std::optional<RewardItems> taken = TakeBack(call.db, call.account.uuid, raiderUuid, avenged)) {
            call.ledger.Grant(*taken);
            *reply.mutable_increase() = *taken;
            ForgetLoss(base, *taken);
        }
        base.set_rankscore(base.rankscore() + raid->deltascore());
        base.set_highestscore(std::max(base.highestscore(), base.rankscore()));
        if (raider) {
            raider->set_rankscore(std::max(raider->rankscore() - raid->deltascore(), 0));
            // The raider's conversion of the loot ends; its entry stays, to be written off.
            if (converting) converting->set_isrevenged(true);
            HomeBases::Save(call.db, raiderUuid, *raider);
            PutBoardScore(call, raiderUuid, raider->rankscore());
        }
        HomeBases::Save(call.db, call.account.uuid, base);
        PutBoardScore(call, call.account.uuid, base.rankscore());
    }
    reply.set_mrankscore(base.rankscore());
    reply.set_trankscore(raider ? raider->rankscore() : 0);
    *reply.mutable_change() = TotalsAfter(call.ledger, reply.increase());
    return reply;
}

// --- The player's own raids, converting their loot ---

PlaneTcp::RespHomelandInvadeInformation HomelandInvadeInformation(Call& call,
                                                                  const PlaneTcp::ReqHomelandInvadeInformation&) {
    PlaneTcp::RespHomelandInvadeInformation reply;
    *reply.mutable_invadeinformation() = OwnBase(call).invadeinformation();
    return reply;
}

/// Takes the entry out of the player's conversions, after the check; refuses an entry that is not there.
template <class Check>
HomelandAttackInformation TakeConversion(Call& call, HomelandPlayer& base, const std::string& uuid, int64_t timestamp,
                                         Check check) {
    auto& list = *base.mutable_invadeinformation();
    const auto found = std::ranges::find_if(list, [&](const HomelandAttackInformation& entry) {
        return entry.uuid() == uuid && entry.timestamp() == timestamp;
    });
    if (found == list.end()) throw Refusal(ServerError::eNoSuchThing, "no such conversion");
    check(*found);
    HomelandAttackInformation entry = *found;
    list.erase(found);
    HomeBases::Save(call.db, call.account.uuid, base);
    return entry;
}

PlaneTcp::RespGetHomelandInvadeReward GetHomelandInvadeReward(Call& call,
                                                              const PlaneTcp::ReqGetHomelandInvadeReward& request) {
    HomelandPlayer base = OwnBase(call);
    const int64_t nowSeconds = call.nowMillis / 1000;
    const HomelandAttackInformation entry =
        TakeConversion(call, base, request.uuid(), request.timestamp(), [&](const HomelandAttackInformation& it) {
            if (it.isrevenged()) throw Refusal(ServerError::eNoSuchThing, "the loot was taken back");
            if (it.endtimestamp() > nowSeconds) throw Refusal(ServerError::eNotUnlocked, "still converting");
        });
    call.ledger.Grant(entry.gotitem());
    PlaneTcp::RespGetHomelandInvadeReward reply;
    *reply.mutable_increase() = entry.gotitem();
    *reply.mutable_change() = TotalsAfter(call.ledger, entry.gotitem());
    *reply.mutable_invadeinformation() = base.invadeinformation();
    reply.set_battlepassendtime(base.battlepassendtime());
    return reply;
}

PlaneTcp::RespRemoveInvadeInformation RemoveInvadeInformation(Call& call,
                                                              const PlaneTcp::ReqRemoveInvadeInformation& request) {
    HomelandPlayer base = OwnBase(call);
    TakeConversion(call, base, request.uuid(), request.timestamp(), [](const HomelandAttackInformation& it) {
        if (!it.isrevenged()) throw Refusal(ServerError::eBadRequest, "loot still to be had");
    });
    PlaneTcp::RespRemoveInvadeInformation reply;
    *reply.mutable_invadeinformation() = base.invadeinformation();
    reply.set_battlepassendtime(base.battlepassendtime());
    return reply;
}

/// A request sent again after a lost reply carries the same envelope token, and gets the same answer.
template <class Request>
std::string TokenIdentity(const google::protobuf::Message& message) {
    return static_cast<const Request&>(message).reqbase().token() + "/" + Handlers::ContentIdentity(message);
}

const Registration kHomelandQueryList(PlaneTcp::HomelandQueryList, &HomelandQueryList);
const Registration kHomelandInvade(PlaneTcp::HomelandInvade, &HomelandInvade,
                                   {.once = true, .identity = &TokenIdentity<PlaneTcp::ReqHomelandInvade>});
const Registration kVerifyInvadeResult(PlaneTcp::VerifyInvadeResult, &VerifyInvadeResult,
                                       {.once = true, .judged = judged::Settles(kJudged)});
const Registration kHomelandRevenge(PlaneTcp::HomelandRevenge, &HomelandRevenge,
                                    {.once = true, .identity = &TokenIdentity<PlaneTcp::ReqHomelandRevenge>});
const Registration kVerifyRevengeResult(PlaneTcp::VerifyRevengeResult, &VerifyRevengeResult,
                                        {.once = true, .judged = judged::Settles(kJudged)});
const Registration kHomelandInvadeInformation(PlaneTcp::HomelandInvadeInformation, &HomelandInvadeInformation);
const Registration kGetHomelandInvadeReward(PlaneTcp::GetHomelandInvadeReward, &GetHomelandInvadeReward,
                                            {.once = true});
const Registration kRemoveInvadeInformation(PlaneTcp::RemoveInvadeInformation, &RemoveInvadeInformation,
                                            {.once = true});

}  // namespace
}  // namespace backend
