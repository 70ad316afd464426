#pragma once
#include <gtest/gtest.h>

#include <string>

#include "platform/runtime/Transform.h"

namespace sorvi::testing {

// A transform's world pose composed afresh through its parent chain from the local poses, for checks
// that the cached world pose is up to date.
inline runtime::Quaternion ComposedRotation(const runtime::Transform& t) {
    return t.GetParent() != nullptr ? (ComposedRotation(*t.GetParent()) * t.GetLocalRotation()).Normalized()
                                    : t.GetLocalRotation();
}
inline runtime::Vector3 ComposedScale(const runtime::Transform& t) {
    return t.GetParent() != nullptr
               ? runtime::Vector3::Scale(ComposedScale(*t.GetParent()), t.GetLocalScale())
               : t.GetLocalScale();
}
inline runtime::Vector3 ComposedPosition(const runtime::Transform& t) {
    return t.GetParent() != nullptr ? t.GetParent()->TransformPoint(t.GetLocalPosition())
                                    : t.GetLocalPosition();
}

// The world pose `t` answers equals, bit for bit, the one composed afresh.
inline void ExpectFreshWorldPose(const runtime::Transform& t, const std::string& what) {
    const runtime::Vector3 p = t.GetPosition();
    const runtime::Vector3 e = ComposedPosition(t);
    EXPECT_TRUE(p.x == e.x && p.y == e.y && p.z == e.z)
        << what << ": position (" << p.x << ", " << p.y << ", " << p.z << "), composed (" << e.x << ", "
        << e.y << ", " << e.z << ")";
    const runtime::Quaternion q = t.GetRotation();
    const runtime::Quaternion r = ComposedRotation(t);
    EXPECT_TRUE(q.x == r.x && q.y == r.y && q.z == r.z && q.w == r.w) << what << ": rotation";
    const runtime::Vector3 s = t.GetLossyScale();
    const runtime::Vector3 c = ComposedScale(t);
    EXPECT_TRUE(s.x == c.x && s.y == c.y && s.z == c.z) << what << ": lossy scale";
}

}  // namespace sorvi::testing
