#pragma once

/// Reports a battle of an expedition, which has no settlement window, and goes back to the expedition's map. If the
/// report fails, a battle that was won is left all the same; after a lost one the pause window is the way out.
void EndExpeditionBattle(bool won);
