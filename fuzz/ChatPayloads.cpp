// What the broker brings the chat: a room line, kept in the history and shown in a line of the chat with its emoji and
// equipment links, or an envelope of the client's admin topic, raw or as Base64. Nothing that comes is a fault.

#include <fuzzer/FuzzedDataProvider.h>

#include "chat/PvpMatch.h"
#include "chat/VTChatManager.h"
#include "chat/sdk/ChatMessageStore.h"
#include "chat/sdk/MqttAdminServer.h"
#include "fuzz/Fuzz.h"
#include "net/wire/Base64.h"
#include "protocol/chat/ChatMqttProto.pb.h"
#include "support/TempFolder.h"
#include "support/game/TestGame.h"
#include "ui/widgets/text/EmojiText.h"

namespace {

// One rig serves every input of the process, so lines recorded for earlier inputs are still in the
// history when the next one comes. Members are destroyed from the last declared to the first: the
// store goes before the folder it was opened on, and the game goes last.
struct ChatRig {
    static ChatRig& Get() {
        static ChatRig rig;
        return rig;
    }

    TestGame game;
    TempFolder folder;
    std::unique_ptr<VelkChat::Utils::ChatMessageStore> store;
    VelkChat::MqttAdminServer admin;
    Handle<EmojiText> text;

private:
    ChatRig() {
        game.Start();
        store = std::make_unique<VelkChat::Utils::ChatMessageStore>(folder.Path());
        // The client's name has to agree with the topic "server/alice" under which the fuzz target
        // hands over admin payloads.
        admin.Init("alice", "3017");
        text = game.Spawn(R"xml(<Node name="Line"><Canvas/>
                    <Node name="Text" size="600 80"><EmojiText/></Node></Node>)xml")
                   ->FindDescendant("Text")
                   ->GetComponent<EmojiText>();
    }
};

void RoomLine(ChatRig& rig, const std::string& payload) {
    MqttMsg line;
    if (!line.ParseFromString(payload)) return;
    // A line that the history has already is kept once, as it first came.
    const bool known = rig.store->GetByUuid(line.messageuuid()).has_value();
    // The lookup by uuid has to come before this call: afterwards the uuid is found either way,
    // and a repeat could not be told from a new line.
    rig.store->RecordMessage("3017:hall:1", line);
    const std::optional<VelkChat::Utils::VelkChatMessage> kept = rig.store->GetByUuid(line.messageuuid());
    // A repeat is checked only for being there, since its content may differ from what was kept.
    // If "bob-0" came first with "hello" and then with "bye", the history rightly still says
    // "hello".
    if (!kept || (!known && (kept->Content != line.content() || kept->Sender != line.sender()))) {
        Fail("a line was not kept as it came");
    }
    rig.text->SetText(line.content());
    // The results of these readers are dropped: content from any sender has only to pass through
    // them without a crash.
    VTChatManager::IsGiftLine(line.content());
    VTChatManager::IsPvpLine(line.content());
    PvpMatch::ParsePvpInfoJson(line.sender(), line.content());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ChatRig& rig = ChatRig::Get();
    FuzzedDataProvider input(data, size);
    // The provider takes numbers from the end of the data, so this uses up the last byte and
    // leaves the payload whole in front of it. Empty input gives false and an empty room line.
    const bool admin = input.ConsumeBool();
    const std::string payload = input.ConsumeRemainingBytesAsString();
    if (admin) {
        rig.admin.OnReceiveRespEventFromServer("server/alice", payload);
    } else {
        RoomLine(rig, payload);
    }
    return 0;
}

std::vector<std::string> Seeds() {
    // The last byte chooses the admin topic when it is odd.
    std::vector<std::string> seeds;
    // The number of seeds so far goes into the uuid, giving "bob-0", "bob-1" and so on, so that no
    // seed is taken for a repeat of another.
    const auto line = [&](MqttMsg::Types::Type type, const std::string& content) {
        MqttMsg message;
        message.set_type(type);
        message.set_sender("bob");
        message.set_content(content);
        message.set_sendat(1'772'452'800'000);
        message.set_messageuuid("bob-" + std::to_string(seeds.size()));
        seeds.push_back(message.SerializeAsString() + '\0');
    };
    line(MqttMsg::Types::Chat, "hello {0}{1}");
    line(MqttMsg::Types::Chat, R"(look [{"equipType":1,"equipIndex":1,"equipLv":3,"suitIndex":0}])");
    line(MqttMsg::Types::Announcement, "201_t123456789t_[bob]_t123456789t_[Chest]");
    line(MqttMsg::Types::Chat, R"(Chat_Pvp_1v1|{"room":"3017:duel:1","uuid":"bob"})");
    line(MqttMsg::Types::Chat, R"({"name":"bob","wave":2,"hp":5,"maxHp":9,"GetSkillIdArray":"1,2",)"
                               R"("AttackSkillArray":"","OverTag":0,"TalkTag":1})");
    line(MqttMsg::Types::InputStart, "");

    NotifyCallMe call;
    call.set_clientid("bob");
    call.set_topicid("3017:duel:7");
    ChatMqttResp envelope;
    envelope.set_action(CallMe);
    envelope.mutable_payload()->PackFrom(call);
    seeds.push_back(envelope.SerializeAsString() + '\1');
    // The same envelope in its Base64 form, to start the search from both forms that the admin
    // topic takes.
    seeds.push_back(wire::ToBase64(envelope.SerializeAsString()) + '\1');
    NotifyMuteMe mute;
    // The envelope is used again: its action and its packed payload are both replaced, so nothing
    // of the call is left in the mute.
    envelope.set_action(MuteMe);
    envelope.mutable_payload()->PackFrom(mute);
    seeds.push_back(envelope.SerializeAsString() + '\1');
    return seeds;
}
