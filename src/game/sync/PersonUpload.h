#pragma once

#include <string>
#include <vector>

#include "game/Facets.h"

class UD;
namespace PlaneTcp {
class Person;
}

/// A facet of GameManager: the player's record as we upload it when the server asks for ours at login, and the
/// compact blob "UD1" + Base64 of a UD record in which the small values that the record has no field for travel.
class PersonUpload {
public:
    using BitArray = std::vector<bool>;

    static constexpr std::string_view kUdPrefix = "UD1";

    /// The state before any upgrade batch that is not sent yet, whose cost is counted as still held.
    PlaneTcp::Person GenerateSyncPersonTcp() const;
    std::string GenerateUD() const;
    void LoadUD(const UD& ud);
    /// For trying a blob out by hand.
    void LoadUDTest(const std::string& udstr);

    /// One character a bit: "1" set, "0" clear.
    static std::string GenerateString(const BitArray& array);
    /// As long as the text; a character other than the digit 1 reads as clear.
    static BitArray LoadFromString(const std::string& str);
    /// A JSON array of {"value": "<number>"}.
    static std::string GenerateJsonStr(const std::vector<std::string>& values);
    /// False only for an empty text.
    static bool LoadFromJsonStr(const std::string& json, std::vector<std::string>& values);

    /// What the time-collected gold comes to at that scale. Nothing uses it.
    int CaculateGoldCount(int av, int scale) const;
};
