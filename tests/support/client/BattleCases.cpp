#include "support/client/BattleCases.h"

#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "protocol/ProtosMgr.h"
#include "protocol/tcp/ReqType.pb.h"
#include "support/TempFolder.h"

namespace {

constexpr uint32_t kLoginSteps[] = {PlaneTcp::LoginStepOne, PlaneTcp::LoginStepTwo, PlaneTcp::LoginStepTri};

Judge::WireMessage Wire(uint32_t type, const google::protobuf::Message& message) {
    Judge::WireMessage wire;
    wire.set_type(type);
    wire.set_body(message.SerializeAsString());
    return wire;
}

void ClearField(google::protobuf::Message& message, const char* name) {
    if (const auto* field = message.GetDescriptor()->FindFieldByName(name)) {
        message.GetReflection()->ClearField(&message, field);
    }
}

}  // namespace

struct BattleCases::State {
    uint64_t seed;
    std::vector<Judge::WireMessage> login;
    /// The login's record step as the game asked it, asked again at each entry for the record as it stands then.
    std::unique_ptr<google::protobuf::Message> recordStep;
    backend::HandlerFunction recordRun;
    bool loginDone = false;
    Judge::BattleCase current;
    int64_t enteredAt = 0;
    std::vector<Judge::BattleCase> all;
    bool reported = true;
    /// The reports that the open battle has sent, by handler: a battle that two reports settle (a proving-ground
    /// level's kills and its score) has a case for each.
    std::vector<uint32_t> reports;
    /// The seed that the server drew for the open battle: an entry answered with it again goes on with that battle.
    uint64_t serverSeed = 0;
};

BattleCases::BattleCases(uint64_t seed, std::vector<uint32_t> entries, std::vector<uint32_t> reports)
    : mState_(std::make_shared<State>(State{.seed = seed})) {
    const auto wrap = [this](uint32_t handler, auto around) {
        const backend::HandlerEntry* served = backend::Handlers::Find(handler);
        if (!served) throw std::runtime_error("no handler serves request " + std::to_string(handler));
        mOverrides_.push_back(std::make_unique<backend::HandlerOverride>(
            handler,
            [handler, run = served->run, around](backend::Call& call) {
                std::unique_ptr<google::protobuf::Message> reply = run(call);
                around(handler, call, *reply);
                return reply;
            },
            served->options));
    };
    const std::shared_ptr<State> state = mState_;
    state->recordRun = backend::Handlers::Find(PlaneTcp::LoginStepTwo)->run;
    for (const uint32_t step : kLoginSteps) {
        wrap(step, [state](uint32_t handler, backend::Call& call, const google::protobuf::Message& reply) {
            // A login begins again from its first step.
            if (handler == PlaneTcp::LoginStepOne && state->loginDone) state->login.clear();
            state->loginDone = handler == PlaneTcp::LoginStepTri;
            state->login.push_back(Wire(handler, reply));
            if (handler == PlaneTcp::LoginStepTwo) {
                state->recordStep.reset(call.request.New());
                state->recordStep->CopyFrom(call.request);
            }
        });
    }
    for (const uint32_t entry : entries) {
        wrap(entry, [state](uint32_t handler, backend::Call& call, google::protobuf::Message& reply) {
            // The seed that the server draws for each entry; an entry that it seeds not (an expedition's cell that
            // is no battle) opens none.
            const auto* field = reply.GetDescriptor()->FindFieldByName("battleSeed");
            const uint64_t drawn = field ? reply.GetReflection()->GetUInt64(reply, field) : 0;
            if (drawn == 0) return;
            if (drawn == state->serverSeed && !state->reported) {
                // The same battle goes on (a plane changed within a ball game): a request that it made.
                reply.GetReflection()->SetUInt64(&reply, field, state->seed);
                *state->current.add_served() = Wire(handler, call.request);
                *state->current.add_served() = Wire(handler, reply);
                return;
            }
            state->serverSeed = drawn;
            reply.GetReflection()->SetUInt64(&reply, field, ++state->seed);
            state->current = {};
            state->reports.clear();
            // The account as a login would give it now, its record step asked again: the battles and upgrades since
            // the game's own login are in it, as the store holds them.
            for (const Judge::WireMessage& step : state->login) {
                if (step.type() != PlaneTcp::LoginStepTwo || !state->recordStep) {
                    *state->current.add_player() = step;
                    continue;
                }
                backend::Call asked{.request = *state->recordStep,
                                    .account = call.account,
                                    .ledger = call.ledger,
                                    .db = call.db,
                                    .tables = call.tables,
                                    .nowMillis = call.nowMillis,
                                    .calendar = call.calendar,
                                    .texts = call.texts,
                                    .activityStamina = call.activityStamina,
                                    .drawSecret = call.drawSecret};
                *state->current.add_player() = Wire(PlaneTcp::LoginStepTwo, *state->recordRun(asked));
            }
            *state->current.mutable_entryrequest() = Wire(handler, call.request);
            *state->current.mutable_entryreply() = Wire(handler, reply);
            state->current.set_seed(state->seed);
            state->enteredAt = call.nowMillis;
            state->current.set_entrymillis(call.nowMillis);
            state->reported = false;
        });
    }
    // Whatever the battle asks of the server between its entry and its report, with the server's reply.
    const google::protobuf::EnumDescriptor* types = PlaneTcp::ReqType_descriptor();
    for (int i = 0; i < types->value_count(); ++i) {
        const auto handler = static_cast<uint32_t>(types->value(i)->number());
        const bool own = std::ranges::count(kLoginSteps, handler) > 0 || std::ranges::count(entries, handler) > 0 ||
                         std::ranges::count(reports, handler) > 0;
        if (own || !backend::Handlers::Find(handler)) continue;
        wrap(handler, [state](uint32_t type, backend::Call& call, const google::protobuf::Message& reply) {
            if (state->reported || !state->current.has_entryrequest()) return;
            *state->current.add_served() = Wire(type, call.request);
            *state->current.add_served() = Wire(type, reply);
        });
    }
    for (const uint32_t report : reports) {
        wrap(report, [state](uint32_t handler, backend::Call& call, const google::protobuf::Message&) {
            Judge::BattleCase battle = state->current;
            *battle.mutable_report() = Wire(handler, call.request);
            if (const auto* field = call.request.GetDescriptor()->FindFieldByName("battleRecord")) {
                battle.set_record(call.request.GetReflection()->GetString(call.request, field));
            }
            battle.set_millissinceentry(call.nowMillis - state->enteredAt);
            if (!state->current.has_entryrequest() || std::ranges::count(state->reports, handler) > 0) return;
            state->reports.push_back(handler);
            state->reported = true;
            state->all.push_back(std::move(battle));
        });
    }
}

BattleCases::~BattleCases() = default;

std::optional<Judge::BattleCase> BattleCases::Last() const {
    if (mState_->all.empty()) return std::nullopt;
    return mState_->all.back();
}

std::vector<Judge::BattleCase> BattleCases::All() const {
    return mState_->all;
}

std::vector<Judge::Verdict> RunJudge(const std::vector<Judge::BattleCase>& cases) {
    const TempFolder folder;
    const std::filesystem::path in = folder.Path() / "cases";
    const std::filesystem::path out = folder.Path() / "verdicts";
    {
        std::ofstream file(in, std::ios::binary);
        for (const Judge::BattleCase& battle : cases) {
            const std::string bytes = battle.SerializeAsString();
            const auto size = static_cast<uint32_t>(bytes.size());
            const char length[4] = {static_cast<char>(size), static_cast<char>(size >> 8),
                                    static_cast<char>(size >> 16), static_cast<char>(size >> 24)};
            file.write(length, 4);
            file << bytes;
        }
    }
    const std::filesystem::path judge =
        std::filesystem::read_symlink("/proc/self/exe").parent_path() / "contrail-judge";
    const std::string command = fmt::format("'{}' < '{}' > '{}'", judge.string(), in.string(), out.string());
    if (std::system(command.c_str()) != 0) throw std::runtime_error("the judge failed: " + command);

    std::ifstream file(out, std::ios::binary);
    std::stringstream read;
    read << file.rdbuf();
    const std::string bytes = read.str();
    std::vector<Judge::Verdict> verdicts;
    for (size_t at = 0; at + 4 <= bytes.size();) {
        const auto byte = [&](size_t i) { return uint32_t{static_cast<uint8_t>(bytes[at + i])}; };
        const uint32_t size = byte(0) | byte(1) << 8 | byte(2) << 16 | byte(3) << 24;
        Judge::Verdict verdict;
        if (!verdict.ParseFromString(bytes.substr(at + 4, size))) throw std::runtime_error("a verdict does not parse");
        verdicts.push_back(std::move(verdict));
        at += 4 + size;
    }
    return verdicts;
}

std::string FiguresOf(const Judge::WireMessage& report, std::initializer_list<const char*> leftOut) {
    const google::protobuf::Descriptor* type = QN::Core::ProtosMgr::Handler2ReqTypeByEnum(report.type());
    if (!type) return {};
    const std::unique_ptr<google::protobuf::Message> message = QN::Core::ProtosMgr::Create(*type);
    if (!message->ParseFromString(report.body())) return {};
    ClearField(*message, "reqBase");
    ClearField(*message, "battleRecord");
    for (const char* field : leftOut) ClearField(*message, field);
    return message->ShortDebugString();
}
