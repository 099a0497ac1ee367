/*
 * Reads a holiday's exchanges from the links of its table row and works out how many the player
 * may still make. The quantity rules, for affordable counts and typed numbers, are those of
 * QuantityChoice.
 */
#include "game/offers/HolidayExchanges.h"

#include <algorithm>
#include <charconv>

#include "data/Tables.h"
#include "game/offers/QuantityChoice.h"
#include "tables/HolidayExchange.h"

namespace HolidayExchanges {

namespace {

int ParseInt(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a number: "12" gives 12, while "12a", an empty text or a value too
    // large for int gives 0.
    return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

}  // namespace

std::vector<HolidayExchangeRow> Rows(int tableRow) {
    std::vector<HolidayExchangeRow> rows;
    for (const DataLinkList& link : Links(tables::HolidayExchange::kTable, tableRow)) {
        HolidayExchangeRow row{.table = link.table, .row = link.row};
        if (link.values.size() >= 3) {
            row.count = link.values[0];
            row.cost = link.values[1];
            row.limit = link.values[2];
        }
        rows.push_back(row);
    }
    return rows;
}

int Left(const HolidayExchangeRow& row, int made) {
    return std::max(0, row.limit - made);
}

int MaxCount(const HolidayExchangeRow& row, int made, int owned) {
    // With a limit of 5, 2 made, a cost of 30 and 70 tokens, 3 are left but 2 can be paid, so the
    // result is 2.
    return std::min(row.limit - made, QuantityChoice::Affordable(owned, row.cost));
}

int ClampTyped(std::string_view text, int max) {
    QuantityChoice choice(max);
    choice.Typed(text);
    return choice.Count();
}

int ParseIndex(std::string_view text) {
    return ParseInt(text);
}

}  // namespace HolidayExchanges
