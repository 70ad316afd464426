/*
 * Turns records into JSON text and back, and checks that values survive exactly and that bad text
 * is refused with an error saying where. A layout names the fields and their types, a record holds
 * the values, and `RebuildRecord` checks text against a layout to give either a record or an
 * error. `FullLayout()` and `FullRecord()` describe the same fields and must change together. The
 * refused cases are edits of that record's serialized text, so they also depend on its exact
 * values and on the compact form the serializer writes.
 */
#include "platform/save/RecordCodec.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
#include <vector>

#include "common/FloatEdges.h"

namespace sorvi::save {
namespace {

using runtime::Vector3;

// The layout of one list entry, handed out as a shared pointer to const, the form `AddList` is
// given. Its names and types must match what `Entry()` sets, since a missing, unknown or
// differently tagged field makes the rebuild fail.
std::shared_ptr<const RecordLayout> EntryLayout() {
    auto entry = std::make_shared<RecordLayout>("IDAmountIndexSaveData");
    entry->Add("ID", FieldType::UInt32)
        .Add("Amount", FieldType::Int32)
        .Add("Index", FieldType::Int32)
        .Add("Collection", FieldType::String);
    return entry;
}

// The name "Everything" comes back in the error expected by the `NotAnObject` case. The field
// "none" is a second string, there to carry a missing value next to the ordinary one in "s".
RecordLayout FullLayout() {
    RecordLayout layout("Everything");
    layout.Add("i", FieldType::Int32)
        .Add("u", FieldType::UInt32)
        .Add("f", FieldType::Float32)
        .Add("b", FieldType::Bool)
        .Add("s", FieldType::String)
        .Add("none", FieldType::String)
        .Add("v", FieldType::Vector3)
        .Add("d", FieldType::Float64)
        .AddList("list", EntryLayout());
    return layout;
}

Record Entry(uint32_t id, int32_t amount, int32_t index, std::string collection) {
    Record r;
    r.SetUInt32("ID", id)
        .SetInt32("Amount", amount)
        .SetInt32("Index", index)
        .SetString("Collection", collection);
    return r;
}

// The values sit where a careless codec would lose something: integers at the ends of their
// ranges, a string with quotes and a two-byte UTF-8 character, a string without a value, and a
// list ID of 4000000000, which is too big for a signed 32-bit integer.
Record FullRecord() {
    Record r;
    // `RefusedCases()` searches the serialized text for several of these numbers, such as
    // -2147483648 and 4294967295, so changing one here means changing it there.
    r.SetInt32("i", std::numeric_limits<int32_t>::min())
        .SetUInt32("u", std::numeric_limits<uint32_t>::max())
        .SetFloat("f", 0.35f)
        .SetBool("b", true)
        .SetString("s", "Map1 \"quoted\" \xC3\xA9")
        .SetString("none", std::nullopt)
        .SetVector3("v", Vector3(1.5f, -0.1f, 1e30f))
        .SetDouble("d", 0.1)
        .SetList("list", {Entry(7, 3, 0, "Main"), Entry(4000000000u, -1, 3, "")});
    return r;
}

TEST(RecordCodecTest, EveryFieldTypeRoundTripsExactly) {
    const Record original = FullRecord();
    const std::string text = SerializeRecord(original);
    const RebuildResult result = RebuildRecord(text, FullLayout());
    // Stops the test before the empty optional would be dereferenced, and prints the text that was
    // refused.
    ASSERT_TRUE(result.record.has_value()) << result.error << "\n" << text;
    EXPECT_EQ(*result.record, original);
    EXPECT_FALSE(result.record->GetString("none").has_value())
        << "a string without a value stays without one";
}

TEST(RecordCodecTest, FieldsAreKeyedByNameAndTaggedByTypeInFieldOrder) {
    Record r;
    // The empty braces give a string without a value, which is written as null and not as "". The
    // floats show the number format: 1.0f keeps its ".0", and 0.1f is written as 0.1, not as the
    // longer decimal of its exact value.
    r.SetVector3("SavePos", Vector3(1.0f, 2.0f, 3.0f))
        .SetFloat("SaveWaktuSaatIni", 0.1f)
        .SetString("NamaScene", {});
    EXPECT_EQ(SerializeRecord(r), R"({"SavePos":{"type":"vector3","value":[1.0,2.0,3.0]},)"
                                  R"("SaveWaktuSaatIni":{"type":"float32","value":0.1},)"
                                  R"("NamaScene":{"type":"string","value":null}})");
}

// JSON has no number for NaN or infinity, so the codec needs its own form for them. Only the round
// trip is checked here, not how that form looks.
TEST(RecordCodecTest, NonFiniteFloatsRoundTrip) {
    RecordLayout layout("F");
    layout.Add("a", FieldType::Float32).Add("b", FieldType::Float32).Add("c", FieldType::Float32);
    Record r;
    r.SetFloat("a", std::numeric_limits<float>::quiet_NaN())
        .SetFloat("b", std::numeric_limits<float>::infinity())
        .SetFloat("c", -std::numeric_limits<float>::infinity());
    const RebuildResult result = RebuildRecord(SerializeRecord(r), layout);
    ASSERT_TRUE(result.record.has_value()) << result.error;
    // NaN compares unequal even to itself, so an equality check could not pass.
    EXPECT_TRUE(std::isnan(result.record->GetFloat("a")));
    EXPECT_EQ(result.record->GetFloat("b"), std::numeric_limits<float>::infinity());
    EXPECT_EQ(result.record->GetFloat("c"), -std::numeric_limits<float>::infinity());
}

// Values are compared by their bits, because `==` takes -0.0 and 0.0 for the same number and would
// hide a lost sign.
TEST(RecordCodecTest, EdgeFloatsReadBackAsThemselves) {
    RecordLayout layout("F");
    layout.Add("f", FieldType::Float32).Add("v", FieldType::Vector3);
    std::vector<float> values(std::begin(sorvi::testing::kFloatEdges), std::end(sorvi::testing::kFloatEdges));
    values.push_back(sorvi::testing::kDoubleRoundingFloat);
    for (const float f : values) {
        SCOPED_TRACE(sorvi::testing::ShortestText(f));
        Record r;
        // The vector carries the value and its negation, so each edge is also tried with the
        // opposite sign and inside an array.
        r.SetFloat("f", f).SetVector3("v", Vector3(f, -f, f));
        const std::string text = SerializeRecord(r);
        const RebuildResult result = RebuildRecord(text, layout);
        ASSERT_TRUE(result.record.has_value()) << result.error << "\n" << text;
        EXPECT_EQ(sorvi::testing::FloatBits(result.record->GetFloat("f")), sorvi::testing::FloatBits(f));
        const Vector3 v = result.record->GetVector3("v");
        EXPECT_EQ(sorvi::testing::FloatBits(v.x), sorvi::testing::FloatBits(f));
        EXPECT_EQ(sorvi::testing::FloatBits(v.y), sorvi::testing::FloatBits(-f));
    }
}

TEST(RecordCodecTest, DoublesReadBackAsThemselves) {
    RecordLayout layout("D");
    layout.Add("d", FieldType::Float64);
    // The literal 9007199254740993.0 is 2^53 + 1, which a double cannot hold; it is already
    // rounded to 9007199254740992 before it is written. The largest, lowest and smallest subnormal
    // values test the ends of the range.
    const double values[] = {0.1,
                             -0.0,
                             1234567.25,
                             9007199254740993.0,
                             std::numeric_limits<double>::max(),
                             std::numeric_limits<double>::lowest(),
                             std::numeric_limits<double>::denorm_min(),
                             std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity(),
                             std::numeric_limits<double>::quiet_NaN()};
    for (const double d : values) {
        Record r;
        r.SetDouble("d", d);
        const std::string text = SerializeRecord(r);
        SCOPED_TRACE(text);
        const RebuildResult result = RebuildRecord(text, layout);
        ASSERT_TRUE(result.record.has_value()) << result.error;
        const double back = result.record->GetDouble("d");
        // Any NaN is accepted here; the bits are compared only for the other values, where they
        // also tell -0.0 from 0.0.
        if (std::isnan(d)) {
            EXPECT_TRUE(std::isnan(back));
        } else {
            EXPECT_EQ(std::bit_cast<uint64_t>(back), std::bit_cast<uint64_t>(d));
        }
    }
}

// Numbers are read to the nearest float: up to half a step above the largest one they are that float,
// from there on they are refused.
TEST(RecordCodecTest, NumbersNearTheFloatRangeEnd) {
    RecordLayout layout("F");
    layout.Add("f", FieldType::Float32);
    // The number goes into the JSON as typed. Most of these are not the shortest text of a float,
    // so the serializer would not write them itself.
    const auto read = [&](const std::string& number) {
        return RebuildRecord(R"({"f":{"type":"float32","value":)" + number + "}}", layout);
    };
    // The largest float is about 3.40282347e38 and the halfway point to the next step about
    // 3.40282357e38. All three lie between the two in size, so they round back to the largest
    // float; `fabs` below lets the negative one share the check.
    for (const char* largest : {"3.4028235e38", "3.40282356e38", "-3.4028235677e38"}) {
        const RebuildResult result = read(largest);
        ASSERT_TRUE(result.record.has_value()) << largest << ": " << result.error;
        EXPECT_EQ(std::fabs(result.record->GetFloat("f")), std::numeric_limits<float>::max()) << largest;
    }
    // 3.4028236e38 is just past the halfway point. 1e300 fits a double easily, so it is the float
    // range that has to refuse it.
    for (const char* beyond : {"3.4028236e38", "-3.4028236e38", "1e300"}) {
        const RebuildResult result = read(beyond);
        EXPECT_FALSE(result.record.has_value()) << beyond;
        EXPECT_NE(result.error.find("does not fit a 32-bit float"), std::string::npos) << result.error;
    }
}

TEST(RecordCodecTest, TheRebuiltRecordHasTheLayoutsFieldOrder) {
    RecordLayout layout("P");
    layout.Add("a", FieldType::Int32).Add("b", FieldType::Int32);
    // The text gives "b" before "a". The rebuilt record must follow the layout instead, so "a"
    // comes first.
    const RebuildResult result =
        RebuildRecord(R"({"b":{"type":"int32","value":2},"a":{"type":"int32","value":1}})", layout);
    ASSERT_TRUE(result.record.has_value()) << result.error;
    ASSERT_EQ(result.record->Size(), 2u);
    EXPECT_EQ(result.record->Fields()[0].name, "a");
    EXPECT_EQ(result.record->GetInt32("b"), 2);
}

// One broken text and the beginning of the error it must give. For text that parses, that
// beginning is the path to the broken part, such as `/list/value/0/ID/type:`.
struct RefusedCase {
    const char* name;
    std::string text;
    const char* where;  // expected at the start of the error
};

// Closes the object that a case opened inside the record.
std::string AddBrace(std::string text) {
    // Inserts before the last character, which must be a closing brace: a text ending in `]}}`
    // then ends in `]}}}`. `ListNotArray` needs this because its edit opens one more object than
    // it closes.
    return text.insert(text.size() - 1, "}");
}

// Each case breaks one thing in an otherwise valid record of FullLayout().
std::vector<RefusedCase> RefusedCases() {
    const std::string good = SerializeRecord(FullRecord());
    // Replaces the first match only, so `from` must be long enough to pick out the intended field.
    // It has to match the serialized text exactly: if it is not found, the position is `npos` and
    // `replace` throws.
    auto with = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        const size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return text.replace(at, from.size(), to);
    };
    // `NotJson` cuts off the closing `]}}`. The range cases go one step too far: -2147483649 is
    // one below the smallest int32 and 4294967296 one above the largest uint32. The value 7 is the
    // ID of the first list entry, which is why that path contains index 0.
    return {
        {"NotJson", good.substr(0, good.size() - 3), "not JSON"},
        {"NotAnObject", "[1, 2, 3]", "/: expected a Everything record"},
        {"MissingField", with(R"("b":{"type":"bool","value":true},)", ""), "/b: missing"},
        {"UnknownField", with(R"({"i":)", R"({"extra":{"type":"int32","value":1},"i":)"),
         "/extra: not a field"},
        {"WrongTypeTag", with(R"("b":{"type":"bool")", R"("b":{"type":"int32")"), "/b/type:"},
        {"TagWithoutValue", with(R"("b":{"type":"bool","value":true})", R"("b":{"type":"bool"})"), "/b:"},
        {"IntGivenAString", with(R"("type":"int32","value":-2147483648)", R"("type":"int32","value":"5")"),
         "/i/value: expected an integer"},
        {"IntWithAFraction", with(R"("type":"int32","value":-2147483648)", R"("type":"int32","value":1.5)"),
         "/i/value: expected an integer"},
        {"IntOutOfRange",
         with(R"("type":"int32","value":-2147483648)", R"("type":"int32","value":-2147483649)"),
         "/i/value: the integer"},
        {"UnsignedNegative", with(R"("type":"uint32","value":4294967295)", R"("type":"uint32","value":-1)"),
         "/u/value: the integer"},
        {"UnsignedTooBig",
         with(R"("type":"uint32","value":4294967295)", R"("type":"uint32","value":4294967296)"),
         "/u/value: the integer"},
        {"FloatTooBig", with(R"("type":"float32","value":0.35)", R"("type":"float32","value":1e39)"),
         "/f/value: the number"},
        {"FloatGivenText", with(R"("type":"float32","value":0.35)", R"("type":"float32","value":"fast")"),
         "/f/value: expected a number"},
        {"DoubleGivenText", with(R"("type":"float64","value":0.1)", R"("type":"float64","value":"banyak")"),
         "/d/value: expected a number"},
        {"DoubleGivenBool", with(R"("type":"float64","value":0.1)", R"("type":"float64","value":true)"),
         "/d/value: expected a number"},
        {"BoolGivenNumber", with(R"("type":"bool","value":true)", R"("type":"bool","value":1)"),
         "/b/value: expected a bool"},
        {"StringGivenNumber",
         with(R"("none":{"type":"string","value":null})", R"("none":{"type":"string","value":3})"),
         "/none/value: expected a string"},
        {"VectorOfTwo", with(R"([1.5,-0.1,)", R"([1.5,)"), "/v/value: expected an array of three"},
        {"VectorWithText", with(R"([1.5,-0.1,)", R"([1.5,"x",)"), "/v/value/1: expected a number"},
        {"ListEntryWrongType", with(R"("type":"uint32","value":7)", R"("type":"int32","value":7)"),
         "/list/value/0/ID/type:"},
        {"ListNotArray",
         AddBrace(with(R"("list":{"type":"list","value":[)", R"("list":{"type":"list","value":{"a":[)")),
         "/list/value: expected an array of records"},
    };
}

class RefusedRecordTest : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedRecordTest, GivesNoRecordAndSaysWhere) {
    // The layout is the same for all cases, so a refusal comes from the edited text alone.
    const RebuildResult result = RebuildRecord(GetParam().text, FullLayout());
    EXPECT_FALSE(result.record.has_value()) << GetParam().text;
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // the error begins with the expected path.
    EXPECT_EQ(result.error.rfind(GetParam().where, 0), 0u) << result.error;
}

INSTANTIATE_TEST_SUITE_P(Records, RefusedRecordTest, ::testing::ValuesIn(RefusedCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RecordTest, SetReplacesInPlaceAndTypedReadsFallBack) {
    Record r;
    // The second write to "a" must replace the value 1 with 5 where it stands: the size stays 2
    // and "a" stays first.
    r.SetInt32("a", 1).SetFloat("b", 2.0f).SetInt32("a", 5);
    ASSERT_EQ(r.Size(), 2u);
    EXPECT_EQ(r.Fields()[0].name, "a");
    EXPECT_EQ(r.GetInt32("a"), 5);
    // Typed reads do not convert. "b" holds 2.0f, yet reading it as an int32 gives the fallback
    // -1, just as a missing field would.
    EXPECT_EQ(r.GetInt32("b", -1), -1) << "a float field is not an int32";
    EXPECT_EQ(r.GetFloat("missing", 9.0f), 9.0f);
    // A list read takes no fallback here; a missing list reads as an empty one.
    EXPECT_TRUE(r.GetList("missing").empty());
}

}  // namespace
}  // namespace sorvi::save
