/*
 * Switches between the objects of a list, with mCur as the shared record of the last one
 * activated. Inc and Dec only work out an index and hand it to ActivateByIndex, which does the
 * hiding and showing. DisableAll leaves mCur alone, so OnEnable resets it separately.
 */
#include "framework/widgets/GameObjectSelector.hpp"

#include "engine/base/Log.hpp"
#include "engine/core/TypeRegistry.hpp"

ENGINE_REGISTER_COMPONENT(GameObjectSelector) {
    type.ENGINE_FIELD(mObjects)
        .ENGINE_FIELD(mDisableAllOnEnable)
        .Method("ActivateByIndex", &GameObjectSelector::ActivateByIndex)
        .Method("Inc", &GameObjectSelector::Inc)
        .Method("Dec", &GameObjectSelector::Dec)
        .Method("IncButton", &GameObjectSelector::IncButton)
        .Method("DecButton", &GameObjectSelector::DecButton)
        .Method("ActivateById", &GameObjectSelector::ActivateById)
        .Method("DisableAll", &GameObjectSelector::DisableAll);
}

engine::GameObject* GameObjectSelector::At(int i) const {
    if (i < 0 || i >= static_cast<int>(mObjects.size())) return nullptr;
    return mObjects[static_cast<size_t>(i)].Get();
}

void GameObjectSelector::ActivateByIndex(int i) {
    if (mCur != -1) {
        if (engine::GameObject* current = At(mCur)) current->SetActive(false);
    }
    if (i < 0 || i >= static_cast<int>(mObjects.size())) return;
    // An entry whose object is gone still becomes current, so Inc and Dec move past it instead of
    // stopping there.
    if (engine::GameObject* next = At(i)) next->SetActive(true);
    mCur = i;
}

void GameObjectSelector::Inc() {
    const int last = static_cast<int>(mObjects.size()) - 1;
    // With 3 objects, 2 and -1 both lead to 0, as does an index left too high by a shorter list.
    // An empty list also gives 0, which ActivateByIndex turns away.
    ActivateByIndex(mCur == -1 || mCur >= last ? 0 : mCur + 1);
}

void GameObjectSelector::Dec() {
    const int last = static_cast<int>(mObjects.size()) - 1;
    // With 3 objects, 0, -1 and a leftover 5 all lead to 2. For an empty list last is -1, which
    // shows nothing.
    ActivateByIndex(mCur <= 0 || mCur > last ? last : mCur - 1);
}

void GameObjectSelector::ActivateById(int id) {
    if (id < 0 || id >= static_cast<int>(mObjects.size())) {
        engine::Log::Warning("GameObjectSelector on '" + GetGameObject()->GetPath() +
                             "': no object at index " + std::to_string(id) + " of " +
                             std::to_string(mObjects.size()));
        return;
    }
    if (engine::GameObject* go = At(id)) go->SetActive(true);
    mCur = id;
}

void GameObjectSelector::DisableAll() {
    const auto list = mObjects;  // an object's hooks may change the list
    for (const auto& ref : list)
        if (engine::GameObject* go = ref.Get()) go->SetActive(false);
}

void GameObjectSelector::OnEnable() {
    if (!mDisableAllOnEnable) return;
    DisableAll();
    // From -1 the next Inc starts at the first object and the next Dec at the last.
    mCur = -1;
}
