/*
 * Translates between the 32 layer numbers, their names and bit masks. The functions share one
 * process-wide table of names, so a rename through SetLayerName shows in every later lookup and
 * mask.
 */
#include "engine/core/Layers.hpp"

#include <array>

namespace engine {
namespace {
std::array<std::string, 32>& Names() {
    static std::array<std::string, 32> names = [] {
        std::array<std::string, 32> n;
        n[Layer::Default] = "Default";
        n[Layer::TransparentFX] = "TransparentFX";
        n[Layer::IgnoreRaycast] = "Ignore Raycast";
        n[Layer::Water] = "Water";
        n[Layer::UI] = "UI";
        n[Layer::Terrain] = "Terrain";
        return n;
    }();
    return names;
}
}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    auto& n = Names();
    // The scan runs upward, so the lowest number wins when two layers share a name.
    for (int i = 0; i < 32; ++i)
        if (!n[i].empty() && n[i] == name) return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    return layer >= 0 && layer < 32 ? Names()[layer] : std::string();
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    int mask = 0;
    for (auto name : names) {
        int l = NameToLayer(name);
        // "Water" and "UI" give 16 | 32 = 48; an unknown name adds no bit.
        if (l >= 0) mask |= 1 << l;
    }
    return mask;
}

void LayerMask::SetLayerName(int layer, std::string name) {
    if (layer >= 0 && layer < 32) Names()[layer] = std::move(name);
}

}  // namespace engine
