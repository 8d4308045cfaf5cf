#pragma once
// GameMessageEvent: lets a scene react to a game message without code. When created it subscribes
// to the key in mMessage (nothing when the key is empty); each delivery invokes mEvent, ignoring the
// payload. It stays subscribed while its object is inactive and unsubscribes when destroyed.
#include <array>
#include <string>
#include <string_view>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/MessageDispatcher.hpp"

class GameMessageEvent : public engine::Component {
public:
    std::string mMessage;  // key to react to; empty = none
    engine::Event mEvent;  // invoked on every delivery of mMessage

    // The keys the editor offers for mMessage, in this order ("" = none).
    static constexpr std::array<std::string_view, 13> gMessages = {"",
                                                                   "BOMB_DESTROYED",
                                                                   "BOMB_RELEASED",
                                                                   "GOT_STAR",
                                                                   "PLYR_HIT_CKPT",
                                                                   "PLYR_HIT_CKPT_ROT",
                                                                   "PLYR_ENTR_ZONE",
                                                                   "PLYR_EXIT_ZONE",
                                                                   "PLYR_STOP_ZONE",
                                                                   "TRGT_HIT",
                                                                   "TRGT_DEST",
                                                                   "TIMR_EXPR",
                                                                   "PLYR_IN_STALL"};

    void Awake() override;
    void OnDestroy() override;

private:
    void OnMessage(const engine::Message& msg);

    // The key subscribed in Awake (so a later change of mMessage still unsubscribes the right one);
    // empty when not subscribed.
    std::string mSubscribedKey;
};
