/*
 * Builds the store's products from the pay table and then overlays them with the prices that the
 * platform reports as JSON. Both steps work on the product map in `Purchases`, which must be
 * filled first, because the overlay changes known products and creates none. The struck-out
 * original price is derived from the discounted one and the discount ratio, and is written into
 * the store's own price text so that the currency sign keeps its place. The lookups at the end go
 * from charge type to pay id to product, and the stage gifts are collected through them.
 */
#include "game/sync/ChargePoints.h"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

#include "data/Tables.h"
#include "data/items/BaseItemData.h"
#include "data/rewards/ChargePointInfo.h"
#include "framework/windows/UI_Manager.h"
#include "game/payments/Purchases.h"
#include "game/state/Storage.h"
#include "services/sdk/KeloSdk.h"
#include "tables/PayId.h"
#include "tables/Pilot.h"
#include "tables/Platform.h"

namespace {

// From this ratio on, the original price equals the price. The limit also keeps the divisor 100 -
// ratio above zero.
constexpr int kNoOriginalPrice = 100;

/// The float's shortest text, with a point whatever the locale: "4.99", "10".
std::string FloatText(float value) {
    return fmt::format("{}", value);
}

int CeilToInt(float value) {
    return static_cast<int>(std::ceil(value));
}

/// A whole number of dollars above the discounted price. Single precision throughout, as the prices were set so.
float OriginalDollars(float price, int ratio) {
    if (ratio >= kNoOriginalPrice) return price;
    // This value is in tenths of a dollar. At 4.99 with a ratio of 50 it is 99.8, rounded up to
    // 100; the next line makes that 9.99 and rounds it to 10. A ratio of 0 does not keep the price
    // either: 4.99 becomes 5.
    const float cents = static_cast<float>(CeilToInt(price * 1000.f / static_cast<float>(100 - ratio)));
    return std::ceil((cents - 0.1f) / 10.f);
}

// The shapes of a price text, read by hand: a regular expression for them backtracks badly, and the texts are UTF-8.

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

/// The length of a blank at the position: a space of ASCII, or a no-break space.
size_t BlankAt(std::string_view text, size_t at) {
    if (at < text.size() && (text[at] == ' ' || (text[at] >= '\t' && text[at] <= '\r'))) return 1;
    // The no-break space takes two bytes in UTF-8, so callers must advance by the returned length
    // and not by one. The position may not lie beyond the end of the text, or `substr` throws.
    if (text.substr(at, 2) == "\xC2\xA0") return 2;
    return 0;
}

/// Digits, and points or commas anywhere after the first digit.
bool IsAmountTail(std::string_view text) {
    if (text.empty() || !IsDigit(text.front())) return false;
    return std::ranges::all_of(text, [](char c) { return IsDigit(c) || c == '.' || c == ','; });
}

/// Groups of one to five digits or blanks, each closed by a comma, then the tail.
bool IsAmount(std::string_view text) {
    // "1,234.50" passes at once as a tail. "1 234,56" does not, because of its blank: the group "1
    // 234" is cut off first, and "56" is then the tail. Each round shortens the text, so the loop
    // ends.
    for (;;) {
        if (IsAmountTail(text)) return true;
        size_t at = 0;
        int characters = 0;
        while (at < text.size() && text[at] != ',') {
            const size_t blank = BlankAt(text, at);
            if (!blank && !IsDigit(text[at])) return false;
            at += blank ? blank : 1;
            // Counts characters and not bytes, so a no-break space uses up one of the five places
            // like any digit.
            ++characters;
        }
        if (at == text.size() || characters < 1 || characters > 5) return false;
        text.remove_prefix(at + 1);
    }
}

bool HasNoDigit(std::string_view text) {
    return !text.empty() && std::ranges::none_of(text, IsDigit);
}

/// Where the amount starts after a sign in front; the longest sign is tried first.
std::optional<size_t> SymbolFirst(std::string_view text) {
    size_t split = 0;
    while (split < text.size() && !IsDigit(text[split])) ++split;
    for (;;) {
        // A text that begins with a digit has no sign in front; it is left to SymbolLast.
        if (split == 0) return std::nullopt;
        if (IsAmount(text.substr(split))) return split;
        // A shorter sign leaves a blank to the amount's first group.
        if (split >= 2 && text.substr(split - 2, 2) == "\xC2\xA0")
            split -= 2;
        else if (BlankAt(text, split - 1))
            split -= 1;
        else
            return std::nullopt;
    }
}

/// Where the sign starts after the amount; the longest amount is tried first.
std::optional<size_t> SymbolLast(std::string_view text) {
    const size_t lastDigit = text.find_last_of("0123456789");
    if (lastDigit == std::string_view::npos) return std::nullopt;
    // Points and commas behind the last digit are first counted to the amount, so "5.kr" splits
    // into "5." and "kr". The last character is left over for the sign, which may not be empty.
    size_t split = lastDigit + 1;
    while (split + 1 < text.size() && (text[split] == '.' || text[split] == ',')) ++split;
    // The split never moves before the last digit, since the sign may not contain one. For "4,99
    // €" it stands right behind the second 9, and the blank stays with the sign.
    for (; split > lastDigit; --split) {
        if (HasNoDigit(text.substr(split)) && IsAmount(text.substr(0, split))) return split;
    }
    return std::nullopt;
}

float ParseFloat(const nlohmann::ordered_json& value) {
    // The amount may come as a JSON string or as a number; `dump` gives the number's text, so both
    // take the same way.
    const std::string text = value.is_string() ? value.get<std::string>() : value.dump();
    float parsed = 0.f;
    // Reads the leading number and ignores what follows, with a point as the decimal sign in any
    // locale. A text that does not start with a number gives 0.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    return error == std::errc() ? parsed : 0.f;
}

int ParsePayId(const std::string& key) {
    int payId = 0;
    const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), payId);
    // The whole key must be a number: "12a" gives 0 and not 12.
    return error == std::errc() && end == key.data() + key.size() ? payId : 0;
}

std::string PlatformPaymentData() {
    return KeloSdk::Instance().GetPaymentDatas();
}

std::shared_ptr<ChargePointInfo> ReadProduct(int row) {
    auto product = std::make_shared<ChargePointInfo>();
    const float price = Cell(tables::GD_ID_PayID_ShowPay_Float, row);
    product->index = row;
    product->payID = Cell(tables::GD_ID_PayID_Number_Int, row);
    product->type = CellAs<ChargePointInfo::Type>(tables::GD_ID_PayID_Type_List, row);
    product->nameKey = Cell(tables::GD_ID_PayID_Name_String, row);
    product->priceRatio = Cell(tables::GD_ID_PayID_ShowRatio_Int, row);
    // The local price and the dollar price start out equal; the store's answer can later set them
    // apart.
    product->price_amount = product->usd = price;
    product->price_real = "$" + FloatText(price);
    product->price_origin = "$" + FloatText(OriginalDollars(price, product->priceRatio));
    for (const DataLinkList& link : Links(tables::GD_TYPE_PayID, row)) {
        // Homeland platforms are granted by the server, and shown by the homeland's windows.
        if (link.table == tables::GD_TYPE_Platform.number) continue;
        // Links to the twin table are created as items of the copilot table, with the same row.
        const int table = link.table == tables::Pilot::kTwin.number ? tables::GD_TYPE_Copilot.number : link.table;
        // The first value of a link is the count; a link without values counts 0.
        const int count = link.values.empty() ? 0 : link.values[0];
        // An item that could not be created is left out, so the rewards hold no null pointer.
        if (auto item = Storage::CreateBaseItem(table, link.row, count)) product->rewards.push_back(std::move(item));
    }
    return product;
}

}  // namespace

void ChargePoints::InitChargePointInfos() {
    auto& products = Running<Purchases>().mChargePointInfos_;
    products.clear();
    for (int row = 0; row < RowCount(tables::GD_TYPE_PayID); ++row) {
        auto product = ReadProduct(row);
        // A later row with the same pay id replaces the earlier one, which can then no longer be found by its type.
        const int payId = product->payID;
        products[payId] = std::move(product);
    }
    ParsePaymentData(false);
}

void ChargePoints::ParsePaymentData(bool forceRefresh) {
    if (Running<Purchases>().mGotPaymentDataTag_ && !forceRefresh) return;
    ApplyPaymentData(PlatformPaymentData());
}

void ChargePoints::ApplyPaymentData(std::string_view platformData) {
    Log::Info("kpz==== GetPaymentDatas {0}", platformData);
    if (platformData.empty()) return;
    Purchases& purchases = Running<Purchases>();
    // Malformed JSON, or a price that is not a string, ends the whole pass. Products handled
    // before the error keep their new prices.
    try {
        const auto root = nlohmann::ordered_json::parse(platformData);
        for (const auto& [key, entry] : root.items()) {
            const auto found = purchases.mChargePointInfos_.find(ParsePayId(key));
            // Entries for pay ids that the table does not have are passed over.
            if (found == purchases.mChargePointInfos_.end()) continue;
            ChargePointInfo& product = *found->second;
            // A field that the entry lacks leaves the product's earlier value in place.
            if (entry.contains("price_amount")) product.price_amount = ParseFloat(entry["price_amount"]);
            if (entry.contains("price")) product.price_real = entry["price"].get<std::string>();
            if (entry.contains("usd")) product.usd = ParseFloat(entry["usd"]);
            Log::Info("jx**** {0}  Amount:{1} : {2}", product.payID, product.price_amount, product.price_real);
            // Here the original is rounded up to a whole unit of the store's currency: an amount
            // of 4.99 at a ratio of 50 gives 9.98 and so 10.
            const float original = product.priceRatio >= kNoOriginalPrice
                                       ? product.price_amount
                                       : static_cast<float>(CeilToInt(product.price_amount * 100.f /
                                                                      static_cast<float>(100 - product.priceRatio)));
            // With a store price of "4,99 €" and an original of 10 this becomes "10 €".
            product.price_origin = ReplacePrice2(product.price_real, FloatText(original));
            purchases.mGotPaymentDataTag_ = true;
        }
    } catch (const std::exception& error) {
        Log::Error("parsePaymentData Error:{}---", error.what());
    }
    // Stands outside the `try`, so the windows also hear of the prices that were taken before an
    // error.
    if (purchases.mGotPaymentDataTag_) UI_Manager::Refresh("KeloSdk_RefreshChargePriceInfo");
}

std::string ChargePoints::ReplacePrice2(std::string_view ss, std::string_view price) {
    // A sign in front has precedence: "R$ 4,99" with the price "10" becomes "R$ 10".
    if (const auto split = SymbolFirst(ss)) return fmt::format("{}{}", ss.substr(0, *split), price);
    if (const auto split = SymbolLast(ss)) return fmt::format("{}{}", price, ss.substr(*split));
    return std::string(ss);
}

int ChargePoints::GetPayIdFromChargeInfoByType(ChargeType type) const {
    const auto product = Running<Purchases>().GetChargeInfoByType(type);
    return product ? product->payID : -1;
}

std::shared_ptr<ChargePointInfo> ChargePoints::GetChargeInfoByPayId(int payId) const {
    const auto& products = Running<Purchases>().mChargePointInfos_;
    const auto found = products.find(payId);
    return found != products.end() ? found->second : nullptr;
}

int ChargePoints::GetChargeInfoTypeFromPayId(int payId) const {
    const auto product = GetChargeInfoByPayId(payId);
    // The result is the product's row in the pay table, not its charge type.
    return product ? product->index : -1;
}

// The list shares its products with the map, so prices applied later show up in it too.
// InitChargePointInfos creates new products, however, and after it this must run again.
void ChargePoints::InitStageLimitBuyGiftData() {
    Purchases& purchases = Running<Purchases>();
    purchases.mStageLimitBuyGiftList_.clear();
    // Counts through the enumeration, so the fifteen gift types must stay consecutive and in
    // order.
    for (int type = static_cast<int>(ChargeType::eGiftStageNew1); type <= static_cast<int>(ChargeType::eGiftStageNew15);
         ++type) {
        if (const auto product = GetChargeInfoByPayId(GetPayIdFromChargeInfoByType(static_cast<ChargeType>(type))))
            purchases.mStageLimitBuyGiftList_.push_back(product);
    }
}

const std::vector<std::shared_ptr<ChargePointInfo>>& ChargePoints::GetStageLimitBuyGifts() const {
    return Running<Purchases>().mStageLimitBuyGiftList_;
}
