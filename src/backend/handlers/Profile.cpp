// The player's name, avatar, age and status flags, and what others see of them.

#include <algorithm>

#include "backend/core/Accounts.h"
#include "backend/core/Handlers.h"
#include "backend/core/PlayerNames.h"
#include "backend/core/WelcomeNotice.h"
#include "backend/ledger/Avatars.h"
#include "backend/ledger/Counters.h"
#include "backend/ledger/Ledger.h"
#include "backend/ledger/PersonComposer.h"
#include "backend/world/ComputerOpponents.h"
#include "backend/world/Rivals.h"
#include "data/table/DataSets.h"
#include "engine/core/base/Log.h"
#include "engine/core/base/Strings.h"
#include "protocol/common/Announcements.pb.h"
#include "protocol/common/PlayerDetail.pb.h"
#include "protocol/common/Profile.pb.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/rewards/Gifts.pb.h"
#include "protocol/tcp/session/Account.pb.h"
#include "protocol/tcp/session/Notices.pb.h"
#include "protocol/tcp/session/Person.pb.h"
#include "tables/Avatar.h"

namespace backend {
namespace {

// Answers requests that change the calling player's own profile or show players to one another.
// Each handler that edits the profile goes through EditRecord, which loads the stored record,
// changes it and saves it whole; checks come first and throw a Refusal, so a refused request never
// reaches the save. The player query is read-only: it builds one card per uuid from that player's
// record and ledger, or from the tables for a computer opponent. The constants at the end bind
// each handler to its request type.
constexpr int kMaxQueriedPlayers = 100;
constexpr int kOldestAge = 150;

/// Reads the stored record, lets `change` edit it, and stores it again.
template <class Change>
void EditRecord(Call& call, Change&& change) {
    // The whole record is written back, so a save made inside `change` would be overwritten by the
    // copy held here. If `change` throws, nothing is stored.
    PlaneTcp::Person record = Accounts::LoadRecord(call.db, call.account.uuid);
    change(record);
    Accounts::SaveRecord(call.db, call.account.uuid, record);
}

// Ownership is checked against the caller's ledger before the edit, and the accepted index is
// echoed in the reply.
PlaneTcp::RespChangeHeadPhoto ChangeHeadPhoto(Call& call, const PlaneTcp::ReqChangeHeadPhoto& request) {
    if (!MayShowAvatar(call.tables, call.ledger, request.headindex())) {
        throw Refusal(ServerError::eNoSuchThing, "no such avatar, or a pilot's that the player does not own");
    }
    EditRecord(call, [&](PlaneTcp::Person& record) { record.set_iconindex(request.headindex()); });
    PlaneTcp::RespChangeHeadPhoto reply;
    reply.set_headindex(request.headindex());
    return reply;
}

// The name is stored exactly as sent, without trimming, so IsPlayerName must judge the same text
// that others will see on the card.
PlaneTcp::RespUpdateUsername UpdateUsername(Call& call, const PlaneTcp::ReqUpdateUsername& request) {
    if (!IsPlayerName(request.username())) {
        throw Refusal(ServerError::eBadRequest, "a name that is blank, too long or holds control characters");
    }
    EditRecord(call, [&](PlaneTcp::Person& record) { record.set_namestr(request.username()); });
    return {};
}

PlaneTcp::RespVerifyIdCard VerifyIdCard(Call& call, const PlaneTcp::ReqVerifyIdCard& request) {
    // Both ends are allowed, 0 and 150. The negative test has to come before the cast below, where
    // -1 would turn into 4294967295.
    if (request.age() < 0 || request.age() > kOldestAge) throw Refusal(ServerError::eBadRequest, "an impossible age");
    EditRecord(call, [&](PlaneTcp::Person& record) { record.set_age(static_cast<uint32_t>(request.age())); });
    return {};
}

PlaneTcp::RespUpdateActivityDayStatus UpdateActivityDayStatus(Call& call,
                                                              const PlaneTcp::ReqUpdateActivityDayStatus& request) {
    // The assignment replaces the stored status as a whole instead of merging into it, so the
    // request must carry everything that is to be kept.
    EditRecord(call, [&](PlaneTcp::Person& record) {
        *record.mutable_activitydaycheckstatus() = request.activitydaycheckstatus();
    });
    return {};
}

PlaneTcp::RespUploadComeBackData UploadComeBackData(Call& call, const PlaneTcp::ReqUploadComeBackData& request) {
    EditRecord(call, [&](PlaneTcp::Person& record) {
        // The edit starts from the stored value, not an empty one, so that whatever else it holds
        // survives. The changes are made on a local object and reach the record only through
        // WriteUd.
        UD ud = ReadUd(record);
        ud.set_comebacktag(request.comebacktag());
        ud.set_comebackstatenum(request.comebackstatenum());
        ud.set_comebacktype(request.comebacktype());
        WriteUd(record, ud);
    });
    return {};
}

/// The rows owned, and the levels of all rows up to the last owned, by row: the card's reader takes a level by its row.
void Owned(const std::vector<std::pair<int64_t, int64_t>>& held, google::protobuf::RepeatedField<int32_t>& rows,
           google::protobuf::RepeatedField<int32_t>& levels) {
    // Relies on `held` being in ascending order of row, without duplicates, and on `levels`
    // starting empty: a level lands at its row's index only because the gap before it was just
    // filled. Held pairs (0, 3) and (2, 5) give rows 0, 2 and levels 3, 1, 5. The 1 at index 1 is
    // filler, so ownership must be read from `rows`, not from `levels`. Nothing held leaves both
    // lists empty.
    for (const auto& [row, level] : held) {
        rows.Add(static_cast<int32_t>(row));
        while (levels.size() < row) levels.Add(1);
        levels.Add(static_cast<int32_t>(level));
    }
}

PlaneTcp::RespQueryPlayerInformation QueryPlayerInformation(Call& call,
                                                            const PlaneTcp::ReqQueryPlayerInformation& request) {
    // Checked before any lookup, because each uuid costs several database reads: 100 are answered,
    // 101 refuse the whole request.
    if (request.uuid_size() > kMaxQueriedPlayers) throw Refusal(ServerError::eBadRequest, "too many players at once");
    PlaneTcp::RespQueryPlayerInformation reply;
    for (const std::string& uuid : request.uuid()) {
        // Must come before the account lookup, which drops any uuid that has no account. This card
        // needs only the tables and the uuid.
        if (ComputerOpponents::IsComputer(uuid)) {
            *reply.add_playerarray() = ComputerOpponents::Card(call.tables, uuid);
            continue;
        }
        // An unknown uuid is left out without an error, so the reply can be shorter than the
        // request: a reader has to match cards by uuid, not by position. A uuid named twice gets
        // two cards.
        if (!Accounts::ByUuid(call.db, uuid)) continue;
        const PlaneTcp::Person record = Accounts::LoadRecord(call.db, uuid);
        // Opened for the queried player; `call.ledger` belongs to the caller and would show the
        // wrong planes and pilots.
        const Ledger ledger(call.db, uuid, call.nowMillis);
        // Added only after the account is known to exist, so that a skipped uuid leaves no empty
        // card behind.
        PlayerInformation& card = *reply.add_playerarray();
        card.set_uuid(uuid);
        card.set_iconindex(record.iconindex());
        card.set_level(record.level());
        card.set_namestr(record.namestr());
        card.set_vipindex(record.vipindex());
        *card.mutable_stage() = record.stage();
        card.set_gametime(record.gametime());
        card.set_killcount(record.killcount());
        *card.mutable_equipedeqs() = record.equipedeqs();
        *card.mutable_talent() = record.talent();
        card.set_countrycode(Countries::Of(call.db, uuid));
        // What is owned, and at which level, comes from the ledger, while the plane and pilot in
        // use below come from the record.
        Owned(ledger.All(Holding::ePlane), *card.mutable_gettedplane(), *card.mutable_gettedplanelv());
        Owned(ledger.All(Holding::ePilot), *card.mutable_gettedpilot(), *card.mutable_gettedpilotlv());
        card.set_curplaneindex(record.curplaneindex());
        card.set_curpilotindex(record.curpilotindex());
        card.set_sexindex(record.sexindex());
        *card.mutable_hardstage() = record.hardstage();
        *card.mutable_hellstage() = record.hellstage();
        card.set_signstr(record.signstr());
        *card.mutable_equipedcnsarray() = record.equipedcnsarray();
    }
    return reply;
}

// The name is the client's text, so it is cut to kMostNameBytes; a shorter or empty one passes
// whole, since substr from position 0 does not throw. Nothing is stored.
PlaneTcp::RespLogError LogError(Call& call, const PlaneTcp::ReqLogError& request) {
    // The message holds the player's archive: only the function's name goes to the log.
    engine::Log::Info("A client reports a failure in {}", request.errorfuncname().substr(0, kMostNameBytes));
    return {};
}

PlaneTcp::RespResetGameStatus ResetGameStatus(Call& call, const PlaneTcp::ReqResetGameStatus&) {
    // The client holds no battle to resume, or the player gave it up: an entry of the same stage is a new battle.
    call.ledger.SetCounter(counters::kOpenBattle, 0);
    // The endless run has a counter of its own, which clearing the battle's leaves untouched.
    call.ledger.SetCounter(counters::kOpenEndlessRun, 0);
    return {};
}

PlaneTcp::RespHorseRaceLamp HorseRaceLamp(Call&, const PlaneTcp::ReqHorseRaceLamp&) {
    return {};  // No scrolling notice: absent means nothing to show.
}

PlaneTcp::RespStopServerNotice StopServerNotice(Call&, const PlaneTcp::ReqStopServerNotice&) {
    PlaneTcp::RespStopServerNotice reply;
    *reply.mutable_notice() = WelcomeNotice();
    return reply;
}

// Constructing these objects is what registers the handlers; nothing refers to them by name, yet
// removing one leaves its request type without its handler.
const Registration kChangeHeadPhoto(PlaneTcp::ChangeHeadPhoto, &ChangeHeadPhoto);
const Registration kUpdateUsername(PlaneTcp::UpdateUsername, &UpdateUsername);
const Registration kVerifyIdCard(PlaneTcp::VerifyIdCard, &VerifyIdCard);
const Registration kUpdateActivityDayStatus(PlaneTcp::UpdateActivityDayStatus, &UpdateActivityDayStatus);
const Registration kUploadComeBackData(PlaneTcp::UploadComeBackData, &UploadComeBackData);
const Registration kQueryPlayerInformation(PlaneTcp::QueryPlayerInformation, &QueryPlayerInformation);
const Registration kLogError(PlaneTcp::LogError, &LogError);
const Registration kResetGameStatus(PlaneTcp::ResetGameStatus, &ResetGameStatus);
const Registration kHorseRaceLamp(PlaneTcp::HorseRaceLamp, &HorseRaceLamp);
const Registration kStopServerNotice(PlaneTcp::StopServerNotice, &StopServerNotice);

}  // namespace
}  // namespace backend
