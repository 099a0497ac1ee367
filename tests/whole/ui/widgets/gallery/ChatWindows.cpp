// How the world chat and its red envelopes open, for the gallery.

#include <doctest/doctest.h>

#include <algorithm>
#include <filesystem>

#include "backend/chat/ChatRooms.h"
#include "backend/store/Database.h"
#include "backend/world/Rivals.h"
#include "chat/VTChatManager.h"
#include "chat/VantorChatService.h"
#include "engine/core/runtime/Engine.h"
#include "framework/windows/UI_Manager.h"
#include "game/session/Calendar.h"
#include "game/session/UnlockStages.h"
#include "game/state/PlayerProfile.h"
#include "game/state/PlayerProgress.h"
#include "net/NetSettings.h"
#include "net/http/BackEndEnvelope.h"
#include "protocol/chat/ChatMqttProto.pb.h"
#include "support/player/Journey.h"
#include "ui/chat/UI_Chat_Channel.h"
#include "ui/chat/UI_Chat_Gift.h"
#include "whole/ui/widgets/gallery/Gallery.h"

namespace {

/// A line that another player, or the player, said in the room some minutes ago, as the broker keeps it.
std::string Said(const std::string& sender, std::string content, int64_t minutesAgo) {
    MqttMsg line;
    line.set_type(MqttMsg::Types::Chat);
    line.set_sender(sender);
    line.set_content(std::move(content));
    line.set_sendat(Calendar::GetTimeStamp(false) - minutesAgo * 60);
    line.set_messageuuid("gallery-" + std::to_string(minutesAgo));
    return line.SerializeAsString();
}

/// The play page's chat strip starts the chat of a player who has reached it, and joins the world room.
void JoinWorldRoom(Journey& game) {
    Running<PlayerProgress>().mAchieveStage_ =
        std::max(Running<PlayerProgress>().mAchieveStage_, UnlockStages::UL_Chat);
    ShowPlayPageAgain(game);
    REQUIRE(game.RunUntilAnswered([] { return Journey::ChatRoomStands() && !*VTChatManager::mIsInitChatHistory_; }));
}

// From the play page's strip, in a world room where two rivals have spoken, the player has answered, one has left an
// invitation to a duel after one of the player's own.
const AddToGallery kChat{
    "UI_Chat_Channel",
    {.open =
         [](Journey& game) {
             JoinWorldRoom(game);
             const std::string& room = *VTChatManager::mTestTopic_;
             const std::filesystem::path backend = Engine::Current().DataFolder() / "backend";
             backend::Database store(backend / "store.sqlite");
             const std::vector<backend::Rival> rivals = backend::Rivals::All(store);
             REQUIRE(rivals.size() >= 2);
             backend::ChatRooms rooms(backend / "chat.sqlite", NetSettings::Current().chatAppId);
             const auto post = [&](const std::string& sender, std::string content, int64_t minutesAgo) {
                 rooms.AddLine(room, sender, Said(sender, std::move(content), minutesAgo),
                               (Calendar::GetTimeStamp(false) - minutesAgo * 60) * 1000);
             };
             post(rivals[0].uuid, "Anyone up for a duel?", 14);
             post(rivals[1].uuid, "After I finish the Cloud Sea boss.", 11);
             post(BackEndEnvelope::UUID(), "Only if you bet gold.", 9);
             // The rival's invitation is the room's last line, so that the play page's strip names the challenger.
             post(BackEndEnvelope::UUID(), VTChatManager::mChatPvpTag_ + R"(|{"roomId":4,"costType":1,"costNum":50})",
                  6);
             post(rivals[0].uuid, VTChatManager::mChatPvpTag_ + R"(|{"roomId":3,"costType":0,"costNum":1000})", 3);
             // The strip reads the room again when the page comes back, as it does after a while in the menu.
             bool read = false;
             VantorChatService::GetTalkHistory(room, 0, 50, true, [&](const auto&, const ChatError&) { read = true; });
             REQUIRE(game.RunUntil([&] { return read; }, 10));
             game.Tap("Bg_Chat_Minimized");
             game.WaitFor(UI_Chat_Channel::NAME);
             return UI_Manager::GetInstance()->GetWindow(UI_Chat_Channel::NAME);
         },
     .finish =
         [](Journey& game, const Handle<Node>& node) {
             auto& window = WindowPart<UI_Chat_Channel>(node);
             REQUIRE(game.RunUntil([&] { return !window.Network_Connect->IsActiveSelf(); }, 10));
             CHECK(window.Messages().size() >= 5);
             FinishEntrance(game, node);
         }}};

// A lucky gift tapped again after the player took a share: three of ten shares gone, to two rivals of the room and
// the player, whose row is marked.
const AddToGallery kGift{"UI_Chat_Gift", {.open = [](Journey&) {
                             const Handle<Node> node = OpenByName(UI_Chat_Gift::NAME);
                             backend::Database store(Engine::Current().DataFolder() / "backend" / "store.sqlite");
                             const std::vector<backend::Rival> rivals = backend::Rivals::All(store);
                             REQUIRE(rivals.size() >= 2);
                             const std::pair<std::string, std::string> takers[] = {
                                 {rivals[1].uuid, rivals[1].name},
                                 {BackEndEnvelope::UUID(), Running<PlayerProfile>().PlayerName()},
                                 {rivals[0].uuid, rivals[0].name}};
                             const int gems[] = {14, 9, 3};
                             std::vector<RedEnvelopePlayerInfo> receivers(3);
                             for (size_t i = 0; i < receivers.size(); ++i) {
                                 receivers[i].set_uuid(takers[i].first);
                                 receivers[i].set_namestr(takers[i].second);
                                 receivers[i].set_diamond(static_cast<uint32_t>(gems[i]));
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
