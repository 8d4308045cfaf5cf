/*
 * Looks the main camera up again at each update instead of caching it, so a change of main camera
 * reaches the canvas.
 */
#include "flight/cameras/CanvasSetCurCamera.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/render/Camera.hpp"

ENGINE_REGISTER_COMPONENT(CanvasSetCurCamera) {
    type.ENGINE_FIELD(canvas);
}

void CanvasSetCurCamera::Awake() {
    // A canvas that is already bound is kept; the lookup only fills an empty reference.
    if (!canvas) canvas = GetGameObject()->GetComponent<engine::Canvas>();
}

void CanvasSetCurCamera::Update() {
    if (engine::Canvas* c = canvas.Get()) c->worldCamera = engine::Camera::Main();
}
