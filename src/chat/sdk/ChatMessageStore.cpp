#include "chat/sdk/ChatMessageStore.h"

namespace VelkChat::Utils {

ChatMessageStore::ChatMessageStore(const std::filesystem::path& folder) {}
ChatMessageStore::~ChatMessageStore() {
    Close();
}
void ChatMessageStore::Close() {}

}  // namespace VelkChat::Utils
