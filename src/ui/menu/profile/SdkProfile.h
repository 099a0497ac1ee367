#pragma once

#include <optional>
#include <string>

class FbInformation;

/// Takes the id, the name and the picture that the platform's profile of the signed-in account names; a new picture
/// drops the old one's file. False when the profile is no JSON object.
bool ReadSdkProfile(FbInformation& social);

/// The platform of the signed-in account and its open id there.
struct SdkAccount {
    std::string platform;
    std::string openId;
};

/// None when the profile does not name both as texts. Throws when the profile is no JSON.
std::optional<SdkAccount> SdkAccountOfProfile();
