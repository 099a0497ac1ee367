#pragma once

#include <memory>

#include "backend/judge/JudgePool.h"

/// The game's own judge: one process of the program beside the running one, as the shipped server starts it.
inline std::shared_ptr<backend::BattleJudge> GameJudge() {
    return backend::JudgePool::Start(backend::JudgePool::ProgramBeside(backend::JudgePool::RunningProgram()), 1);
}
