#pragma once

#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "support/player/Journey.h"

/// A player who touches the screen at random: mostly on whatever takes a touch, sometimes anywhere, a slide now and
/// then, mostly of a list or a carousel that is there, and the back key, more often the longer the same windows stay
/// open. In a battle that it flies its thumb mostly steers the plane, carelessly, towards the enemies. It explores: a
/// control that it has tried less, or whose window it has seen less, is the likelier tap, and where every control is
/// worn so, it taps anywhere or slides instead; a control that led to a worn screen weighs less. After each gesture it
/// checks what must always hold, and throws JourneyError if it does not.
class RandomPlayer {
public:
    RandomPlayer(Journey& game, uint64_t seed) : mGame_(game), mRandom_(seed) {}

    /// One gesture, a wait, and the checks after them.
    void Act();
    /// One gesture and nothing after it: the frames that follow are the caller's, and so is what they must hold.
    void Touch();
    /// The gestures so far, the last one first, for a failed check.
    std::string Recent() const;
    int Gestures() const { return mGestures_; }
    /// The windows that came open under the player's hands, by name, with how often each came; a window that shows
    /// again when one over it closes is not counted again.
    const std::map<std::string, int>& Reached() const { return mReached_; }
    /// What opened each window reached: the gesture before it came, by the control tapped and the window on top where
    /// it was made, with how often.
    const std::map<std::string, std::map<std::string, int>>& Openers() const { return mOpeners_; }
    /// Where the gestures went: how many of them each window took while it lay on top, or the scene where none did.
    const std::map<std::string, int>& Where() const { return mWhere_; }
    /// The longest stretch of gestures in which none found a way out, with the windows where it was, for the figures
    /// of a run: how near it came to a screen that holds the player.
    std::string LongestWithoutWayOut() const;

    /// Presses back and taps what closes, until only the pages of the menu or a battle are left, lets what was sent
    /// be answered, and sees a battle's settlement through its count-up.
    void Settle();

    /// Something on the screen takes a touch and does something with it, or the player steers a battle. A backdrop
    /// that nothing listens to is no way out, nor is a lesson's dimming unless `WayThroughLesson` finds one.
    static bool HasWayOut();
    /// What the dimming of a lesson leaves the player to tap: no lesson dims the screen; its step goes on with a tap
    /// anywhere on the dimming, which a tap can reach; the control that its step marks takes the tap (drawn, on the
    /// screen, and reached by the hit test through the dimming's hole, with no window over it); or nothing does, as
    /// while a step goes on by itself, or waits for a control that is covered.
    enum class LessonWay { eNoLesson, eTapAnywhere, eMarkedControl, eNothing };
    static LessonWay WayThroughLesson();
    /// What a person sees of the game, thing by thing, to tell what a tap changed: the scene, the balances, the
    /// lesson's step, each window open, and within each window that takes a touch every part that shows, its text,
    /// and the state of its controls.
    using Sight = std::map<std::string, std::string>;
    static Sight Look();
    /// What changed from one sight to another, a line each: a thing that came, went, or shows otherwise.
    static std::set<std::string> Changes(const Sight& before, const Sight& after);
    /// Gold, gems and stamina are none of them below zero.
    static void CheckBalances();
    /// What a login from nothing would give otherwise than the game holds. A battle that is flown or offered for
    /// resuming has taken its stamina, which it settles only at its end.
    static std::vector<std::string> LedgerDifferences();

private:
    /// A drag of a list, a carousel or a slider on the screen, or a stroke anywhere.
    void Drag();
    void Note(std::string gesture);
    /// Fails where nothing takes a touch, even after a wait and the back key, and where, for a long while on the same
    /// windows, no gesture of the player lands on what does anything with it that the player can see.
    void CheckWayOut();
    /// Fails where one window outside a battle has held the top with nothing changing for longer than any screen of
    /// the game holds a player.
    void CheckStillness();
    /// Counts the windows that have opened since the gesture before: those open now that were not there then.
    void NoteWindows();
    /// A stroke of the thumb on the plane that flies, which takes it a little way.
    void Steer();
    /// The plane is flown, with nothing over the battle's display.
    bool Flying() const;
    /// Leaves the windows at which it has looked long enough.
    bool Restless();
    /// A control as the player remembers it: its kind within the window that holds it.
    static std::string ControlKey(std::string_view window, std::string_view kind);
    /// The back key as a control, by what it would do now.
    static std::string BackKey();
    /// How often the player has seen the window that this control opened the last time it opened one.
    uint64_t SeenOfWhatItOpened(const std::string& control) const;

    Journey& mGame_;
    std::mt19937_64 mRandom_;
    std::vector<std::string> mRecent_;
    int mGestures_ = 0;
    std::vector<std::string> mOpen_;
    /// The windows that have come open and are not closed yet, though another may hide them now.
    std::vector<std::string> mThere_;
    /// How often each control has been tapped, by name.
    std::map<std::string, int, std::less<>> mTapped_;
    /// The gestures since the player last saw windows that it had not seen lately, or a control never seen before.
    int mStay_ = 0;
    /// The controls that it has seen take a touch, by `ControlKey`.
    std::set<std::string> mSeenControls_;
    /// The sets of windows seen lately, the latest last: going back and forth among them is staying.
    std::vector<std::vector<std::string>> mSeenLately_;
    std::map<std::string, int> mReached_;
    std::map<std::string, std::map<std::string, int>> mOpeners_;
    std::map<std::string, int> mWhere_;
    /// The window on top after the last gesture, and the one on which the last gesture was made.
    std::string mTop_;
    std::string mGestureTop_;
    /// The last gesture, as what it touched: a control by its kind, or "tap", "drag", "back".
    std::string mLastGesture_;
    /// The control of the last gesture, as `ControlKey` names it, or "" for a gesture that tapped none.
    std::string mLastControl_;
    /// What each control opened the last time that it opened anything, by `ControlKey`.
    std::map<std::string, std::vector<std::string>> mOpenedBy_;
    /// What a kind of control opened the last time, and the windows in which a control of that kind opened it.
    struct KindOpened {
        std::vector<std::string> opened;
        std::set<std::string> from;
    };
    std::map<std::string, KindOpened> mOpenedByKind_;
    /// How fresh the screen was to which each control led the last time, as the weight of its freshest control.
    std::map<std::string, uint64_t> mLedTo_;
    /// The controls that led back to a flown battle the last time, by `ControlKey`.
    std::set<std::string> mBackToFlight_;
    /// The gestures that the battle of now has been flown.
    int mFlown_ = 0;
    /// The last gesture landed on what does something with a touch: a control that takes it, a backdrop that a window
    /// hears, the detector of the lesson that runs.
    bool mLandedOnLive_ = false;
    /// The last gesture was a stroke that began on what hears a tap. What follows it may be its own, as a list that it
    /// scrolled, or that of the tap that it may be taken for: it tells nothing either way.
    bool mDraggedLive_ = false;
    /// What the player saw just before its last gesture, and at which frame it made it.
    Sight mBeforeGesture_;
    int64_t mGestureFrame_ = 0;
    /// The sight after the last check, good for the next gesture while no frame has run since.
    Sight mLastLook_;
    std::optional<int64_t> mLastLookFrame_;
    /// A tap on what takes it, whose answer the player still looks for: what it saw before it, and when.
    struct Awaited {
        Sight before;
        int64_t frame = 0;
    };
    std::optional<Awaited> mAwaited_;
    /// What changes on these windows of itself: the changes that came across a gesture that touched nothing that takes
    /// a touch, as a clock that counts down or a badge that blinks. They tell nothing of a tap.
    std::set<std::string> mByItself_;
    /// The screen as it was after the last gesture that found a way out, and for how many gestures and since which
    /// frame none has found one there.
    struct Stuck {
        std::vector<std::string> windows;
        int gestures = 0;
        int64_t since = 0;
        /// Of those gestures, the taps on what takes a touch that nothing followed.
        int inert = 0;
    };
    Stuck mNoWayOut_;
    Stuck mLongestStuck_;
    /// What the player saw after the gesture before, and for how many gestures it has stayed so.
    struct Still {
        std::vector<std::string> windows;
        int64_t gold = 0;
        int64_t gems = 0;
        int gestures = 0;
    };
    Still mStill_;
};

/// The windows of the game by their family: those of the events, the passes, the offers, the modes, the chat and the
/// home base, and the older ones of the menu, the hangar, the shop and the battle.
namespace window_families {

/// The family of a window, by the folder of its prefab, or by what it is where its prefab lies beside the older ones;
/// "platform" for the pretend platform's sheets and "shared" for the pop-ups that windows of either side open, which
/// belong to neither side.
std::string Of(const std::string& window);
/// The families in their order, the older ones last.
const std::vector<std::string>& Names();
/// How many windows each family has in the content.
std::map<std::string, int> Sizes();

/// What a tally of windows reached comes to, family by family: openings, and how many of its windows came.
struct Reach {
    int openings = 0;
    int windows = 0;
};
std::map<std::string, Reach> Sum(const std::map<std::string, int>& reached);
/// A window that the content has but no tap can open, which the figures count apart.
bool NoTapOpens(std::string_view window);
/// One line: each family's openings, windows reached of those it has and openings a window reached, and the share
/// of this wave's windows against the older ones, window for window (the middle of as many of each side's most often
/// reached windows as the side that reached fewer has, which says how often a window of each side came), by openings,
/// by openings a window reached, and by the openings of the middle window reached of each side (the median); then
/// the share of each side's windows that a tap opens reached at least once.
/// The pretend platform's sheets, and the pop-ups that the windows of either side open, are counted apart.
std::string Describe(const std::map<std::string, int>& reached);

}  // namespace window_families
