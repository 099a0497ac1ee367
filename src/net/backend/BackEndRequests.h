#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/hangar/HangarTypes.h"
#include "net/convert/Repeated.h"

class AssetBundleItem;
class Notice;
class PlayerInfo;
class RedEnvelopeInfo;
class RedEnvelopePlayerInfo;

/// A facet of BackEnd: the requests of the HTTP API. All but the bundle list and the error report first wait for
/// BackEndGate, and end without a callback if that refuses them. A pointer that a callback gets is null when there is
/// nothing, and lasts for the call only.
class BackEndRequests {
public:
    static void GetAssetBundleInfo(std::function<void(const Repeated<AssetBundleItem>* bundles)> callback,
                                   std::function<void(const std::string& urlPrefix, uint32_t jsonVersion)> result);
    /// May be asked before any login.
    static void GetStopServerNotice(std::function<void(bool hasNotice, const Notice* notice)> callback);

    /// Another player's profile. There is no callback for a refusal, or for a reply that cannot be read.
    static void GetPlayerInfo(std::string uuid, std::function<void(bool, std::shared_ptr<PlayerInfo>)> callback);
    static void CommitPlayerInfo(int iconIndex, std::string name, int planeIndex, PilotType pilot, int sexIndex,
                                 std::string signature, std::function<void(bool succeeded)> callback);
    static void CheckPlayerName(std::string name,
                                std::function<void(bool succeeded, bool valid, const std::string& name)> callback);

    using TranslationCallback =
        std::function<void(bool succeeded, const std::string& sourceLanguage, const std::string& translation)>;
    /// Calls back even when the gate refuses, as the chat keeps its line locked until then.
    static void GetChatTranslate(std::string content, std::string target, std::string source,
                                 TranslationCallback callback);

    /// The store's desk on the game's server: records the sale of a product to this player and calls back with its
    /// order text; with an empty one when the desk refuses the sale, and with none when no answer came. The same
    /// sale key asked again gets the same order.
    static void SellInStore(int billingId, std::string payload, std::string saleKey, int64_t openedAtMillis,
                            std::function<void(std::optional<std::string> order)> callback);

    /// Nobody waits for the reply.
    static void LogError(const std::string& uuid, const std::string& error);

    using RedEnvelopeCallback = std::function<void(int status, int diamonds, const std::vector<RedEnvelopePlayerInfo>&,
                                                   const RedEnvelopeInfo*)>;
    /// A share of a red envelope of the chat: its status (1 won, 2 none left, 3 no such envelope, 4 taken before; 0
    /// when the request failed), the gems, the receivers and the envelope.
    static void GetRedEnvelope(const std::string& number, RedEnvelopeCallback callback);
};
