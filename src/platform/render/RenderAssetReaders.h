#pragma once
// Readers of the render package's asset files (the "data" member of an asset file). Each reports
// its problems through the context, with pointers into the data, and returns null when any was found.
#include <memory>

#include "platform/reflect/Node.h"
#include "platform/reflect/ReadContext.h"
#include "platform/render/AnimatorDefinition.h"
#include "platform/render/AudioClip.h"
#include "platform/render/Material.h"

namespace sorvi::render {

// {"name"?, "states": [STATE...], "parameters"?: [PARAMETER...], "defaultState"?}
//   STATE: {"name", "clip"?, "length"?, "loop"?, "next"?, "behaviours"?: ["RegisteredName"...]}
//   PARAMETER: {"name", "type": "Bool"|"Int"|"Float"|"Trigger", "default"?}
// A definition with problems (AnimatorDefinition::Problems) is refused. Behaviour names come from the
// engine's StateBehaviourCatalog.
std::shared_ptr<AnimatorDefinition> ReadAnimatorDefinition(const reflect::Node& data,
                                                           reflect::ReadContext& ctx);
// {"name"?, "length": seconds >= 0}
std::shared_ptr<AudioClip> ReadAudioClip(const reflect::Node& data, reflect::ReadContext& ctx);
// {"name"?, "floats"?: {P: number}, "colors"?: {P: colour}, "vectors"?: {P: [x,y,z,w]},
//  "vectorArrays"?: {P: [[x,y,z,w]...]}}; a property name used twice is refused.
std::shared_ptr<Material> ReadMaterial(const reflect::Node& data, reflect::ReadContext& ctx);

}  // namespace sorvi::render
