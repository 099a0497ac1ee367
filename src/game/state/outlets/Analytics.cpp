#include "game/state/outlets/Analytics.h"

#include "framework/NotBuiltYet.h"
#include "services/sdk/KeloSdk.h"

namespace analytics {

void TrackEvent(std::string_view name, std::string_view parameters) {
    KeloSdk::Instance().TrackEvent(std::string(name), std::string(parameters));
}

void TrackOwnEvent(std::string_view name, std::string_view parameters) {
    KeloSdk::Instance().TrackVelkEvent(std::string(name), std::string(parameters));
}

void SetUserProperty(std::string_view name, int value) {
    KeloSdk::Instance().SetUserProperty(std::string(name), std::to_string(value));
}

void GoodsSpent(ItemType type, std::string_view action, int change) {
    NotBuiltYet("GameManager::GoodsChangeByTypeDoDot");
}

void EquipmentAdded(std::string_view action, const std::shared_ptr<BaseEquipmentData>& piece) {
    NotBuiltYet("GameManager::doEquipmentChangeDot");
}

void EquipmentRemoved(std::string_view action, std::span<const std::shared_ptr<BaseEquipmentData>> pieces) {
    NotBuiltYet("GameManager::doEquipmentChangeDot");
}

}  // namespace analytics
