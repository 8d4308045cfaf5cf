/*
 * Registers the brush settings under their content names and draws the brush cursor from them. The
 * colour shows deleteMode, and the shape follows raycastMode.
 */
#include "framework/devtools/GBSettings.hpp"

#include "engine/core/TypeRegistry.hpp"

// The word delete is reserved in C++, so the member is called deleteMode and its content name is
// given by hand.
ENGINE_REGISTER_COMPONENT(GBSettings) {
    type.ENGINE_FIELD(brushSize)
        .ENGINE_FIELD(fireFromCamera)
        .ENGINE_FIELD(minScale)
        .ENGINE_FIELD(maxScale)
        .ENGINE_FIELD(spacing)
        .ENGINE_FIELD(preventOverlap)
        .ENGINE_FIELD(yOffset)
        .ENGINE_FIELD(alignToNormal)
        .ENGINE_FIELD(randomRotX)
        .ENGINE_FIELD(randomRotY)
        .ENGINE_FIELD(randomRotZ)
        .ENGINE_FIELD(brushActive)
        .ENGINE_FIELD(randomRotation)
        .Field("delete", &GBSettings::deleteMode)
        .ENGINE_FIELD(raycastMode)
        .ENGINE_FIELD(parentObject)
        .ENGINE_FIELD(minBrushSize)
        .ENGINE_FIELD(maxBrushSize)
        .ENGINE_FIELD(minMinScale)
        .ENGINE_FIELD(maxMinScale)
        .ENGINE_FIELD(minMaxScale)
        .ENGINE_FIELD(maxMaxScale)
        .ENGINE_FIELD(minYOffset)
        .ENGINE_FIELD(maxYOffset)
        .ENGINE_FIELD(minSpacing)
        .ENGINE_FIELD(maxSpacing)
        .ENGINE_FIELD(gizmoPos)
        .ENGINE_FIELD(gizmoActive)
        .ENGINE_FIELD(activeGeometry)
        .ENGINE_FIELD(activeGeometryPaths);
}

// The argument is ignored, so the cursor depends on gizmoActive and not on the selection.
void GBSettings::DrawGizmos(bool) {
    if (!gizmoActive) return;
    const engine::Color red(1, 0, 0, 1);
    if (raycastMode == 0) {
        Zenn::EditorGizmos::DrawWireSphere(gizmoPos, brushSize, deleteMode ? red : engine::Color(0, 1, 0, 1));
    } else if (raycastMode == 1) {
        // The marker has a fixed radius, so brushSize has no effect on it.
        Zenn::EditorGizmos::DrawWireSphere(gizmoPos, 0.3f, deleteMode ? red : engine::Color(0, 1, 1, 1));
    }
}
