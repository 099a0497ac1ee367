/*
 * Sends the model's reports along two roads. Events and user properties are passed straight on, to
 * the current NetHost and to KeloSdk, with numbers turned into text. Changes of goods and
 * equipment go to the AnalyticsEvents manager instead, and are dropped when HasManager() is false.
 */
#include "game/state/outlets/Analytics.h"

#include "game/sync/AnalyticsEvents.h"
#include "net/NetHost.h"
#include "services/sdk/KeloSdk.h"

namespace analytics {

bool Tracking() {
    return NetHost::Current().IsTracking();
}

void TrackEvent(std::string_view name, std::string_view parameters) {
    NetHost::Current().TrackEvent(name, parameters);
}

void TrackOwnEvent(std::string_view name, std::string_view parameters) {
    NetHost::Current().TrackOwnEvent(name, parameters);
}

void SetUserProperty(std::string_view name, int value) {
    KeloSdk::Instance().SetUserProperty(std::string(name), std::to_string(value));
}

void SetUserProperty(std::string_view name, std::string_view value) {
    KeloSdk::Instance().SetUserProperty(std::string(name), std::string(value));
}

void GoodsSpent(ItemType type, std::string_view action, int change) {
    if (HasManager()) Manager<AnalyticsEvents>().GoodsChangeByTypeDoDot(type, action, change, false, false);
}

// The span of length 1 views the caller's own pointer, so one added piece takes the same path as a
// list of removed ones.
void EquipmentAdded(std::string_view action, const std::shared_ptr<BaseEquipmentData>& piece) {
    if (HasManager()) Manager<AnalyticsEvents>().doEquipmentChangeDot(true, action, std::span(&piece, 1));
}

void EquipmentRemoved(std::string_view action, std::span<const std::shared_ptr<BaseEquipmentData>> pieces) {
    if (HasManager()) Manager<AnalyticsEvents>().doEquipmentChangeDot(false, action, pieces);
}

}  // namespace analytics
