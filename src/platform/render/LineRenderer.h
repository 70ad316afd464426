#pragma once
#include <string_view>
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Vector3.h"

namespace sorvi::render {

// A line through a list of world positions; drawn only while the component is enabled.
class LineRenderer final : public runtime::Component {
public:
    static constexpr std::string_view kClassName = "LineRenderer";

    std::vector<runtime::Vector3> positions;  // designer value: the points, in order

    int GetPositionCount() const { return static_cast<int>(positions.size()); }
    // The most points a line can have.
    static constexpr int kMaxPositions = 4096;

    // Resizes the list; new points start at the origin. A count below 0 or above kMaxPositions is
    // refused (error line, the list stays).
    void SetPositionCount(int count);
    // An index outside the list is refused with an error line (Get then returns the origin).
    void SetPosition(int index, runtime::Vector3 position);
    runtime::Vector3 GetPosition(int index) const;
    const std::vector<runtime::Vector3>& Positions() const { return positions; }
    void SetPositions(std::vector<runtime::Vector3> points) { positions = std::move(points); }

private:
    bool CheckIndex(int index, const char* operation) const;
};

}  // namespace sorvi::render
