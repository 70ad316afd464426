/*
 * Adds two skills with their cool-down overlays to the equipment scene, so that skill tests share
 * one setup. The constructor builds both under the base scene's Canvas and lists them in a
 * SistemSkill.
 */
#pragma once
#include <string>
#include <vector>

#include "EquipmentFixture.h"
#include "game/equipment/SistemSkill.h"
#include "game/equipment/SkillSystem.h"
#include "platform/render/Image.h"
#include "platform/render/Text.h"

namespace sorvi::game::testing {

// The equipment scene plus two skills A (5 s) and B (3 s), each with its button overlay, in a
// SistemSkill list.
class SkillTest : public EquipmentTest {
protected:
    // Raw pointers to objects and components made through the engine; they must not be used after
    // those objects are destroyed.
    struct SkillParts {
        SkillSystem* skill = nullptr;
        runtime::GameObject* overlay = nullptr;
        render::Image* fill = nullptr;
        render::Text* text = nullptr;
    };

    SkillTest() {
        // The result is dereferenced unchecked, so the base fixture must have made the Canvas by
        // now.
        runtime::GameObject& canvas = *engine.Find("Canvas");
        a = MakeSkill("A", 5.0f, canvas);
        b = MakeSkill("B", 3.0f, canvas);
        skills = &engine.CreateObject("Skills").AddComponent<SistemSkill>();
        // The order fixes the numbers that tests pass to BtnSkillCD: 0 is A and 1 is B.
        skills->Skill = {a.skill, b.skill};
    }

    SkillParts MakeSkill(const std::string& name, float coolDown, runtime::GameObject& canvas) {
        SkillParts parts;
        runtime::GameObject& button = engine.CreateObject("Skill" + name, &canvas.GetTransform());
        parts.skill = &button.AddComponent<SkillSystem>();
        parts.skill->LamaCoolDown = coolDown;
        parts.overlay = &engine.CreateObject("Atas", &button.GetTransform());
        parts.fill = &parts.overlay->AddComponent<render::Image>();
        runtime::GameObject& text = engine.CreateObject("CD", &button.GetTransform());
        parts.text = &text.AddComponent<render::Text>();
        // Both start hidden, so a test that finds them active knows that using the skill showed
        // them.
        parts.overlay->SetActive(false);
        text.SetActive(false);
        parts.skill->ObjectAtas = parts.overlay;
        parts.skill->ObjGambar = parts.fill;
        parts.skill->TeksCD = parts.text;
        return parts;
    }

    SkillParts a;
    SkillParts b;
    SistemSkill* skills = nullptr;
};

}  // namespace sorvi::game::testing
