#pragma once

#include "game/Facets.h"

enum class ItemType;

/// A facet of GameManager: shortcuts for trying the game by hand. No window calls them; each changes the player's
/// data at once.
class TestEntries {
public:
    static inline PerRun<bool> USE_BACKEND{false};
    static inline PerRun<bool> isOpenChapterGift{false};

    static void AddNewItem(int table, int row, int count);
    static void AddGoldOrDiamond(ItemType type, int count);
    /// Per mille, and at most that many items and pieces of equipment a battle.
    static void ModifyDropRate(int rate, int count);
    static void EnableBackEnd(bool enable) { *USE_BACKEND = enable; }
    static void OpenChapterGiftShow() { *isOpenChapterGift = true; }
    /// As after a win that opened a stage and asked for a rating.
    static void DoTestPop();
    /// Four kinds of goods fly to their counters.
    static void TestFlyItem();
    /// Replaces a test file by way of a temporary one, keeping a backup, as the archive does.
    static void TestReplace();
    static void ShowOrHideMainMenu(bool) {}
    static void ShowSystemMemFree(const std::string&) {}
};
