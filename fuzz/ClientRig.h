#pragma once

#include "net/NetSettings.h"
#include "net/tcp/NetDispatcher.h"
#include "net/tcp/SecurityMgr.h"
#include "net/wire/RsaKey.h"
#include "support/TestEngine.h"
#include "support/game/RecordingHost.h"

/// The client's network layers in an engine with no window, made once: a run of a fuzz target lasts millions of
/// inputs. The session key is fixed, so that an input can be enciphered as the server would.
struct ClientRig {
    static constexpr std::string_view kSessionKey = "Fz0123456Q";

    static ClientRig& Get() {
        static ClientRig rig;
        return rig;
    }

    /// Forgets what the last input left behind.
    void Clear() {
        host.tips.clear();
        host.errorWindows.clear();
        host.events.clear();
        host.tracked.clear();
    }

    TestEngine engine;
    RecordingHost& host = RecordingHost::Installed();

private:
    ClientRig() {
        NetSettings::Current().sessionKey = kSessionKey;
        NetSettings::Current().publicKey = wire::RsaKey::Generate(1024).PublicXml();
        QN::Core::Security::SecurityMgr::I().Init();
        QN::Core::NetDispatcher::I().Init();
    }
};
