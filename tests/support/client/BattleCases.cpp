#include "support/client/BattleCases.h"

#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "backend/core/Accounts.h"
#include "backend/judge/JudgedBattles.h"
#include "protocol/ProtosMgr.h"
#include "protocol/tcp/ReqType.pb.h"
#include "support/TempFolder.h"

namespace {

void ClearField(google::protobuf::Message& message, const char* name) {
    if (const auto* field = message.GetDescriptor()->FindFieldByName(name)) {
        message.GetReflection()->ClearField(&message, field);
    }
}

}  // namespace

struct BattleCases::State {
    uint64_t seed;
    std::vector<Judge::BattleCase> all;
    /// The reports of the open battle that came, by handler: a battle that two reports settle (a proving-ground
    /// level's kills and its score) has a case for each, and a report sent again is its battle's.
    std::vector<uint32_t> reported;
    bool open = false;
    /// The seed that the server drew for the open battle: an entry answered with it again goes on with that battle.
    uint64_t serverSeed = 0;
};

BattleCases::BattleCases(uint64_t seed, std::vector<uint32_t> entries, std::vector<uint32_t> reports)
    : mState_(std::make_shared<State>(State{.seed = seed})) {
    const std::shared_ptr<State> state = mState_;
    const auto served = [](uint32_t handler) {
        const backend::HandlerEntry* found = backend::Handlers::Find(handler);
        if (!found) throw std::runtime_error("no handler serves request " + std::to_string(handler));
        return *found;
    };
    for (const uint32_t entry : entries) {
        const backend::HandlerEntry original = served(entry);
        mOverrides_.push_back(std::make_unique<backend::HandlerOverride>(
            entry,
            [state, run = original.run](backend::Call& call) {
                std::unique_ptr<google::protobuf::Message> reply = run(call);
                // The seed that the server draws for each entry, the test's own so that a run is the same each time;
                // the case that the server keeps takes it at the report. An entry that the server seeds not (an
                // expedition's cell that is no battle) opens none, and one answered with the open battle's seed (a
                // plane changed within a ball game) goes on with it.
                const auto* field = reply->GetDescriptor()->FindFieldByName("battleSeed");
                const uint64_t drawn = field ? reply->GetReflection()->GetUInt64(*reply, field) : 0;
                if (drawn == 0) return reply;
                if (!state->open || drawn != state->serverSeed) {
                    state->serverSeed = drawn;
                    ++state->seed;
                    state->open = true;
                    state->reported.clear();
                }
                reply->GetReflection()->SetUInt64(reply.get(), field, state->seed);
                return reply;
            },
            original.options));
    }
    for (const uint32_t report : reports) {
        const backend::HandlerEntry original = served(report);
        if (!original.options.judged) throw std::runtime_error("request " + std::to_string(report) + " is no report");
        mOverrides_.push_back(std::make_unique<backend::HandlerOverride>(
            report,
            [state, report, run = original.run, judged = original.options.judged](backend::Call& call) {
                // The case as the server keeps it, read before the settlement closes it: the entry, the player as
                // its login would give it then, what the battle asked of the server, and the time since.
                std::optional<Judge::BattleCase> battle;
                if (state->open && std::ranges::count(state->reported, report) == 0) {
                    battle = backend::judged::CaseOf(call.db, call.account.uuid, judged(call.request, call.tables),
                                                     report, call.request, call.nowMillis);
                }
                std::unique_ptr<google::protobuf::Message> reply = run(call);
                if (battle) {
                    state->reported.push_back(report);
                    battle->set_seed(state->seed);
                    state->all.push_back(std::move(*battle));
                }
                return reply;
            },
            original.options));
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
