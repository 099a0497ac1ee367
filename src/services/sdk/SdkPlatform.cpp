/*
 * Chooses the platform object: an installed factory decides when there is one, otherwise each load
 * builds a new desktop platform.
 */
#include "services/sdk/SdkPlatform.h"

#include "framework/Prelude.h"
#include "services/sdk/desktop/DesktopPlatform.h"

namespace {

PerRun<SdkPlatform::Factory> gFactory;

}  // namespace

std::shared_ptr<SdkPlatform> SdkPlatform::Load() {
    if (*gFactory) return (*gFactory)();
    return std::make_shared<DesktopPlatform>();
}

void SdkPlatform::InstallFactory(Factory factory) {
    gFactory = std::move(factory);
}
