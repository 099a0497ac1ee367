/*
 * Defines two login operations that each report their name to NotBuiltYet; the abort also clears
 * the flag for a running login.
 */
#include "net/http/BackEnd.h"

#include "framework/NotBuiltYet.h"

void BackEnd::LoginAndRetry(std::function<void(bool)> callback, const std::string& openId, const std::string& email,
                            int counter, int retryCount) {
    NotBuiltYet("BackEnd::LoginAndRetry");
}

void BackEnd::AbortRequestLogin() {
    NotBuiltYet("BackEnd::AbortRequestLogin");
    IsLoginRequesting = false;
}
