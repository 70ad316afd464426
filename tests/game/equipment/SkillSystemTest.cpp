/*
 * Checks a skill's cool-down: the lock, the countdown text, the fill tween and the weapon draw
 * that comes with using it. The lock lasts one second less than LamaCoolDown while the fill tween
 * runs for the full time, so the two end at different moments. Most tests go through BtnSkillCD
 * with an index into the skill list; some call SkillTerpanggil on a skill directly. Times are
 * picked just before or after an expected change, with room for a frame or two.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "SkillFixture.h"
#include "common/CaseName.h"
#include "platform/runtime/Routine.h"
#include "platform/tween/Tweens.h"

namespace sorvi::game {
namespace {

// Runs a check in the routine phase of the frame `seconds` from now, after the routines of
// components made before it (the skill's own cool-down among them) and before the tweens advance.
class Watch final : public runtime::Component {
public:
    static constexpr std::string_view kClassName = "Watch";
    void At(float seconds, std::function<void()> check) {
        // Delay and check are passed as parameters, which the coroutine keeps in its own frame.
        // Captures would live in the temporary lambda, which is gone when the routine resumes
        // after the wait.
        StartRoutine(
            [](float wait, std::function<void()> fn) -> runtime::Routine {
                co_await runtime::Seconds(wait);
                fn();
            },
            seconds, std::move(check));
    }
};

class SkillSystemTest : public testing::SkillTest {
protected:
    // The countdown texts shown while the text object is active, with the time each appeared.
    struct Shown {
        std::string text;
        float time;
    };
    // Steps frame by frame for the given time and notes each change of the visible text with the
    // time of that frame.
    std::vector<Shown> RecordTexts(const SkillParts& parts, float seconds) {
        std::vector<Shown> out;
        const float end = engine.GetTime().Now() + seconds;
        // Starting from the present text keeps it out of the result: after a five-second skill is
        // used, "4" is not listed and the first entry is "3".
        std::string last = parts.text->text;
        while (engine.GetTime().Now() < end) {
            engine.StepFrame();
            if (parts.text->GetGameObject().IsActiveSelf() && parts.text->text != last) {
                last = parts.text->text;
                out.push_back({last, engine.GetTime().Now()});
            }
        }
        return out;
    }
};

TEST_F(SkillSystemTest, ACoolDownOfFiveLocksForFourSecondsCountingFourThreeTwoOne) {
    Begin();
    const float start = engine.GetTime().Now();
    skills->BtnSkillCD(0);
    EXPECT_TRUE(a.skill->SkillTerpakai);
    EXPECT_TRUE(a.overlay->IsActiveSelf());
    EXPECT_TRUE(a.text->GetGameObject().IsActiveSelf());
    EXPECT_FLOAT_EQ(a.fill->GetFillAmount(), 1.0f);
    EXPECT_EQ(a.text->text, "4");
    EXPECT_TRUE(weapon->pakai);

    // The text changes at about 1, 2 and 3 s. Stopping at 3.9 s leaves the unlock at 4 s to the
    // separate check below.
    std::vector<Shown> texts = RecordTexts(a, 3.9f);
    ASSERT_EQ(texts.size(), 3u);
    const char* expected[] = {"3", "2", "1"};
    for (size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(texts[i].text, expected[i]);
        EXPECT_NEAR(texts[i].time - start, static_cast<float>(i + 1), 0.02f);
    }
    EXPECT_TRUE(a.skill->SkillTerpakai) << "still locked just before 4 s";
    const float unlocked = StepUntil([&] { return !a.skill->SkillTerpakai; });
    EXPECT_NEAR(unlocked - start, 4.0f, 0.02f);
    EXPECT_FALSE(a.overlay->IsActiveSelf());
    EXPECT_FALSE(a.text->GetGameObject().IsActiveSelf());
    EXPECT_EQ(a.skill->RunningRoutineCount(), 0u) << "the lock's end stops the countdown";
}

TEST_F(SkillSystemTest, TheFillRunsFiveSecondsAndIsCutToZeroWhenTheLockEnds) {
    // Made after the skills, so at the same moment its check runs after the skill's own routine
    // has ended the lock.
    Watch& watch = engine.CreateObject("Watch").AddComponent<Watch>();
    Begin();
    skills->BtnSkillCD(0);
    // Both start with values that fail the checks below, so a Watch that never fired would be
    // noticed.
    float atLockEnd = -1.0f;
    bool lockedThen = true;
    watch.At(4.0f, [&] {
        atLockEnd = a.fill->GetFillAmount();
        lockedThen = a.skill->SkillTerpakai;
    });
    Run(2.5f);
    // The wide bounds ask just that the tween is under way, without fixing its curve.
    EXPECT_GT(a.fill->GetFillAmount(), 0.05f);
    EXPECT_LT(a.fill->GetFillAmount(), 0.95f);
    // This reaches 4.1 s, past the watched moment. The fill is judged by the value noted at 4 s,
    // since the tween still runs until 5 s and may write it again. The last run goes to 5.1 s.
    Run(1.6f);
    EXPECT_FALSE(lockedThen);
    EXPECT_FLOAT_EQ(atLockEnd, 0.0f);
    Run(1.0f);
    EXPECT_FLOAT_EQ(a.fill->GetFillAmount(), 0.0f) << "the five-second tween ends at 0";
}

TEST_F(SkillSystemTest, UsingAnotherSkillJumpsTheFirstFillToZeroButNotItsLock) {
    Begin();
    skills->BtnSkillCD(0);
    Run(1.0f);
    ASSERT_GT(a.fill->GetFillAmount(), 0.1f);
    bool callbackRan = false;
    // An unrelated ten-second move, present to show how far the effect of using a skill reaches.
    // It is nowhere near its end when B is used, so a position of 5 means that it was forced
    // there.
    runtime::GameObject& mover = engine.CreateObject("Mover");
    engine.GetService<tween::Tweens>()
        .Move(mover.GetTransform(), runtime::Vector3(5.0f, 0.0f, 0.0f), 10.0f)
        .OnComplete([&] { callbackRan = true; });
    engine.StepFrame();

    // Six seconds give B a lock of 5 s. With A used at 0 s and B at about 1 s, A opens at 4 s and
    // B at about 6 s; the checks fall at about 3.5, 4.1 and 6.1 s.
    b.skill->LamaCoolDown = 6.0f;
    skills->BtnSkillCD(1);
    EXPECT_FLOAT_EQ(a.fill->GetFillAmount(), 0.0f);
    EXPECT_FLOAT_EQ(mover.GetTransform().GetPosition().x, 5.0f) << "every tween of the game completes";
    EXPECT_FALSE(callbackRan) << "without its completion callback";
    EXPECT_TRUE(a.skill->SkillTerpakai);
    EXPECT_TRUE(b.skill->SkillTerpakai);
    Run(2.5f);  // about 3.5 s after A was used
    EXPECT_TRUE(a.skill->SkillTerpakai);
    Run(0.6f);
    EXPECT_FALSE(a.skill->SkillTerpakai);
    EXPECT_TRUE(b.skill->SkillTerpakai) << "B locks for 5 s from its use";
    Run(2.0f);
    EXPECT_FALSE(b.skill->SkillTerpakai);
}

TEST_F(SkillSystemTest, PressingACoolingSkillDrawsTheWeaponAndChangesNothingElse) {
    weapon->ID_Weap = 1;
    Begin();
    skills->BtnSkillCD(0);
    Run(1.5f);
    // The first use drew the weapon, so it is put away here to make a second draw visible.
    weapon->SimpanSenjataOtomatis();
    const std::string text = a.text->text;
    const float fill = a.fill->GetFillAmount();
    skills->BtnSkillCD(0);
    EXPECT_TRUE(weapon->pakai);
    EXPECT_EQ(ModelRow(), "010");
    EXPECT_EQ(a.text->text, text);
    EXPECT_FLOAT_EQ(a.fill->GetFillAmount(), fill);
    // This is 4.1 s after the first use but 2.6 s after the second press, so a lock restarted by
    // that press would still hold.
    Run(2.6f);
    EXPECT_FALSE(a.skill->SkillTerpakai) << "the lock still ends 4 s after the first use";
}

TEST_F(SkillSystemTest, UsingASkillDrawsTheWeaponAndRestartsTheAutoHolster) {
    weapon->ID_Weap = 1;
    weapon->AutoHideKah = true;
    Begin();
    weapon->PakaiSenjataOtomatis();
    Run(2.0f);
    skills->BtnSkillCD(1);
    EXPECT_TRUE(weapon->pakai);
    EXPECT_FLOAT_EQ(weapon->s, 0.0f);
    // The draw was 2 s before the skill. Without a restart the weapon would be put away 1 s after
    // the skill, well inside this run; with it, the holster falls between 2.5 and 3.1 s.
    Run(2.5f);
    EXPECT_TRUE(weapon->pakai) << "three seconds count from the skill";
    Run(0.6f);
    EXPECT_FALSE(weapon->pakai);
}

TEST_F(SkillSystemTest, AFractionalCoolDownShowsTheShortestText) {
    Begin();
    // Changed after Begin, so the cool-down has to be read when the skill is used. 2.5 - 1 gives a
    // lock and first text of 1.5, then 0.5 one second later.
    a.skill->LamaCoolDown = 2.5f;
    a.skill->SkillTerpanggil();
    EXPECT_EQ(a.text->text, "1.5");
    Run(1.05f);
    EXPECT_EQ(a.text->text, "0.5");
    EXPECT_TRUE(a.skill->SkillTerpakai);
    Run(0.5f);
    EXPECT_FALSE(a.skill->SkillTerpakai) << "locked for 1.5 s";
}

TEST_F(SkillSystemTest, ASkillCanBeUsedAgainOnceUnlocked) {
    Begin();
    skills->BtnSkillCD(1);
    // B has a cool-down of 3 s and so a lock of 2 s, which has just ended.
    Run(2.1f);
    ASSERT_FALSE(b.skill->SkillTerpakai);
    skills->BtnSkillCD(1);
    EXPECT_TRUE(b.skill->SkillTerpakai);
    EXPECT_EQ(b.text->text, "2");
    // One routine for the lock and one for the countdown; anything left over from the first use
    // would raise the number.
    EXPECT_EQ(b.skill->RunningRoutineCount(), 2u);
}

// A skill number that cannot be used and the error text it must give.
struct BadNumber {
    int32_t id;
    const char* error;
};

class BadSkillNumbers : public testing::SkillTest, public ::testing::WithParamInterface<BadNumber> {};

TEST_P(BadSkillNumbers, AreOneErrorLineAndDrawNothing) {
    // The empty entry makes the list three long, so 2 is in range but unset while 3 is the first
    // number outside.
    skills->Skill.push_back(nullptr);
    Begin();
    engine.GetLog().Clear();
    skills->BtnSkillCD(GetParam().id);
    errors.ExpectWith({GetParam().error});
    // Using a valid skill draws the weapon, so the number must be checked before the draw.
    EXPECT_FALSE(weapon->pakai);
}

INSTANTIATE_TEST_SUITE_P(Designer, BadSkillNumbers,
                         ::testing::Values(BadNumber{3, "ignored: index 3 is outside Skill (length 3)"},
                                           BadNumber{-1, "ignored: index -1 is outside Skill (length 3)"},
                                           BadNumber{2, "Skill 2 of Skills (SistemSkill) is not set"}),
                         [](const auto& info) { return sorvi::testing::CaseName(info.param.error); });

TEST_F(SkillSystemTest, AMissingOverlayIsOneErrorLineAndNoLock) {
    Begin();
    a.skill->ObjGambar = nullptr;
    engine.GetLog().Clear();
    a.skill->SkillTerpanggil();
    errors.ExpectWith({"ObjGambar is not set"});
    // The references have to be checked before the skill locks or draws. A lock set first would
    // leave the skill marked as used with no cool-down running to free it.
    EXPECT_FALSE(a.skill->SkillTerpakai);
    EXPECT_FALSE(weapon->pakai);
}

}  // namespace
}  // namespace sorvi::game
