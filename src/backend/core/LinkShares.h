#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

namespace backend {

/// What the game server and the chat broker's front share of how their links give way, so that a stranger cannot
/// shut honest players out by opening links fast, from many addresses, or by logging in accounts that do nothing.
///
/// A link that has not logged in yet is judged by its address and its age: an address holds a small share of such
/// links, an address that opens links far faster than any honest household has the rest refused at accept, and when
/// the whole share is used, the longest waiting link of the address that holds the most waiting ones gives way. A
/// newcomer from an address of few links therefore stays however long it takes over its login, beside a flood from
/// any number of other addresses.
namespace link_shares {

/// New links that an address may open at once without logging in, and how many more a second after that: a household
/// or a campus of players who all come back at once after a lost link, and then a player's every reconnect.
inline constexpr double kBurstLinks = 64;
inline constexpr double kLinksPerSecond = 8;

/// Counts each address's new links that have not logged in, and refuses those of an address that opens them faster
/// than its pace: a link that logs in gives its count back, so an address of many players who each log in is never
/// refused, and one whose links never do soon is.
class Arrivals {
public:
    /// The addresses that it remembers at most; one whose bucket is full again is forgotten first.
    static constexpr size_t kMostAddresses = 1 << 16;

    /// Whether a new link of the address may be taken now, counting it if so.
    bool Admit(const std::string& address, int64_t nowMillis);
    /// A link of the address has logged in.
    void LoggedIn(const std::string& address);

private:
    struct Bucket {
        double links = kBurstLinks;
        int64_t at = 0;
    };
    void Forget(int64_t nowMillis);

    std::unordered_map<std::string, Bucket> mBuckets_;
};

/// A link that waits for its login, as the listener sees it.
struct Waiting {
    std::string_view address;
    /// When it began.
    int64_t since = 0;
};

/// Of the links that wait for their logins, the one that gives way when the whole share of them is used up: the
/// longest waiting of the address that holds the most; none when there are none.
std::optional<size_t> WaitingToGo(std::span<const Waiting> waiting);

/// Of the links that wait for their logins, the longest waiting of the address's own; none when it has none.
std::optional<size_t> OldestOf(std::span<const Waiting> waiting, std::string_view address);

/// How many of the links wait from the address.
size_t CountOf(std::span<const Waiting> waiting, std::string_view address);

}  // namespace link_shares
}  // namespace backend
