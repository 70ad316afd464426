/*
 * Pins the exact wording and position of the problems that the content loader reports for faulty
 * scenes, templates, assets and build lists. The table kBroken drives one parameterized test: each
 * case supplies a faulty objects array and any extra files, which the fixture's in-memory reader
 * serves to the loader. The single tests after it cover what one expected line cannot show, such
 * as the number and order of problems, and that refused content leaves nothing behind. A line has
 * the form "file: /pointer: problem", or "file:line:column: " at its start when the JSON itself is
 * malformed. The "c/" before each file name is the label the fixture passes to SetReader.
 */
#include <gtest/gtest.h>

#include "ReflectFixture.h"

namespace sorvi::reflect::testing {
namespace {

// The expected line names the file that holds the fault, which need not be the scene: a bad entry
// in assets/P.json is reported as "c/assets/P.json: /data/0: ...", although loading started from
// scenes/S.json. Indices in the pointer count from 0, so "Table": [1, true] is reported at
// Table/1.
struct BrokenCase {
    // Becomes the last part of the test's name, so it must be unique in the table and use only
    // letters, digits and underscores, as GoogleTest demands.
    const char* name;
    const char* objects;  // the scene's "objects" array
    // Maps a file name inside the content directory to its text. Leave it empty if the scene needs
    // no second file, or if the fault is that the file does not exist, as in MissingTemplate.
    std::map<std::string, std::string> extraFiles;
    const char* expected;  // one of the reported lines, exactly
};

// A Target at "A" and a Holder at "H" are the usual cast; each case breaks one thing.
const BrokenCase kBroken[] = {
    {"UnknownClass",
     R"([{"name": "A", "components": [{"class": "Nope"}]}])",
     {},
     "c/scenes/S.json: /objects/0/components/0/class: unknown class 'Nope'"},
    {"MistypedClass",
     R"([{"name": "A", "components": [{"class": "Targte"}]}])",
     {},
     "c/scenes/S.json: /objects/0/components/0/class: unknown class 'Targte' (did you mean Target?)"},
    {"UnknownField",
     R"([{"name": "A", "components": [{"class": "Target", "Hitz": 1}]}])",
     {},
     "c/scenes/S.json: /objects/0/components/0/Hitz: unknown field 'Hitz' of class Target (did you mean "
     "Hits?); it "
     "has: Hits"},
    {"WrongType",
     R"([{"name": "H", "components": [{"class": "Holder", "Count": "three"}]}])",
     {},
     "c/scenes/S.json: /objects/0/components/0/Count: expected an integer, found a string"},
    {"IntegerTooLarge",
     R"([{"name": "H", "components": [{"class": "Holder", "Count": 3000000000}]}])",
     {},
     "c/scenes/S.json: /objects/0/components/0/Count: the integer does not fit in int32 (-2147483648 to "
     "2147483647)"},
    {"NegativeUnsigned",
     R"([{"name": "H", "components": [{"class": "Holder", "Mask": -1}]}])",
     {},
     "c/scenes/S.json: /objects/0/components/0/Mask: the integer does not fit in uint32 (0 to 4294967295)"},
    {"VectorSize",
     R"([{"name": "H", "components": [{"class": "Holder", "V3": [1, 2]}]}])",
     {},
     "c/scenes/S.json: /objects/0/components/0/V3: expected an array of 3 numbers (Vector3), found 2 "
     "elements"},
    {"ListElement",
     R"([{"name": "H", "components": [{"class": "Holder", "Table": [1, true]}]}])",
     {},
     "c/scenes/S.json: /objects/0/components/0/Table/1: expected an integer, found a bool"},
    {"RecordField",
     R"([{"name": "H", "components": [{"class": "Holder", "Slots": [{"Categori": "x"}]}]}])",
     {},
     "c/scenes/S.json: /objects/0/components/0/Slots/0/Categori: unknown field 'Categori' of Slot (did you "
     "mean "
     "Category?)"},
    {"BadEnumName",
     R"([{"name": "H", "components": [{"class": "Holder", "Curve": "Bouncy"}]}])",
     {},
     "c/scenes/S.json: /objects/0/components/0/Curve: unknown Ease 'Bouncy'; expected one of: Linear, "
     "OutQuad, InOutSine"},
    {"NegativeWeight",
     R"([{"name": "H", "components": [{"class": "Holder", "Loot": [{"value": "a", "weight": -2}]}]}])",
     {},
     "c/scenes/S.json: /objects/0/components/0/Loot/0/weight: a weight must be between 0 and 2147483647"},
    {"DanglingReference",
     R"([{"name": "H", "components": [{"class": "Holder", "Other": {"object": "Nowhere"}}]}])",
     {},
     "c/scenes/S.json: /objects/0/components/0/Other/object: no object at path 'Nowhere'; paths start at a "
     "root object of this file"},
    {"DanglingInRecord",
     R"([{"name": "H", "components": [{"class": "Holder", "Slots": [{"Anchor": {"object": "H/Gone"}}]}]}])",
     {},
     "c/scenes/S.json: /objects/0/components/0/Slots/0/Anchor/object: no object at path 'H/Gone'; paths "
     "start at a root object of this file"},
    {"ReferenceWithoutComponent",
     R"([{"name": "H", "components": [{"class": "Holder", "Aim": {"object": "H", "component": "Target"}}]}])",
     {},
     "c/scenes/S.json: /objects/0/components/0/Aim/object: object 'H' has no Target component"},
    {"ReferenceOfWrongClass",
     R"([{"name": "H", "components": [{"class": "Holder", "Aim": {"object": "H", "component": "Holder"}}]}])",
     {},
     "c/scenes/S.json: /objects/0/components/0/Aim/object: a Holder cannot be held by a reference to Target"},
    {"AmbiguousPath",
     R"([{"name": "A"}, {"name": "A"}, {"name": "H", "components": [{"class": "Holder", "Other": {"object": "A"}}]}])",
     {},
     "c/scenes/S.json: /objects/2/components/0/Other/object: path 'A' names 2 objects; give them different "
     "names"},
    {"MissingTemplate",
     R"([{"name": "B", "template": "templates/None.json"}])",
     {},
     "c/scenes/S.json: /objects/0/template: missing template: file 'templates/None.json' not found"},
    {"TemplateOutsideContent",
     R"([{"name": "H", "components": [{"class": "Holder", "Prefab": {"template": "../x.json"}}]}])",
     {},
     "c/scenes/S.json: /objects/0/components/0/Prefab/template: missing template: '../x.json' is not a file "
     "name inside the content directory"},
    {"TemplateContainsItself",
     R"([{"name": "B", "template": "templates/T.json"}])",
     {{"templates/T.json", R"({"name": "T", "children": [{"name": "C", "template": "templates/T.json"}]})"}},
     "c/templates/T.json: /children/0/template: template 'templates/T.json' contains itself"},
    {"TemplateAddsComponents",
     R"([{"name": "B", "template": "templates/T.json", "components": []}])",
     {{"templates/T.json", R"({"name": "T"})"}},
     "c/scenes/S.json: /objects/0/components: an object made from a template cannot add \"components\"; "
     "change the template instead"},
    {"UnknownMethod",
     R"([{"name": "A", "components": [{"class": "Target"}]},
         {"name": "H", "components": [{"class": "Holder", "OnUse": [{"object": "A", "component": "Target", "method": "Fly"}]}]}])",
     {},
     "c/scenes/S.json: /objects/1/components/0/OnUse/0/method: class Target has no public method 'Fly'; it "
     "has: Hit, SetFlag, Add, Scale, Name"},
    {"MistypedMethod",
     R"([{"name": "A", "components": [{"class": "Target"}]},
         {"name": "H", "components": [{"class": "Holder", "OnUse": [{"object": "A", "component": "Target", "method": "hit"}]}]}])",
     {},
     "c/scenes/S.json: /objects/1/components/0/OnUse/0/method: class Target has no public method 'hit' (did "
     "you "
     "mean Hit?); it has: Hit, SetFlag, Add, Scale, Name"},
    {"MistypedBindingClass",
     R"([{"name": "A", "components": [{"class": "Target"}]},
         {"name": "H", "components": [{"class": "Holder", "OnUse": [{"object": "A", "component": "Targt", "method": "Hit"}]}]}])",
     {},
     "c/scenes/S.json: /objects/1/components/0/OnUse/0/component: unknown class 'Targt' (did you mean "
     "Target?)"},
    {"ArgumentOfWrongType",
     R"([{"name": "A", "components": [{"class": "Target"}]},
         {"name": "H", "components": [{"class": "Holder", "OnUse": [{"object": "A", "component": "Target", "method": "Add", "argument": "x"}]}]}])",
     {},
     "c/scenes/S.json: /objects/1/components/0/OnUse/0/argument: the method takes an integer, found a "
     "string"},
    {"ArgumentMissing",
     R"([{"name": "A", "components": [{"class": "Target"}]},
         {"name": "H", "components": [{"class": "Holder", "OnUse": [{"object": "A", "component": "Target", "method": "Add"}]}]}])",
     {},
     "c/scenes/S.json: /objects/1/components/0/OnUse/0: method Target.Add takes an integer; add "
     "\"argument\""},
    {"ArgumentNotTaken",
     R"([{"name": "A", "components": [{"class": "Target"}]},
         {"name": "H", "components": [{"class": "Holder", "OnUse": [{"object": "A", "component": "Target", "method": "Hit", "argument": 1}]}]}])",
     {},
     "c/scenes/S.json: /objects/1/components/0/OnUse/0/argument: the method takes no argument; remove "
     "\"argument\""},
    {"BindingTargetMissing",
     R"([{"name": "H", "components": [{"class": "Holder", "OnUse": [{"object": "A", "component": "Target", "method": "Hit"}]}]}])",
     {},
     "c/scenes/S.json: /objects/0/components/0/OnUse/0/object: no object at path 'A'; paths start at a root "
     "object of this file"},
    {"LayerOutOfRange",
     R"([{"name": "A", "layer": 40}])",
     {},
     "c/scenes/S.json: /objects/0/layer: a layer is 0 to 31, found 40"},
    {"NameWithSlash",
     R"([{"name": "A/B"}])",
     {},
     "c/scenes/S.json: /objects/0/name: a name cannot contain '/' (paths use it between names)"},
    {"MissingName", R"([{"tag": "Player"}])", {}, "c/scenes/S.json: /objects/0: missing \"name\""},
    {"UnknownAssetKind",
     R"([{"name": "H", "components": [{"class": "Holder", "Colours": {"asset": "assets/P.json"}}]}])",
     {{"assets/P.json", R"({"kind": "sound", "data": 1})"}},
     "c/assets/P.json: /kind: unknown asset kind 'sound'; known kinds: palette"},
    {"BadAssetData",
     R"([{"name": "H", "components": [{"class": "Holder", "Colours": {"asset": "assets/P.json"}}]}])",
     {{"assets/P.json", R"({"kind": "palette", "data": [[1, 0]]})"}},
     "c/assets/P.json: /data/0: expected an array of 3 or 4 numbers (Color), found 2 elements"},
};

// Joins the fixture to the table. GoogleTest constructs a new object for each case, so files,
// problems and engine start fresh and no case can see what another one loaded.
class BrokenFileTest : public ReflectTest, public ::testing::WithParamInterface<BrokenCase> {};

// Checks three things for each case: the load gives no scene, the expected line is among the
// reported ones, and the library keeps no scene from the refused file.
TEST_P(BrokenFileTest, IsRefusedWholeWithFilePathAndProblem) {
    const BrokenCase& c = GetParam();
    for (const auto& [file, text] : c.extraFiles) {
        files[file] = text;
    }
    // The case supplies only the array, so the wrapper is the same for each case and the expected
    // pointers start at /objects, except where the fault lies in another file.
    files["scenes/S.json"] = std::string(R"({"scene": "S", "objects": )") + c.objects + "}";
    EXPECT_EQ(content.LoadScene("scenes/S.json", problems), nullptr);
    // Looks for a whole line by equality, since find compares std::string with the C string by
    // content. Further lines are tolerated here; tests that care about the exact set compare
    // Lines() or Count() instead.
    EXPECT_NE(std::find(problems.Lines().begin(), problems.Lines().end(), c.expected), problems.Lines().end())
        << "reported:\n"
        << ::testing::PrintToString(problems.Lines());
    // A null result alone would not show that the library forgot the scene, so its list is checked
    // as well.
    EXPECT_TRUE(content.Scenes().empty());
}

// The lambda replaces GoogleTest's default numeric suffix with the case's name, so a failure is
// shown as Cases/BrokenFileTest...../VectorSize and can be selected with a filter.
INSTANTIATE_TEST_SUITE_P(Cases, BrokenFileTest, ::testing::ValuesIn(kBroken),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReflectTest, MalformedJsonNamesLineAndColumn) {
    // The fault is the comma after "A". The parser notices it at the closing brace that follows:
    // on the second line the opening brace is column 16, the comma column 28 and the closing brace
    // column 29, counted from 1. Changing the spaces in this text moves the expected column.
    files["scenes/S.json"] = "{\"scene\": \"S\",\n  \"objects\": [ {\"name\": \"A\",} ]\n}";
    EXPECT_EQ(content.LoadScene("scenes/S.json", problems), nullptr);
    // Malformed text gives a single problem, as there is no tree whose fields could be checked
    // further.
    ASSERT_EQ(problems.Count(), 1u);
    // rfind with start position 0 can match only at the beginning, so this is a prefix test. The
    // words after the position are left open.
    EXPECT_EQ(problems.Lines()[0].rfind("c/scenes/S.json:2:29: ", 0), 0u) << problems.Lines()[0];
}

TEST_F(ReflectTest, EveryProblemOfAFileIsReportedOnItsOwnLine) {
    // Four separate faults: a layer below 0, a fraction for an integer field, a number for a bool
    // field and an unknown field. The count of 4 shows that the loader goes on after the first
    // fault, inside one component as well as across the object.
    files["scenes/S.json"] = R"({"scene": "S", "objects": [
        {"name": "H", "layer": -1, "components": [{"class": "Holder", "Count": 1.5, "Flag": 1, "Nope": 0}]}]})";
    EXPECT_EQ(content.LoadScene("scenes/S.json", problems), nullptr);
    EXPECT_EQ(problems.Count(), 4u) << ::testing::PrintToString(problems.Lines());
}

// One bad entry refuses the whole list. Good.json has no fault, yet nothing is installed, so the
// engine cannot end up with a build list in which the indices have shifted.
TEST_F(ReflectTest, ABuildListWithABadSceneInstallsNothing) {
    files["scenes/Good.json"] = R"({"scene": "Good", "objects": [{"name": "A"}]})";
    files["scenes/Bad.json"] =
        R"({"scene": "Bad", "objects": [{"name": "A", "components": [{"class": "Nope"}]}]})";
    // Combines a valid scene, a faulty one, a missing one and a start index beyond the end, so
    // that the order of reports across files can be checked.
    files["build.json"] =
        R"({"scenes": ["scenes/Good.json", "scenes/Bad.json", "scenes/Missing.json"], "start": 5})";
    EXPECT_FALSE(content.LoadBuildList("build.json", problems));
    // Installing after a refused load must fail as well, so a caller that ignores the first result
    // still changes nothing.
    EXPECT_FALSE(content.InstallBuildList());
    EXPECT_TRUE(engine.GetScenes().BuildList().empty());
    // The order matters, because the whole vector is compared. The faults of Bad.json come first,
    // under its own file name; the list then adds one line for the entry that led there. The start
    // index is checked against the 3 listed entries, not against the one that loaded, so 5 is
    // reported as outside 3 scenes.
    const std::vector<std::string> expected = {
        "c/scenes/Bad.json: /objects/0/components/0/class: unknown class 'Nope'",
        "c/build.json: /scenes/1: scene 'scenes/Bad.json' has problems (reported for its own file)",
        "c/build.json: /scenes/2: missing scene: file 'scenes/Missing.json' not found",
        "c/build.json: /start: build index 5 is outside the 3 scenes",
    };
    EXPECT_EQ(problems.Lines(), expected);
}

// The files differ, but both scenes call themselves "Same". The later entry, /scenes/1, carries
// the problem and the text points back to the first holder of the name, /scenes/0.
TEST_F(ReflectTest, DuplicateSceneNamesAreRefused) {
    files["scenes/A.json"] = R"({"scene": "Same", "objects": []})";
    files["scenes/B.json"] = R"({"scene": "Same", "objects": []})";
    files["build.json"] = R"({"scenes": ["scenes/A.json", "scenes/B.json"]})";
    EXPECT_FALSE(content.LoadBuildList("build.json", problems));
    ASSERT_EQ(problems.Count(), 1u);
    EXPECT_EQ(
        problems.Lines()[0],
        "c/build.json: /scenes/1: scene name 'Same' is also the name of /scenes/0; scene names must differ");
}

TEST_F(ReflectTest, ARefusedTemplateLeavesNothingInTheStore) {
    // The unknown class sits in the child, while the root T is fine by itself. An empty store
    // therefore shows that one bad node discards the whole template and not only its own branch.
    files["templates/T.json"] =
        R"({"name": "T", "children": [{"name": "C", "components": [{"class": "Nope"}]}]})";
    EXPECT_EQ(content.LoadTemplate("templates/T.json", problems), nullptr);
    // Exactly one line: the refusal of the child is not reported a second time for its parent.
    EXPECT_EQ(problems.Count(), 1u);
    EXPECT_TRUE(engine.GetTemplateStore().Objects().empty());
}

// A reference that leads nowhere is its own problem: it is reported with the file's type problems.
// A broken tree (here an unknown class) would give false path problems, so they wait for it.
TEST_F(ReflectTest, ReferenceProblemsAreReportedWithTypeProblemsWhileTheTreeIsSound) {
    struct Case {
        const char* objects;
        // The complete list in order, compared with ==, so an additional false path problem fails
        // the test.
        std::vector<std::string> lines;
    };
    // In the first case only a field has the wrong type, so the tree is sound and both the Count
    // and the Other problem appear. In the second, T is listed but its component has an unknown
    // class, so only that is reported. In the third, Aim asks for a Target that H does not have,
    // yet this stays unreported because the name of the second object is a number.
    const Case cases[] = {
        {R"([{"name": "H", "components": [{"class": "Holder", "Count": "x", "Other": {"object": "Nowhere"}}]}])",
         {"c/scenes/S.json: /objects/0/components/0/Count: expected an integer, found a string",
          "c/scenes/S.json: /objects/0/components/0/Other/object: no object at path 'Nowhere'; paths start "
          "at a root "
          "object of this file"}},
        {R"([{"name": "H", "components": [{"class": "Holder", "Other": {"object": "T"}}]},
             {"name": "T", "components": [{"class": "Nope"}]}])",
         {"c/scenes/S.json: /objects/1/components/0/class: unknown class 'Nope'"}},
        {R"([{"name": "H", "components": [{"class": "Holder", "Aim": {"object": "H", "component": "Target"}}]},
             {"name": 5}])",
         {"c/scenes/S.json: /objects/1/name: expected a non-empty string, found an integer"}},
    };
    for (const Case& c : cases) {
        // Each case collects into its own list. The fixture's shared one would mix the lines of
        // earlier cases into the comparison.
        Problems found;
        files["scenes/S.json"] = std::string(R"({"scene": "S", "objects": )") + c.objects + "}";
        EXPECT_EQ(content.LoadScene("scenes/S.json", found), nullptr);
        EXPECT_EQ(found.Lines(), c.lines) << c.objects;
    }
}

TEST_F(ReflectTest, ABuildListNamesDataFilesOnlyOfRegisteredKinds) {
    files["scenes/S.json"] = R"({"scene": "S", "objects": []})";
    // No handler for data files is registered in this fixture, so the only keys the message can
    // offer are "scenes" and "start". The file items.json does not exist either, but only the key
    // is reported.
    files["build.json"] = R"({"scenes": ["scenes/S.json"], "itemz": "items.json"})";
    EXPECT_FALSE(content.LoadBuildList("build.json", problems));
    EXPECT_EQ(problems.Lines(),
              std::vector<std::string>{"c/build.json: /itemz: unknown key 'itemz'; a build list "
                                       "has \"scenes\", \"start\""});
}

TEST_F(ReflectTest, PointerEscapesSlashAndTilde) {
    // The field name contains both characters that are special in a JSON pointer. In the reported
    // path "a/b~c" becomes "a~1b~0c"; left as it is, the slash would read as a step into a further
    // level.
    files["scenes/S.json"] =
        R"({"scene": "S", "objects": [{"name": "H", "components": [{"class": "Holder", "a/b~c": 1}]}]})";
    EXPECT_EQ(content.LoadScene("scenes/S.json", problems), nullptr);
    ASSERT_EQ(problems.Count(), 1u);
    EXPECT_EQ(problems.Lines()[0].rfind("c/scenes/S.json: /objects/0/components/0/a~1b~0c: unknown field", 0),
              0u)
        << problems.Lines()[0];
}

}  // namespace
}  // namespace sorvi::reflect::testing
