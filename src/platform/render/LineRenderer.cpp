/*
 * Guards changes to the point count and access by index: a bad argument is logged with the
 * component's description and leaves the points untouched. SetPosition and GetPosition share
 * CheckIndex, so both refuse the same indices.
 */
#include "platform/render/LineRenderer.h"

#include <string>

#include "platform/runtime/CheckedIndex.h"
#include "platform/runtime/Engine.h"

namespace sorvi::render {

void LineRenderer::SetPositionCount(int count) {
    if (count < 0) {
        GetEngine().GetLog().Error(Describe() + ": SetPositionCount(" + std::to_string(count) +
                                   "): a line cannot have fewer than 0 points; the count stays " +
                                   std::to_string(positions.size()));
        return;
    }
    // The limit itself is allowed: 4096 passes and 4097 is refused.
    if (count > kMaxPositions) {
        GetEngine().GetLog().Error(Describe() + ": SetPositionCount(" + std::to_string(count) +
                                   "): a line cannot have more than " + std::to_string(kMaxPositions) +
                                   " points; the count stays " + std::to_string(positions.size()));
        return;
    }
    // Both checks come first, since a negative count cast to size_t would ask for a huge list.
    // Points below the new count keep their values.
    positions.resize(static_cast<size_t>(count));
}

bool LineRenderer::CheckIndex(int index, const char* operation) const {
    // The operation and index go into the message, as in "SetPosition(5)".
    return runtime::CheckIndex(GetEngine().GetLog(),
                               Describe() + ": " + operation + "(" + std::to_string(index) + ")", "positions",
                               index, positions.size(), "set the count first");
}

void LineRenderer::SetPosition(int index, runtime::Vector3 position) {
    if (CheckIndex(index, "SetPosition")) {
        positions[static_cast<size_t>(index)] = position;
    }
}

runtime::Vector3 LineRenderer::GetPosition(int index) const {
    return CheckIndex(index, "GetPosition") ? positions[static_cast<size_t>(index)] : runtime::Vector3();
}

}  // namespace sorvi::render
