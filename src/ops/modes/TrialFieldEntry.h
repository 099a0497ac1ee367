#pragma once

#include <functional>

/// A level of the proving ground begins: the server hears of its start, and its reply seeds the battle.
class TrialFieldEntry {
public:
    /// `level` from 0; called back false when the server refuses it.
    static void Enter(int level, std::function<void(bool)> callback);
};
