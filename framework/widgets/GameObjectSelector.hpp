#pragma once
// GameObjectSelector: shows one object of an editor-made list at a time (the HUD's reticle switch).
// Every index is checked against the list: an index outside it shows nothing, and a current index
// that no longer names an entry (the list changed, or nothing was shown yet) is simply skipped.
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"

class GameObjectSelector : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> mObjects;  // the objects switched between
    bool mDisableAllOnEnable = false;                       // enabling hides them all (mCur -1)
    int mCur = 0;                                           // index of the object shown now, -1 for none

    // Hides the current object, then shows object i and makes it current when 0 <= i < count; an
    // index outside the list leaves everything hidden and mCur unchanged.
    void ActivateByIndex(int i);
    // The next object (the first after the last, or when none is current).
    void Inc();
    // The previous object (the last before the first, or when none is current).
    void Dec();
    void IncButton() { Inc(); }
    void DecButton() { Dec(); }
    // Shows object id and makes it current without hiding the previous one; an id outside the
    // list is logged and ignored.
    void ActivateById(int id);
    // Hides every object of the list.
    void DisableAll();

    void OnEnable() override;

private:
    // The object at i, or null when i is outside the list or the entry is gone.
    engine::GameObject* At(int i) const;
};
