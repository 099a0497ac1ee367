/*
 * Builds each frame's input from a queue of reports. Step first clears what lasted one frame only,
 * then takes reports from the front until one must wait, and that one holds back all behind it, so
 * order is kept. A finger that goes down and up between two steps is begun in the first, ended in
 * the second and gone in the third. The vectors touches and mSources_ run in parallel and must
 * change together.
 */
#include "engine/input/InputState.h"

#include <algorithm>

namespace engine {

using Kind = InputState::Report::Kind;

void InputState::Queue(Report report) {
    if (mEnabled_) mQueue_.push_back(std::move(report));
}

void InputState::SetEnabled(bool enabled) {
    // Reports not yet taken are dropped, and these two are put in directly. They stay queued even
    // if input is turned on again before the next step, so the touches still end.
    if (mEnabled_ && !enabled) mQueue_ = {{Kind::eCancel}, {Kind::eMouseLeave}};
    mEnabled_ = enabled;
}

void InputState::Step() {
    ForgetLastFrame();
    while (!mQueue_.empty() && !MustWait(mQueue_.front())) {
        // Runs before Take, so a position that it changes is the one the frame uses.
        if (onTake) onTake(mQueue_.front());
        Take(mQueue_.front());
        mQueue_.pop_front();
    }
    if (!touches.empty()) pointerPosition = touches.front().position;
}

void InputState::ForgetLastFrame() {
    // Walks backwards so that erasing one touch does not shift those still to be visited.
    for (size_t i = touches.size(); i-- > 0;) {
        if (touches[i].phase == TouchPhase::eEnded) {
            touches.erase(touches.begin() + i);
            mSources_.erase(mSources_.begin() + i);
        } else {
            touches[i].phase = TouchPhase::eStationary;
            touches[i].delta = Vec2(0.f);
        }
    }
    wheel = Vec2(0.f);
    pressed.reset();
    released.reset();
    keystrokes.clear();
}

Touch* InputState::FindTouch(int64_t source) {
    const auto found = std::ranges::find(mSources_, source);
    return found == mSources_.end() ? nullptr : &touches[found - mSources_.begin()];
}

// A frame shows one phase of a touch, so whatever would hide its beginning or its end is left for the next.
bool InputState::MustWait(const Report& report) {
    const auto hasJustBegun = [](const Touch& touch) { return touch.phase == TouchPhase::eBegan; };
    const auto hasEnded = [](const Touch& touch) { return touch.phase == TouchPhase::eEnded; };
    const Touch* touch = FindTouch(report.source);
    switch (report.kind) {
        case Kind::eDown:
            // An ended touch stays listed until the next step. If the same source went down again
            // now, TakePointer would find the ended touch and lose the new one.
            return std::ranges::any_of(touches, hasEnded);
        case Kind::eMove:
            return touch && (hasJustBegun(*touch) || hasEnded(*touch));
        case Kind::eUp:
            return touch && hasJustBegun(*touch);
        case Kind::eCancel:
            return std::ranges::any_of(touches, hasJustBegun);
        default:
            return false;
    }
}

void InputState::Take(const Report& report) {
    const auto key = static_cast<size_t>(report.key);
    switch (report.kind) {
        case Kind::eDown:
        case Kind::eMove:
        case Kind::eUp:
            TakePointer(report);
            break;
        case Kind::eCancel:
            for (Touch& touch : touches) {
                // A touch that the player had already ended in this frame is not marked as
                // cancelled.
                touch.cancelled |= touch.phase != TouchPhase::eEnded;
                touch.phase = TouchPhase::eEnded;
            }
            released |= held;
            held.reset();
            break;
        case Kind::eMouseLeave:
            mouseHovering = false;
            break;
        case Kind::eWheel:
            wheel += report.position;
            break;
        case Kind::eKeyDown:
            // A repeat while the key is held adds a keystroke but no second press.
            if (!held[key]) pressed.set(key);
            held.set(key);
            keystrokes.push_back({{}, report.key});
            break;
        case Kind::eKeyUp:
            if (held[key]) released.set(key);
            held.reset(key);
            break;
        case Kind::eText:
            keystrokes.push_back({report.text});
            break;
    }
}

void InputState::TakePointer(const Report& report) {
    // Any report from a finger ends the hovering, until the mouse reports again.
    mouseHovering = report.source == kMouseSource;
    if (mouseHovering) pointerPosition = report.position;

    Touch* touch = FindTouch(report.source);
    if (!touch) {
        if (report.kind == Kind::eDown) BeginTouch(report);
        return;
    }
    if (touch->phase == TouchPhase::eEnded) return;
    // Several moves in one frame add up: from x 10 to 14 and then to 20 gives a delta of 4 + 6 =
    // 10.
    touch->delta += report.position - touch->position;
    touch->position = report.position;
    if (report.kind == Kind::eUp) {
        touch->phase = TouchPhase::eEnded;
    } else if (touch->phase == TouchPhase::eStationary && touch->delta != Vec2(0.f)) {
        touch->phase = TouchPhase::eMoved;
    }
}

void InputState::BeginTouch(const Report& report) {
    if (!multiTouch && !touches.empty()) return;
    // With fingers 0, 1 and 2 down, lifting 1 frees its number for the next finger.
    int fingerId = 0;
    while (std::ranges::count(touches, fingerId, &Touch::fingerId) > 0) ++fingerId;
    touches.push_back({.fingerId = fingerId, .position = report.position});
    mSources_.push_back(report.source);
}

}  // namespace engine
