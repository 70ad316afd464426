/*
 * Counts a play only while the object is active in its hierarchy.
 */
#include "platform/render/ParticleSystem.h"

#include "platform/runtime/GameObject.h"

namespace sorvi::render {

void ParticleSystem::Play() {
    if (GetGameObject().IsActiveInHierarchy()) {
        ++mPlayCount;
    }
}

}  // namespace sorvi::render
