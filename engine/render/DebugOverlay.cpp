/*
 * Keeps labels in one shared list whose entries all carry the same frame number, so testing the
 * first entry is enough to judge the whole list.
 */
#include "engine/render/DebugOverlay.hpp"

#include "engine/core/Time.hpp"

namespace engine {

namespace {
std::vector<DebugLabel>& Recorded() {
    static std::vector<DebugLabel> labels;  // labels of the last frame that drew any
    return labels;
}
}  // namespace

void DebugOverlay::Label(const Rect& rect, std::string text) {
    auto& labels = Recorded();
    const int64_t frame = Time::FrameCount();
    if (!labels.empty() && labels.front().frame != frame) labels.clear();
    labels.push_back({rect, std::move(text), frame});
}

std::vector<DebugLabel> DebugOverlay::Labels() {
    const auto& labels = Recorded();
    // Outdated labels are hidden here, not erased; the next Label or Clear removes them.
    if (labels.empty() || labels.front().frame != Time::FrameCount()) return {};
    return labels;
}

void DebugOverlay::Clear() {
    Recorded().clear();
}

}  // namespace engine
