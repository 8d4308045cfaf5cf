#include "framework/devtools/GBSettings.hpp"

#include "engine/core/TypeRegistry.hpp"

ENGINE_REGISTER_COMPONENT(GBSettings) {
    type.Field("brushSize", &GBSettings::brushSize)
        .Field("fireFromCamera", &GBSettings::fireFromCamera)
        .Field("minScale", &GBSettings::minScale)
        .Field("maxScale", &GBSettings::maxScale)
        .Field("spacing", &GBSettings::spacing)
        .Field("preventOverlap", &GBSettings::preventOverlap)
        .Field("yOffset", &GBSettings::yOffset)
        .Field("alignToNormal", &GBSettings::alignToNormal)
        .Field("randomRotX", &GBSettings::randomRotX)
        .Field("randomRotY", &GBSettings::randomRotY)
        .Field("randomRotZ", &GBSettings::randomRotZ)
        .Field("brushActive", &GBSettings::brushActive)
        .Field("randomRotation", &GBSettings::randomRotation)
        .Field("delete", &GBSettings::deleteMode)
        .Field("raycastMode", &GBSettings::raycastMode)
        .Field("parentObject", &GBSettings::parentObject)
        .Field("minBrushSize", &GBSettings::minBrushSize)
        .Field("maxBrushSize", &GBSettings::maxBrushSize)
        .Field("minMinScale", &GBSettings::minMinScale)
        .Field("maxMinScale", &GBSettings::maxMinScale)
        .Field("minMaxScale", &GBSettings::minMaxScale)
        .Field("maxMaxScale", &GBSettings::maxMaxScale)
        .Field("minYOffset", &GBSettings::minYOffset)
        .Field("maxYOffset", &GBSettings::maxYOffset)
        .Field("minSpacing", &GBSettings::minSpacing)
        .Field("maxSpacing", &GBSettings::maxSpacing)
        .Field("gizmoPos", &GBSettings::gizmoPos)
        .Field("gizmoActive", &GBSettings::gizmoActive)
        .Field("activeGeometry", &GBSettings::activeGeometry)
        .Field("activeGeometryPaths", &GBSettings::activeGeometryPaths);
}

void GBSettings::DrawGizmos(bool) {
    if (!gizmoActive) return;
    const engine::Color red(1, 0, 0, 1);
    if (raycastMode == 0) {
        Zenn::EditorGizmos::DrawWireSphere(gizmoPos, brushSize, deleteMode ? red : engine::Color(0, 1, 0, 1));
    } else if (raycastMode == 1) {
        Zenn::EditorGizmos::DrawWireSphere(gizmoPos, 0.3f, deleteMode ? red : engine::Color(0, 1, 1, 1));
    }
}
