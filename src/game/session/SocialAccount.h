#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/base/OrderedMap.h"

class FbInformation;

/// A facet of GameManager: the link to the social network, and the pictures of other players that are on this device.
class SocialAccount {
public:
    struct CachedAvatar {
        /// In the avatars' folder.
        std::string fileName;
        /// Seconds: when it was downloaded, or last found.
        int64_t time = 0;
    };

    SocialAccount();

    /// Never null.
    std::shared_ptr<FbInformation> mFbInformation_;
    /// The login button has been pressed once, which hides its mark.
    bool mFirstClickFB_ = false;
    /// By player uuid.
    engine::OrderedMap<std::string, CachedAvatar> mLocalAvatarDic_;
};
