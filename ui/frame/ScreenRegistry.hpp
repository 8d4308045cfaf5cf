#pragma once
// ScreenRegistry: builds the game's screens from their layouts. It sits on the menu root object of
// the main scene and, when it wakes, reads the screen list (resource "UI/ScreenList":
// {"screens": ["MenuMain", ...]}) and instantiates each layout "UI/Screens/<Name>" under itself, in
// list order. Each layout's root object is the screen's Zenn::MenuRoot, named after the screen, so
// it registers itself with the menu manager as it wakes. A new screen is one layout file plus one
// entry in the list. A malformed list, a bad entry or a missing layout is logged and skipped.
// The developer screens (resource "UI/DeveloperScreenList", same form) are built after them only in
// developer mode (engine::Device::DeveloperMode).
#include <string>
#include <vector>

#include "engine/core/Component.hpp"

class ScreenRegistry : public engine::Component {
public:
    static constexpr const char* kDefaultList = "UI/ScreenList";
    static constexpr const char* kScreenFolder = "UI/Screens/";
    static constexpr const char* kDeveloperList = "UI/DeveloperScreenList";

    std::string mScreenList = kDefaultList;             // resource path of the screen list
    std::string mDeveloperScreenList = kDeveloperList;  // the developer screens' list

    // The screen names of a list resource, in order; empty (logged) when missing or malformed.
    static std::vector<std::string> ReadList(const std::string& resourcePath);

    void Awake() override;

    const std::vector<std::string>& Built() const { return mBuilt; }

private:
    std::vector<std::string> mBuilt;  // the screens instantiated, in order
};
