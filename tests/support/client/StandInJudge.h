#pragma once

#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "backend/judge/BattleJudge.h"
#include "protocol/judge/Judge.pb.h"

/// A judge for the server's side of a judged battle, which flies nothing: a battle's record is the verdict of its
/// flight, as a test writes it (`FlightOf`), so that the test says what an honest flight gave and sees the server
/// book that and never the report. No record, or one that does not read, is judged as the real judge judges them.
/// It keeps every battle that it was given, for the test to look at.
class StandInJudge final : public backend::BattleJudge {
public:
    /// How the stand-in answers: at once, on a thread of its own after a while, or never (as a judge that failed).
    enum class Pace { eAtOnce, eLater, eFailing };

    explicit StandInJudge(Pace pace = Pace::eAtOnce, std::chrono::milliseconds wait = std::chrono::milliseconds(200))
        : mPace_(pace), mWait_(wait) {}
    ~StandInJudge() override {
        for (std::thread& thread : mLater_) thread.join();
    }

    /// The record of a flight that gave `report` (of the report's own type) in `seconds` of battle, scored
    /// `boardScore` where its report carries no score, and whose plane went down `downSeconds` into it (0 never).
    static std::string FlightOf(uint32_t type, const google::protobuf::Message& report, double seconds,
                                bool reachedEnd = true, int64_t boardScore = 0, double downSeconds = 0) {
        ::Judge::Verdict verdict;
        verdict.set_outcome(::Judge::Verdict::FLOWN);
        verdict.mutable_report()->set_type(type);
        verdict.mutable_report()->set_body(report.SerializeAsString());
        verdict.set_flownframes(static_cast<int64_t>(seconds * 60));
        verdict.set_reachedend(reachedEnd);
        verdict.set_boardscore(boardScore);
        verdict.set_downframe(static_cast<int64_t>(downSeconds * 60));
        return verdict.SerializeAsString();
    }

    void Fly(const ::Judge::BattleCase& battle, std::function<void(::Judge::Verdict)> done) override {
        {
            const std::lock_guard lock(mMutex_);
            mBattles_.push_back(battle);
        }
        ::Judge::Verdict verdict = Judged(battle);
        if (mPace_ != Pace::eLater) return done(std::move(verdict));
        mLater_.emplace_back([this, verdict = std::move(verdict), done = std::move(done)] {
            std::this_thread::sleep_for(mWait_);
            done(verdict);
        });
    }

    std::vector<::Judge::BattleCase> Battles() const {
        const std::lock_guard lock(mMutex_);
        return mBattles_;
    }

private:
    ::Judge::Verdict Judged(const ::Judge::BattleCase& battle) const {
        ::Judge::Verdict verdict;
        if (mPace_ == Pace::eFailing) {
            verdict.set_outcome(::Judge::Verdict::FAILED);
            verdict.set_reason("the stand-in fails every battle");
        } else if (battle.record().empty()) {
            verdict.set_outcome(::Judge::Verdict::NO_RECORD);
        } else if (!verdict.ParseFromString(battle.record()) || !verdict.has_report()) {
            verdict = {};
            verdict.set_outcome(::Judge::Verdict::UNFOLLOWABLE);
        }
        return verdict;
    }

    Pace mPace_;
    std::chrono::milliseconds mWait_;
    mutable std::mutex mMutex_;
    std::vector<::Judge::BattleCase> mBattles_;
    std::vector<std::thread> mLater_;
};
