/*
 * Plays the game with gestures drawn from a seeded generator and throws JourneyError when a state
 * turns up that must not. Act makes one gesture through Touch, lets a random number of frames
 * pass, launches the game again if it asked to quit, and then checks the balances and the way out.
 * Touch looks for buttons that can be reached at that moment, so what a draw leads to depends on
 * the state of the game as well as on the seed. Note keeps a short history, which Recent gives
 * back for the message of a failed test.
 */
#include "faults/RandomPlayer.h"

#include "engine/core/runtime/Time.h"
#include "engine/core/scene/Scenes.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/pointer/Pointers.h"
#include "framework/windows/UI_Manager.h"
#include "game/state/Wallet.h"
#include "support/client/LedgerCheck.h"

namespace {

constexpr const char* kBattleScene = "Scene_Game";
constexpr size_t kRecentKept = 12;
/// A window may animate, or a scene load, for this long before its controls take a touch.
constexpr int kWayOutPatience = 20;
constexpr int kFramesBetweenLooks = 10;
constexpr float kWidth = 720.f;
constexpr float kHeight = 1280.f;

/// The points at which the active buttons take a touch now; only the first one found, when `first` is set.
std::vector<std::pair<std::string, Vec2>> ReachableButtons(bool first = false) {
    std::vector<std::pair<std::string, Vec2>> found;
    // Takes itself as a parameter, since a lambda cannot name itself to recurse.
    const auto visit = [&](auto& self, Node& node) -> void {
        // Returning here leaves out the whole subtree, so an active button under an inactive
        // parent is not offered.
        if (!node.IsActive()) return;
        if (const Button* button = node.FindComponent<Button>(); button && button->IsInteractable()) {
            if (const std::optional<Vec2> point = Pointers::FindReachablePoint(node))
                found.emplace_back(node.Name(), *point);
        }
        for (Node* child = node.FirstChild(); child && !(first && !found.empty()); child = child->NextSibling())
            self(self, *child);
    };
    for (const Handle<Node>& top : Scenes::Tops()) {
        if (first && !found.empty()) break;
        visit(visit, *top);
    }
    return found;
}

// Probes a grid of 18 by 32 points, 40 apart, for targets that ReachableButtons does not list
// because they carry no Button.
bool AnythingTakesTouch() {
    for (float y = 20.f; y < kHeight; y += 40.f) {
        for (float x = 20.f; x < kWidth; x += 40.f) {
            if (Pointers::ClickTarget({x, y})) return true;
        }
    }
    return false;
}

}  // namespace

void RandomPlayer::Act() {
    Touch();
    // Now and then the player waits, for an animation, a battle or an answer.
    mGame_.Step(static_cast<int>(mRandom_() % 4 == 0 ? mRandom_() % 120 : mRandom_() % 8));
    // Handled before the checks, so that they look at the game as launched again and not at one
    // about to end.
    if (mGame_->IsQuitRequested()) {
        Note("quit, and launch again");
        mGame_.Relaunch();
    }
    CheckBalances();
    CheckWayOut();
}

void RandomPlayer::Touch() {
    ++mGestures_;
    const int roll = static_cast<int>(mRandom_() % 100);
    // Of 100 rolls, 65 tap a button, 15 tap anywhere, 12 drag and 8 press back. When no button is
    // reachable, a roll below 65 falls through to the tap anywhere.
    const auto buttons = roll < 65 ? ReachableButtons() : std::vector<std::pair<std::string, Vec2>>{};
    const auto anywhere = [&] {
        return Vec2(static_cast<float>(mRandom_() % 720), static_cast<float>(mRandom_() % 1280));
    };
    if (!buttons.empty()) {
        const auto& [name, point] = buttons[mRandom_() % buttons.size()];
        // Noted before the tap, so the history holds the gesture even if the tap throws, and names
        // the scene it was made in.
        Note("tap " + name);
        mGame_.TapAt(point);
    } else if (roll < 80) {
        const Vec2 point = anywhere();
        Note(fmt::format("tap at {:.0f} {:.0f}", point.x, point.y));
        mGame_.TapAt(point);
    } else if (roll < 92) {
        // Drawn in separate statements, so the start takes its numbers from the generator before
        // the end does.
        const Vec2 from = anywhere();
        const Vec2 to = anywhere();
        const double seconds = static_cast<double>(mRandom_() % 60) / 60.;
        Note(fmt::format("drag {:.0f} {:.0f} to {:.0f} {:.0f}", from.x, from.y, to.x, to.y));
        mGame_.Drag(from, to, seconds);
    } else {
        Note("back");
        mGame_.PressBack();
    }
}

std::string RandomPlayer::Recent() const {
    std::string lines;
    for (auto gesture = mRecent_.rbegin(); gesture != mRecent_.rend(); ++gesture) lines += *gesture + "\n";
    return lines;
}

void RandomPlayer::Settle() {
    // At most 20 presses, half a second apart; a battle or an empty list of windows ends it
    // sooner.
    for (int tries = 0; tries < 20 && Scenes::CurrentName() != kBattleScene; ++tries) {
        const std::vector<std::string> windows = mGame_.OpenWindows();
        if (windows.empty()) break;
        mGame_.PressBack();
        mGame_.RunSeconds(0.5);
    }
    mGame_.RunSeconds(5);
}

bool RandomPlayer::HasWayOut() {
    // Ordered by cost: the scene's name, then a search that stops at its first button, and the
    // grid only when both fail.
    return Scenes::CurrentName() == kBattleScene || !ReachableButtons(true).empty() || AnythingTakesTouch();
}

void RandomPlayer::CheckBalances() {
    const Wallet& wallet = Running<Wallet>();
    if (wallet.mGold < 0 || wallet.mDiamond < 0 || wallet.mStamina_ < 0)
        throw JourneyError(fmt::format("a balance is below zero: gold {}, gems {}, stamina {}", wallet.mGold,
                                       wallet.mDiamond, wallet.mStamina_));
}

std::vector<std::string> RandomPlayer::LedgerDifferences() {
    const bool battleOpen =
        Scenes::CurrentName() == kBattleScene || UI_Manager::GetInstance()->IsWindowExist("UI_ResumeGame");
    std::vector<std::string> differences;
    // Only the stamina line is excused during an open battle; every other difference is still
    // reported.
    for (std::string& line : CheckLedgerMirrorsGame())
        if (!(battleOpen && line.starts_with("stamina:"))) differences.push_back(std::move(line));
    return differences;
}

void RandomPlayer::Note(std::string gesture) {
    // Touch has already counted the gesture, so a relaunch that follows it is noted under the same
    // number.
    mRecent_.push_back(fmt::format("{}: {} in {}", mGestures_, gesture, Scenes::CurrentName()));
    if (mRecent_.size() > kRecentKept) mRecent_.erase(mRecent_.begin());
}

void RandomPlayer::CheckWayOut() {
    if (HasWayOut()) return;
    // A back press is a way out too, if it changes what is open.
    const std::vector<std::string> before = mGame_.OpenWindows();
    // Looking costs far more than a frame, so the player looks again only every few frames.
    for (int waits = 0; waits < kWayOutPatience * Time::kFramesPerSecond / kFramesBetweenLooks; ++waits) {
        // The patience is in seconds: at 60 frames a second it would be 20 * 60 / 10 = 120 looks.
        mGame_.Step(kFramesBetweenLooks);
        if (HasWayOut()) return;
    }
    mGame_.PressBack();
    // The windows are compared with those from before the wait, so a change during the wait counts
    // as a way out too.
    if (mGame_.RunUntil(HasWayOut, 2) || mGame_.OpenWindows() != before) return;
    throw JourneyError(
        fmt::format("nothing takes a touch in {}, with {} open", Scenes::CurrentName(), Join(before, ", ")));
}
