#pragma once

#include <functional>
#include <string>

#include "framework/singletons/Singleton.h"
#include "net/convert/ItemConverters.h"
#include "net/convert/RewardSets.h"
#include "net/http/BackEndEnvelope.h"

/// The game's way to the HTTP back end, made of topic facets. Its state is static; the component only hosts routines.
class BackEnd final : public Singleton<BackEnd>, public BackEndEnvelope, public ItemConverters, public RewardSets {
public:
    using ItemConverters::ConvertFrom;
    using RewardSets::ConvertFrom;

    static void LoginAndRetry(std::function<void(bool)> callback, const std::string& openId, const std::string& email,
                              int counter, int retryCount);
    static void AbortRequestLogin();

    static inline PerRun<bool> IsLogin;
    static inline PerRun<bool> IsLoginRequesting;
};
