/*
 * Stands in for the game on the far side of the network layer. `Installed` registers one with
 * `NetHost`; from then on the layer's questions are answered from public fields that a test sets,
 * and its requests are written to other public fields that the test reads. Nothing here takes a
 * lock, so calls and the test's own access must not overlap on different threads.
 */
#pragma once

#include <map>
#include <string>
#include <vector>

#include "net/NetHost.h"

/// A host of the network layer that a test can set up, and that notes what it is asked to show; what it does not
/// answer itself, `Host` answers.
template <class Host>
class RecordingHostOf final : public Host {
public:
    using Lines = std::vector<std::string>;
    using Action = NetHost::Action;
    using Config = NetHost::Config;
    using Tip = NetHost::Tip;

    /// It lasts until the engine stops.
    static RecordingHostOf& Installed() {
        // The local pointer ends with this function, so the reference is good only while the
        // pointer given to `Install` is held.
        const auto host = std::make_shared<RecordingHostOf>();
        NetHost::Install(host);
        return *host;
    }

    bool IsNetworkConnected() override { return online; }
    std::string GetConfig(Config id) override {
        // Looking first keeps `operator[]` from adding an empty entry, and keeps an unset id
        // distinct from one set to empty text.
        return config.contains(id) ? config[id] : std::string(NetHost::kUnsetConfig);
    }
    bool IsTracking() override { return true; }
    void TrackEvent(std::string_view category, std::string_view data) override {
        // Both tracking methods add to both lists, so equal indexes mean the same call unless a
        // test clears just one.
        tracked.emplace_back(category);
        events.push_back({std::string(category), std::string(data), false});
    }
    void TrackOwnEvent(std::string_view category, std::string_view data) override {
        tracked.emplace_back(category);
        events.push_back({std::string(category), std::string(data), true});
    }

    bool IsLogin() override { return loggedIn; }
    std::string LoginUuid() override { return uuid; }
    void SetLoginUuid(const std::string& value) override { uuid = value; }
    std::string AppVersion() override { return "1.0 beta"; }
    int LocalLanguage() override { return language; }
    std::string EndPoint() override { return region; }
    void CheckNetTime(uint64_t timeStamp) override { serverTime = timeStamp; }
    bool IsGameStateNormal() override { return !inBattle; }

    // Turns true with the first name passed to the method below, which only notes it.
    bool HasPlayerArchive() override { return !openedArchives.empty(); }
    void LoadOrCreateArchieve(const std::string& name) override { openedArchives.push_back(name); }

    void ShowConnecting(std::optional<Tip>) override { connectingShown = true; }
    void HideConnecting() override { connectingShown = false; }
    void ShowTip(Tip tip) override { tips.push_back(std::to_string(static_cast<int>(tip))); }
    void ShowNetErrorTip(uint32_t code, const std::string& suffix) override {
        // Shares the list with `ShowTip`: code 12 with suffix "a" gives "12a", while an empty
        // suffix leaves bare digits, just like a tip's number.
        tips.push_back(std::to_string(code) + suffix);
    }
    void ShowNetworkError(std::string_view, Action confirm, std::function<bool()> closeWhen) override {
        // Neither callback runs here; a test presses the button by calling `confirm` itself.
        errorWindows.push_back({std::move(confirm), std::move(closeWhen)});
    }
    // `closeWhen` stays empty here, and calling an empty `std::function` throws, so test it first.
    void ShowDownloadError(Action closed) override { errorWindows.push_back({std::move(closed)}); }

    /// An analytics event, and whether it went on our own channel.
    struct Tracked {
        std::string category;
        std::string data;
        bool own = false;
        bool operator==(const Tracked&) const = default;
    };

    struct ErrorWindow {
        Action confirm;
        std::function<bool()> closeWhen;
    };

    bool online = true;
    bool loggedIn = false;
    bool inBattle = false;
    int language = 0;
    std::string uuid;
    std::string region;
    std::map<Config, std::string> config;
    std::vector<Tracked> events;

    uint64_t serverTime = 0;
    // A flag, not a count: one hide undoes two shows.
    bool connectingShown = false;
    Lines tips;
    Lines tracked;
    Lines openedArchives;
    std::vector<ErrorWindow> errorWindows;
};
