#pragma once
// GBSettings: the settings of a brush that paints objects onto surfaces in the editor, and its
// cursor: while gizmoActive it draws a wire sphere at gizmoPos (the brush in raycast mode 0, a small
// marker in mode 1; red while deleting).
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Transform.hpp"
#include "engine/math/Vector3.hpp"
#include "framework/devtools/EditorGizmos.hpp"

class GBSettings : public engine::Component, public Zenn::IGizmoDrawer {
public:
    float brushSize = 10;                         // brush radius, metres
    bool fireFromCamera = false;                  // cast the brush from the scene camera
    float minScale = 1;                           // smallest uniform scale of a painted object
    float maxScale = 1;                           // largest uniform scale of a painted object
    float spacing = 5;                            // least distance between painted objects, metres
    bool preventOverlap = false;                  // refuse a placement closer than spacing
    float yOffset = 0;                            // height added to each placement, metres
    bool alignToNormal = true;                    // turn painted objects to the surface normal
    bool randomRotX = false;                      // random x rotation up to randomRotation.x
    bool randomRotY = false;                      // random y rotation up to randomRotation.y
    bool randomRotZ = false;                      // random z rotation up to randomRotation.z
    bool brushActive = true;                      // the brush paints
    engine::Vector3 randomRotation{0, 360, 0};    // largest random rotation per axis, degrees
    bool deleteMode = false;                      // the brush erases instead ("delete" in content)
    int raycastMode = 0;                          // 0: brush sphere, 1: point marker, other: none
    engine::Ref<engine::Transform> parentObject;  // parent of painted objects
    float minBrushSize = 0.1f;                    // slider bounds of brushSize
    float maxBrushSize = 8;
    float minMinScale = 0.1f;  // slider bounds of minScale
    float maxMinScale = 5;
    float minMaxScale = 0.1f;  // slider bounds of maxScale
    float maxMaxScale = 5;
    float minYOffset = -2.5f;  // slider bounds of yOffset, metres
    float maxYOffset = 2.5f;
    float minSpacing = 0.1f;  // slider bounds of spacing, metres
    float maxSpacing = 50;
    engine::Vector3 gizmoPos;                                     // cursor position, world metres
    bool gizmoActive = false;                                     // draw the cursor
    std::vector<engine::Ref<engine::GameObject>> activeGeometry;  // templates painted
    std::vector<std::string> activeGeometryPaths;                 // their resource paths

    // The cursor: mode 0 a wire sphere of brushSize, green; mode 1 of 0.3 m, cyan; red when deleting.
    void DrawGizmos(bool selected) override;
};
