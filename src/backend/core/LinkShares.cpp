/*
 * Limits new links with a token bucket for each address, and picks which waiting link gives way.
 * Arrivals refills a bucket when its address is next seen, spends one link on an admission and
 * gives one back on a login. The free functions keep no state: they return indexes into the
 * caller's list, which hold only while that list is unchanged.
 */
#include "backend/core/LinkShares.h"

#include <algorithm>
#include <iterator>

namespace backend::link_shares {

bool Arrivals::Admit(const std::string& address, int64_t nowMillis) {
    if (mBuckets_.size() >= kMostAddresses) Forget(nowMillis);
    auto [entry, fresh] = mBuckets_.try_emplace(address);
    Bucket& bucket = entry->second;
    if (fresh) bucket.at = nowMillis;
    // A clock that steps back counts as no time passed. After 250 ms, 8 links a second refill 2;
    // fractions are kept, so frequent calls lose nothing.
    const double refilled = static_cast<double>(std::max<int64_t>(0, nowMillis - bucket.at)) * kLinksPerSecond / 1000;
    bucket.links = std::min(kBurstLinks, bucket.links + refilled);
    bucket.at = nowMillis;
    if (bucket.links < 1) return false;
    bucket.links -= 1;
    return true;
}

void Arrivals::LoggedIn(const std::string& address) {
    // An address forgotten since its admission needs no credit, as it starts again with a full
    // bucket.
    if (const auto known = mBuckets_.find(address); known != mBuckets_.end())
        known->second.links = std::min(kBurstLinks, known->second.links + 1);
}

void Arrivals::Forget(int64_t nowMillis) {
    // An address whose bucket has filled again is as one never seen.
    constexpr auto kFullAfterMillis = static_cast<int64_t>(kBurstLinks / kLinksPerSecond * 1000);
    // An empty bucket needs 64 / 8 = 8 seconds to fill, so after 8000 ms without an attempt any
    // bucket is full.
    std::erase_if(mBuckets_, [&](const auto& entry) { return nowMillis - entry.second.at >= kFullAfterMillis; });
    // Were they all busy, a flood from that many addresses is beyond what the count can tell apart.
    if (mBuckets_.size() >= kMostAddresses) mBuckets_.clear();
}

std::optional<size_t> WaitingToGo(std::span<const Waiting> waiting) {
    std::unordered_map<std::string_view, size_t> held;
    for (const Waiting& link : waiting) ++held[link.address];
    std::optional<size_t> chosen;
    for (size_t i = 0; i < waiting.size(); ++i) {
        if (!chosen) {
            chosen = i;
            continue;
        }
        const size_t mine = held[waiting[i].address];
        const size_t theirs = held[waiting[*chosen].address];
        // With links of A, A and B waiting since 5, 3 and 1, index 1 is chosen: A holds two links
        // to B's one, and 3 is older than 5.
        if (mine > theirs || (mine == theirs && waiting[i].since < waiting[*chosen].since)) chosen = i;
    }
    return chosen;
}

std::optional<size_t> OldestOf(std::span<const Waiting> waiting, std::string_view address) {
    std::optional<size_t> chosen;
    for (size_t i = 0; i < waiting.size(); ++i) {
        if (waiting[i].address == address && (!chosen || waiting[i].since < waiting[*chosen].since)) chosen = i;
    }
    return chosen;
}

size_t CountOf(std::span<const Waiting> waiting, std::string_view address) {
    return static_cast<size_t>(std::ranges::count(waiting, address, &Waiting::address));
}

}  // namespace backend::link_shares
