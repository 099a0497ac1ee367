/*
 * Keeps, in the judged_battles table, what a judge needs to fly a player's battle again, found by
 * uuid and battle name. Enter draws the seed, puts it in the reply and stores the first state of
 * the case; NoteServed and Relay add to it while the battle is open. CaseOf completes a copy with
 * the report, and Close deletes the row. Enter must come first, since the functions that add to a
 * case or read it do nothing, or give nothing, without a row.
 */
#include "backend/judge/JudgedBattles.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include <functional>
#include <stdexcept>

#include "backend/core/Accounts.h"
#include "backend/core/Handlers.h"
#include "backend/handlers/Login.h"
#include "backend/ledger/Ledger.h"
#include "backend/store/Database.h"
#include "protocol/judge/Judge.pb.h"

namespace backend::judged {
namespace {

/// Counts the battles entered, so that two entries in the same millisecond draw apart.
constexpr std::string_view kEntries = "judge.entries";
/// A battle's requests of the server, and what it took from outside: a duel relays some ten states a second for a
/// few minutes, a campaign battle makes a handful of revives.
constexpr int kMostServed = 256;
// At ten states a second this lasts about 819 seconds, or thirteen and a half minutes.
constexpr int kMostRelayed = 8192;

// Gives null where the number is missing, of another type or repeated. Callers need this check,
// because protobuf's reflection ends the program when a field is accessed as the wrong type.
const google::protobuf::FieldDescriptor* FieldOf(const google::protobuf::Message& message, int number,
                                                 google::protobuf::FieldDescriptor::CppType type) {
    const google::protobuf::FieldDescriptor* field = message.GetDescriptor()->FindFieldByNumber(number);
    if (!field || field->cpp_type() != type || field->is_repeated()) return nullptr;
    return field;
}

std::optional<::Judge::BattleCase> Load(Database& db, const std::string& uuid, std::string_view battle,
                                        int64_t* enteredAt = nullptr) {
    std::optional<::Judge::BattleCase> flight;
    db.Query("SELECT entered_ms, flight FROM judged_battles WHERE uuid = ? AND battle = ?", {uuid, std::string(battle)},
             [&](const Row& row) {
                 ::Judge::BattleCase kept;
                 // A flight that does not parse is treated as no row at all, and enteredAt keeps
                 // the caller's value.
                 if (!kept.ParseFromString(row.Text(1))) return;
                 if (enteredAt) *enteredAt = row.Int(0);
                 flight = std::move(kept);
             });
    return flight;
}

void Store(Database& db, const std::string& uuid, std::string_view battle, int64_t enteredAt,
           const ::Judge::BattleCase& flight) {
    db.Execute("INSERT OR REPLACE INTO judged_battles (uuid, battle, entered_ms, flight) VALUES (?, ?, ?, ?)",
               {uuid, std::string(battle), enteredAt, Blob{flight.SerializeAsString()}});
}

// Leaves entered_ms alone, so the time since entry still counts from Enter. Without a row it
// changes nothing.
void Update(Database& db, const std::string& uuid, std::string_view battle, const ::Judge::BattleCase& flight) {
    db.Execute("UPDATE judged_battles SET flight = ? WHERE uuid = ? AND battle = ?",
               {Blob{flight.SerializeAsString()}, uuid, std::string(battle)});
}

// Gathers the names before anything is done with them, so that NoteServed does not write to the
// table while a query is still reading it.
std::vector<std::string> OpenBattles(Database& db, const std::string& uuid) {
    std::vector<std::string> open;
    db.Query("SELECT battle FROM judged_battles WHERE uuid = ? ORDER BY battle", {uuid},
             [&](const Row& row) { open.push_back(row.Text(0)); });
    return open;
}

}  // namespace

// The reply must be otherwise complete when it comes here, because it is serialized into the case;
// fields set afterwards would reach the client but not the judge.
uint64_t Enter(Call& call, std::string_view battle, google::protobuf::Message& reply, EntryOptions options) {
    using google::protobuf::FieldDescriptor;
    const FieldDescriptor* seedField = FieldOf(reply, kSeedField, FieldDescriptor::CPPTYPE_UINT64);
    // Thrown before the counter or the table is touched, so a reply type without the field leaves
    // no trace.
    if (!seedField) throw std::logic_error(std::string(reply.GetTypeName()) + " carries no battle seed");
    const std::string& uuid = call.account.uuid;
    // A resumed battle gets its stored seed back, and its row, entry time and collected messages
    // stay as they were. Without a readable row it goes on as a new entry.
    if (options.resumed) {
        if (const std::optional<::Judge::BattleCase> open = Load(call.db, uuid, battle)) {
            reply.GetReflection()->SetUInt64(&reply, seedField, open->seed());
            return open->seed();
        }
    }
    const int64_t entry = call.ledger.Counter(kEntries) + 1;
    call.ledger.SetCounter(kEntries, entry);
    // The counter is shifted to bit 40 and above, away from the low bits. The seed is never worked
    // out again from these facts: resuming and CaseOf take it from the stored case.
    const uint64_t facts = std::hash<std::string>{}(uuid) ^ std::hash<std::string_view>{}(battle) * 31 ^
                           static_cast<uint64_t>(call.nowMillis) * 0x9E3779B97F4A7C15ULL ^
                           static_cast<uint64_t>(entry) << 40;
    // Never 0, which a battle's reply reads as no seed at all.
    const uint64_t seed = call.Seed(facts) | 1;
    // Set before the reply is serialized below, so the stored reply carries the same seed as the
    // one sent. Setting the lowest bit makes each seed odd: a draw of 6 becomes 7.
    reply.GetReflection()->SetUInt64(&reply, seedField, seed);

    ::Judge::BattleCase flight;
    for (const OtherPart& part : LoginAsItStands(call)) {
        ::Judge::WireMessage& step = *flight.add_player();
        step.set_type(part.type);
        step.set_body(part.body);
    }
    flight.mutable_entryrequest()->set_type(call.handler);
    flight.mutable_entryrequest()->set_body(call.request.SerializeAsString());
    flight.mutable_entryreply()->set_type(call.handler);
    flight.mutable_entryreply()->set_body(reply.SerializeAsString());
    flight.set_seed(seed);
    flight.set_entrymillis(call.nowMillis);
    // The options were passed by value, so the bodies can be moved out of them.
    for (OtherPart& part : options.other) {
        ::Judge::WireMessage& side = *flight.add_other();
        side.set_type(part.type);
        side.set_body(std::move(part.body));
    }
    // The row's time is the same nowMillis that the case holds as its entry time.
    Store(call.db, uuid, battle, call.nowMillis, flight);
    return seed;
}

// Goes by the row alone and does not parse the flight.
bool IsOpen(Database& db, const std::string& uuid, std::string_view battle) {
    return db.QueryInt("SELECT 1 FROM judged_battles WHERE uuid = ? AND battle = ?", {uuid, std::string(battle)})
        .has_value();
}

std::optional<int64_t> EnteredAt(Database& db, const std::string& uuid, std::string_view battle) {
    return db.QueryInt("SELECT entered_ms FROM judged_battles WHERE uuid = ? AND battle = ?",
                       {uuid, std::string(battle)});
}

// Takes no battle name, so the exchange is added to every battle that the player has open, as a
// request followed at once by its reply.
void NoteServed(Database& db, const std::string& uuid, uint32_t handler, std::string_view request,
                std::string_view reply) {
    for (const std::string& battle : OpenBattles(db, uuid)) {
        std::optional<::Judge::BattleCase> flight = Load(db, uuid, battle);
        // The bound counts messages, not exchanges: 256 allow 128 pairs. A full case is skipped
        // and keeps its earliest pairs, while the player's other battles still get theirs.
        if (!flight || flight->served_size() >= kMostServed) continue;
        ::Judge::WireMessage& asked = *flight->add_served();
        asked.set_type(handler);
        asked.set_body(std::string(request));
        ::Judge::WireMessage& answered = *flight->add_served();
        answered.set_type(handler);
        answered.set_body(std::string(reply));
        Update(db, uuid, battle, *flight);
    }
}

void Relay(Database& db, const std::string& uuid, std::string_view battle, std::string_view bytes) {
    std::optional<::Judge::BattleCase> flight = Load(db, uuid, battle);
    // Past the bound, new states are dropped and the stored ones stay, in the order they came.
    if (!flight || flight->outside_size() >= kMostRelayed) return;
    flight->add_outside(std::string(bytes));
    Update(db, uuid, battle, *flight);
}

// Completes a copy in memory; the row is not changed, and stays open until Close.
std::optional<::Judge::BattleCase> CaseOf(Database& db, const std::string& uuid, std::string_view battle,
                                          uint32_t reportHandler, const google::protobuf::Message& report,
                                          int64_t nowMillis) {
    int64_t enteredAt = 0;
    std::optional<::Judge::BattleCase> flight = Load(db, uuid, battle, &enteredAt);
    if (!flight) return std::nullopt;
    flight->set_record(RecordOf(report));
    flight->mutable_report()->set_type(reportHandler);
    flight->mutable_report()->set_body(report.SerializeAsString());
    // A clock that was set back must not give a negative time: entered at 5000 and reported at
    // 4200 gives 0, not -800.
    flight->set_millissinceentry(std::max<int64_t>(nowMillis - enteredAt, 0));
    return flight;
}

// Afterwards IsOpen is false, CaseOf gives nothing and Relay ignores the battle. Closing one that
// has no row does nothing.
void Close(Call& call, std::string_view battle) {
    call.db.Execute("DELETE FROM judged_battles WHERE uuid = ? AND battle = ?",
                    {call.account.uuid, std::string(battle)});
}

std::function<std::string(const google::protobuf::Message&, const DataSets&)> Settles(std::string_view battle) {
    // Captures its own copy of the name, since the view's characters may be gone by the time the
    // function is called.
    return [battle = std::string(battle)](const google::protobuf::Message&, const DataSets&) { return battle; };
}

std::string RecordOf(const google::protobuf::Message& report) {
    const google::protobuf::FieldDescriptor* field =
        FieldOf(report, kRecordField, google::protobuf::FieldDescriptor::CPPTYPE_STRING);
    // A report type without the field gives an empty record, just as an empty field does.
    // Protobuf's string type here covers both string and bytes fields.
    return field ? report.GetReflection()->GetString(report, field) : std::string();
}

}  // namespace backend::judged
