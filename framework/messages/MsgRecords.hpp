#pragma once
// Payload records shared by several keys or sent under literal keys, and the literal keys
// themselves. Every field starts at its default.
#include <cstdint>
#include <string_view>

#include "engine/core/GameObject.hpp"
#include "engine/core/MessageDispatcher.hpp"
#include "engine/core/Ref.hpp"

class AchievementInfo;  // an achievement of the achievements catalogue

// Built by a checkpoint and sent as the data of both "PLYR_HIT_CKPT" and "PLYR_HIT_CKPT_ROT", so
// the two deliveries for one pass carry the same instance.
class MsgPlayerVsCheckpoint : public engine::MessageData {
public:
    engine::Ref<engine::GameObject> mPlayer;      // the player aircraft that flew through
    engine::Ref<engine::GameObject> mCheckpoint;  // the checkpoint passed
    bool mHitCenter = false;                      // the pass went through the centre ring
    bool mHitOrient = false;                      // the aircraft's roll matched the checkpoint's
};

// Data of "ACH_SHOW": the achievement the award screen shows.
class MsgShowAchievement : public engine::MessageData {
public:
    const AchievementInfo* achievement = nullptr;  // catalogue record (lives as long as the catalogue)
};

// Declared payload records that no message carries.
class MsgPlayerVsZone : public engine::MessageData {
public:
    engine::Ref<engine::GameObject> mPlayer;  // the player aircraft
    engine::Ref<engine::GameObject> mZone;    // the zone
};
class MsgPrchItem : public engine::MessageData {
public:
    uint32_t itemId = 0;  // item uuid: category x 1,000,000 + number x 1000
};

// Keys sent directly through the dispatcher, without a message class.
namespace MsgLiteralKeys {
inline constexpr std::string_view ACH_SHOW = "ACH_SHOW";  // data: MsgShowAchievement
inline constexpr std::string_view INTERNET_ON =
    "INTERNET_ON";  // no data: the connectivity check found the network
inline constexpr std::string_view INTERNET_OFF =
    "INTERNET_OFF";  // no data: the connectivity check lost the network
}  // namespace MsgLiteralKeys
