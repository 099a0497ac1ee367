/*
 * Starts a lookup and a clock together, is polled through IsDone, and then yields one address with
 * the configured port through Pick. IsDone also turns true on a timeout, so Pick has to tell an
 * answer from silence.
 */
#include "net/tcp/GameServerLookup.h"

#include "framework/Prelude.h"
#include "net/NetSettings.h"
#include "net/link/TcpClientST.h"
#include "net/wire/SecureRandom.h"

GameServerLookup::GameServerLookup(std::string_view endPoint)
    : mLookup_(std::string(Trim(endPoint)) + NetSettings::Current().host), mStartTime_(Time::RealNow()) {}

bool GameServerLookup::IsDone() const {
    return mLookup_.IsDone() || Time::RealNow() - mStartTime_ > QN::Core::TcpClientST::Timeout;
}

std::optional<QN::Core::NetServerConfig> GameServerLookup::Pick() const {
    const bool answered = mLookup_.IsDone();
    if (!answered || !mLookup_.Error().empty()) {
        Log::Warning("SpliceNetServerConfig Error :{}", answered ? mLookup_.Error() : "no answer");
        return std::nullopt;
    }
    const std::vector<std::string>& addresses = mLookup_.Addresses();
    // An answer can be free of errors and still hold no address, which would leave nothing to draw
    // from.
    if (addresses.empty()) return std::nullopt;
    return QN::Core::NetServerConfig{addresses[wire::RandomBelow(addresses.size())], NetSettings::Current().port};
}
