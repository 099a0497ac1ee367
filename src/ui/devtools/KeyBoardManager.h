#pragma once

#include <string>

#include "framework/singletons/Singleton.h"

/// A console of developer commands, which no menu reaches. The last word of the typed line, in lower case, is the
/// command; the rest is ignored.
class KeyBoardManager final : public Singleton<KeyBoardManager> {
public:
    /// True when a command ran.
    bool DealKeySeq();

    std::string keySeq_;
    float mLastInputSeconds_ = 0;

private:
    static void OpenWindow(std::string_view name);
};
