#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/Prelude.h"
#include "ops/battle/BattleRequests.h"

/// The road from a mode's start button to the battle scene, which the play page and every mode window share: the
/// stage's downloads, one enter request at a time, the server's drops for the coming battle, the payment, the saved
/// start and the curtain. A mode puts these steps together with its own gate, request, payment and wait.
///
/// Nothing is paid before the server's yes. From the payment on, a start cannot be taken back, and it ends in the
/// battle scene even if the window that began it has closed meanwhile.
class ModeEntry {
public:
    using DropList = battle_requests::DropList;
    /// The enter request's reply; its lists are valid during the call only.
    using Entered = std::function<void(bool success, DropList drops, DropList firstDrops)>;

    static constexpr int kNotEnoughStaminaTip = 29;
    /// From the "not enough stamina" tip to the energy window, in game seconds.
    static constexpr float kWaitShowBuyEnergySeconds = 0.8f;

    /// One start, as a mode gives it.
    struct Attempt {
        /// Sends the mode's enter request, whose reply goes to the callback.
        std::function<void(Entered)> send;
        /// After the server's yes and its drops: the mode's payment and commit, or its refusal with a tip.
        std::function<void()> entered;
        /// The start ended with no battle: the download was not made, or the server said no.
        std::function<void()> abandoned;
        /// False for a stage whose downloads are sure to be there.
        bool download = true;
        /// The mode's own downloads, in place of the current stage's: the bundles missing, and the prompt's stage.
        std::function<std::vector<std::string>()> missingBundles;
        int promptStage = 0;
    };

    /// The owner runs the energy window's wait, and ends it if it closes.
    explicit ModeEntry(Component& owner);

    /// Sends the request once the current stage's downloads are there. A start made while an earlier one still waits
    /// for its download or its reply is dropped, since the server charges every enter request: false then.
    bool Request(Attempt attempt);
    bool IsPending() const { return *mPending_; }

    /// The "not enough stamina" tip, and the energy window a little later if the owner is still there.
    static void OfferEnergy(Handle<Component> owner);
    /// True with `needed` stamina or more; else offers the energy.
    static bool HasStamina(Handle<Component> owner, int needed);
    bool HasStamina(int needed) { return HasStamina(mOwner_, needed); }

    /// True when nothing of the current stage needs downloading, so that the caller goes on at once. Else the prompt
    /// opens: `afterAction` runs when it has downloaded everything, and `abandoned` when it goes without.
    static bool CheckStageBundle(std::function<void()> afterAction, std::function<void()> abandoned = {});
    /// The same for bundles that the mode names itself.
    static bool CheckBundles(std::vector<std::string> missing, int promptStage, std::function<void()> afterAction,
                             std::function<void()> abandoned = {});

    /// Takes the gems, or shows tip 7, which offers the shop, and takes nothing.
    static bool PayGems(int gems);
    static void PayStamina(int stamina);
    /// Reports the stamina spent, counts it against the day's budget and schedules the reminder of its return.
    static void CountStaminaSpent(int stamina);
    /// Switches the menu's input off, clears the stage's fighting state and saves the battle as begun.
    static void SaveBattleStart();
    /// The state switch and the curtain after `seconds`, on the manager, which outlives every window: the scene
    /// change ends them first. `extra` runs with the state switch.
    static void WaitToBattle(float seconds, bool realTime, std::function<void()> extra = {});

private:
    static Routine WaitShowBuyEnegy();

    Handle<Component> mOwner_;
    /// Shared with the replies and prompts in flight, which may outlive the owner.
    std::shared_ptr<bool> mPending_ = std::make_shared<bool>(false);
};
