#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Asset.h"

/// The named bits that a placed actor can have, and which of them start set. Bit numbers count modulo 32.
class IActorFlags : public engine::Asset {
public:
    void Clear();
    int DefaultValue() const { return defaultValue; }
    void AddFlags(std::string name, int bit, bool on);
    /// The mask of the flag at that position.
    int GetBitValue(int flag) const;
    bool GetValueOfFlag(int flag, int mask) const { return (GetBitValue(flag) & mask) != 0; }
    /// False for a name that no flag has.
    bool GetValueOfFlag(std::string_view name, int mask) const;

    int defaultValue = 0;
    std::vector<std::string> flagNames;
    std::vector<int> flagBits;
};

class ActorFlags final : public IActorFlags {};
