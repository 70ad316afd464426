/*
 * Adds the wind, grass, fog switch and related component classes to the reflection registry by
 * pairing name strings with member pointers. RegisterEnvironment calls it last, with the registry
 * it is filling itself. Each string is independent of the member beside it, so the compiler does
 * not notice when the two differ; a renamed member keeps its registered name until the string is
 * changed too.
 */
#include "game/environment/AnimasiPohon.h"
#include "game/environment/DevWindCompass.h"
#include "game/environment/GeometryGrassPainter.h"
#include "game/environment/GrassHandler.h"
#include "game/environment/InteractionHolder.h"
#include "game/environment/NoFogOnCamera.h"
#include "game/environment/Registrations.h"
#include "game/environment/WindManager.h"
#include "game/environment/r_rotation.h"
#include "platform/reflect/ClassBuilder.h"
#include "platform/reflect/Registry.h"

namespace sorvi::game {

void RegisterWind(reflect::Registry& registry) {
    // windDirection is in radians, while the registered GetWindDirectionEuler returns degrees.
    // previousWindDirection and currentRotationSpeed are rewritten in each Update, so a value set
    // from outside lasts only until then. Update starts a new change cycle only while waiting is
    // false.
    registry.Class<WindManager>()
        .Field("windDirection", &WindManager::windDirection)
        .Field("windRotationCurve", &WindManager::windRotationCurve)
        .Field("windTransitionTime", &WindManager::windTransitionTime)
        .Field("transitionTime", &WindManager::transitionTime)
        .Field("windVectorBaseCoefficient", &WindManager::windVectorBaseCoefficient)
        .Field("previousWindDirection", &WindManager::previousWindDirection)
        .Field("currentRotationSpeed", &WindManager::currentRotationSpeed)
        .Field("waiting", &WindManager::waiting)
        .Method("GetWindDirectionEuler", &WindManager::GetWindDirectionEuler);
    // grassMaterial and windManager are results of Start, which replaces them when its lookups
    // succeed; the three fields before them are its inputs.
    registry.Class<GrassHandler>()
        .Field("windManagerObject", &GrassHandler::windManagerObject)
        .Field("findWindManagerInScene", &GrassHandler::findWindManagerInScene)
        .Field("grassIsFirstMaterial", &GrassHandler::grassIsFirstMaterial)
        .Field("grassMaterial", &GrassHandler::grassMaterial)
        .Field("windManager", &GrassHandler::windManager);
    // bendPositions and cutPositions are not registered: they are working arrays, refilled from
    // the two object lists each frame.
    registry.Class<InteractionHolder>()
        .Field("bendObjects", &InteractionHolder::bendObjects)
        .Field("cutObjects", &InteractionHolder::cutObjects)
        .Field("grassMaterial", &InteractionHolder::grassMaterial);

    using D = AnimasiPohon::Data;
    // Each enumerator is listed by hand with its text name, so one added to Data needs its own
    // pair here.
    registry.Enum<D>("AnimasiPohon.Data", {{"ScaleX", D::ScaleX},
                                           {"ScaleY", D::ScaleY},
                                           {"ScaleXY", D::ScaleXY},
                                           {"ScaleXZ", D::ScaleXZ},
                                           {"ScaleYZ", D::ScaleYZ},
                                           {"ScaleXYZ", D::ScaleXYZ},
                                           {"PosY", D::PosY},
                                           {"PosX", D::PosX},
                                           {"RotZ", D::RotZ}});
    registry.Class<AnimasiPohon>()
        .Field("RandomValue", &AnimasiPohon::RandomValue)
        .Field("Lama_Animasi", &AnimasiPohon::Lama_Animasi)
        .Field("Animasi_Value", &AnimasiPohon::Animasi_Value)
        .Field("PilihanEase", &AnimasiPohon::PilihanEase)
        .Field("PilihanLoop", &AnimasiPohon::PilihanLoop)
        .Field("PilihanAnimasi", &AnimasiPohon::PilihanAnimasi)
        .Field("ResetPos", &AnimasiPohon::ResetPos);
    registry.Class<r_rotation>()
        .Field("nilai", &r_rotation::nilai)
        .Field("arah", &r_rotation::arah)
        .Field("random", &r_rotation::random)
        .Field("rand", &r_rotation::rand);
    // FogOn is overwritten at each OnPreRender, so only AllowFog works as a setting.
    registry.Class<NoFogOnCamera>()
        .Field("AllowFog", &NoFogOnCamera::AllowFog)
        .Field("FogOn", &NoFogOnCamera::FogOn);
    // windManagerObject is the input here; Start derives windManager from it when it is set.
    registry.Class<DevWindCompass>()
        .Field("windManagerObject", &DevWindCompass::windManagerObject)
        .Field("windManager", &DevWindCompass::windManager);
    // The component overrides no frame methods, so these settings are the whole of its own state.
    registry.Class<GeometryGrassPainter>()
        .Field("grassLimit", &GeometryGrassPainter::grassLimit)
        .Field("brushSize", &GeometryGrassPainter::brushSize)
        .Field("density", &GeometryGrassPainter::density)
        .Field("sizeWidth", &GeometryGrassPainter::sizeWidth)
        .Field("sizeLength", &GeometryGrassPainter::sizeLength)
        .Field("normalLimit", &GeometryGrassPainter::normalLimit)
        .Field("AdjustedColor", &GeometryGrassPainter::AdjustedColor)
        .Field("rangeR", &GeometryGrassPainter::rangeR)
        .Field("rangeG", &GeometryGrassPainter::rangeG)
        .Field("rangeB", &GeometryGrassPainter::rangeB)
        .Field("hitMask", &GeometryGrassPainter::hitMask)
        .Field("paintMask", &GeometryGrassPainter::paintMask);
}

}  // namespace sorvi::game
