/*
 * Tells the reflection registry which player-side types exist and which of their fields and
 * methods can be reached by name. The public entry takes the registry and declares the damage
 * record, the input device enum and then three classes. Two of those classes pass what
 * registry.Class returns to a Declare function, while PlayerInput is listed in place. Each string
 * is the registered name and the member pointer beside it says what the name reaches.
 */
#include "platform/controller/ControllerReflection.h"
#include "platform/controller/DamageRecord.h"
#include "platform/controller/GenericAnimationAction.h"
#include "platform/controller/InputDevice.h"
#include "platform/controller/PlayerInput.h"
#include "platform/controller/PlayerMotor.h"
#include "platform/reflect/Registry.h"

namespace sorvi::controller {

namespace {
// Every member, under its C++ name, so that designer data and the game's code read the same words.
void RegisterDamageRecord(reflect::Registry& registry) {
    // The compiler checks that each member exists but not that the string matches it, so renaming
    // a member in C++ leaves the registered name as it was. This list does not pick up a field
    // added to DamageRecord until it gets its own line.
    registry.Record<DamageRecord>("DamageRecord")
        .Field("RandomDamage", &DamageRecord::RandomDamage)
        .Field("SkillDMG", &DamageRecord::SkillDMG)
        .Field("damageValue", &DamageRecord::damageValue)
        .Field("damageValueMax", &DamageRecord::damageValueMax)
        .Field("CritRate", &DamageRecord::CritRate)
        .Field("CritDMG", &DamageRecord::CritDMG)
        .Field("SkillDMGValue", &DamageRecord::SkillDMGValue)
        .Field("staminaBlockCost", &DamageRecord::staminaBlockCost)
        .Field("staminaRecoveryDelay", &DamageRecord::staminaRecoveryDelay)
        .Field("ignoreDefense", &DamageRecord::ignoreDefense)
        .Field("activeRagdoll", &DamageRecord::activeRagdoll)
        .Field("senselessTime", &DamageRecord::senselessTime)
        .Field("sender", &DamageRecord::sender)
        .Field("receiver", &DamageRecord::receiver)
        .Field("hitPosition", &DamageRecord::hitPosition)
        .Field("hitReaction", &DamageRecord::hitReaction)
        .Field("recoilID", &DamageRecord::recoilID)
        .Field("reactionID", &DamageRecord::reactionID)
        .Field("damageType", &DamageRecord::damageType)
        .Field("force", &DamageRecord::force)
        .Field("rand", &DamageRecord::rand)
        .Field("DataRandomDMG", &DamageRecord::DataRandomDMG)
        .Field("CritActive", &DamageRecord::CritActive)
        .Field("HasilDMG", &DamageRecord::HasilDMG);
}
}  // namespace

void RegisterPlayerClasses(reflect::Registry& registry) {
    RegisterDamageRecord(registry);
    // Enumerators are paired with names one by one, so this table has to grow along with
    // InputDevice.
    registry.Enum<InputDevice>("InputDevice", {{"MouseKeyboard", InputDevice::MouseKeyboard},
                                               {"Mobile", InputDevice::Mobile},
                                               {"Joystick", InputDevice::Joystick}});

    DeclarePlayerMotorMembers(registry.Class<PlayerMotor>());

    registry.Class<PlayerInput>()
        .Field("inputDevice", &PlayerInput::inputDevice)
        .Field("horizontalAxis", &PlayerInput::horizontalAxis)
        .Field("verticalAxis", &PlayerInput::verticalAxis)
        .Field("attackKey", &PlayerInput::attackKey)
        .Field("detectInputDevice", &PlayerInput::detectInputDevice)
        .Method("SetLockAllInput", &PlayerInput::SetLockAllInput)
        .Method("Attack", &PlayerInput::Attack);

    DeclareGenericAnimationActionMembers(registry.Class<GenericAnimationAction>());
}

}  // namespace sorvi::controller
