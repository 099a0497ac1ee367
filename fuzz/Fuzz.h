#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Each target defines LLVMFuzzerTestOneInput, and its seeds: real samples, made by the code that makes them in play.
// With CONTRAIL_FUZZ_SEEDS=FOLDER in the environment, a target writes its seeds there and stops.

std::vector<std::string> Seeds();

/// Stops the run as a finding, with the reason on the standard error.
[[noreturn]] void Fail(const char* why);
