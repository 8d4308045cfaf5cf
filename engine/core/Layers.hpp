#pragma once
// Named layers (0..31), layer masks and the built-in tags. The built-in layers are named
// constants in `Layer` (layer 4 is "Water" and layer 8 "Terrain"), the built-in tags in `Tag`.
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

// The built-in layers, by number; LayerMask knows them by these names from the start.
namespace Layer {
constexpr int Default = 0;        // "Default": everything not placed elsewhere
constexpr int TransparentFX = 1;  // "TransparentFX"
constexpr int IgnoreRaycast = 2;  // "Ignore Raycast"
constexpr int Water = 4;          // "Water": the sea surface
constexpr int UI = 5;             // "UI"
constexpr int Terrain = 8;        // "Terrain": the ground
// The mask of one layer.
constexpr int Mask(int layer) {
    return 1 << layer;
}
}  // namespace Layer

// The built-in tags the engine itself looks for.
namespace Tag {
constexpr const char* MainCamera = "MainCamera";  // the camera that Camera::Main returns
}  // namespace Tag

class LayerMask {
public:
    // -1 when no layer has the name.
    static int NameToLayer(std::string_view name);
    // "" for an unnamed layer.
    static std::string LayerToName(int layer);
    static int GetMask(std::initializer_list<std::string_view> names);
    static void SetLayerName(int layer, std::string name);
};

}  // namespace engine
