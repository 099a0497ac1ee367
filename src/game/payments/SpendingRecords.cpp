/*
 * Keeps payments and watched videos by day, reports their sums as user properties, and turns them
 * and the monthly gift choices into JSON text held by the archive. Both Add methods go through
 * Count, which prunes and sums the days, and then refresh that text without a direct save. Each
 * Save and Load pair must agree on key names and nesting. The gifts' purchase counts live in
 * PersonFields, so loading or resetting them changes that shared state.
 */
#include "game/payments/SpendingRecords.h"

#include <nlohmann/json.hpp>

#include "data/shop/NewComerSign.h"
#include "game/session/Calendar.h"
#include "game/session/MenuMarks.h"
#include "game/state/outlets/Analytics.h"
#include "game/sync/PersonFields.h"
#include "game/sync/ServerSync.h"
#include "save/PlayerArchive.h"
#include "save/files/ArchiveData.h"

namespace {

constexpr int kMonthDays = 30;
constexpr int kMonthlyGifts = 3;
constexpr int kMonthlyGiftSlots = 2;
constexpr int kPayWeekDays = 7;
constexpr int kAdRecentDays = 3;

/// Whole local days from the stamp, in seconds, to today.
int AgeInDays(uint64_t seconds, std::chrono::local_days today) {
    // The calendar takes milliseconds while the keys are seconds. Dates are subtracted, not times,
    // so a stamp from 23:59 yesterday is already 1 day old at 00:01.
    const auto day = Calendar::TimestampToDateTime(static_cast<int64_t>(seconds) * 1000).Date();
    return static_cast<int>((today - day).count());
}

/// Counts the amount on today's entry, drops what is older than a month, and sums the month and the recent days.
template <class Value>
std::pair<Value, Value> Count(OrderedMap<uint64_t, Value>& days, Value amount, int recentDays) {
    const auto nowSeconds = static_cast<uint64_t>(Calendar::GetTimeStamp(false));
    const auto today = Calendar::TimestampToDateTime(static_cast<int64_t>(nowSeconds) * 1000).Date();
    Value month{};
    Value recent{};
    std::optional<uint64_t> sameDay;
    std::vector<uint64_t> old;
    // Take a new amount of 5, a recent span of 7, no entry for today, and held amounts of 10 at 31
    // days, 4 at 10 days and 2 at 3 days. The month comes to 11, the recent sum to 7, and the 10
    // is dropped.
    for (const auto& [key, value] : days) {
        const int age = AgeInDays(key, today);
        if (age == 0) {
            sameDay = key;
        } else if (age > kMonthDays) {
            // Erasing here would upset the loop over the same map, so the old keys are gathered
            // first. An entry exactly 30 days old still counts.
            old.push_back(key);
            continue;
        }
        month += value;
        if (age <= recentDays) recent += value;
    }
    if (sameDay && amount > Value{}) {
        days[*sameDay] += amount;
        month += amount;
        recent += amount;
    }
    for (const uint64_t key : old) days.erase(key);
    // The key is the second of the day's first count; later counts of that day find it by its
    // date.
    if (!sameDay && amount > Value{} && !days.contains(nowSeconds)) {
        days[nowSeconds] = amount;
        month += amount;
        recent += amount;
    }
    return {month, recent};
}

std::string FloatText(float value) {
    return fmt::format("{}", value);
}

}  // namespace

// mNewTotalPayAmount_ and mPayTimes_ are only read here, so a caller must raise them first if the
// reported total and average are to include this payment. With 30 dollars over 4 payments the
// average goes out as 7.50.
void SpendingRecords::AddMonthPayTimeStamp(float payAmount) {
    const auto [month, week] = Count(mMonthPayTimeStampDic_, payAmount, kPayWeekDays);
    analytics::SetUserProperty("payment_lastmouth", FloatText(month));
    analytics::SetUserProperty("payment_lastweek", FloatText(week));
    analytics::SetUserProperty("totally_payment", FloatText(mNewTotalPayAmount_));
    // Before the first payment the average is none, which reads as 0.
    const float average = mPayTimes_ > 0 ? mNewTotalPayAmount_ / static_cast<float>(mPayTimes_) : 0.f;
    analytics::SetUserProperty("avg_order_price", fmt::format("{:.2f}", average));
    SaveMonthPayTimeStampData(CurrentArchive(), false);
}

void SpendingRecords::AddMonthAdTimeStamp(int num) {
    // A span of 3 takes in today and the three dates before it.
    const auto [month, recent] = Count(mMonthAdTimeStampDic_, num, kAdRecentDays);
    int& shown = Manager<MenuMarks>().mShowAdTimes_;
    shown += num;
    analytics::SetUserProperty("video_show_lastmouth", month);
    analytics::SetUserProperty("video_shown_in3days", recent);
    analytics::SetUserProperty("video_shown_num", shown);
    SaveMonthPayTimeStampData(CurrentArchive(), false);
}

void SpendingRecords::SaveMonthPayTimeStampData(ArchiveData* data, bool directSave) const {
    if (!data) return;
    nlohmann::ordered_json root = nlohmann::ordered_json::object();
    nlohmann::ordered_json& pays = root["MonthTimeStampAndPay"] = nlohmann::ordered_json::array();
    for (const auto& [stamp, amount] : mMonthPayTimeStampDic_)
        pays.push_back({{"timeStamp", stamp}, {"payAmount", amount}});
    // An ordered_json object keeps its members in a vector, so adding this key may move the array
    // that pays refers to. The payments have to be written before this line.
    nlohmann::ordered_json& ads = root["MonthTimeStampAndAd"] = nlohmann::ordered_json::array();
    for (const auto& [stamp, times] : mMonthAdTimeStampDic_) ads.push_back({{"timeStamp", stamp}, {"adTimes", times}});
    root["newTotalPayAmount"] = mNewTotalPayAmount_;
    root["payTimes"] = mPayTimes_;
    data->_mMonthTimeStamp_ = root.dump();
    if (directSave) data->Save();
}

void SpendingRecords::LoadMonthPayTimeStampData(const ArchiveData* data) {
    if (!data || data->_mMonthTimeStamp_.empty()) return;
    // Text that is not JSON makes parse throw before a member is touched, so what is held stays.
    try {
        const auto root = nlohmann::ordered_json::parse(data->_mMonthTimeStamp_);
        if (!root.is_object()) return;
        const auto days = [&root](const char* list, const char* valueKey, auto& into) {
            const auto found = root.find(list);
            if (found == root.end() || !found->is_array()) return;
            for (const auto& entry : *found) {
                // Looking up an absent key in a constant object is not allowed, so both keys are
                // tested before they are read below.
                if (!entry.is_object() || !entry.contains("timeStamp") || !entry.contains(valueKey)) continue;
                if (!entry["timeStamp"].is_number() || !entry[valueKey].is_number()) continue;
                const auto stamp = entry["timeStamp"].get<uint64_t>();
                // A stamp already held wins over the saved one, unlike the total and the count
                // below, which are overwritten.
                if (!into.contains(stamp))
                    into[stamp] = entry[valueKey].get<typename std::decay_t<decltype(into)>::mapped_type>();
            }
        };
        days("MonthTimeStampAndPay", "payAmount", mMonthPayTimeStampDic_);
        days("MonthTimeStampAndAd", "adTimes", mMonthAdTimeStampDic_);
        if (const auto total = root.find("newTotalPayAmount"); total != root.end() && total->is_number())
            mNewTotalPayAmount_ = total->get<float>();
        if (const auto times = root.find("payTimes"); times != root.end() && times->is_number())
            mPayTimes_ = times->get<int>();
    } catch (const std::exception& error) {
        Log::Warning("LoadMonthPayTimeStampData | Exception :{}", error.what());
        ServerSync::UploadErrorMsg(std::string("LoadMonthPayTimeStampData | Exception :") + error.what());
    }
}

void SpendingRecords::SaveMonthlyGiftData(ArchiveData* data, bool isDirectSave) const {
    if (!data) return;
    // Each gift becomes an object keyed by its number, with a list that has one object for each
    // chosen slot, keyed by the slot number. Loading looks the numbers up as text in the same
    // nesting.
    nlohmann::ordered_json gifts = nlohmann::ordered_json::array();
    for (const auto& [gift, slots] : mSelectMonthlyGiftItemDic_) {
        nlohmann::ordered_json chosen = nlohmann::ordered_json::array();
        for (const auto& [slot, reward] : slots) {
            if (!reward) continue;
            chosen.push_back({{std::to_string(slot),
                               {{"Type", reward->mRewardTypeIndex_},
                                {"Index", reward->mRewardDataIndex_},
                                {"Count", reward->mRewardCount_}}}});
        }
        nlohmann::ordered_json entry = nlohmann::ordered_json::object();
        // A gift with no reward chosen leaves an empty object, which loading passes over.
        if (!chosen.empty()) entry[std::to_string(gift)] = std::move(chosen);
        gifts.push_back(std::move(entry));
    }
    nlohmann::ordered_json root = nlohmann::ordered_json::object();
    root["GiftDic"] = std::move(gifts);
    root["BuyTimes"] = Manager<PersonFields>().mMonthlyGiftBuyTimes_;
    data->_mMonthlyGiftData_ = root.dump();
    if (isDirectSave) data->Save();
}

void SpendingRecords::LoadMonthlyGiftData(const ArchiveData* data) {
    if (!data || data->_mMonthlyGiftData_.empty()) return;
    // With exceptions switched off, a parse fault gives a discarded value, so broken text ends the
    // load here without an error upload.
    const auto root = nlohmann::ordered_json::parse(data->_mMonthlyGiftData_, nullptr, false);
    if (root.is_discarded() || !root.is_object()) return;
    try {
        if (const auto gifts = root.find("GiftDic"); gifts != root.end() && gifts->is_array()) {
            for (const auto& element : *gifts) {
                if (!element.is_object()) continue;
                // Keys are looked up by number, so gifts 0 to 2 and slots 0 and 1 are taken and
                // other keys are ignored.
                for (int gift = 0; gift < kMonthlyGifts; ++gift) {
                    const auto chosen = element.find(std::to_string(gift));
                    if (chosen == element.end() || !chosen->is_array()) continue;
                    OrderedMap<int, std::shared_ptr<NewComerSign>> slots;
                    for (const auto& pick : *chosen) {
                        if (!pick.is_object()) continue;
                        for (int slot = 0; slot < kMonthlyGiftSlots; ++slot) {
                            const auto reward = pick.find(std::to_string(slot));
                            if (reward == pick.end() || !reward->is_object()) continue;
                            auto sign = std::make_shared<NewComerSign>();
                            const auto number = [&](const char* key) {
                                const auto found = reward->find(key);
                                return found != reward->end() && found->is_number();
                            };
                            // The three numbers are taken together or not at all. Without them the
                            // slot is still filled, with the values that a new NewComerSign starts
                            // with.
                            if (number("Type") && number("Index") && number("Count")) {
                                sign->mRewardTypeIndex_ = (*reward)["Type"].get<int>();
                                sign->mRewardDataIndex_ = (*reward)["Index"].get<int>();
                                sign->mRewardCount_ = (*reward)["Count"].get<int>();
                            }
                            if (!slots.try_emplace(slot, std::move(sign)).second)
                                throw std::runtime_error("a slot is chosen twice");
                        }
                    }
                    // A gift that the member map already holds counts as a repeat too, and the
                    // throw skips BuyTimes. The saved gifts must therefore not be held yet when
                    // this runs.
                    if (!mSelectMonthlyGiftItemDic_.try_emplace(gift, std::move(slots)).second)
                        throw std::runtime_error("a gift is chosen twice");
                }
            }
        }
        if (const auto bought = root.find("BuyTimes"); bought != root.end() && bought->is_array()) {
            std::vector<int>& times = Manager<PersonFields>().mMonthlyGiftBuyTimes_;
            // The size is checked before the resize, so faulty text cannot stretch the shared
            // list. A shorter saved list leaves the rest alone: 2 saved counts over 3 held ones do
            // not touch the third.
            if (bought->size() > kMonthlyGifts) throw std::runtime_error("more than three gifts are counted");
            if (times.size() < bought->size()) times.resize(bought->size());
            for (size_t k = 0; k < bought->size(); ++k) {
                if ((*bought)[k].is_number()) times[k] = (*bought)[k].get<int>();
            }
        }
    } catch (const std::exception& error) {
        ServerSync::UploadErrorMsg(std::string("LoadMonthlyGiftData Error ") + error.what());
    }
}

// The rewards already chosen in mSelectMonthlyGiftItemDic_ stay; the offered list and the
// selection go back to their start.
void SpendingRecords::ClearMonthlyGiftData() {
    mMonthlyCustomGiftList_.clear();
    mCurrentSelectMonthlyGiftIndex_ = 0;
    mCurrentSelectMonthlyGiftItemIndex_ = 0;
}

// The list keeps its length, and the zeros enter the archive's text with the next
// SaveMonthlyGiftData.
void SpendingRecords::ResetMonthlyGiftBuyTimes() {
    std::ranges::fill(Manager<PersonFields>().mMonthlyGiftBuyTimes_, 0);
}
