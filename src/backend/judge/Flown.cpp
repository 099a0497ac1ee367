#include "backend/judge/Flown.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include <algorithm>
#include <memory>

#include "backend/core/Accounts.h"
#include "backend/core/Handlers.h"
#include "backend/judge/JudgedBattles.h"
#include "engine/core/base/Log.h"
#include "protocol/Envelope.h"
#include "protocol/judge/Judge.pb.h"
#include "protocol/tcp/Envelopes.pb.h"

namespace backend::judged {

namespace {

/// The battles of which the judge follows every honest flight: a record of one of them that it cannot follow, or a
/// flight that failed, reached nothing. Of the other battles that it flies, such a report still stands within its
/// battle's bounds, until the judge follows every honest flight of them too.
constexpr std::string_view kFollowedEveryTime[] = {kCampaign, kEndless,    kActivity, kProvingGround,
                                                   kBallGame, kExpedition, kRaid,     kDuel};

bool FollowedEveryTime(const Call& call) {
    const HandlerEntry* entry = Handlers::Find(call.handler);
    if (!entry || !entry->options.judged) return false;
    return std::ranges::find(kFollowedEveryTime, entry->options.judged(call.request, call.tables)) !=
           std::end(kFollowedEveryTime);
}

/// Whether the told report stands, within its bounds: with no judge, or a flight that the judge could not follow of
/// a battle that it does not yet follow every time.
bool ToldStands(const Call& call) {
    return !call.verdict || (Unfollowed(call) && !FollowedEveryTime(call));
}

}  // namespace

bool Unfollowed(const Call& call) {
    return call.verdict && (call.verdict->outcome() == ::Judge::Verdict::UNFOLLOWABLE ||
                            call.verdict->outcome() == ::Judge::Verdict::FAILED);
}

void FlownInto(const Call& call, const google::protobuf::Message& told, google::protobuf::Message& flown,
               std::initializer_list<std::string_view> keep) {
    if (ToldStands(call)) {
        flown.CopyFrom(told);
        if (const auto* record = told.GetDescriptor()->FindFieldByNumber(kRecordField)) {
            flown.GetReflection()->ClearField(&flown, record);
        }
        return;
    }
    const ::Judge::Verdict& verdict = *call.verdict;
    flown.Clear();
    if (WasFlown(call) && !flown.ParseFromString(verdict.report().body())) {
        engine::Log::Error("The battle judge gave a report of {} that does not read as one", call.account.uuid);
        flown.Clear();
    }
    // Which battle the report settles, and its envelope, are the told one's whatever the flight built.
    const std::unique_ptr<google::protobuf::Message> identity(told.New());
    identity->CopyFrom(told);
    const google::protobuf::Descriptor& type = *told.GetDescriptor();
    const google::protobuf::FieldDescriptor* envelope =
        QN::Core::FindEnvelopeField(type, *PlaneTcp::ReqBase::descriptor());
    const google::protobuf::Reflection& fields = *told.GetReflection();
    for (int index = 0; index < type.field_count(); ++index) {
        const google::protobuf::FieldDescriptor* field = type.field(index);
        const bool kept = field == envelope || std::ranges::find(keep, field->name()) != keep.end();
        if (kept) {
            flown.GetReflection()->ClearField(&flown, field);
        } else {
            fields.ClearField(identity.get(), field);
        }
    }
    flown.MergeFrom(*identity);
    if (const auto* record = type.FindFieldByNumber(kRecordField)) flown.GetReflection()->ClearField(&flown, record);
}

bool WasFlown(const Call& call) {
    return call.verdict && call.verdict->outcome() == ::Judge::Verdict::FLOWN &&
           call.verdict->report().type() == call.handler;
}

int64_t DownMillis(const Call& call) {
    if (!WasFlown(call)) return -1;
    constexpr int64_t kFramesPerSecond = 60;
    return call.verdict->downframe() * 1000 / kFramesPerSecond;
}

bool ReachedEnd(const Call& call, bool told) {
    if (ToldStands(call)) return told;
    return WasFlown(call) && call.verdict->reachedend();
}

}  // namespace backend::judged
