/*
 * Defines the chat's ready-made errors, each a code of ChatErrorCode with a fixed reason that also
 * serves as its message.
 */
#include "chat/sdk/VelkChatException.h"

#include "chat/sdk/ChatErrorCode.h"

namespace VelkChat {

// These are built at run time, so the static initializers of other source files must not count on
// them.
const VelkChatException VelkChatException::ErrorNetworkUnavailable{ChatErrorCode::ErrorRequestFailed,
                                                                   "network_unavailable"};
const VelkChatException VelkChatException::ErrorMqttServerUnavailable{ChatErrorCode::ErrorRequestFailed,
                                                                      "mqtt_server_unavailable"};
const VelkChatException VelkChatException::ErrorInvalidTopicId{ChatErrorCode::ErrorBadArgument, "invalid_topic_id"};
const VelkChatException VelkChatException::ErrorInvalidClientId{ChatErrorCode::ErrorBadArgument, "invalid_client_id"};
const VelkChatException VelkChatException::ErrorInvalidServerDomain{ChatErrorCode::ErrorBadArgument,
                                                                    "invalid_chat_server_domain"};
// The one error here with a code of its own; the others need Reason to tell them apart.
const VelkChatException VelkChatException::ErrorRoomUserOverLimit{ChatErrorCode::RoomUserCountOverLimit,
                                                                  "room_user_over_limit"};

}  // namespace VelkChat
