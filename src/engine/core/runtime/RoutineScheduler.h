#pragma once

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/runtime/Routine.h"
#include "engine/core/runtime/System.h"

namespace engine {

/// One started routine, with the inner routines that it is awaiting. Internal to the core.
struct RoutineState : std::enable_shared_from_this<RoutineState> {
    RoutineState(Routine routine, std::string name);
    RoutineState(std::function<Routine()> body, std::string name);

    void Resume();
    void Stop();
    void BeginWait(Routine::Frame waiter, Wait newWait);
    bool IsDue();

    std::string name;
    const std::type_info* ownerType = &typeid(void);
    /// Holds a lambda's captures, so it must outlive the frames.
    std::function<Routine()> body;
    std::optional<Routine> outermost;
    Routine::Frame innermost;

    Wait wait;
    int64_t waitFrame = 0;
    double waitUntil = 0;
    /// Routines that await this one.
    std::vector<std::weak_ptr<RoutineState>> waiters;

    bool isTimer = false;
    bool executing = false;
    bool ended = false;

private:
    void Finish(std::exception_ptr failure);
    void Release();
    std::string Describe() const;
};

/// Resumes routines in the order in which they were started. Internal to the core.
class RoutineScheduler final : public System {
public:
    void Start(const std::shared_ptr<RoutineState>& routine);
    void ResumeDue();
    void ResumeAtEndOfFrame();

private:
    std::vector<std::shared_ptr<RoutineState>> mRoutines_;
};

}  // namespace engine
