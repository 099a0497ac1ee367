#include "backend/sales/PackRules.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "backend/core/ServerError.h"
#include "backend/handlers/EquipmentRules.h"
#include "backend/handlers/ItemRows.h"
#include "backend/handlers/LackGold.h"
#include "data/table/DataSets.h"
#include "protocol/common/Items.pb.h"
#include "tables/GoldPack.h"
#include "tables/Item.h"
#include "tables/PayId.h"
#include "tables/Pilot.h"
#include "tables/Plane.h"

namespace backend {
namespace {

constexpr int kGoldRow = static_cast<int>(ItemRow::eGold);
constexpr int kDiamondRow = static_cast<int>(ItemRow::eDiamond);
constexpr int64_t kGoodsFactor = 10000;

/// One part of a pack: a link of its row, read as (table, row, count) with the key of its group.
struct Part {
    int table = 0;
    int row = 0;
    int64_t count = 0;
    int key = 0;
};

std::vector<Part> PartsOf(const DataSets& tables, int chargeType) {
    std::vector<Part> parts;
    for (const DataLinkList& link : tables.Links(tables::PayId::kTable, chargeType)) {
        const int table = link.table == tables::Pilot::kTwin.number ? tables::Pilot::kNumber : link.table;
        parts.push_back({table, link.row, link.values.empty() ? 0 : link.values[0],
                         link.values.size() > 1 ? link.values[1] : 0});
    }
    return parts;
}

/// Adds a part to a reward, as the game's payload builder merges it: gold and gems into their counts, goods of one
/// kind into one entry, equal pieces into one entry, a plane or a pilot into its index.
void AddPart(RewardItems& reward, const Part& part) {
    if (part.count < 0 || part.count > UINT32_MAX) throw Refusal(ServerError::eBadRequest, "a part's count is out of range");
    const auto count = static_cast<uint32_t>(part.count);
    if (part.table == tables::Item::kNumber) {
        if (part.row == kGoldRow) {
            reward.set_gold(reward.gold() + count);
        } else if (part.row == kDiamondRow) {
            reward.set_diamond(reward.diamond() + count);
        } else {
            const auto id = static_cast<uint32_t>(tables::Item::kNumber * kGoodsFactor + part.row);
            for (GoodsItem& goods : *reward.mutable_goods()) {
                if (goods.itemid() == id) {
                    goods.set_count(goods.count() + count);
                    return;
                }
            }
            GoodsItem& goods = *reward.add_goods();
            goods.set_itemid(id);
            goods.set_count(count);
        }
    } else if (part.table == tables::Plane::kNumber) {
        reward.set_getplaneindex(std::to_string(part.row));
    } else if (part.table == tables::Pilot::kNumber) {
        reward.set_getpilotindex(std::to_string(part.row));
    } else if (EquipmentTable(part.table)) {
        const uint32_t id = PieceId{.table = part.table, .row = part.row}.ItemId();
        for (EquipmentItem& piece : *reward.mutable_equipments()) {
            if (piece.itemid() == id && piece.suitindex() == 0) {
                piece.set_count(piece.count() + count);
                return;
            }
        }
        EquipmentItem& piece = *reward.add_equipments();
        piece.set_itemid(id);
        piece.set_count(count);
    }
    // Links to other tables are the game's own business, such as a title's text.
}

/// A row index as the payload writes it; -1 for none.
int64_t IndexOf(const std::string& text) {
    int64_t index = -1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), index);
    return error == std::errc() && end == text.data() + text.size() && index >= 0 ? index : -1;
}

/// A reward or payload as a comparable whole: what it brings, by kind and id, with empty entries left out.
template <class Items>
std::map<std::string, int64_t> Whole(const Items& items) {
    std::map<std::string, int64_t> whole;
    const auto add = [&](std::string key, int64_t count) {
        if (count != 0) whole[std::move(key)] += count;
    };
    add("gold", items.gold());
    add("diamond", items.diamond());
    for (const GoodsItem& goods : items.goods()) add(fmt::format("goods {}", goods.itemid()), goods.count());
    for (const EquipmentItem& piece : items.equipments()) {
        // A level of 0 reads as 1.
        const PieceId id = PieceId::Of(piece.itemid(), piece.suitindex());
        add(fmt::format("piece {} {}", id.ItemId(), id.suit), piece.count());
    }
    if (const int64_t plane = IndexOf(items.getplaneindex()); plane >= 0) add(fmt::format("plane {}", plane), 1);
    if (const int64_t pilot = IndexOf(items.getpilotindex()); pilot >= 0) add(fmt::format("pilot {}", pilot), 1);
    return whole;
}

/// How a pack with picks is laid out in its row's link keys.
struct ChoiceLayout {
    /// Keys below this are fixed parts; this key and those above it are the slots, in order.
    int firstSlotKey = 1;
    /// Of each fixed key only the first part is bought; otherwise every fixed part is.
    bool firstOfEachFixedKey = false;
    /// A gold part's count is a multiple of the player's idle gold a minute, not an amount.
    bool goldByIdleRate = false;
};

std::optional<ChoiceLayout> ChoicesOf(int chargeType) {
    constexpr int kCustomGifts[] = {93, 94, 95};
    constexpr int kMonthlyPacks[] = {96, 97, 98};
    if (std::ranges::find(kCustomGifts, chargeType) != std::end(kCustomGifts))
        return ChoiceLayout{.firstSlotKey = 1, .firstOfEachFixedKey = true, .goldByIdleRate = true};
    if (std::ranges::find(kMonthlyPacks, chargeType) != std::end(kMonthlyPacks))
        return ChoiceLayout{.firstSlotKey = 2, .firstOfEachFixedKey = true, .goldByIdleRate = false};
    return std::nullopt;
}

RewardItems Choices(const DataSets& tables, const PlaneTcp::Person& record, std::vector<Part> parts,
                    const ChoiceLayout& layout, const PaymentItems& asked) {
    if (layout.goldByIdleRate) {
        const float perMinute = LackShopPerMinute(tables, record);
        for (Part& part : parts) {
            if (part.table == tables::Item::kNumber && part.row == kGoldRow)
                part.count = static_cast<int64_t>(std::ceil(static_cast<double>(perMinute) * part.count));
        }
    }
    RewardItems fixed;
    std::map<int, std::vector<Part>> slots;
    std::vector<int> fixedKeysSeen;
    for (const Part& part : parts) {
        if (part.key >= layout.firstSlotKey) {
            slots[part.key].push_back(part);
        } else if (!layout.firstOfEachFixedKey || std::ranges::find(fixedKeysSeen, part.key) == fixedKeysSeen.end()) {
            fixedKeysSeen.push_back(part.key);
            AddPart(fixed, part);
        }
    }
    // Every way of taking one option of each slot, until one is what the payload asks for. A pack has two slots of
    // a few options each.
    const std::map<std::string, int64_t> wanted = Whole(asked);
    std::vector<const std::vector<Part>*> slotList;
    for (const auto& [key, options] : slots) slotList.push_back(&options);
    std::vector<size_t> pick(slotList.size(), 0);
    while (true) {
        RewardItems candidate = fixed;
        for (size_t slot = 0; slot < slotList.size(); ++slot) AddPart(candidate, (*slotList[slot])[pick[slot]]);
        if (Whole(candidate) == wanted) return candidate;
        size_t slot = 0;
        while (slot < pick.size() && ++pick[slot] == slotList[slot]->size()) pick[slot++] = 0;
        if (slot == pick.size()) break;
    }
    throw Refusal(ServerError::eBadRequest, "the payload is not one option of each of the pack's slots");
}

/// The gold multiplier of a pack that sells idle income, by charge type; 0 for others.
int IdleGoldMultiplier(int chargeType) {
    switch (chargeType) {
        case 1:  // the supply offers' gold
            return 1;
        case 131:  // equipment material
        case 139:  // plane material
            return 2;
        case 140:
        case 141:
            return 4;
        case 134:  // gold
        case 135:
            return 5;
        case 132:
        case 133:
            return 10;
        default:
            return 0;
    }
}

}  // namespace

int64_t RoundedIdleGold(const DataSets& tables, const PlaneTcp::Person& record, int minutes) {
    // The third gold pack's own gold, and the idle income of those minutes at one more gold a minute.
    constexpr int kThirdPack = 2;
    const int64_t base = tables.RowCount(tables::GoldPack::kTable) > kThirdPack
                             ? tables.Read(tables::GoldPack::Gold, kThirdPack)
                             : 0;
    const double perMinute = static_cast<double>(LackShopPerMinute(tables, record)) + 1.0;
    const int64_t gold = base + static_cast<int64_t>(std::ceil(perMinute * minutes));
    const int64_t rounded = gold / 1000 * 1000 + (gold % 1000 >= 500 ? 1000 : 0);
    return std::max<int64_t>(rounded, 1000);
}

std::optional<RewardItems> PackContents(const DataSets& tables, const PlaneTcp::Person& record, int chargeType,
                                        const PaymentItems& asked) {
    if (chargeType < 0 || chargeType >= tables.RowCount(tables::PayId::kTable)) return std::nullopt;
    const std::vector<Part> parts = PartsOf(tables, chargeType);
    if (const std::optional<ChoiceLayout> layout = ChoicesOf(chargeType)) {
        if (parts.empty()) return std::nullopt;
        return Choices(tables, record, parts, *layout, asked);
    }
    if (const int multiplier = IdleGoldMultiplier(chargeType)) {
        constexpr int kRescueMinutes = 72 * 60;
        RewardItems reward;
        reward.set_gold(static_cast<uint32_t>(RoundedIdleGold(tables, record, kRescueMinutes) * multiplier));
        for (const Part& part : parts) {
            if (part.table == tables::Item::kNumber && part.row != kGoldRow) AddPart(reward, part);
        }
        return reward;
    }
    if (parts.empty()) return std::nullopt;
    RewardItems reward;
    for (const Part& part : parts) AddPart(reward, part);
    return reward;
}

}  // namespace backend
