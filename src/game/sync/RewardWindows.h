#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/items/ItemType.h"
#include "framework/singletons/NamedAnswers.h"
#include "framework/windows/UI_WindowBase.h"

class BaseEquipmentData;
class BaseItemData;
struct HL_DataBase;
class PilotData;
class PlayerPlaneData;
class TimeLimitBox;
enum class SweepType;

/// What the game asks the windows to show of what the player has got: goods, planes and pilots, the home base's
/// pieces, an opened chest and a sweep's haul. The windows lie above the game, so they give the answers, once, with a
/// static `RewardWindows::Source kSource(answers)` in one of their source files. Each opening is empty, and shows
/// nothing, where the scene has no room for the window.
class RewardWindows : public NamedAnswers<RewardWindows> {
public:
    using Goods = std::vector<std::shared_ptr<BaseItemData>>;

    /// The got-items pop-up. `needTitle` brings the top bar into view for the flying currencies; unless
    /// `addToStorage`, the opener has stored the goods itself; `eventName` says what the gems are for.
    virtual Handle<UI_WindowBase> ShowGotItems(Goods goods, bool needTitle, bool addToStorage,
                                               std::string eventName) = 0;
    /// A currency flying to its counter on "TopMost"; the arguments are those of the got-items pop-up.
    virtual Handle<UI_WindowBase> ShowCollected(ItemType type, int count, bool needTitle, bool addToStorage,
                                                std::string eventName) = 0;
    /// Sends that flight out of the counter itself, for a window that covers the menu's.
    virtual void BurstFromBar(const Handle<UI_WindowBase>& collected) = 0;
    /// Flies the goods to the main menu's storage; false when no main menu is open.
    virtual bool FlyToStorage(const Goods& goods, bool addToStorage) = 0;
    /// The main menu is open and announces a stage that has just been opened.
    virtual bool MenuAnnouncesNewStage() = 0;

    virtual Handle<UI_WindowBase> ShowNewPlane(std::shared_ptr<PlayerPlaneData> plane) = 0;
    virtual Handle<UI_WindowBase> ShowNewPilot(std::shared_ptr<PilotData> pilot) = 0;
    /// The home base's platforms or cannons, which the window stores.
    virtual void ShowGotInHomeland(const std::vector<std::shared_ptr<HL_DataBase>>& records) = 0;
    /// What a stage has opened of the home base: its platform and boss, -1 for none.
    virtual Handle<UI_WindowBase> ShowHomelandUnlocked(int stage, int platform, int boss) = 0;

    /// The opening of a timed chest that is already drawn, which the window grants; false when it cannot open.
    virtual bool ShowChestOpening(std::shared_ptr<TimeLimitBox> box, std::shared_ptr<BaseEquipmentData> piece,
                                  std::shared_ptr<BaseItemData> currency) = 0;
    /// The opening of a timed chest, which the window draws.
    virtual void ShowChestOpening(std::shared_ptr<TimeLimitBox> box) = 0;
    /// The result of a sweep, which the window grants.
    virtual void ShowSweepResult(SweepType type, Goods rewards, int exp, int level, int sweepCount) = 0;

protected:
    ~RewardWindows() = default;
};

/// The answers of the windows. Throws std::logic_error while no layer has given them.
inline RewardWindows& Rewards() {
    return RewardWindows::Answers();
}
