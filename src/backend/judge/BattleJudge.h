#pragma once

#include <functional>
#include <string_view>

namespace Judge {
class BattleCase;
class Verdict;
}  // namespace Judge

namespace backend {

/// Flies a battle again from what the server holds of it, so that the server books what the flight gave and never the
/// client's figures. The back end never includes the game: the program that starts it provides a judge (a pool of
/// windowless game processes), and tests may give one of their own.
class BattleJudge {
public:
    virtual ~BattleJudge() = default;

    /// Starts flying `battle`; `done` is called once with the verdict, on any thread, possibly before this returns.
    /// A judge that cannot fly it calls `done` with a verdict of FAILED, never throws.
    virtual void Fly(const ::Judge::BattleCase& battle, std::function<void(::Judge::Verdict)> done) = 0;

    /// Whether it flies the battles of that name (a mode's, as `judged::Enter` names them): a report of a battle that
    /// it does not fly yet is booked within its battle's bounds, as before there was a judge.
    virtual bool Flies(std::string_view battle) const { return true; }
};

}  // namespace backend
