/*
 * Enters the reel-in game and its marker in the reflection registry, pairing each listed member
 * with a text equal to its C++ identifier.
 */
#include "game/fishing/KailPancing.h"
#include "game/fishing/Registrations.h"
#include "game/fishing/SistemPancingTest.h"
#include "platform/reflect/ClassBuilder.h"
#include "platform/reflect/Registry.h"

namespace sorvi::game {

void RegisterReelIn(reflect::Registry& registry) {
    // LevelIkan is a static because it belongs to the class: SistemMancing writes it before the
    // game's panel is shown, without needing an instance of the game.
    registry.Class<SistemPancingTest>()
        .Static("LevelIkan", &SistemPancingTest::LevelIkan)
        .Field("SpeedIkan", &SistemPancingTest::SpeedIkan)
        .Field("ObjSpaceIkan", &SistemPancingTest::ObjSpaceIkan)
        .Field("Obj_Kail", &SistemPancingTest::Obj_Kail)
        .Field("KailTarik", &SistemPancingTest::KailTarik)
        .Field("AktifMancing", &SistemPancingTest::AktifMancing)
        .Field("KenaPancing", &SistemPancingTest::KenaPancing)
        .Field("ValueMancing", &SistemPancingTest::ValueMancing)
        .Field("ValueMancingTambah", &SistemPancingTest::ValueMancingTambah)
        .Field("ValueMancingKurang", &SistemPancingTest::ValueMancingKurang)
        .Field("SliderMancing", &SistemPancingTest::SliderMancing);
    registry.Class<KailPancing>().Field("Pancing", &KailPancing::Pancing);
}

}  // namespace sorvi::game
