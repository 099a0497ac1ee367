/*
 * Turns the calendar's runs into what the client receives: versions of the timed data sets, and
 * the records and player state of login and the timed refresh. ChangedDataSets compares the
 * client's list with DataSetVersions, and PutRefreshEvents sends the kinds whose set is among the
 * names it is given, while PutLoginEvents walks every kind. Apart from two kinds with fixed places
 * in login, records go through RunsToSend into PutRecords, which finds the target field by name.
 * The kind's parts add their own state after that.
 */
#include "backend/calendar/EventSync.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "backend/calendar/Calendar.h"
#include "backend/calendar/EventKinds.h"
#include "backend/calendar/EventParts.h"
#include "backend/core/Accounts.h"
#include "backend/core/Handlers.h"
#include "protocol/common/Offers.pb.h"
#include "protocol/tcp/session/Sync.pb.h"

namespace backend {
namespace {

using google::protobuf::FieldDescriptor;
using google::protobuf::Message;

// Days are cut at multiples of this, so a nowMillis of 90'000'000 falls in the day that begins at
// 86'400'000.
constexpr int64_t kDayMillis = 86'400'000;

/// Puts the runs' records into the named field: a list takes all of them, a single field the earliest.
void PutRecords(Message& target, std::string_view fieldName, const std::vector<EventRun>& runs) {
    if (fieldName.empty()) return;
    const FieldDescriptor* field = target.GetDescriptor()->FindFieldByName(std::string(fieldName));
    // Checked before the loop, so a wrong field name in a kind's row throws even while none of its
    // runs is on.
    if (!field || field->cpp_type() != FieldDescriptor::CPPTYPE_MESSAGE) {
        throw std::logic_error("no message field " + std::string(fieldName) + " in " + target.GetTypeName());
    }
    const auto* reflection = target.GetReflection();
    for (const EventRun& run : runs) {
        if (!run.record) continue;
        // CopyFrom through the base class needs both messages to be of one type.
        if (run.record->GetDescriptor() != field->message_type()) {
            throw std::logic_error("the record of " + run.row->name + " does not fit " + std::string(fieldName));
        }
        if (field->is_repeated()) {
            reflection->AddMessage(&target, field)->CopyFrom(*run.record);
        } else {
            // Runs without a record were skipped above, so the field takes the first run that has
            // one.
            reflection->MutableMessage(&target, field)->CopyFrom(*run.record);
            return;
        }
    }
}

/// The flash sales go in the order of their groups, whatever the order of their rows.
void SortByGroup(std::vector<EventRun>& runs) {
    // Stable, so runs of the same group keep the calendar's order.
    std::stable_sort(runs.begin(), runs.end(), [](const EventRun& a, const EventRun& b) {
        return a.row->IntParam("group") < b.row->IntParam("group");
    });
}

std::vector<EventRun> RunsToSend(Call& call, const EventKind& kind) {
    std::vector<EventRun> runs = RunningFor(call, kind.name);
    if (kind.name == events::kFlashSale) SortByGroup(runs);
    return runs;
}

uint64_t Mix(uint64_t hash, int64_t value) {
    hash ^= static_cast<uint64_t>(value) + 0x9e3779b97f4a7c15ULL + (hash << 6) + (hash >> 2);
    return hash;
}

}  // namespace

// A kind's data set has to be listed here to get a version; ChangedDataSets can name no other.
const std::vector<std::string_view>& TimedDataSets() {
    static const std::vector<std::string_view> kSets = {
        "activity",
        "anniversary",
        "battlePassNew",
        "battle_pass",
        "christmas",
        "custom_gift",
        "daily_gift",
        "dice",
        "dynamic_offer",
        "epic_lotto",
        "feedbackHint",
        "forgingTwo",
        "forging_new",
        "gem_wheel",
        "hitBallBattlePass",
        "hitHomelandBattlePass",
        "homeland_PlayerData",
        "hrlamp",
        "lucky_chest_thirty",
        "lucky_epicbox",
        "rebate",
        "remote_config",
        "service_shop",
        "shop_vantor_currency",
        "spring_festival",
        "total_pay",
        "trialField",
        "user_distinct",
    };
    return kSets;
}

std::map<std::string, int64_t, std::less<>> DataSetVersions(Call& call) {
    std::map<std::string, int64_t, std::less<>> versions;
    const Calendar& calendar = call.Events();
    for (const std::string_view set : TimedDataSets()) {
        int64_t version = calendar.DataSetVersion(set, call.Moment());
        // Stays 0 when no part of the set gives a version, and the calendar's version then goes
        // out as it is. A part's version of 0 still counts, since Mix adds a constant.
        uint64_t own = 0;
        for (const EventKind& kind : EventKinds()) {
            if (kind.dataSet != set) continue;
            for (const EventPart* part : EventParts::Of(kind.name)) {
                if (part->version) own = Mix(own, part->version(call));
            }
        }
        // Folds both into 1 to 2'147'483'646, which is never 0 and fits a signed 32-bit integer:
        // an XOR of 2'147'483'646 leaves remainder 0 and gives 1.
        if (own != 0) version = static_cast<int64_t>((static_cast<uint64_t>(version) ^ own) % 2'147'483'646ULL) + 1;
        versions.emplace(set, version);
    }
    return versions;
}

std::string DataSetVersionList(Call& call) {
    nlohmann::json list = nlohmann::json::object();
    for (const auto& [set, version] : DataSetVersions(call)) list[set] = version;
    return list.dump();
}

// A name in the list that is no timed data set is left out without an error; an empty list gives
// an empty object.
std::string DataSetVersionList(Call& call, const std::vector<std::string>& only) {
    nlohmann::json list = nlohmann::json::object();
    for (const auto& [set, version] : DataSetVersions(call)) {
        if (std::find(only.begin(), only.end(), set) != only.end()) list[set] = version;
    }
    return list.dump();
}

std::vector<std::string> ChangedDataSets(Call& call, std::string_view clientList) {
    // Parses without throwing: broken text yields a discarded value, which is no object and so
    // asks for all sets.
    const auto held = nlohmann::json::parse(clientList, nullptr, false, true);
    const bool namesAll = !held.is_object() || held.empty();
    std::vector<std::string> changed;
    for (const auto& [set, version] : DataSetVersions(call)) {
        // Also guards the lookup below, as a const json object must not be indexed by a key it
        // lacks. With {"dice": 5} held and dice now at 7, the result is just "dice".
        if (!namesAll && !held.contains(set)) continue;
        const bool same = !namesAll && held[set].is_number_integer() && held[set].get<int64_t>() == version;
        if (!same) changed.push_back(set);
    }
    return changed;
}

void PutLoginEvents(Call& call, PlaneTcp::Syncdata& syncdata) {
    for (const EventKind& kind : EventKinds()) {
        if (kind.name == events::kTimedLogin) {
            // Today's noon and night supplies, whether their hour has come or gone.
            const int64_t dayStart = call.nowMillis - (call.nowMillis % kDayMillis + kDayMillis) % kDayMillis;
            for (const EventRun& run :
                 call.Events().RunsBetween(kind.name, dayStart, dayStart + kDayMillis, call.account.registeredMillis)) {
                // A supply that began yesterday and reaches past midnight must not fill today's
                // slot.
                if (run.startMillis < dayStart) continue;
                // Any slot other than 1 lands in the second place, and a later run for the same
                // place replaces the earlier.
                KAC& slot = run.row->IntParam("slot") == 1 ? *syncdata.mutable_kacs()->mutable_timinglogin1()
                                                           : *syncdata.mutable_kacs()->mutable_timinglogin2();
                slot.CopyFrom(run.Record<KAC>());
            }
        } else if (kind.name == events::kLoginGift) {
            // Read straight from the calendar, as the timed supplies are, so personalise is not
            // called for either kind; their login parts still run below.
            for (const EventRun& run : call.Events().Running(kind.name, call.Moment())) {
                if (run.record) syncdata.mutable_kacs()->mutable_logingift()->CopyFrom(run.Record<KAC>());
            }
        } else {
            // The runs are gathered before PutRecords looks at the field, so personalise runs even
            // for a kind whose loginField is empty.
            PutRecords(syncdata, kind.loginField, RunsToSend(call, kind));
        }
        // Outside the branches, so a part adds the player's state even when its kind has no run
        // on.
        for (const EventPart* part : EventParts::Of(kind.name)) {
            if (part->login) part->login(call, syncdata);
        }
    }
}

void PutRefreshEvents(Call& call, const std::vector<std::string>& changedSets,
                      PlaneTcp::RespGetTimedRefreshDatas& reply) {
    for (const EventKind& kind : EventKinds()) {
        // Several kinds may share a set, and each of them is sent when it changed.
        if (kind.dataSet.empty() ||
            std::find(changedSets.begin(), changedSets.end(), kind.dataSet) == changedSets.end()) {
            continue;
        }
        PutRecords(reply, kind.refreshField, RunsToSend(call, kind));
        for (const EventPart* part : EventParts::Of(kind.name)) {
            if (part->refresh) part->refresh(call, reply);
        }
    }
}

}  // namespace backend
