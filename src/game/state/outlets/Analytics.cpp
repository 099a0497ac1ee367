#include "game/state/outlets/Analytics.h"

#include "framework/NotBuiltYet.h"
#include "game/sync/AnalyticsEvents.h"
#include "net/NetHost.h"

namespace analytics {

void TrackEvent(std::string_view name, std::string_view parameters) {
    NetHost::Current().TrackEvent(name, parameters);
}

void TrackOwnEvent(std::string_view name, std::string_view parameters) {
    NetHost::Current().TrackOwnEvent(name, parameters);
}

void SetUserProperty(std::string_view name, int value) {
    NotBuiltYet("KeloSdk::SetUserProperty");
}

void SetUserProperty(std::string_view name, std::string_view value) {
    NotBuiltYet("KeloSdk::SetUserProperty");
}

void GoodsSpent(ItemType type, std::string_view action, int change) {
    if (HasManager()) Manager<AnalyticsEvents>().GoodsChangeByTypeDoDot(type, action, change, false, false);
}

void EquipmentAdded(std::string_view action, const std::shared_ptr<BaseEquipmentData>& piece) {
    if (HasManager()) Manager<AnalyticsEvents>().doEquipmentChangeDot(true, action, std::span(&piece, 1));
}

void EquipmentRemoved(std::string_view action, std::span<const std::shared_ptr<BaseEquipmentData>> pieces) {
    if (HasManager()) Manager<AnalyticsEvents>().doEquipmentChangeDot(false, action, pieces);
}

}  // namespace analytics
