#pragma once

#include <functional>

#include "framework/Prelude.h"

class Journey;
class UI_LuckyWheel;

/// Flies the plane as a careful player would, by one finger on the screen: it keeps out of the way of shots and ships,
/// fetches what has dropped, and otherwise lines up under the nearest enemy.
class Pilot {
public:
    explicit Pilot(Journey& game) : mGame_(game) {}

    /// Plays one frame.
    void Fly();
    /// False if the condition does not come to hold within the real seconds given.
    [[nodiscard]] bool FlyUntil(const std::function<bool()>& condition, double limitSeconds);
    /// As a hurried player between waves: the angel's first skill, no deal with the devil or the master, a spin of a
    /// free wheel and none of a paid one.
    static void AnswerSuppliesAndWheels();
    /// The next paid wheels, so many of them, are spun for a movie ticket or a video, as a player who wants their prize
    /// does, by the pilots that answer by taps; any after them are left.
    static void SpinPaidWheels(int count) { sPaidSpins_ = count; }
    /// How many of those are still to come.
    static int PaidSpinsLeft() { return sPaidSpins_; }
    /// The next planes lost, so many of them, are taken over by another plane where the battle offers one, the first
    /// that may fly, as a player who means to go on does; any after them end the run.
    static void ChangePlanes(int count) { sPlaneChanges_ = count; }
    /// How many of those are still to come.
    static int PlaneChangesLeft() { return sPlaneChanges_; }
    /// From now on flies straight at the nearest enemy, as a careless player does, until told otherwise.
    void SeekHarm(bool reckless) { mReckless_ = reckless; }
    /// Answers the supplies and wheels by taps, as a player does, instead of at the frame they open. The campaign's
    /// balance is measured at that fixed pace, which a few frames either way can tip.
    void AnswerByTouch(bool byTouch) { mByTouch_ = byTouch; }
    /// Flies to the cards that fall after each wave of a duel, as a player who plays them does, before any gem.
    void TakeCards(bool take) { mTakesCards_ = take; }

private:
    /// The same answers, by taps.
    void AnswerSuppliesAndWheelsByTouch();
    /// As a player would: the first skill of a choice, once the reels have stopped.
    void TakeOfferedSkill();
    /// Where the plane would like to be if nothing threatened it.
    Vec2 ChooseGoal(Vec2 plane) const;
    static Vec2 ChooseStep(Vec2 plane, Vec2 goal);

    Journey& mGame_;
    Vec2 mGoal_{0.f};
    bool mTouching_ = false;
    bool mReckless_ = false;
    bool mByTouch_ = false;
    bool mTakesCards_ = false;
    Vec2 mLastPlace_{0.f};
    /// From the plane to where the finger is.
    Vec2 mFingerOffset_{0.f};
    int mStillFrames_ = 0;
    Handle<UI_LuckyWheel> mAnsweredWheel_;
    /// How often the answered wheel's button was tapped again after its spin's request failed, and for how many
    /// frames it has taken a touch since the last tap.
    static constexpr int kMostWheelTapsAgain = 3;
    int mWheelTapsAgain_ = 0;
    int mWheelIdleFrames_ = 0;
    /// The paid wheel that is being read before it is spun, and for how many frames so far.
    static constexpr int kReadingFrames = 60;
    Handle<UI_LuckyWheel> mReadWheel_;
    int mReadingFrames_ = 0;
    static inline int sPaidSpins_ = 0;
    static inline int sPlaneChanges_ = 0;
};
