/*
 * Keeps the flags' names and bit numbers in two lists that must stay in step, and gathers the bits
 * that start set in defaultValue.
 */
#include "data/editor/ActorFlags.h"

#include "data/table/Positions.h"
#include "engine/core/data/Register.h"

void IActorFlags::Clear() {
    flagNames.clear();
    flagBits.clear();
    defaultValue = 0;
}

void IActorFlags::AddFlags(std::string name, int bit, bool on) {
    flagNames.push_back(std::move(name));
    flagBits.push_back(bit);
    // GetBitValue takes a position and not a bit number, so the bit has to be pushed first.
    if (on) defaultValue |= GetBitValue(std::ssize(flagBits) - 1);
}

int IActorFlags::GetBitValue(int flag) const {
    // The remainder is taken before the shift: bit 33 gives the mask 2, and -1 counts as bit 31. A
    // position outside the list throws std::out_of_range.
    return static_cast<int>(1u << static_cast<unsigned>(flagBits.at(flag)) % 32);
}

bool IActorFlags::GetValueOfFlag(std::string_view name, int mask) const {
    const int flag = PositionOf(flagNames, name);
    return flag >= 0 && GetValueOfFlag(flag, mask);
}

REGISTER_CLASS(IActorFlags, engine::Asset, defaultValue, flagNames, flagBits);
REGISTER_CLASS(ActorFlags, IActorFlags);
