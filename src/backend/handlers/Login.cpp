// Logging in: the account (118), the player's record (119) and the running events (120), and the uploads of the
// client's own record (69): the whole of it once, for a new account, and its play time at every later login.

#include <algorithm>
#include <cctype>

#include "backend/core/Accounts.h"
#include "backend/core/Handlers.h"
#include "backend/core/HttpSessions.h"
#include "backend/handlers/ComeBack.h"
#include "backend/handlers/Gifts.h"
#include "backend/handlers/Login.h"
#include "backend/ledger/Counters.h"
#include "backend/ledger/Ledger.h"
#include "backend/ledger/LocalGrants.h"
#include "backend/ledger/PersonComposer.h"
#include "backend/world/Rivals.h"
#include "protocol/LanguageCodes.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/session/Login.pb.h"
#include "protocol/tcp/session/Person.pb.h"

namespace backend {
namespace {

constexpr size_t kLongestCountry = 16;

/// A flag's code, as others' cards show it: letters, digits and hyphens, upper case.
std::string CountryCode(const std::string& told) {
    if (told.empty() || told.size() > kLongestCountry) return {};
    std::string code;
    for (const char c : told) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-') return {};
        code += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return code;
}
/// Only the client counts the play time, and no request but the upload carries it: once the record has gone back to
/// the client, its next login first uploads it again.
constexpr std::string_view kPlayTimeUpload = "login.playTimeUpload";
enum PlayTimeUpload : int64_t { eNotDue = 0, eDueAtNextLogin = 1, eAskedFor = 2 };

/// Whether this login's first step asks for the client's record before it goes on.
bool AsksForRecord(Call& call) {
    if (call.account.needSync) return true;
    if (call.ledger.Counter(kPlayTimeUpload) == eNotDue) return false;
    call.ledger.SetCounter(kPlayTimeUpload, eAskedFor);
    return true;
}

void SetTimestamp(google::protobuf::Timestamp& stamp, int64_t millis) {
    stamp.set_seconds(millis / 1000);
    stamp.set_nanos(static_cast<int32_t>(millis % 1000) * 1'000'000);
}

/// What the first step tells of the account, which changes nothing.
PlaneTcp::RespLoginStepOne AccountFacts(const Call& call) {
    const Account& account = call.account;
    const ServerCalendar calendar = CalendarAt(call.nowMillis);
    PlaneTcp::RespLoginStepOne reply;
    reply.set_uuid(account.uuid);
    reply.set_openid(account.openId);
    reply.set_playerwarzoneid(Rivals::kWarZone);
    reply.set_syncversion(account.syncVersion);
    reply.set_userregistertime(static_cast<uint64_t>(account.registeredMillis));
    reply.set_currentdayovertime(static_cast<uint64_t>(calendar.dayOverMillis));
    reply.set_currentweekovertime(static_cast<uint64_t>(calendar.weekOverMillis));
    reply.set_curdayweekindex(calendar.weekday);
    // A new player's last login is now, or they would count as one who comes back after a long time.
    SetTimestamp(*reply.mutable_lastlogintimestamp(), account.lastLoginMillis);
    return reply;
}

PlaneTcp::RespLoginStepOne LoginStepOne(Call& call, const PlaneTcp::ReqLoginStepOne& request) {
    Account& account = call.account;
    if (account.openId.empty()) account.openId = request.openid();

    PlaneTcp::RespLoginStepOne reply = AccountFacts(call);
    const bool asks = AsksForRecord(call);
    reply.set_needsync(asks);
    const Ledger& ledger = call.ledger;
    reply.set_discountscardbuytime(static_cast<uint64_t>(ledger.Counter(counters::kDiscountCardBought)));
    reply.set_honorcardbuytime(static_cast<uint64_t>(ledger.Counter(counters::kHonourCardBought)));
    reply.set_forever_discountscardbuytime(static_cast<uint64_t>(ledger.Counter(counters::kDiscountCardForever)));
    reply.set_forever_honorcardbuytime(static_cast<uint64_t>(ledger.Counter(counters::kHonourCardForever)));
    if (!asks) {
        // The one record of a return after a long absence, which each come-back gift reads with its own length.
        comeback::NoteLogin(call.ledger, account.lastLoginMillis, call.nowMillis);
        account.lastLoginMillis = call.nowMillis;
    }
    if (const std::string country = CountryCode(request.country()); !country.empty()) {
        Countries::Set(call.db, account.uuid, country);
    }
    // The HTTP side acts for this account only with this ticket.
    reply.set_loginstamp(HttpSessions::Issue(call.db, account.uuid, call.nowMillis));
    return reply;
}

PlaneTcp::RespUploadPersonData UploadPersonData(Call& call, const PlaneTcp::ReqUploadPersonData& request) {
    Account& account = call.account;
    if (account.needSync) {
        KeepUploadedRecord(call, request.person());
        account.needSync = false;
        ++account.syncVersion;
        return {};
    }
    if (call.ledger.Counter(kPlayTimeUpload) != eAskedFor) {
        throw Refusal(ServerError::eAlreadyClaimed, "the record was uploaded already");
    }
    // The rest of the record is the server's, or changes by requests of its own; the upload brings only what the
    // device changes by itself, as far as each field's rule allows.
    PlaneTcp::Person record = Accounts::LoadRecord(call.db, account.uuid);
    TakeLocalGrants(call, request.person(), record);
    Accounts::SaveRecord(call.db, account.uuid, record);
    call.ledger.SetCounter(kPlayTimeUpload, eNotDue);
    return {};
}

/// Only the client counts the play time: a device whose saves are older than the record keeps the larger time.
void TakePlayTime(Call&, const PlaneTcp::Person& uploaded, PlaneTcp::Person& record) {
    record.set_gametime(std::max(record.gametime(), uploaded.gametime()));
}

/// The day's first login counts one more day on which the player has logged in.
void CountLoginDay(Ledger& ledger) {
    if (ledger.Counter(counters::kLoggedInToday) != 0) return;
    ledger.SetCounter(counters::kLoggedInToday, 1);
    ledger.SetCounter(counters::kLoginDays, ledger.Counter(counters::kLoginDays) + 1);
}

PlaneTcp::RespLoginStepTwo LoginStepTwo(Call& call, const PlaneTcp::ReqLoginStepTwo& request) {
    CountLoginDay(call.ledger);
    call.ledger.SetCounter(counters::kLanguage, LanguageOfCode(request.language()));
    PlaneTcp::RespLoginStepTwo reply;
    *reply.mutable_person() = ComposePerson(call);
    call.ledger.SetCounter(kPlayTimeUpload, eDueAtNextLogin);
    return reply;
}

PlaneTcp::RespLoginStepTri LoginStepTri(Call& call, const PlaneTcp::ReqLoginStepTri&) {
    PlaneTcp::RespLoginStepTri reply;
    *reply.mutable_syncdata() = ComposeSyncdata(call);
    reply.set_loginstampint(call.nowMillis / 1000);
    return reply;
}

}  // namespace

std::vector<judged::OtherPart> LoginAsItStands(Call& call) {
    PlaneTcp::RespLoginStepTwo two;
    *two.mutable_person() = ComposePerson(call);
    PlaneTcp::RespLoginStepTri tri;
    *tri.mutable_syncdata() = ComposeSyncdata(call);
    tri.set_loginstampint(call.nowMillis / 1000);
    return {{PlaneTcp::LoginStepOne, AccountFacts(call).SerializeAsString()},
            {PlaneTcp::LoginStepTwo, two.SerializeAsString()},
            {PlaneTcp::LoginStepTri, tri.SerializeAsString()}};
}

namespace {

const LocalGrant kPlayTime("gameTime", &TakePlayTime);
const Registration kStepOne(PlaneTcp::LoginStepOne, &LoginStepOne, {.beforeLogin = true});
const Registration kUpload(PlaneTcp::UploadPersonData, &UploadPersonData);
const Registration kStepTwo(PlaneTcp::LoginStepTwo, &LoginStepTwo);
const Registration kStepTri(PlaneTcp::LoginStepTri, &LoginStepTri);

}  // namespace
}  // namespace backend
