/*
 * Turns the backend client's responses into profile changes. OnResponse hands a customer-service
 * answer to CustomerServiceGrants; applied grants are saved, and mAckPending carries the duty to
 * acknowledge them over to a later STORE_PLAYER_SUCCESS. The client and the controller are held as
 * references that may come back null, so they are tested before use.
 */
#include "game/services/OptionsSync.hpp"

#include "engine/base/Log.hpp"
#include "framework/messages/Messages.hpp"
#include "game/GameLogic.hpp"
#include "game/profile/Profile.hpp"
#include "game/services/CustomerServiceGrants.hpp"
#include "game/services/DatabaseSync.hpp"

using engine::Log;

OptionsSync::OptionsSync(GameServices& services, GameLogic& logic) : mServices(&services), mLogic(&logic) {
    // The lambda holds a bare this, so the destructor has to remove the subscription; a response
    // after that would reach a destroyed object.
    mSubscription = services.mMessageHandler.Add(
        [this](GameServices::RESPONSE response, const GameServices::GameServicesData* data) {
            OnResponse(response, data);
        });
}

OptionsSync::~OptionsSync() {
    if (GameServices* gs = mServices.Get()) gs->mMessageHandler.Remove(mSubscription);
}

void OptionsSync::CustomerServiceCheck() {
    if (GameServices* gs = mServices.Get()) gs->ServiceRequestCheck();
}

std::string OptionsSync::DeviceLine() const {
    const GameServices* gs = mServices.Get();
    const GameLogic* logic = mLogic.Get();
    // A missing client gives an empty id and a missing controller the code 0, so with neither the
    // line is "-0".
    return (gs ? gs->mDeviceId : std::string()) + "-" + std::to_string(logic ? logic->GetLastSyncCode() : 0);
}

void OptionsSync::OnResponse(GameServices::RESPONSE response, const GameServices::GameServicesData* data) {
    GameServices* gs = mServices.Get();
    GameLogic* logic = mLogic.Get();
    if (!gs || !logic) return;
    switch (response) {
        case GameServices::CUSTOMER_SERVICE_NULL:
            Log::Info("Customer Service Empty");
            break;
        case GameServices::CUSTOMER_SERVICE_AVAIL: {
            Log::Info("Customer Service Avail");
            const CustomerServiceGrants::Outcome outcome = CustomerServiceGrants::Apply(
                gs->mGsData.customerServiceJson, logic->GetProfile(), mIsKnownItem);
            if (!outcome.applied) break;
            if (outcome.pullProfile) {
                gs->PullPlayerDataAsync();
                break;
            }
            // Set before the save, so that a STORE_PLAYER_SUCCESS raised while SaveProfile is
            // still running is acknowledged too.
            mAckPending = true;
            logic->SaveProfile(true);
            MsgProfileChanged::Send();
            break;
        }
        case GameServices::STORE_PLAYER_SUCCESS:
            if (mAckPending) {
                // Cleared before the request, so later stores do not acknowledge the same grants
                // again.
                mAckPending = false;
                gs->ServiceRequestAck();
            }
            break;
        case GameServices::PLAYER_QUERY_SUCCESS:
            Log::Info("query player success");
            // Null data skips the merge and ends in the same log line as a cloud profile that is
            // not merged.
            if (data && DatabaseSync::MergeNewerCloudProfile(*logic, *data)) {
                MsgProfileChanged::Send();
            } else {
                Log::Info("Not updating cloud data");
            }
            break;
        case GameServices::PLAYER_QUERY_FAILED:
            Log::Info("query player failed");
            break;
        default:
            Log::Debug("OptionsSync: backend response " + std::to_string(static_cast<int>(response)));
            break;
    }
}
