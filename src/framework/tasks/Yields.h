#pragma once

#include <map>
#include <memory>

#include "framework/Prelude.h"
#include "framework/collections/FastList.h"

/// Waits for routines that are reused rather than made anew: `co_await Yields::WaitForSeconds(0.5f)`.
class Yields {
public:
    class CustomWaitForSeconds;
    using TimedWait = std::shared_ptr<CustomWaitForSeconds>;
    using FreeList = FastList<TimedWait>;

    /// Game time that runs from the moment when the wait is handed out, not from when it is awaited.
    class CustomWaitForSeconds : public std::enable_shared_from_this<CustomWaitForSeconds> {
    public:
        CustomWaitForSeconds(float delay, FreeList* poolList) : _delay(delay), _poolList(poolList) { Reset(); }

        void Reset() { _endTime = Time::Now() + _delay; }
        /// True while it is still waiting. At its end it starts over and goes back to its free list.
        bool MoveNext();

    private:
        float _delay;
        FreeList* _poolList;
        double _endTime = 0;
    };

    /// Both resume in the next frame: physics steps once a frame.
    static Wait WaitForEndOfFrame() { return NextFrame(); }
    static Wait WaitForFixedUpdate() { return NextFrame(); }
    /// Not to be kept once it has ended, as somebody else will get it.
    static TimedWait WaitForSeconds(float seconds);
    /// One that belongs to no free list.
    static TimedWait GetWaitForSecondsInstance(float seconds);

private:
    static inline PerRun<std::map<float, FreeList>> _waitForSeconds;
};

/// Holds the timed wait while a routine is suspended on it.
struct TimedWaitAwaiter : Wait {
    Yields::TimedWait held;
};
TimedWaitAwaiter operator co_await(Yields::TimedWait wait);
