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
#include "backend/ledger/Counters.h"
#include "backend/ledger/Ledger.h"
#include "backend/ledger/PersonComposer.h"
#include "data/table/DataSets.h"
#include "protocol/common/Items.pb.h"
#include "protocol/common/PlayerDetail.pb.h"
#include "protocol/tcp/session/Person.pb.h"
#include "tables/Armor.h"
#include "tables/Chip.h"
#include "tables/GoldPack.h"
#include "tables/Item.h"
#include "tables/PayId.h"
#include "tables/Pilot.h"
#include "tables/Plane.h"
#include "tables/SelfShop.h"
#include "tables/Weapon.h"
#include "tables/Wingman.h"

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
        parts.push_back(
            {table, link.row, link.values.empty() ? 0 : link.values[0], link.values.size() > 1 ? link.values[1] : 0});
    }
    return parts;
}

/// Adds a part to a reward, as the game's payload builder merges it: gold and gems into their counts, goods of one
/// kind into one entry, equal pieces into one entry, a plane or a pilot into its index.
void AddPart(RewardItems& reward, const Part& part) {
    if (part.count < 0 || part.count > UINT32_MAX)
        throw Refusal(ServerError::eBadRequest, "a part's count is out of range");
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
constexpr int kFirstPurchasePack = 25;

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
    // The first-purchase pack: its gold, gems and keys, and the one leading piece or plane of the gift's generation.
    if (chargeType == kFirstPurchasePack) return ChoiceLayout{.firstSlotKey = 1};
    return std::nullopt;
}

/// The one way of taking an option of each slot whose whole, beside the fixed part, is what the payload asks for.
/// A pack has a slot or two of a few options each.
RewardItems MatchPicks(const RewardItems& fixed, const std::vector<std::vector<Part>>& slots,
                       const PaymentItems& asked) {
    const std::map<std::string, int64_t> wanted = Whole(asked);
    std::vector<size_t> pick(slots.size(), 0);
    for (const std::vector<Part>& options : slots) {
        if (options.empty()) throw Refusal(ServerError::eBadRequest, "a slot of the pack has no options");
    }
    while (true) {
        RewardItems candidate = fixed;
        for (size_t slot = 0; slot < slots.size(); ++slot) AddPart(candidate, slots[slot][pick[slot]]);
        if (Whole(candidate) == wanted) return candidate;
        size_t slot = 0;
        while (slot < pick.size() && ++pick[slot] == slots[slot].size()) pick[slot++] = 0;
        if (slot == pick.size()) break;
    }
    throw Refusal(ServerError::eBadRequest, "the payload is not the pack's fixed part and one option of each slot");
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
    std::vector<std::vector<Part>> slotList;
    for (const auto& [key, options] : slots) slotList.push_back(options);
    return MatchPicks(fixed, slotList, asked);
}

/// Gold rounded to thousands, half up, and at least 1000.
int64_t RoundToThousands(int64_t gold) {
    const int64_t rounded = gold / 1000 * 1000 + (gold % 1000 >= 500 ? 1000 : 0);
    return std::max<int64_t>(rounded, 1000);
}

/// 72 hours of the player's idle gold at the older rate plus one a minute, with the third gold pack's gold: the base
/// of the gold that the supply, rescue, level and login packs sell.
int64_t IdleGoldBase(const DataSets& tables, const PlaneTcp::Person& record) {
    constexpr int kThirdPack = 2;
    constexpr int kMinutes = 72 * 60;
    if (tables.RowCount(tables::GoldPack::kTable) <= kThirdPack) return 0;
    const double perMinute = static_cast<double>(LackShopPerMinute(tables, record)) + 1.0;
    return tables.Read(tables::GoldPack::Gold, kThirdPack) + static_cast<int64_t>(std::ceil(perMinute * kMinutes));
}

/// The packs that a level, a login day or failed stages offer for a while: their goods, with gold by the pack's rule,
/// and of the pieces that the row lists, the one that the player chose.
enum class TimedPack { eNone, eLevel, eLogin, eBoost };

TimedPack TimedPackOf(int chargeType) {
    if (chargeType >= 250 && chargeType <= 255) return TimedPack::eLevel;
    if (chargeType == 256 || chargeType == 257) return TimedPack::eLogin;
    if (chargeType == 232 || (chargeType >= 258 && chargeType <= 262)) return TimedPack::eBoost;
    return TimedPack::eNone;
}

/// The level of each level pack and the login day of each login pack, in the order of their charge types; the first
/// stage of each paying player's boost pack, and of the boost pack of a player who never paid.
constexpr int kFirstLevelPack = 250, kFirstLoginPack = 256, kFirstPayersBoostPack = 258, kNonPayersBoostPack = 232;
constexpr int kPackLevels[] = {5, 10, 20, 30, 40, 50};
constexpr int kPackLoginDays[] = {3, 7};
constexpr int kBoostPackStages[] = {3, 8, 15, 29, 36};
constexpr int kFirstBoostStage = 3;

RewardItems TimedPackContents(const DataSets& tables, const PlaneTcp::Person& record, TimedPack kind,
                              const std::vector<Part>& parts, const PaymentItems& asked) {
    RewardItems fixed;
    std::vector<Part> pieces;
    for (Part part : parts) {
        if (EquipmentTable(part.table)) {
            // The login pack sells no piece.
            if (kind != TimedPack::eLogin) pieces.push_back(part);
            continue;
        }
        if (part.table != tables::Item::kNumber) continue;
        if (part.row == kGoldRow && kind != TimedPack::eBoost) {
            const int64_t base = IdleGoldBase(tables, record);
            part.count = kind == TimedPack::eLevel ? RoundToThousands(2 * base) : RoundToThousands(base);
        }
        AddPart(fixed, part);
    }
    if (pieces.empty()) return MatchPicks(fixed, {}, asked);
    return MatchPicks(fixed, {pieces}, asked);
}

/// The special offer's two packs and the two together.
bool IsSpecialOffer(int chargeType) {
    return chargeType == 26 || chargeType == 28 || chargeType == 157;
}

/// The supplies that an equipment rescue pack sells become the upgrade material that the player lacks: the payload
/// names it, with the row's count, and it must be one of the equipment materials.
constexpr int kSuppliesRow = 103;

constexpr ItemRow kMaterials[] = {ItemRow::eMaterialWeapon, ItemRow::eMaterialArmor, ItemRow::eMaterialChip,
                                  ItemRow::eMaterialWingman, ItemRow::eMaterialSkill};

bool IsUpgradeMaterial(int row) {
    return std::ranges::any_of(kMaterials, [row](ItemRow material) { return static_cast<int>(material) == row; });
}

bool IsBlockSupply(int chargeType) {
    return chargeType >= 50 && chargeType <= 53;
}

int ChosenUpgradeMaterial(int64_t count, const PaymentItems& asked) {
    for (const GoodsItem& goods : asked.goods()) {
        for (const ItemRow material : kMaterials) {
            if (goods.itemid() == static_cast<uint64_t>(GoodsKey(material)) && goods.count() == count)
                return static_cast<int>(material);
        }
    }
    throw Refusal(ServerError::eBadRequest, "a material pack without the material that it becomes");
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
            return 5;
        case 132:
        case 133:
            return 10;
        case 135:  // the dearer gold pack
            return 15;
        default:
            return 0;
    }
}

/// The flash sale's own pack: as many pieces as its charge type is past 174, from 1 to 40, chosen among the pieces that
/// the self-service shop's second row lists, at most four kinds of them, with 60 gems for each piece.
constexpr int kFirstFlashSalePack = 175;
constexpr int kLastFlashSalePack = 214;
constexpr int kFlashSaleKinds = 4;
constexpr uint32_t kFlashSaleGemsEach = 60;
constexpr int kFlashSaleChoices = 1;

RewardItems FlashSalePack(const DataSets& tables, int chargeType, const PaymentItems& asked) {
    const auto pieces = static_cast<uint32_t>(chargeType - kFirstFlashSalePack + 1);
    const auto refuse = [](const char* why) { throw Refusal(ServerError::eBadRequest, why); };
    if (asked.diamond() != pieces * kFlashSaleGemsEach) refuse("the flash sale's gems are not the pack's");
    if (asked.gold() != 0 || asked.goods_size() > 0 || asked.cns_size() > 0 || IndexOf(asked.getplaneindex()) >= 0 ||
        IndexOf(asked.getpilotindex()) >= 0 || asked.platformarray_size() > 0 || asked.cannonarray_size() > 0 ||
        asked.bossplanearray_size() > 0)
        refuse("the flash sale's pack holds pieces and gems only");
    if (asked.equipments_size() > kFlashSaleKinds) refuse("more kinds of piece than the pack holds");
    std::vector<DataLinkList> choices;
    if (tables.RowCount(tables::SelfShop::kTable) > kFlashSaleChoices)
        choices = tables.Links(tables::SelfShop::kTable, kFlashSaleChoices);
    RewardItems reward;
    reward.set_diamond(asked.diamond());
    uint64_t total = 0;
    for (const EquipmentItem& piece : asked.equipments()) {
        const PieceId id = PieceId::Of(piece.itemid(), piece.suitindex());
        const bool offered = std::ranges::any_of(
            choices, [&](const DataLinkList& link) { return link.table == id.table && link.row == id.row; });
        if (!offered || id.level != 1 || id.suit != 0 || piece.count() < 1)
            refuse("a piece that the pack does not offer");
        total += piece.count();
        AddPart(reward, {.table = id.table, .row = id.row, .count = piece.count()});
    }
    if (total != pieces) refuse("the pieces are not as many as the pack sells");
    return reward;
}

/// The supply offers' pieces, one of each table at most, of the offer's quality: for the blue supply the rare version
/// of the weapon and of the armour that the player wears or holds; for the purple one an epic piece of which the
/// player holds two, a wingman, a weapon, an armour or a chip.
constexpr int kRareQuality = 2;

/// The quality of a piece that the supply of that quality may sell, or -1 for a piece of a table that it does not.
int SupplyPieceQuality(const DataSets& tables, const PieceId& id, int quality) {
    const auto of = [&](TableId table, const Column<RowRef>& column) {
        return id.row >= 0 && id.row < tables.RowCount(table) ? tables.Read(column, id.row).row : -1;
    };
    if (id.table == tables::Weapon::kNumber) return of(tables::Weapon::kTable, tables::Weapon::Quality);
    if (id.table == tables::Armor::kNumber) return of(tables::Armor::kTable, tables::Armor::Quality);
    if (quality == kRareQuality) return -1;
    if (id.table == tables::Wingman::kNumber) return of(tables::Wingman::kTable, tables::Wingman::Quality);
    if (id.table == tables::Chip::kNumber) return of(tables::Chip::kTable, tables::Chip::Quality);
    return -1;
}

std::optional<int> SupplyQuality(int chargeType) {
    constexpr int kBlueSupply = 0;
    constexpr int kPurpleSupply = 24;
    constexpr int kRare = 2;
    constexpr int kEpic = 3;
    if (chargeType == kBlueSupply) return kRare;
    if (chargeType == kPurpleSupply) return kEpic;
    return std::nullopt;
}

RewardItems SupplyPieces(const DataSets& tables, int quality, const PaymentItems& asked) {
    const auto refuse = [](const char* why) { throw Refusal(ServerError::eBadRequest, why); };
    if (asked.gold() != 0 || asked.diamond() != 0 || asked.goods_size() > 0 || asked.cns_size() > 0 ||
        IndexOf(asked.getplaneindex()) >= 0 || IndexOf(asked.getpilotindex()) >= 0)
        refuse("a supply offer sells pieces only");
    if (asked.equipments_size() < 1 || asked.equipments_size() > 2) refuse("a supply offer sells one or two pieces");
    // The rare supply sells two of each piece that it shows, the epic one a single piece.
    const uint32_t copies = quality == kRareQuality ? 2 : 1;
    RewardItems reward;
    std::vector<int> tablesSeen;
    for (const EquipmentItem& piece : asked.equipments()) {
        const PieceId id = PieceId::Of(piece.itemid(), piece.suitindex());
        if (SupplyPieceQuality(tables, id, quality) != quality || id.level != 1 || id.suit != 0 ||
            piece.count() != copies || std::ranges::find(tablesSeen, id.table) != tablesSeen.end())
            refuse("a piece that the supply offer does not sell");
        tablesSeen.push_back(id.table);
        AddPart(reward, {.table = id.table, .row = id.row, .count = copies});
    }
    return reward;
}

}  // namespace

void RefuseUnoffered(const Ledger& ledger, const PlaneTcp::Person& record, int chargeType) {
    const auto refuse = [](const char* why) { throw Refusal(ServerError::eNotUnlocked, why); };
    switch (TimedPackOf(chargeType)) {
        case TimedPack::eLevel:
            // The record counts rank levels from 0.
            if (int64_t{record.level()} + 1 < kPackLevels[chargeType - kFirstLevelPack])
                refuse("the rank has not reached the pack's level");
            return;
        case TimedPack::eLogin:
            if (ledger.Counter(counters::kLoginDays) < kPackLoginDays[chargeType - kFirstLoginPack])
                refuse("the player has not logged in on the pack's day");
            return;
        case TimedPack::eBoost: {
            const int64_t furthest = record.stage().chapter();
            if (chargeType == kNonPayersBoostPack) {
                if (furthest < kFirstBoostStage) refuse("no stage that the pack follows is open");
                return;
            }
            if (furthest < kBoostPackStages[chargeType - kFirstPayersBoostPack])
                refuse("no stage that the pack follows is open");
            // The game's mark of a paying player: a purchase that the server booked, or the player's own record.
            if (ledger.Counter(counters::kTotalPaidCents) <= 0 && !ReadUd(record).ispayplayer())
                refuse("the pack is a paying player's");
            return;
        }
        case TimedPack::eNone:
            return;
    }
}

int64_t RoundedIdleGold(const DataSets& tables, const PlaneTcp::Person& record) {
    return RoundToThousands(IdleGoldBase(tables, record));
}

std::optional<RewardItems> PackContents(const DataSets& tables, const PlaneTcp::Person& record, int chargeType,
                                        const PaymentItems& asked) {
    if (chargeType < 0 || chargeType >= tables.RowCount(tables::PayId::kTable)) return std::nullopt;
    const std::vector<Part> parts = PartsOf(tables, chargeType);
    if (const std::optional<ChoiceLayout> layout = ChoicesOf(chargeType)) {
        if (parts.empty()) return std::nullopt;
        return Choices(tables, record, parts, *layout, asked);
    }
    if (const std::optional<int> quality = SupplyQuality(chargeType)) return SupplyPieces(tables, *quality, asked);
    if (chargeType >= kFirstFlashSalePack && chargeType <= kLastFlashSalePack) {
        return FlashSalePack(tables, chargeType, asked);
    }
    if (const int multiplier = IdleGoldMultiplier(chargeType)) {
        RewardItems reward;
        reward.set_gold(static_cast<uint32_t>(RoundedIdleGold(tables, record) * multiplier));
        for (Part part : parts) {
            if (part.table != tables::Item::kNumber || part.row == kGoldRow) continue;
            if (part.row == kSuppliesRow) part.row = ChosenUpgradeMaterial(part.count, asked);
            AddPart(reward, part);
        }
        return reward;
    }
    if (parts.empty()) return std::nullopt;
    if (IsSpecialOffer(chargeType)) {
        // Their gold is minutes of the player's idle income, rounded as the window shows it.
        const double perMinute = static_cast<double>(LackShopPerMinute(tables, record)) + 1.0;
        RewardItems reward;
        for (Part part : parts) {
            if (part.table == tables::Item::kNumber && part.row == kGoldRow)
                part.count =
                    RoundToThousands(static_cast<int64_t>(std::ceil(perMinute * static_cast<double>(part.count))));
            AddPart(reward, part);
        }
        return reward;
    }
    if (const TimedPack kind = TimedPackOf(chargeType); kind != TimedPack::eNone) {
        return TimedPackContents(tables, record, kind, parts, asked);
    }
    RewardItems reward;
    for (Part part : parts) {
        // A block supply sells the upgrade material of the kind that the player raises, at the row's count.
        if (IsBlockSupply(chargeType) && part.table == tables::Item::kNumber && IsUpgradeMaterial(part.row))
            part.row = ChosenUpgradeMaterial(part.count, asked);
        AddPart(reward, part);
    }
    return reward;
}

}  // namespace backend
