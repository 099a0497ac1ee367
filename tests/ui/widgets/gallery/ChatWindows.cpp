// How the world chat and its red envelopes open, for the gallery.

#include <doctest/doctest.h>

#include "chat/VTChatManager.h"
#include "chat/VantorChatService.h"
#include "net/http/BackEndEnvelope.h"
#include "support/player/Journey.h"
#include "ui/chat/UI_Chat_Channel.h"
#include "ui/chat/UI_Chat_Gift.h"
#include "ui/widgets/gallery/Gallery.h"

namespace {

VantorMqttMsg Line(const std::string& sender, std::string name, std::string content, int card = 0) {
    VantorMqttMsg line;
    line.topicId = *VTChatManager::mTestTopic_;
    line.simpleUserInfo = {.uuid = sender, .nameStr = std::move(name), .sexIndex = 1, .monthCardIndex = card};
    line.mqttMsg.set_type(MqttMsg::Types::Chat);
    line.mqttMsg.set_sender(sender);
    line.mqttMsg.set_content(std::move(content));
    line.mqttMsg.set_sendat(1'772'460'000);
    return line;
}

// From the play page's strip, with a few lines of the room: another player's, the player's own and an invitation.
const AddToGallery kChat{
    "UI_Chat_Channel", {.open = [](Journey&) {
        const Handle<Node> node = OpenByName(UI_Chat_Channel::NAME);
        auto& window = WindowPart<UI_Chat_Channel>(node);
        window.OnReceiveMessage(Line("gallery-ace", "Ace", "Anyone up for a duel?", 2), std::nullopt);
        window.OnReceiveMessage(Line(BackEndEnvelope::UUID(), "Me", "Only if you bet gold."), std::nullopt);
        window.OnReceiveMessage(
            Line("gallery-ace", "Ace", VTChatManager::mChatPvpTag_ + R"(|{"roomId":3,"costType":0,"costNum":1000})", 2),
            std::nullopt);
        return node;
    }}};

// A lucky gift tapped again after the player took a share: three of ten shares gone, the player's marked.
const AddToGallery kGift{"UI_Chat_Gift", {.open = [](Journey&) {
                             const Handle<Node> node = OpenByName(UI_Chat_Gift::NAME);
                             std::vector<RedEnvelopePlayerInfo> receivers(3);
                             const std::pair<const char*, int> taken[] = {{"Ace", 14}, {"Me", 9}, {"Bo", 3}};
                             for (size_t i = 0; i < receivers.size(); ++i) {
                                 receivers[i].set_namestr(taken[i].first);
                                 receivers[i].set_diamond(static_cast<uint32_t>(taken[i].second));
                                 receivers[i].set_uuid(i == 1 ? BackEndEnvelope::UUID() : taken[i].first);
                             }
                             RedEnvelopeInfo envelope;
                             envelope.set_total(100);
                             envelope.set_length(10);
                             envelope.set_draw(3);
                             WindowPart<UI_Chat_Gift>(node).InitData(VTChatManager::ChatGiftType::eLuckyGift, 9,
                                                                     std::move(receivers), envelope, true);
                             return node;
                         }}};

}  // namespace
