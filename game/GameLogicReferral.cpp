// The controller's referral gold: the backend's "REFER_GOLD" answers pay the referral reward.
#include "engine/base/Log.hpp"
#include "framework/messages/Messages.hpp"
#include "game/GameLogic.hpp"
#include "game/profile/Profile.hpp"

void GameLogic::HandleReferGold(const engine::Message& msg) {
    // The reward is paid whatever the message holds; fromAcceptFriend only decides whether the
    // profile also notes the referral and which text is logged. Saving comes before the message
    // that announces the new balance.
    const MsgReferGold* gold = msg.As<MsgReferGold>();
    mProfile->IncGold(mReferFriendReward);
    if (gold && gold->fromAcceptFriend) mProfile->GotFriendReferral();
    engine::Log::Info(
        "GameLogic: referral gold " + std::to_string(mReferFriendReward) +
        (gold && gold->fromAcceptFriend ? " for accepting a friend's code" : " for a friend's use"));
    SaveProfile(true);
    MsgProfileChanged::Send();
}
