#pragma once

#include <functional>

#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "framework/Prelude.h"
#include "services/sdk/KeloSdk.h"

/// What the battle's windows share when they sell a bonus for a movie ticket or a rewarded video: the price's icon,
/// the start of the video and the bookkeeping of one that was watched. Each window keeps its own payment and reward.
namespace rewarded_video {

/// The placement of every video that these windows show.
inline constexpr const char* kPlacement = "freevideo";

/// The ticket's icon with the number held, or the video's icon when none is held.
void RefreshVideoAdShow(const Handle<Image>& ticketIcon, const Handle<Text>& ticketCount,
                        const Handle<Image>& videoIcon);
int TicketCount();
/// Spends one ticket here, for the path without the server.
void SpendTicketLocally();
bool IsVideoReady();
/// Makes `listener` the only one to hear of advertisements, and shows the video.
void StartVideo(const Component* owner, std::function<void(KeloSdk::AdEventType)> listener);
/// Stops the owner's listening.
void StopListening(const Component* owner);
/// For a video watched to the end, before its reward is granted.
void CountWatchedVideo();
/// Grants a video's reward through the door that every such reward passes, and counts the daily task. The owner is
/// null when its window has gone before the server answered: the task still counts.
void GrantAfterVideo(const Component* owner, std::function<void()> grant);
/// Only a failure, or a close before the reward, means that the player walked away from the video.
bool IsGivenUp(KeloSdk::AdEventType event);

}  // namespace rewarded_video
