/*
 * Reads the platform's profile of the signed-in account as JSON, either into the social
 * information or as a platform and open id pair.
 */
#include "ui/menu/profile/SdkProfile.h"

#include <nlohmann/json.hpp>

#include "framework/Prelude.h"
#include "protocol/common/Profile.pb.h"
#include "services/sdk/KeloSdk.h"
#include "ui/menu/profile/SocialPicture.h"

bool ReadSdkProfile(FbInformation& social) {
    // With exceptions turned off, text that does not parse gives a discarded value, which is no
    // object and so ends in false.
    const nlohmann::json me = nlohmann::json::parse(KeloSdk::Instance().Me(), nullptr, false);
    if (!me.is_object()) return false;
    // A field that is missing or no string leaves the stored value as it was.
    if (me.contains("id") && me["id"].is_string()) social.set_fbid(me["id"].get<std::string>());
    if (me.contains("name") && me["name"].is_string()) social.set_fbname(me["name"].get<std::string>());
    if (me.contains("picture") && me["picture"].is_string()) {
        const std::string picture = me["picture"].get<std::string>();
        // The old address is needed to find its file, so this comes before the new one is stored.
        if (picture != social.fbpicture()) ForgetSocialPicture(social.fbpicture());
        social.set_fbpicture(picture);
        Log::Info("--------setPicURLFromMe--{}", picture);
    }
    return true;
}

std::optional<SdkAccount> SdkAccountOfProfile() {
    const nlohmann::json profile = nlohmann::json::parse(KeloSdk::Instance().Me());
    if (!profile.is_object()) return std::nullopt;
    const auto platform = profile.find("platform");
    const auto openId = profile.find("openid");
    if (platform == profile.end() || openId == profile.end() || !platform->is_string() || !openId->is_string())
        return std::nullopt;
    return SdkAccount{platform->get<std::string>(), openId->get<std::string>()};
}
