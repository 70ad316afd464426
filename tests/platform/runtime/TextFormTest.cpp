/*
 * Pins the exact text that float, vector and colour values turn into. FloatText is held to the
 * shortest spelling that reads back as the same float, and DecimalText to one that does so without
 * an exponent, while VectorText and ColorText round to one and three decimals. Tables cover the
 * awkward values, and loops over sixty powers of ten check the way back through strtof.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "platform/runtime/TextForm.h"

namespace sorvi::runtime {
namespace {

TEST(TextFormTest, FloatTextIsTheShortestExactSpelling) {
    struct Case {
        float value;
        const char* text;
    };
    // The shorter of the plain and the exponent form wins, and the plain one on a tie: 0.001 and
    // 1e-03 both take five characters, but 1e-05 beats 0.00001. Negative zero loses its sign.
    const Case cases[] = {
        {4.0f, "4"},
        {4.5f, "4.5"},
        {0.35f, "0.35"},
        {-2.25f, "-2.25"},
        {0.0f, "0"},
        {-0.0f, "0"},
        {0.1f, "0.1"},
        {1.0f / 3.0f, "0.33333334"},
        {100.0f, "100"},
        {0.001f, "0.001"},
        {123456.7f, "123456.7"},
        {16777216.0f, "16777216"},
        {1e-5f, "1e-05"},
        {1e-7f, "1e-07"},
        {2e7f, "2e+07"},
        {std::numeric_limits<float>::max(), "3.4028235e+38"},
        {std::numeric_limits<float>::denorm_min(), "1e-45"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FloatText(c.value), c.text);
    }
}

TEST(TextFormTest, FloatTextReadsBackAsTheSameFloat) {
    // Walk magnitudes from tiny to huge with awkward mantissas.
    for (float v = 1e-30f; v < 1e30f; v *= 3.7f) {
        // The neighbouring float towards zero differs from v in the last bit only, so a text with
        // too few digits would read back as the wrong one of the two.
        for (float value : {v, -v, std::nextafter(v, 0.0f)}) {
            const std::string text = FloatText(value);
            EXPECT_EQ(std::strtof(text.c_str(), nullptr), value) << text;
        }
    }
}

TEST(TextFormTest, DecimalTextIsTheShortestExactSpellingWithoutAnExponent) {
    struct Case {
        float value;
        const char* text;
    };
    // The same values as above can differ in form: 2e7 is written out as 20000000. The largest
    // float gets all 39 digits of its integer value.
    const Case cases[] = {
        {4.0f, "4"},
        {0.35f, "0.35"},
        {-0.0f, "0"},
        {1e-4f, "0.0001"},
        {-2e-5f, "-0.00002"},
        {1.0f / 3.0f, "0.33333334"},
        {2e7f, "20000000"},
        {std::numeric_limits<float>::max(), "340282346638528859811704183484516925440"},
        {std::numeric_limits<float>::denorm_min(), "0.000000000000000000000000000000000000000000001"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DecimalText(c.value), c.text);
    }
    for (float v = 1e-30f; v < 1e30f; v *= 3.7f) {
        const std::string text = DecimalText(v);
        EXPECT_EQ(std::strtof(text.c_str(), nullptr), v) << text;
        EXPECT_EQ(text.find('e'), std::string::npos) << text;
    }
}

TEST(TextFormTest, VectorTextHasOneDecimalAndNoNegativeZero) {
    struct Case {
        Vector3 value;
        const char* text;
    };
    // The sign is judged after rounding: -0.04 becomes 0.0 without a minus, while -0.05f becomes
    // -0.1. Rounding may also carry into the whole part, as -99.96 to -100.0.
    const Case cases[] = {
        {{1, -2.5f, 0}, "(1.0, -2.5, 0.0)"},
        {{-0.0f, -0.04f, 0.04f}, "(0.0, 0.0, 0.0)"},
        {{-0.05f, 0.05f, -0.0499f}, "(-0.1, 0.1, 0.0)"},  // 0.05f is a hair above 0.05
        {{1234.56f, -99.96f, 7.0f}, "(1234.6, -100.0, 7.0)"},
        {{1e20f, -1e-20f, 0}, "(100000002004087734272.0, 0.0, 0.0)"},  // fixed notation, every digit
    };
    for (const Case& c : cases) {
        EXPECT_EQ(VectorText(c.value), c.text);
    }
    EXPECT_EQ(VectorText(Vector2(3.25f, -0.01f)), "(3.2, 0.0)");  // 3.25 is exact and ties to even
    EXPECT_EQ(VectorText(Vector2(-7.0f, 0.5f)), "(-7.0, 0.5)");
}

TEST(TextFormTest, ColorTextHasThreeDecimals) {
    struct Case {
        Color value;
        const char* text;
    };
    // Rounding works as for vectors, with three decimals: -0.0004 loses its sign and 0.9996
    // carries to 1.000.
    const Case cases[] = {
        {{1.0f, 0.5f, 0.0f, 1.0f}, "RGBA(1.000, 0.500, 0.000, 1.000)"},
        {Color::Clear(), "RGBA(0.000, 0.000, 0.000, 0.000)"},
        {{-0.0004f, 0.0006f, 0.9996f, 0.25f}, "RGBA(0.000, 0.001, 1.000, 0.250)"},
        {{2.0f, -0.5f, 0.123456f, 1.0f}, "RGBA(2.000, -0.500, 0.123, 1.000)"},  // out of range is shown as is
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ColorText(c.value), c.text);
    }
}

}  // namespace
}  // namespace sorvi::runtime
