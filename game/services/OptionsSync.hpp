#pragma once
// OptionsSync: what the options screen does with the backend, as a plain object the screen owns
// while it is open. Its customer-service button asks for pending grants; grants that pass their
// checks are applied to the profile in order and saved with a push (or, with a "profile" grant,
// the cloud profile is pulled instead), and once that push is stored the backend is told the grants
// were applied. A newer cloud profile that arrives is merged and saved without a push. The screen
// shows DeviceLine: the backend user id and the last sync code joined by "-".
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Ref.hpp"
#include "game/services/CustomerServiceGrants.hpp"
#include "game/services/GameServices.hpp"

class GameLogic;

class OptionsSync {
public:
    OptionsSync(GameServices& services, GameLogic& logic);
    ~OptionsSync();  // unsubscribes
    OptionsSync(const OptionsSync&) = delete;
    OptionsSync& operator=(const OptionsSync&) = delete;

    // The customer-service button.
    void CustomerServiceCheck();
    // "<backend user id>-<last sync code>".
    std::string DeviceLine() const;
    // Grants were applied and their push has not been stored yet.
    bool AckPending() const { return mAckPending; }

    // Tells whether a uuid names a catalogue item (default: the loaded purchasables catalogue).
    std::function<bool(uint32_t)> mIsKnownItem = CustomerServiceGrants::KnownCatalogueItem();

private:
    void OnResponse(GameServices::RESPONSE response, const GameServices::GameServicesData* data);

    engine::Ref<GameServices> mServices;  // the backend client
    engine::Ref<GameLogic> mLogic;        // the controller
    int mSubscription = 0;                // id in mMessageHandler
    bool mAckPending = false;             // acknowledge at the next STORE_PLAYER_SUCCESS
};
