/*
 * Applies a comparison symbol to two numbers, with one template for int and float. eModulo is
 * handled outside it, because its rule depends on the type.
 */
#include "battle/ai/AIUtil.h"

#include "framework/Prelude.h"

namespace {

template <class Number>
bool Compare(AIUtil::OptSymbol symbol, Number one, Number two) {
    switch (symbol) {
        case AIUtil::eEqual:
            return one == two;
        case AIUtil::eNotEqual:
            return one != two;
        case AIUtil::eGreater:
            return one > two;
        case AIUtil::eGreaterEqual:
            return one >= two;
        case AIUtil::eLess:
            return one < two;
        case AIUtil::eLessEqual:
            return one <= two;
        default:
            return false;
    }
}

}  // namespace

bool AIUtil::GetValueByOptSymbol(OptSymbol symbol, int one, int two) {
    if (symbol != eModulo) return Compare(symbol, one, two);
    // Only 0 counts as a multiple of 0, which avoids dividing by zero. In 64 bits, the lowest int
    // % -1 cannot overflow.
    return two == 0 ? one == 0 : int64_t{one} % two == 0;
}

bool AIUtil::GetValueByOptSymbol(OptSymbol symbol, float one, float two) {
    // A divisor of 0 gives NaN, which never equals 0.
    return symbol == eModulo ? std::fmod(one, two) == 0.f : Compare(symbol, one, two);
}

bool AIUtil::GetPercentValueByOptSymbol(OptSymbol symbol, int one, int two, int percent) {
    // 50 percent of 7 is 3.5, so `one` is compared with 3.
    return Compare(symbol, one, ToInt(static_cast<float>(two) * static_cast<float>(percent) * 0.01f));
}
