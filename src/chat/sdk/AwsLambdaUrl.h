#pragma once

#include <string>

namespace VelkChat {

/// The chat service's endpoints, each a whole URL, given when the chat starts.
struct AwsLambdaUrl {
    std::string InitUrl;
    std::string SensitiveUrl;
    std::string TopicCountUrl;
    std::string QueryRangeIndexMsgUrl;
    std::string FindAvailableTopicUrl;
    std::string TopicSubListUrl;
    std::string QueryDateMsgUrl;
    std::string FindTopicPrefixUrl;
    std::string TopicInviteUrl;
    std::string QueryClientUrl;
};

}  // namespace VelkChat
