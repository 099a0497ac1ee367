#include "engine/platform/SystemBrowser.h"

#include <SDL.h>

#include <string>

#include "engine/core/base/Log.h"

namespace engine {

namespace {

bool IsWebAddress(std::string_view address) {
    return address.starts_with("https://") || address.starts_with("http://");
}

}  // namespace

bool SystemBrowser::Open(std::string_view address) {
    if (!IsWebAddress(address)) {
        Log::Warning("not a web address, so no browser opens it");
        return false;
    }
    if (const auto& opener = *Opener) return opener(address);
    // The desktop's opener gets the address as one argument, never through a shell.
    if (SDL_OpenURL(std::string(address).c_str()) == 0) return true;
    Log::Warning("the desktop could not open the web address: {}", SDL_GetError());
    return false;
}

}  // namespace engine
