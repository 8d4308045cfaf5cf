#pragma once
// MenuRateUs: the rating dialog, pushed by the mission lists when a rating is asked for and allowed.
// Each answer pops the dialog and sends "RATE_RESPONSE"; rating also opens the store page.
#include <string>

#include "framework/menu/MenuBase.hpp"

class MenuRateUs : public MenuBase {
public:
    std::string mStoreUrl;  // the app's page in the platform's store (a setting)

    void OnRateUs();
    void OnLater();
    void OnNoThanks();
};
