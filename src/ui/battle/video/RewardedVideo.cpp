/*
 * Sells a bonus for a movie ticket held in Storage or for a rewarded video from KeloSdk, through
 * free functions that keep no state of their own. StartVideo hands a window's listener the events
 * of the video; the window judges them and, when the reward is due, calls GrantAfterVideo, which
 * takes the listener off and queues the reward with AppFocus.
 */
#include "ui/battle/video/RewardedVideo.h"

#include "data/tasks/DailyTaskType.h"
#include "game/payments/SpendingRecords.h"
#include "game/session/AppFocus.h"
#include "game/session/SessionServices.h"
#include "game/state/Storage.h"
#include "game/sync/TaskBook.h"
#include "services/sdk/KeloSdkListener.h"

namespace rewarded_video {

void RefreshVideoAdShow(const Handle<Image>& ticketIcon, const Handle<Text>& ticketCount,
                        const Handle<Image>& videoIcon) {
    const int tickets = TicketCount();
    // One ticket is enough to switch the price: 1 shows the ticket, 0 the video. A null handle is
    // skipped.
    if (ticketIcon) ticketIcon->GetNode().SetActive(tickets >= 1);
    if (videoIcon) videoIcon->GetNode().SetActive(tickets < 1);
    if (tickets >= 1 && ticketCount) ticketCount->SetText(std::to_string(tickets));
}

int TicketCount() {
    return Running<Storage>().GetMovieTicketCount();
}

void SpendTicketLocally() {
    Running<Storage>().ConsumeMovieTicket(1, "consume_MovieTicket");
}

bool IsVideoReady() {
    return KeloSdk::Instance().HasRewardAd(kPlacement);
}

void StartVideo(const Component* owner, std::function<void(KeloSdk::AdEventType)> listener) {
    KeloSdkListener::ClearOnAdEvent();
    KeloSdkListener::OnAdEvent->Add(owner, [listener = std::move(listener)](KeloSdk::AdEventType event, int,
                                                                            std::string, int) { listener(event); });
    Manager<SessionServices>().ShowVideoAd();
}

void StopListening(const Component* owner) {
    KeloSdkListener::OnAdEvent->RemoveOwner(owner);
}

void CountWatchedVideo() {
    Manager<SpendingRecords>().AddMonthAdTimeStamp(1);
}

void GrantAfterVideo(const Component* owner, std::function<void()> grant) {
    // The listener goes before the reward is queued, so later events of this video no longer reach
    // the owner.
    if (owner) StopListening(owner);
    AppFocus::PushADCloseAction([grant = std::move(grant)] {
        grant();
        Running<TaskBook>().UpdateDailyTaskByType(DailyTaskType::eWatchAD, 1);
    });
}

bool IsGivenUp(KeloSdk::AdEventType event) {
    return event == KeloSdk::AdEventType::RewardAdShowFailed || event == KeloSdk::AdEventType::RewardAdClosed;
}

}  // namespace rewarded_video
