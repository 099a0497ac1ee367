#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/singletons/NamedAnswers.h"
#include "framework/windows/UI_Manager.h"
#include "game/modes/PvpDuel.h"

enum class LuckyWheelType;

// The windows that a battle opens. One that cannot be created is skipped, and the battle goes on.

/// Empty when it cannot be created.
Handle<Node> OpenBattleWindow(std::string_view name, std::string_view layer = UILayer::kPopUp);
/// Opens a window, and waits until it is gone.
Wait ShowAndWait(std::string_view name, std::string_view layer = UILayer::kPopUp);
/// The story window with that dialog; empty when it cannot be created.
Handle<Node> OpenDialog(std::string_view dialog);
/// Switches to the boss music and shows the warning.
Wait WarnOfBoss();
/// Opens the settlement, unless the battle is being settled already.
void OpenSettlement();
/// Whether the battle's settlement window is open.
bool SettlementIsOpen();
/// Closes the loading curtain, behind which the scene then changes.
void CloseCurtain();
/// Lets the loading curtain finish opening.
void LiftCurtain();

/// What the battle's flow asks of its windows beyond their names: what a window that it opened is to show, and what
/// the battle screen holds. The windows lie above the game, so they give the answers, once, with a static
/// `BattleWindows::Source kSource(answers)` in one of their source files. A window handed in that is not of the
/// kind asked for shows nothing, as does a battle screen that is not up.
class BattleWindows : public NamedAnswers<BattleWindows> {
public:
    // The choices, in the windows of those names that the flow opened.

    /// "UI_SelectSkill" at a level-up: a new draw for that level of the battle.
    virtual void ShowSkillChoice(Node& window, int level) = 0;
    /// "UI_SelectSkill" before the first wave: the types of a saved offer again, or with none a new draw, kept for a
    /// resumed battle under `tag` (0 the talent's, 1 the plane skill's).
    virtual void ShowStartingChoice(Node& window, int tag, const std::vector<int>& offered) = 0;
    /// "UI_Endless_SelectSkill" shows the offer that the resumed battle saved.
    virtual void ShowSavedEndlessChoice(Node& window) = 0;
    /// Makes the copies of "UI_SelectSkill" that a stage's first choices open.
    virtual void KeepSkillChoicesAhead() = 0;
    /// "UI_Endless_SelectPlane" hands the row of the plane that the player picks to `chosen`.
    virtual void OnPlaneChosen(Node& window, std::function<void(int)> chosen) = 0;

    // The visitors between waves.

    /// "UI_LuckyWheel" with that table.
    virtual void ShowWheel(Node& window, LuckyWheelType type) = 0;
    /// "UI_InGame_Shop_Exp" with that row of the campaign's shops, or of the endless mode's.
    virtual void ShowShop(Node& window, int shop, bool pausePlayer) = 0;
    virtual void ShowEndlessShop(Node& window, int shop) = 0;
    /// "UI_Supply" as the angel's, or the devil's.
    virtual void ShowSupply(Node& window, bool angel) = 0;

    // The battle screen.

    /// Where the experience bar fills, and its icon; empty without the screen.
    virtual Handle<Node> ExpSlot() = 0;
    virtual Handle<Node> ExpIcon() = 0;
    /// Shapes ahead the screen's announcement of a skill on that line.
    virtual void ReadySkillCaption(const std::string& caption, int line) = 0;
    /// The time that the screen has counted since the battle began; none without the screen.
    virtual std::optional<int64_t> GameTime() = 0;

    // The duel.

    /// The players' last states on the battle screen, and whether the rival has gone quiet.
    virtual void ShowDuelStates(const PvpDuel::PlayerStates* players) = 0;
    /// The duel's result, won or lost, with the players' last states.
    virtual void OpenDuelEnd(bool isWin, const PvpDuel::PlayerStates* players) = 0;

protected:
    ~BattleWindows() = default;
};

/// The windows' answers. Throws std::logic_error while no layer has given them.
inline BattleWindows& BattleScreen() {
    return BattleWindows::Answers();
}
