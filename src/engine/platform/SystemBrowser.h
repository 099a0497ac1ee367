#pragma once

#include <functional>
#include <string_view>

#include "engine/core/runtime/System.h"

namespace engine {

/// Hands a web address to the desktop's own browser. Only http and https addresses are passed on, so that an address
/// that comes from afar cannot open a local file or start a program; anything else is refused with a warning.
class SystemBrowser {
public:
    /// False when the address was refused or the desktop could not open it.
    static bool Open(std::string_view address);

    /// Stands in for the desktop, as tests do: it gets each address that would be opened.
    static inline PerRun<std::function<bool(std::string_view)>> Opener;
};

}  // namespace engine
