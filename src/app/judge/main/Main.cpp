#include <CLI/CLI.hpp>

#include <cstdio>
#include <iostream>

#include "app/judge/CaseFlight.h"
#include "engine/core/base/Log.h"
#include "engine/platform/Folders.h"
#include "protocol/judge/Judge.pb.h"

namespace {

constexpr int kBadUsage = 2;
/// A case holds a battle's login, entry and record: past this, a frame is no case.
constexpr uint32_t kMostCaseBytes = 64u << 20;
constexpr size_t kLengthBytes = 4;

/// The next frame's bytes, or nothing at the end of the input. A frame cut short ends the input too.
std::optional<std::string> ReadFrame(std::FILE* in) {
    unsigned char length[kLengthBytes];
    if (std::fread(length, 1, kLengthBytes, in) != kLengthBytes) return std::nullopt;
    const uint32_t size = length[0] | (length[1] << 8) | (length[2] << 16) | (uint32_t{length[3]} << 24);
    if (size > kMostCaseBytes) throw std::runtime_error("a case is larger than any battle's");
    std::string bytes(size, '\0');
    if (std::fread(bytes.data(), 1, size, in) != size) return std::nullopt;
    return bytes;
}

void WriteFrame(std::FILE* out, const std::string& bytes) {
    const auto size = static_cast<uint32_t>(bytes.size());
    const unsigned char length[kLengthBytes] = {static_cast<unsigned char>(size), static_cast<unsigned char>(size >> 8),
                                                static_cast<unsigned char>(size >> 16),
                                                static_cast<unsigned char>(size >> 24)};
    std::fwrite(length, 1, kLengthBytes, out);
    std::fwrite(bytes.data(), 1, bytes.size(), out);
    std::fflush(out);
}

}  // namespace

int main(int argc, char** argv) try {
    std::string assets;
    CLI::App commandLine("Flies a battle again from its case, with no window, and says what the flight gave.",
                         "contrail-judge");
    commandLine.add_option("--assets", assets, "The game's assets, in place of those beside the program")
        ->type_name("FOLDER");
    try {
        commandLine.parse(argc, argv);
    } catch (const CLI::Success& help) {
        return commandLine.exit(help);
    } catch (const CLI::ParseError& error) {
        fmt::print(stderr, "contrail-judge: {} (see --help)\n", error.what());
        return kBadUsage;
    }
    case_flight::Flights flights(
        {.assetFolders = {assets.empty() ? engine::BuiltInAssetFolder() : std::filesystem::path(assets)}});
    while (const std::optional<std::string> bytes = ReadFrame(stdin)) {
        Judge::BattleCase battle;
        Judge::Verdict verdict;
        if (battle.ParseFromString(*bytes)) {
            verdict = flights.Fly(battle);
        } else {
            verdict.set_outcome(Judge::Verdict::UNFOLLOWABLE);
            verdict.set_reason("the case does not parse");
        }
        if (verdict.outcome() != Judge::Verdict::FLOWN) engine::Log::Warning("Not flown: {}", verdict.reason());
        WriteFrame(stdout, verdict.SerializeAsString());
    }
    return EXIT_SUCCESS;
} catch (const std::exception& error) {
    fmt::print(stderr, "contrail-judge: {}\n", error.what());
    return EXIT_FAILURE;
}
