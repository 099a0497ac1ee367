/*
 * Starts mFbInformation_ as a default message, here where its type is complete.
 */
#include "game/session/SocialAccount.h"

#include "protocol/common/Profile.pb.h"

SocialAccount::SocialAccount() : mFbInformation_(std::make_shared<FbInformation>()) {}
