/*
 * Reads gift packs out of remote settings written as JSON. InitRemoteConfigurationGift fetches one
 * text per key and stores what ParseRemoteConfigurationGift makes of it, either a pack or nothing.
 * A missing or wrong main field rejects the whole pack, while a bad goods entry is only skipped,
 * so a pack can come out with fewer goods than its text lists, or with none.
 */
#include "game/offers/BehaviourOffers.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "data/items/BaseItemData.h"
#include "game/Facets.h"
#include "game/state/Storage.h"
#include "game/sync/IdleGold.h"
#include "services/sdk/KeloSdk.h"

namespace {

constexpr int kItemTable = 11;
constexpr int kGoldRow = 4;

/// The digits of a text, as a number; 0 when it has none.
int DigitsOf(std::string_view text) {
    int value = 0;
    // Anything but a digit is passed over, so "12h" gives 12.
    for (const char c : text) {
        if (c >= '0' && c <= '9') value = value * 10 + (c - '0');
    }
    return value;
}

}  // namespace

std::optional<BehaviourOffers::RemotePackage> BehaviourOffers::ParseRemoteConfigurationGift(
    std::string_view remoteStr) {
    // With exceptions turned off, malformed text comes back as a discarded value and not as a
    // throw.
    const auto root = nlohmann::ordered_json::parse(remoteStr, nullptr, false);
    if (root.is_discarded() || !root.is_object()) return std::nullopt;
    const auto appear = root.find("appear");
    const auto payId = root.find("payid");
    const auto items = root.find("items");
    const auto times = root.find("times");
    if (appear == root.end() || !appear->is_boolean() || !appear->get<bool>()) return std::nullopt;
    if (payId == root.end() || !payId->is_number() || payId->get<int>() == -1) return std::nullopt;
    if (items == root.end() || !items->is_array()) return std::nullopt;

    RemotePackage package{payId->get<int>(), {}, 0};
    for (const auto& entry : *items) {
        if (!entry.is_object() || !entry.contains("item") || !entry["item"].is_string()) continue;
        const std::string item = entry["item"].get<std::string>();
        const size_t comma = item.find(',');
        if (comma == std::string::npos) continue;
        const std::string_view first = std::string_view(item).substr(0, comma);
        std::string_view second = std::string_view(item).substr(comma + 1);
        // Only the second field counts: "4,2h,x" gives row 4 and the text "2h".
        second = second.substr(0, second.find(','));
        const int row = DigitsOf(first);
        int count = DigitsOf(second);
        const bool hours = second.find_first_of("hH") != std::string_view::npos;
        if (count > 0 && row == kGoldRow && hours) {
            const float perMinute = Running<IdleGold>().GetTimeCollecGoldVal(false);
            // Two hours at a rate of 9 give (9 + 1) * 2 * 60 = 1200. The hour mark matters for the
            // gold row only; elsewhere "2h" is just 2.
            count = static_cast<int>(std::ceil((perMinute + 1.f) * static_cast<float>(count) * 60.f));
        }
        if (count <= 0) continue;
        if (auto record = Storage::CreateBaseItem(kItemTable, row, count)) package.items.push_back(std::move(record));
    }
    if (times == root.end() || !times->is_number()) return std::nullopt;
    package.onlyOnce = times->get<int>();
    return package;
}

void BehaviourOffers::InitRemoteConfigurationGift() {
    const auto read = [](const char* key) {
        return ParseRemoteConfigurationGift(KeloSdk::Instance().GetRemoteConfigString(key));
    };
    // Each call overwrites the packs, also with nothing, so a setting that no longer parses clears
    // its pack. Gold given in hours is fixed at the idle rate of this moment.
    mRemotePackage_home_freepack = read("home_freepack");
    mRemotePackage_up_talent_shortage_coins = read("up_talent_shortage_coins");
    mRemotePackage_up_equipment_shortage_coins = read("up_equipment_shortage_coins");
    mRemotePackage_up_plane_shortage_coins = read("up_plane_shortage_coins");
    mRemotePackage_freepack_7days = read("freepack_7days");
    mRemotePackage_chapter_fail_freepack = read("chapter_fail_freepack");
    mRemotePackage_special_freepack = read("special_freepack");
}
