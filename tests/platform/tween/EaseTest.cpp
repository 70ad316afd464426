/*
 * Compares every easing with a table of known values at five points, then checks the name tables
 * that turn easings and loop types into text and back. Each table row becomes its own test
 * instance, named after its easing, and runs both the value check and the clamping check. The
 * remaining tests tie the table's size to the list of names and pin down what unknown names and
 * values give.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <array>
#include <set>
#include <string>

#include "platform/tween/Ease.h"
#include "platform/tween/LoopType.h"

namespace sorvi::tween {
namespace {

struct EaseCase {
    Ease ease;
    // For example, at 0.25 InQuad gives 0.25 * 0.25 = 0.0625 and OutQuad gives 1 - 0.75 * 0.75 =
    // 0.4375. Results may leave the range 0 to 1: InBack dips to about -0.088 and OutBack rises to
    // about 1.088.
    std::array<float, 5> values;  // at 0, 0.25, 0.5, 0.75, 1
};

// Values of the standard equations, worked out independently in double precision.
constexpr EaseCase kCases[] = {
    {Ease::Linear, {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}},
    {Ease::InSine, {0.0f, 0.07612047f, 0.2928932f, 0.6173166f, 1.0f}},
    {Ease::OutSine, {0.0f, 0.3826834f, 0.7071068f, 0.9238795f, 1.0f}},
    {Ease::InOutSine, {0.0f, 0.1464466f, 0.5f, 0.8535534f, 1.0f}},
    {Ease::InQuad, {0.0f, 0.0625f, 0.25f, 0.5625f, 1.0f}},
    {Ease::OutQuad, {0.0f, 0.4375f, 0.75f, 0.9375f, 1.0f}},
    {Ease::InOutQuad, {0.0f, 0.125f, 0.5f, 0.875f, 1.0f}},
    {Ease::InCubic, {0.0f, 0.015625f, 0.125f, 0.421875f, 1.0f}},
    {Ease::OutCubic, {0.0f, 0.578125f, 0.875f, 0.984375f, 1.0f}},
    {Ease::InOutCubic, {0.0f, 0.0625f, 0.5f, 0.9375f, 1.0f}},
    {Ease::InQuart, {0.0f, 0.00390625f, 0.0625f, 0.3164062f, 1.0f}},
    {Ease::OutQuart, {0.0f, 0.6835938f, 0.9375f, 0.9960938f, 1.0f}},
    {Ease::InOutQuart, {0.0f, 0.03125f, 0.5f, 0.96875f, 1.0f}},
    {Ease::InQuint, {0.0f, 0.0009765625f, 0.03125f, 0.2373047f, 1.0f}},
    {Ease::OutQuint, {0.0f, 0.7626953f, 0.96875f, 0.9990234f, 1.0f}},
    {Ease::InOutQuint, {0.0f, 0.015625f, 0.5f, 0.984375f, 1.0f}},
    {Ease::InExpo, {0.0f, 0.005524272f, 0.03125f, 0.1767767f, 1.0f}},
    {Ease::OutExpo, {0.0f, 0.8232233f, 0.96875f, 0.9944757f, 1.0f}},
    {Ease::InOutExpo, {0.0f, 0.015625f, 0.5f, 0.984375f, 1.0f}},
    {Ease::InCirc, {0.0f, 0.03175416f, 0.1339746f, 0.3385622f, 1.0f}},
    {Ease::OutCirc, {0.0f, 0.6614378f, 0.8660254f, 0.9682458f, 1.0f}},
    {Ease::InOutCirc, {0.0f, 0.0669873f, 0.5f, 0.9330127f, 1.0f}},
    {Ease::InBack, {0.0f, -0.06413656f, -0.0876975f, 0.1825903f, 1.0f}},
    {Ease::OutBack, {0.0f, 0.8174097f, 1.087697f, 1.064137f, 1.0f}},
    {Ease::InOutBack, {0.0f, -0.09968184f, 0.5f, 1.099682f, 1.0f}},
    {Ease::InElastic, {0.0f, -0.005524272f, -0.015625f, 0.08838835f, 1.0f}},
    {Ease::OutElastic, {0.0f, 0.9116117f, 1.015625f, 1.005524f, 1.0f}},
    {Ease::InOutElastic, {0.0f, 0.01196944f, 0.5f, 0.9880306f, 1.0f}},
    {Ease::InBounce, {0.0f, 0.02734375f, 0.234375f, 0.5273438f, 1.0f}},
    {Ease::OutBounce, {0.0f, 0.4726562f, 0.765625f, 0.9726562f, 1.0f}},
    {Ease::InOutBounce, {0.0f, 0.1171875f, 0.5f, 0.8828125f, 1.0f}},
};

// GoogleTest finds this by argument type and uses it to print the parameter. Without it a failing
// case would be shown as raw bytes.
void PrintTo(const EaseCase& c, std::ostream* os) {
    *os << EaseName(c.ease);
}

class EaseValues : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseValues, MatchTheStandardEquations) {
    const EaseCase& c = GetParam();
    // Must keep the same order as the five values in each row, since one index walks both.
    constexpr float kAt[] = {0.0f, 0.25f, 0.5f, 0.75f, 1.0f};
    for (size_t i = 0; i < 5; ++i) {
        // The table holds about seven significant digits and Evaluate returns a float, so a small
        // tolerance absorbs the rounding.
        EXPECT_NEAR(Evaluate(c.ease, kAt[i]), c.values[i], 2e-6f) << EaseName(c.ease) << " at " << kAt[i];
    }
}

TEST_P(EaseValues, ClampProgressOutsideZeroToOne) {
    const Ease ease = GetParam().ease;
    // It is the progress that is clamped, not the result: -0.5 counts as 0 and 1.5 as 1.
    // Unclamped, Linear would give -0.5 and 1.5 here.
    EXPECT_FLOAT_EQ(Evaluate(ease, -0.5f), Evaluate(ease, 0.0f)) << EaseName(ease);
    EXPECT_FLOAT_EQ(Evaluate(ease, 1.5f), Evaluate(ease, 1.0f)) << EaseName(ease);
}

INSTANTIATE_TEST_SUITE_P(EveryEase, EaseValues, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(EaseName(info.param.ease)); });

TEST(EaseTable, CoversEveryEasingOnceAndTheDefaultIsOutQuad) {
    // An easing added to the names without a row of expected values makes the counts differ and
    // fails here.
    EXPECT_EQ(std::size(kCases), kEaseNames.size());
    std::set<std::string_view> names;
    for (const auto& row : kEaseNames) {
        // The second part of insert's result is false when the name was already in the set, which
        // catches duplicates.
        EXPECT_TRUE(names.insert(row.name).second) << row.name;
        EXPECT_EQ(ParseEase(row.name), row.value);
        EXPECT_EQ(EaseName(row.value), row.name);
    }
    EXPECT_EQ(kDefaultEase, Ease::OutQuad);
    EXPECT_EQ(EaseName(Ease::OutQuad), "OutQuad");
}

TEST(EaseTable, UnknownNamesAndValuesFindNothing) {
    EXPECT_EQ(ParseEase("outquad"), std::nullopt);  // names are case-sensitive
    EXPECT_EQ(ParseEase(""), std::nullopt);
    EXPECT_EQ(EaseName(static_cast<Ease>(200)), "");
    // An unlisted value returns the progress unchanged. OutQuad, the default, would give 0.4375 at
    // this point, so the check also shows that the default is not used instead.
    EXPECT_FLOAT_EQ(Evaluate(static_cast<Ease>(200), 0.25f), 0.25f);
}

TEST(LoopTypeTable, NamesRoundTrip) {
    for (const auto& row : kLoopTypeNames) {
        EXPECT_EQ(ParseLoopType(row.name), row.value);
        EXPECT_EQ(LoopTypeName(row.value), row.name);
    }
    EXPECT_EQ(ParseLoopType("Yoyo"), LoopType::Yoyo);
    EXPECT_EQ(ParseLoopType("PingPong"), std::nullopt);
}

}  // namespace
}  // namespace sorvi::tween
