/*
 * Reads the command line into the back end's options, builds the server from them and runs it. The
 * order matters: the descriptor limit, clock shift, draw secret and judge pool are settled before
 * the Backend is constructed, since it takes the options then. The client settings and the printed
 * addresses come from the constructed server, and Run follows once they are out. Bad usage returns
 * 2, while an exception that gets out of main's body is printed and returns EXIT_FAILURE.
 */
#include <fmt/format.h>
#include <sys/resource.h>
#include <CLI/CLI.hpp>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <nlohmann/json.hpp>

#include "backend/Backend.h"
#include "backend/calendar/Calendar.h"
#include "backend/chat/ChatBroker.h"
#include "backend/core/ServerKeys.h"
#include "backend/judge/JudgePool.h"
#include "net/wire/SecureRandom.h"

namespace {

// Kept apart from EXIT_FAILURE, so that a calling script can tell a wrong argument from a server
// that failed.
constexpr int kBadUsage = 2;

/// What a client's --server-settings takes, to play on this server.
std::string SettingsJson(const backend::ClientSettings& settings) {
    // The braced pairs become one JSON object, whose names are what the client looks up, so
    // renaming one here breaks the settings file for it. The text holds the HTTP and chat keys and
    // belongs only in a private file.
    nlohmann::json json{{"host", settings.host},
                        {"port", settings.port},
                        {"publicKey", settings.publicKey},
                        {"httpRoot", settings.httpRoot},
                        {"httpKey", settings.httpKey},
                        {"httpIv", settings.httpIv},
                        {"assetRoot", settings.assetRoot},
                        {"rankingRoots", settings.rankingRoots},
                        {"chatAppId", settings.chatAppId},
                        {"chatUrls", settings.chatUrls},
                        {"chatGmRoot", settings.chatGmRoot},
                        {"chatKey", settings.chatKey}};
    return json.dump(2);
}

/// Every link costs a descriptor, and the broker's port two; the bounds on links assume some thousands of them, so the
/// server takes as many as the system lets it.
void RaiseDescriptorLimit() {
    rlimit limit{};
    // Only the soft limit moves, up to the hard one, which needs no privilege: a soft limit of
    // 1024 under a hard one of 4096 becomes 4096. If the limit cannot be read or is already at the
    // top, nothing changes.
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur >= limit.rlim_max) return;
    limit.rlim_cur = limit.rlim_max;
    ::setrlimit(RLIMIT_NOFILE, &limit);
}

}  // namespace

// The try block is the function's whole body, so it also covers the server's construction and its
// run. By the time the handler below runs, main's locals, the server among them, have been
// destroyed.
int main(int argc, char** argv) try {
    // The options below are bound to these variables by reference and filled in during parse, so
    // an option that is not given leaves its variable at its initial value.
    backend::BackendOptions options;
    std::string settingsFile;
    CLI::App commandLine("The game's own back end, for any number of clients.", "contrail-server");
    commandLine.add_option("--data-dir", options.dataFolder, "Keep the store and the keys here")
        ->type_name("FOLDER")
        ->required();
    commandLine.add_option("--assets", options.assetFolder, "The game's built-in assets, whose tables it shares")
        ->type_name("FOLDER")
        ->required();
    commandLine.add_option("--listen", options.address, "The address to listen on; loopback by default")
        ->type_name("ADDRESS");
    commandLine.add_option("--port", options.gamePort, "The game server's port; a free one by default")
        ->type_name("PORT");
    commandLine.add_option("--http-port", options.httpPort, "The HTTP back end's port; a free one by default")
        ->type_name("PORT");
    commandLine
        .add_option("--broker-port", options.brokerPort,
                    "The chat broker's port; a free one by default. With all three ports fixed, a server started "
                    "again keeps its clients, chat included")
        ->type_name("PORT");
    commandLine
        .add_option("--write-client-settings", settingsFile,
                    "Write what a client's --server-settings takes, keys included, with mode 0600")
        ->type_name("FILE");
    commandLine
        .add_option("--start-event", options.startEventsNow,
                    "Start the calendar's named event now, beside its rotation, for its usual length; may be repeated")
        ->type_name("NAME");
    commandLine
        .add_option("--world-seed", options.worldSeed,
                    "Make a new store's rivals from this seed: the same seed makes the same players")
        ->type_name("NUMBER");
    commandLine.add_flag(
        "--pretend-store", options.pretendStoreDesk,
        "Serve the pretend store's desk (/store/sell) on the HTTP side, as the desktop game's store sheet asks it: it "
        "sells any product for nothing to any signed-in player, so every purchase is free. Only for trying the game; "
        "without it the desk refuses every sale");
    // A plain flag has to be held here first, because the option it sets is a callable; it is
    // turned into one after parsing.
    bool activityStamina = false;
    commandLine.add_flag("--activity-stamina", activityStamina,
                         "Charge each free entry of an activity its stamina, as for clients whose energy switch "
                         "(\"active_energy\") is on; without it those entries cost none");
    // 0 is both the value when the option is absent and one that the range accepts, so
    // JudgePool::Start sees no difference between the two.
    int judges = 0;
    commandLine
        .add_option("--judges", judges,
                    "How many battles the server flies again at once, each in a judge process of its own; by "
                    "default one for each processor, at most sixteen")
        ->check(CLI::Range(0, 32));
    std::string judgeProgram;
    commandLine.add_option("--judge", judgeProgram, "The judge program; by default contrail-judge beside this one");
    std::string drawSecret;
    commandLine
        .add_option("--draw-secret", drawSecret,
                    "Draw with this secret, 16 hexadecimal digits, rather than one of this start's own, so that a "
                    "start again draws the same throws, chests and battles' seeds, as a test wants; take it from "
                    "the environment, which other users cannot read, rather than the command line")
        ->envname("CONTRAIL_DRAW_SECRET")
        ->type_name("HEX");
    std::string clockShift;
    commandLine
        .add_option(
            "--shift-clock", clockShift,
            "Run the server's clock, and so its days and calendar, this far ahead (or behind, with -), as 3d12h")
        ->type_name("LENGTH");

    // CLI::Success, thrown for --help, derives from CLI::ParseError, so it must be caught first;
    // otherwise a request for help would be reported as bad usage.
    try {
        commandLine.parse(argc, argv);
    } catch (const CLI::Success& help) {
        return commandLine.exit(help);
    } catch (const CLI::ParseError& error) {
        fmt::print(stderr, "contrail-server: {} (see --help)\n", error.what());
        return kBadUsage;
    }
    RaiseDescriptorLimit();
    if (!clockShift.empty()) {
        // An unreadable length ends the start instead of running the server on an unshifted clock.
        // The result is in milliseconds, so 3d12h is 302,400,000.
        const std::optional<int64_t> shift = backend::ParseDuration(clockShift);
        if (!shift) {
            fmt::print(stderr, "contrail-server: --shift-clock takes a length such as 3d, 12h or -90m\n");
            return kBadUsage;
        }
        options.clockShiftMillis = *shift;
    }
    if (activityStamina) options.activityStamina = [] { return true; };
    // A server that many clients reach draws with a secret of this start's own: nothing that a client sees or sends
    // tells it what the next throw or chest will bring.
    if (drawSecret.empty()) {
        // Eight random bytes are copied straight into the integer; memcpy does this without any
        // demand on the string's alignment.
        const std::string secret = wire::RandomBytes(sizeof(uint64_t));
        std::memcpy(&options.drawSecret, secret.data(), sizeof(uint64_t));
    } else {
        // from_chars stops at the first character that is not a hexadecimal digit and takes no 0x
        // prefix, so the end check refuses trailing text. The length check refuses short values
        // such as 1234, which would parse. Sixteen digits fill 64 bits exactly and cannot
        // overflow.
        const auto [end, error] =
            std::from_chars(drawSecret.data(), drawSecret.data() + drawSecret.size(), options.drawSecret, 16);
        if (error != std::errc{} || end != drawSecret.data() + drawSecret.size() || drawSecret.size() != 16) {
            fmt::print(stderr, "contrail-server: --draw-secret takes 16 hexadecimal digits\n");
            return kBadUsage;
        }
    }
    // Setting the lowest bit keeps the secret from ever being zero. Given secrets that differ only
    // in that bit, such as ones ending in 4 and 5, therefore draw alike.
    options.drawSecret |= 1;
    options.judge = backend::JudgePool::Start(
        judgeProgram.empty() ? backend::JudgePool::ProgramBeside(backend::JudgePool::RunningProgram())
                             : std::filesystem::path(judgeProgram),
        judges);
    // A pool that did not start is not fatal: the warning goes to stderr and the server starts
    // without it.
    if (!options.judge) {
        fmt::print(stderr, "contrail-server: no battle judge runs, and battles are paid on their reports\n");
    }
    backend::Backend server(options);
    // This has to wait for the constructed server, whose settings name the ports in use, including
    // those picked because none was given.
    if (!settingsFile.empty()) {
        // Written whole into a new file of mode 0600, so no one can hold it open before the keys are in it.
        backend::WritePrivateFile(settingsFile, SettingsJson(server.Settings()));
    }
    const backend::ClientSettings settings = server.Settings();
    fmt::print("contrail-server: the game server listens on {}:{}\n", settings.host, settings.port);
    // The broker pointer may be null, in which case the server runs without one and says so.
    if (const backend::ChatBroker* broker = server.Broker()) {
        fmt::print("contrail-server: the chat's broker listens on {}\n", broker->Url());
    } else {
        fmt::print("contrail-server: the chat has no broker\n");
    }
    if (options.pretendStoreDesk) {
        fmt::print(stderr, "contrail-server: the pretend store's desk sells every product for nothing\n");
    }
    // Output to a pipe or file is buffered in blocks, so without the flush a program waiting for
    // these addresses might not see them while the server runs.
    std::fflush(stdout);
    server.Run(true);
    return EXIT_SUCCESS;
} catch (const std::exception& error) {
    fmt::print(stderr, "contrail-server: {}\n", error.what());
    return EXIT_FAILURE;
}
