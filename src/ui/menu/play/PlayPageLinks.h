#pragma once

#include <string>

/// The game's pages elsewhere that the play page's menu opens in the system's browser.
enum class SocialAddress { eFacebook, eTwitter, eDiscord, eTapForum, eHaoyouForum };

/// Nothing opens for a page whose address the settings lack.
void OpenInSystemBrowser(SocialAddress page);

/// The support page's address, with what the staff need to know of the player as its query.
std::string ContactUsAddress();
