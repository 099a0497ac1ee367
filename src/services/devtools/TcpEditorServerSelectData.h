#pragma once

#include <optional>
#include <string>
#include <vector>

/// The developers' list of game servers to choose from, with identity values for the login. No server is built in:
/// the entries are the asset's data.
class TcpEditorServerSelectData {
public:
    struct TcpEditorServerConfig {
        std::string mName_;
        /// A host address or a URL.
        std::string mAddressOrUrl_;
        int mPort_ = 0;
    };

    void Init();
    TcpEditorServerConfig* GetDataByName(const std::string& name);
    TcpEditorServerConfig* GetDataByAddressOrUrl(const std::string& addressOrUrl);
    /// False, keeping the choice, for an index out of range or an entry without a name or address.
    bool CurSelectData(int index);
    TcpEditorServerConfig* GetCurrentConfig();
    /// Numbered by how many were ever added, not by how many are left.
    void AddDefaultConfig();
    void DeleteConfig(int index);

    std::string mCurSelectServerDataName_;
    int mHistoryCount_ = 0;
    std::vector<TcpEditorServerConfig> mConfigList_;

    bool UseUserExData_ = false;
    std::string Uuid_;
    std::string Appid_;
    std::string Country_;
    std::string OpenID_;
    std::string Platform_;
    std::string JsonVersion_;
    std::string AppVersion_;
    std::string SoHash_;
    int AppVersionInt_ = 0;
    bool BCitizen = false;
};
