#pragma once

#include <memory>
#include <string>
#include <vector>

namespace backend {

class ChatBroker;
class ChatRooms;

/// The chat's side of the back end: the broker that carries the rooms, and what the chat service answers from.
struct ChatService {
    std::string appId;
    /// Where the players find the broker; empty when it could not start.
    std::string brokerUrl;
    std::shared_ptr<ChatRooms> rooms;
    /// The players whom the chat marks as its administrators.
    std::vector<std::string> admins;
};

}  // namespace backend

namespace backend {

/// The chat service's end points: their names in the client's settings, and their paths on the HTTP side.
struct ChatEndpoint {
    const char* name;
    const char* path;
};
inline constexpr ChatEndpoint kChatEndpoints[] = {
    {"InitUrl", "/chat/init"},
    {"SensitiveUrl", "/chat/sensitive"},
    {"TopicCountUrl", "/chat/topicCount"},
    {"QueryRangeIndexMsgUrl", "/chat/queryRangeIndexMsg"},
    {"FindAvailableTopicUrl", "/chat/findAvailableTopic"},
    {"TopicSubListUrl", "/chat/topicSubList"},
    {"QueryDateMsgUrl", "/chat/queryDateMsg"},
    {"FindTopicPrefixUrl", "/chat/findTopicPrefix"},
    {"TopicInviteUrl", "/chat/topicInvite"},
    {"QueryClientUrl", "/chat/queryClient"},
};

}  // namespace backend
