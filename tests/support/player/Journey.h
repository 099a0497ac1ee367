#pragma once

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "app/Launch.h"
#include "framework/Prelude.h"
#include "support/Patience.h"
#include "support/TestEngine.h"

/// The scripted player could not do what it was told; the text says what was in the way.
class RealWindow;

class JourneyError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The real game with no window, on a virtual clock, in the hands of a scripted player who can only do what a person
/// could: touch the screen, type and press back.
///
/// A node is named by its own name, or by names apart by "/" of which each lies somewhere below the one before:
/// "Btn_Quit", "UI_Pause/Btn_Quit". Only active nodes count.
class Journey : public TestEngine {
public:
    using TestEngine::TestEngine;

    /// A stage of the campaign, and how far the player has come.
    struct Stage {
        int index = 0;
        int reached = index;
    };
    /// A row of the table Activity.
    struct Activity {
        int row = 0;
    };
    struct FirstBattle {};

    // A new player whose battle has just started: the plane is built, and its entry is about to begin. A player who
    // chooses a battle has had the lessons of a battle's start, unless `choose` clears their flags; the first battle
    // has them.
    static Journey InBattle(Stage stage, uint64_t seed = 1);
    static Journey InBattle(Activity activity, uint64_t seed = 1);
    static Journey InBattle(FirstBattle, uint64_t seed = 1);
    /// For any other battle: `choose` selects it, and may change the player, as a mode's window would.
    static Journey InBattle(std::function<void()> choose, uint64_t seed = 1) { return {std::move(choose), seed}; }

    /// Runs until the wave of that index, or a later one, is being fought. On the way it reads the story dialogs and
    /// follows the steering lesson, as a player would.
    void WaitForWave(int index, double limitSeconds = 30);
    /// Taps a story dialog on, or slides through the steering lesson. False when neither is open.
    bool FollowLesson();
    /// Taps a card of the choice before an endless or proving-ground battle, as a player picks four. False when it is
    /// not open.
    bool TakeStartingCard();

    /// Launches the game as the program does.
    void Begin(LaunchOptions options = {});
    /// Quits and launches again, with the same saved files and clock.
    void Relaunch();
    /// Launches again after the process was killed at this instant, with the files as they were then.
    void RelaunchAfterKill();
    /// With the files that the kill leaves changed first, as TestEngine::Kill does.
    void RelaunchAfterKill(const std::function<void(std::map<std::filesystem::path, std::string>&)>& leaveInstead);
    /// Runs after each launch, before its first frame, after the work given before it: for what must stand between
    /// the game and its server, or what its server must run from the start.
    void AfterEachLaunch(std::function<void()> work) { mAfterLaunch_.push_back(std::move(work)); }
    /// While it is on, each wait of the journey that meets the network error window answers it as a person does,
    /// with a tap on its button to try again, and then waits its whole time again, a few times at most.
    void PersevereThroughNetworkErrors(bool on = true) { mPersevere_ = on; }
    /// When perseverance is on and the network error window asks, taps its button to try again, as a person does.
    /// False when nothing was asked.
    bool AnswerNetworkError();
    /// Runs until the condition holds, for at most that many seconds of real time, persevering if it is on.
    [[nodiscard]] bool RunUntil(const std::function<bool()>& condition, double limitSeconds = kPatience);
    /// Runs until the condition holds, for at most that many seconds of the wall clock, and leaves the other threads a
    /// moment after each frame: for what the broker or a server thread does, which the game's frames alone give no
    /// time, however many of them pass.
    [[nodiscard]] bool RunUntilAnswered(const std::function<bool()>& condition, double limitSeconds = kThreadPatience);
    /// The chat is linked to its broker and has joined its room, so that a line sent now goes out.
    static bool ChatRoomStands();
    /// The same for what the last tap should bring: when it has not come, a persevering player whose last gesture was
    /// that tap taps the same control again, as after a request that the link lost, and waits again, twice at most.
    [[nodiscard]] bool RunUntilTapBrings(const std::function<bool()>& condition, double limitSeconds = kPatience);
    /// Taps the last tapped control again if no other gesture came after it and it still takes a touch, or presses
    /// back again, when perseverance is on. False when it did neither.
    bool TapAgain();

    /// From now on each frame is shown in that window, and every touch, key and text goes there, at the point of the
    /// screen where it would have landed, to come back as the window's own input.
    void PlayIn(RealWindow& window);

    bool IsOpen(std::string_view window) const;
    /// The active nodes of that name.
    static std::vector<Handle<Node>> FindAll(std::string_view name);
    std::vector<std::string> OpenWindows() const;
    /// Whether the menu opens that window by itself over what the player is doing, who then closes it to go on.
    static bool IsInterruption(std::string_view window);
    /// Closes, as a player would, each window that the menu has opened by itself and that is in the player's way, and
    /// goes on until none has come for `quietSeconds` (none: only what is open now); fails if they keep coming for
    /// longer than `limitSeconds`.
    void CloseInterruptions(double quietSeconds = 0, double limitSeconds = kPatience);
    /// Runs until a window or other node of that name is there, or gone; a persevering player taps again as
    /// `RunUntilTapBrings` says.
    void WaitFor(std::string_view name, double limitSeconds = kPatience);
    void WaitUntilGone(std::string_view name, double limitSeconds = kPatience);

    /// Goes through the real hit test, so it fails if the node stays covered or off the screen.
    void Tap(std::string_view name);
    /// The same for a node that the test holds, such as one cell of a list whose cells share their names.
    void Tap(const Handle<Node>& node);
    void TapAt(Vec2 screenPoint) { Drag(screenPoint, screenPoint, 0); }
    /// Two taps of a button in one frame, before any answer to the first can come, then the frame.
    void TapTwiceInOneFrame(std::string_view name);
    /// The same for a node that the test holds.
    void TapTwiceInOneFrame(const Handle<Node>& node);
    /// A claim's button tapped twice in one frame; then its got-item window, and a second more, in which an answer to
    /// a second request would come.
    void ClaimTwiceInOneFrame(std::string_view name);
    void ClaimTwiceInOneFrame(const Handle<Node>& node);
    void Drag(Vec2 from, Vec2 to, double seconds = kDragSeconds);
    void Drag(std::string_view name, Vec2 by, double seconds = kDragSeconds);
    /// For a finger that stays down while the game runs on.
    void PutFinger(Vec2 screenPoint);
    void LiftFinger();
    bool IsFingerDown() const { return mFinger_.has_value(); }
    /// Where the finger is down, if it is.
    std::optional<Vec2> Finger() const { return mFinger_; }
    void Type(std::string text);
    void PressBack();

    /// The text of the first label on or below the node.
    std::string Read(std::string_view name) const;
    /// The active nodes from this one down, a line each, with the text of their labels.
    std::string Describe(std::string_view name) const;

private:
    static constexpr double kPatience = 10;
    static constexpr double kDragSeconds = 0.25;

    Journey(std::function<void()> chooseBattle, uint64_t seed);

    /// How to make the last tap or back press again, and the count of gestures when it was made.
    struct LastTap {
        std::function<std::vector<Handle<Node>>()> find;
        int gesture = 0;
        bool back = false;
    };

    /// Steps until the condition holds or the time is up, not counting the time that the game shows that it waits for
    /// its server, up to a minute more.
    bool RunWhileConnecting(const std::function<bool()>& condition, double limitSeconds);
    Handle<Node> Require(std::string_view name) const;
    Vec2 Reach(std::string_view name);
    /// A point where the first of the nodes found takes a touch; what comes in the way by itself is closed.
    Vec2 Reach(const std::function<std::vector<Handle<Node>>()>& find, std::string_view within);
    [[noreturn]] void Fail(const std::string& reason) const;

    LaunchOptions mLaunchOptions_;
    std::vector<std::function<void()>> mAfterLaunch_;
    std::optional<Vec2> mFinger_;
    RealWindow* mWindow_ = nullptr;
    bool mPersevere_ = false;
    int mGestures_ = 0;
    std::optional<LastTap> mLastTap_;
};
