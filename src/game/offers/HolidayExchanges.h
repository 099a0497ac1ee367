#pragma once

#include <string_view>
#include <vector>

/// One exchange of a holiday: the goods it pays, what one exchange costs in the holiday's token and how often it may be
/// made while the holiday lasts. Built from one link of the holiday's row of the exchange table.
struct HolidayExchangeRow {
    int table = 0;
    int row = 0;
    int count = 0;
    int cost = 0;
    int limit = 0;
};

namespace HolidayExchanges {

/// The holiday's exchanges, in table order; a link with fewer than three values counts as all zeros.
std::vector<HolidayExchangeRow> Rows(int tableRow);
/// Exchanges left of a row after `made`, never below 0.
int Left(const HolidayExchangeRow& row, int made);
/// The most that one exchange may take at once: the exchanges left, and those that `owned` tokens pay. A row that
/// costs nothing allows none.
int MaxCount(const HolidayExchangeRow& row, int made, int owned);
/// A typed quantity: text that is no number counts as 0; below 1 becomes 1, and above `max` becomes `max`.
int ClampTyped(std::string_view text, int max);
/// The index that an open-exchange event names; 0 for text that is no number.
int ParseIndex(std::string_view text);

}  // namespace HolidayExchanges
