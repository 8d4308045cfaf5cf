#pragma once
// MenuBaseGame: the base of every game screen, a MenuBase that finds the scene's game controller
// once when its object wakes. Screens are scene objects built from their layouts (see
// ScreenRegistry) and reused on every opening, so their fields keep their values between openings.
//
// How screens call each other (MenuManager):
//   1. Replace: Pop() then Push(name) (ReplaceScreen).
//   2. Overlay: Push(name) alone; the covered screen gets input back when the overlay pops itself.
//   3. Outside the stack: Open(name) / Close(name) (the achievement overlay, the prize wheel).
//   4. Hand-over: the caller takes the screen from the root Push returned and calls its setters in
//      the same call (PushScreenAs / ReplaceScreenAs). By then the screen has woken, OpenInitiate has
//      run and, for an IMMEDIATE open, OpenComplete too; so a screen applies handed data in its
//      setters or later, never in OpenInitiate. The chosen mission and aircraft stay in GameLogic.
//   5. Return address: a screen that must come back is given its caller's name (MenuOptions'
//      gNextMenu before the push, MenuSupplyDrop's mNextMenu after it, the notification's
//      mNextMenu).
#include <string>

#include "engine/core/Ref.hpp"
#include "framework/menu/MenuBase.hpp"
#include "framework/menu/MenuManager.hpp"
#include "framework/menu/MenuRoot.hpp"

class GameLogic;

class MenuBaseGame : public MenuBase {
public:
    engine::Ref<GameLogic> game;  // the scene's game controller, found when the screen wakes

    // MenuBase's wake work, then game = the first GameLogic in the loaded scenes.
    void Awake() override;
    void Update() override;

    // EnableBack(flag) of the first MenuTopBar among the screen's active children; nothing without.
    void EnableTopBarBack(bool flag);
    // Fits the hangar preview camera to the aircraft on show (its CamValues, else zoom offset 0) and
    // places the camera once at once; nothing without a preview camera.
    void UpdateOrbitCamRadius();
    // Whether the scene's UI event system sends navigation (pad and key) events.
    void EnableNavigationEvents(bool flag);

    GameLogic* Game() const;
};

// The screen component of a root as T; null when the root is null or holds another kind of screen.
template <class T>
T* ScreenAs(Zenn::MenuRoot* root) {
    return root ? dynamic_cast<T*>(root->Menu()) : nullptr;
}

// Push (overlay) by name; the pushed screen as T for the hand-over, or null when Push gave none.
template <class T>
T* PushScreenAs(const std::string& name) {
    MenuManager* manager = MenuManager::Instance();
    return manager ? ScreenAs<T>(manager->Push(name)) : nullptr;
}

// Replace: Pop then Push; the root Push gave (null when none).
Zenn::MenuRoot* ReplaceScreen(const std::string& name);

template <class T>
T* ReplaceScreenAs(const std::string& name) {
    return ScreenAs<T>(ReplaceScreen(name));
}
