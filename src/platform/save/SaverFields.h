#pragma once
#include <type_traits>

#include "platform/reflect/Registry.h"
#include "platform/save/Saver.h"

namespace sorvi::save {

// Declares the designer fields every saver has (key, restoreOnStart, saveOnDestroy, saveOnQuit,
// savePriority) in the reflection table of a concrete saver class, so scene files can set them:
//   save::DeclareSaverFields(registry.Class<CharStatsSaver>()).Field("...", &CharStatsSaver::...);
template <class T>
reflect::ClassBuilder<T> DeclareSaverFields(reflect::ClassBuilder<T> builder) {
    static_assert(std::is_base_of_v<Saver, T>, "DeclareSaverFields is for classes derived from save::Saver");
    builder.Field("key", &Saver::key)
        .Field("restoreOnStart", &Saver::restoreOnStart)
        .Field("saveOnDestroy", &Saver::saveOnDestroy)
        .Field("saveOnQuit", &Saver::saveOnQuit)
        .Field("savePriority", &Saver::savePriority);
    return builder;
}

}  // namespace sorvi::save
