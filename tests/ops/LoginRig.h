/*
 * Plays the server's side of a login in steps, so that a test only has to start it and look at the
 * result. The constructor hooks Answer into the scripted server, LogIn connects and sends step
 * one, and each result lands in heard, where AwaitHeard waits for it. Answer reads stepOne and
 * dropStepTwo when a request arrives, so a test changes them before logging in.
 */
#pragma once

#include <vector>

#include "ops/OpsRig.h"
#include "ops/PlaneTcpOp.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/session/Login.pb.h"
#include "protocol/tcp/session/Person.pb.h"
#include "protocol/tcp/session/Sync.pb.h"

/// A server that knows one new account. Step one asks once for the upload of the local record.
struct LoginRig : OpsRig {
    LoginRig() {
        server->onRequest = [this](const ScriptedServer::Request& request) { Answer(request); };
    }

    void Answer(const ScriptedServer::Request& request) {
        switch (request.header.handler()) {
            case PlaneTcp::LoginStepOne:
                return server->Reply(request, stepOne);
            case PlaneTcp::UploadPersonData:
                // Clears the demand once the record is uploaded; otherwise the next step one would
                // ask for the upload again.
                stepOne.set_needsync(false);
                return server->Reply(request, PlaneTcp::RespUploadPersonData());
            case PlaneTcp::LoginStepTwo: {
                // Swallows this many requests without any reply, which leaves the client to its
                // time-out.
                if (dropStepTwo > 0) {
                    --dropStepTwo;
                    return;
                }
                PlaneTcp::RespLoginStepTwo reply;
                reply.mutable_person()->set_gold(500);
                reply.mutable_person()->mutable_equipmentpackage();
                return server->Reply(request, reply);
            }
            case PlaneTcp::LoginStepTri: {
                PlaneTcp::RespLoginStepTri reply;
                // Makes the message present, though empty.
                reply.mutable_syncdata();
                return server->Reply(request, reply);
            }
            default:
                return;
        }
    }

    void LogIn() {
        Connect();
        PlaneTcpOp::LoginStepOne("open-1", [this](bool result) { heard.push_back(result); });
    }
    bool AwaitHeard(size_t count, double seconds = 10) {
        return game.RunUntil([&] { return heard.size() >= count; }, seconds);
    }

    PlaneTcp::RespLoginStepOne stepOne = [] {
        PlaneTcp::RespLoginStepOne reply;
        reply.set_uuid("player-1");
        reply.set_openid("open-1");
        reply.set_needsync(true);
        reply.set_syncversion(3);
        reply.mutable_lastlogintimestamp()->set_seconds(1'700'000'000);
        reply.set_currentdayovertime(1'700'040'000'000);
        reply.set_curdayweekindex(2);
        return reply;
    }();
    int dropStepTwo = 0;
    // Answer does not look at this; it is there for a test that installs its own onRequest.
    bool banned = false;
    std::vector<bool> heard;
};
