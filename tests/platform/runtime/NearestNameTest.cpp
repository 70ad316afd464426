/*
 * These tests cover the spelling help for mistyped names: an edit distance that ignores case, a
 * search that keeps the closest name offered, and the hint text made from a list of names. A hint
 * appears only when the distance is small for the word's length.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime/NearestName.h"

namespace sorvi::runtime {
namespace {

// Insertions, deletions, substitutions and swaps of neighbours cost one each: kitten to sitting
// takes two substitutions and an added g, so 3. Each pair is measured both ways, as the distance
// must be symmetric.
TEST(NearestNameTest, EditDistanceCountsEachEditOnce) {
    struct Case {
        const char* a;
        const char* b;
        size_t distance;
    };
    const Case cases[] = {
        {"", "", 0},
        {"", "abc", 3},
        {"abc", "", 3},
        {"wait", "wait", 0},
        {"Wait", "wAIT", 0},  // case is ignored
        {"wiat", "wait", 1},  // a swap of neighbours is one edit
        {"frame", "frames", 1},
        {"kitten", "sitting", 3},
        {"ca", "abc", 3},  // optimal alignment: a swapped pair is not edited again
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EditDistance(c.a, c.b), c.distance) << c.a << " / " << c.b;
        EXPECT_EQ(EditDistance(c.b, c.a), c.distance) << c.b << " / " << c.a;
    }
}

// The hint starts with a space so it can follow a message directly, and it uses the list's
// spelling. "Expect" is at distance 0 from "expect" yet gets a hint, because only an exact match
// counts as the word itself.
TEST(NearestNameTest, SuggestsOnlyANearName) {
    const std::vector<std::string> commands = {"call",  "expect", "frames",  "key", "load",
                                               "print", "quit",   "restart", "set", "wait"};
    const std::vector<std::string> classes = {"Bell", "LanternKeeper", "PushButton", "Spark"};
    struct Case {
        const char* word;
        const std::vector<std::string>* names;
        const char* hint;
    };
    const Case cases[] = {
        {"wiat", &commands, " (did you mean wait?)"},
        {"frame", &commands, " (did you mean frames?)"},
        {"Expect", &commands, " (did you mean expect?)"},
        {"LanternKepper", &classes, " (did you mean LanternKeeper?)"},
        {"lanternkeeper", &classes, " (did you mean LanternKeeper?)"},
        {"Pushbutton", &classes, " (did you mean PushButton?)"},
        {"jump", &commands, ""},  // four letters allow one edit; "quit" is two away
        {"fly", &commands, ""},
        {"Lantern", &classes, ""},  // six letters short of the name
        {"wait", &commands, ""},    // the word itself is not a suggestion
        {"", &commands, ""},
        {"wiat", nullptr, ""},
    };
    // Used for the row without a list, which must give an empty hint.
    const std::vector<std::string> none;
    for (const Case& c : cases) {
        EXPECT_EQ(DidYouMean(c.word, c.names ? *c.names : none), c.hint) << c.word;
    }
}

TEST(NearestNameTest, ATieGoesToTheNameOfferedFirst) {
    NearestName nearest("bat");
    // All the names offered are one edit from "bat". Only a strictly smaller distance replaces the
    // best so far, so the order of the offers decides.
    nearest.Offer("cat");
    nearest.Offer("bag");
    nearest.Offer("ba");
    EXPECT_EQ(nearest.Best(), "cat");
    nearest.Offer("bat ");
    EXPECT_EQ(nearest.Best(), "cat");
}

}  // namespace
}  // namespace sorvi::runtime
