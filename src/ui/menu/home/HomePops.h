#pragma once

#include <functional>
#include <string_view>

#include "framework/Prelude.h"
#include "framework/windows/UI_Manager.h"
#include "ui/widgets/layout/Shown.h"

class Page_PlaySAComponent;
class UI_WindowBase;

/// How the play page puts windows in front of the player by itself. Most wait kWait seconds of game time on the page,
/// test the page's guard, and hand a factory to the pop-up queue; the factory tests again when its turn comes. A
/// window of a feature that this game does not have yet is not registered: its factory opens nothing, and the queue
/// goes on in silence.
namespace HomePops {

inline constexpr float kWait = 1.2f;
inline constexpr int kPriority = 2000;
/// For gifts that give way to every other window.
inline constexpr int kLowPriority = 1000;
/// The queue's own delay, in real seconds.
inline constexpr float kQueueDelay = 0.3f;

using Factory = PopUpQueue::WindowFactory;

bool IsTutoring();
/// No tutorial runs, the page is active, and no offer to resume a battle is pending.
bool PageGuard(const Component& page);
/// Neither the got-items pop-up nor the new-plane window is up.
bool RewardWindowsClear();
/// Opens a window by name on "PopUp", over the others, or gives the one that is open there already; empty for one
/// that is not registered.
Handle<UI_WindowBase> Open(std::string_view name);
/// Queues the factory at once.
void Queue(int priority, Factory factory, float delay = kQueueDelay);
/// After the wait on the page, and only while its guard holds, queues the factory.
void WaitAndQueue(Component& page, int priority, Factory factory, float wait = kWait, float delay = kQueueDelay);
/// The same with an extra condition of the caller's, tested with the guard.
void WaitAndQueue(Component& page, int priority, Factory factory, std::function<bool()> alsoWhen, float wait = kWait,
                  float delay = kQueueDelay);

/// The play page that the checks sit on, or are a child of; null for checks on their own, as in a test.
Page_PlaySAComponent* PlayPageOf(const Component& checks);

/// Now, in milliseconds and in seconds.
int64_t NowMs();
int64_t NowS();
/// The frontier stage, and the waves cleared in it.
int Frontier();
int FrontierWave();
/// A time in milliseconds that falls on today's local date.
bool ShownToday(int64_t milliseconds);

}  // namespace HomePops

/// A named node somewhere below the checks' node or, when they are a child of the page, below the page; or nothing.
/// The page's prefab may leave out any of them.
template <class T = Node>
Handle<T> FindOnPage(const Component& checks, std::string_view name) {
    Handle<Node> node = checks.GetNode().FindDescendant(name);
    if (!node && checks.GetNode().Parent()) node = checks.GetNode().Parent()->FindDescendant(name);
    if constexpr (std::is_same_v<T, Node>) {
        return node;
    } else {
        return node ? node->GetComponent<T>() : nullptr;
    }
}
