/*
 * Checks that a scene's tag lookup gives the same objects in the same order as a plain walk over
 * all its objects, whatever has changed in between. Each case builds a fresh TaggedWorld, applies
 * one change, and compares lookup and walk in the loaded scene, the kept-alive scene and the
 * template store, both at once and a frame later. The engine's own tag searches are held to the
 * same walk, narrowed to active objects in the first two of those scenes.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/ErrorLines.h"
#include "platform/runtime/Engine.h"

namespace sorvi::runtime {
namespace {

using Tags = std::vector<std::string>;

// A loaded scene, a kept-alive object and a template, with tags A and B spread over roots and children.
struct TaggedWorld {
    // A and B alternate in the order of creation, so a lookup of both has to interleave them: A1,
    // B1, Parent, Child, A2, and not all of A followed by all of B.
    TaggedWorld() {
        // Only registered here; the case that loads another scene is the one that runs this
        // builder.
        engine.GetScenes().SetBuildList({{"other", [](Scene& s) {
                                              s.CreateObject("OtherA").SetTag("A");
                                              s.CreateObject("OtherB").SetTag("B");
                                          }}});
        keeper = &Make("Keeper", "B");
        // Moves the object made first into the kept-alive scene, so the lookup there has an entry
        // of its own.
        engine.DontDestroyOnLoad(*keeper);
        a1 = &Make("A1", "A");
        b1 = &Make("B1", "B");
        parent = &Make("Parent", "A");
        child = &Make("Child", "B", parent);
        Make("Plain", "Untagged");
        a2 = &Make("A2", "A");
        templ = &engine.CreateTemplate("Template");
        templ->SetTag("A");
        // Gives the template store a B below its A, so that both tags have a match there too.
        engine.CreateTemplate("TemplateChild", &templ->GetTransform()).SetTag("B");
    }
    // Makes a root object when no parent is given. The tag is set after creation, so each object
    // made here passes through SetTag, even "Plain" with its "Untagged".
    GameObject& Make(const std::string& name, const std::string& tag, GameObject* under = nullptr) {
        GameObject& o = engine.CreateObject(name, under != nullptr ? &under->GetTransform() : nullptr);
        o.SetTag(tag);
        return o;
    }

    Engine engine;
    sorvi::testing::ErrorLines errors{engine.GetLog()};
    // Borrowed pointers to objects the engine owns. A case that destroys an object and steps a
    // frame leaves its pointer stale, so the comparison reads objects from the scenes and never
    // from here.
    GameObject* keeper = nullptr;
    GameObject* a1 = nullptr;
    GameObject* b1 = nullptr;
    GameObject* parent = nullptr;
    GameObject* child = nullptr;
    GameObject* a2 = nullptr;
    GameObject* templ = nullptr;
};

// The reference result: one pass in the order of Objects(). The break lists an object once even if
// several entries match it, as with {"A", "A"}, and an empty tag list finds nothing.
std::vector<GameObject*> PlainScan(const Scene& scene, const Tags& tags) {
    std::vector<GameObject*> out;
    for (const auto& o : scene.Objects()) {
        for (const std::string& tag : tags) {
            if (o->CompareTag(tag)) {
                out.push_back(o.get());
                break;
            }
        }
    }
    return out;
}

// The index against a scan of every object, for every scene and a spread of tag lists (one tag, several
// in either order, a tag named twice, tags nobody has), and the engine's tag searches built on it.
void ExpectIndexMatchesScan(TaggedWorld& w, const std::string& when) {
    Engine& engine = w.engine;
    const std::vector<Tags> lists = {
        {"A"}, {"B"},           {"Untagged"},           {"A", "B"}, {"B", "A"}, {"A", "A"},
        {"Z"}, {"A", "Z", "B"}, {"B", "Untagged", "B"}, {}};
    // Reused for every call without being cleared, so CollectWithTags has to replace the contents;
    // appending would fail from the second list on.
    std::vector<GameObject*> got;
    for (Scene* scene : {&engine.GetLoadedScene(), &engine.GetKeptAliveScene(), &engine.GetTemplateStore()}) {
        for (const Tags& tags : lists) {
            scene->CollectWithTags(tags, got);
            EXPECT_EQ(got, PlainScan(*scene, tags))
                << when << ": scene " << scene->GetName() << ", " << tags.size() << " tag(s) from "
                << (tags.empty() ? "-" : tags[0]);
            if (tags.size() == 1) {
                EXPECT_EQ(scene->ObjectsWithTag(tags[0]), PlainScan(*scene, tags)) << when << ": " << tags[0];
            }
        }
    }
    // The expected order is the loaded scene first, then the kept-alive one. In the unchanged
    // world "B" gives B1, Child, Keeper, although Keeper was created first. Templates are left
    // out, and "Z" covers the search that finds nothing.
    for (const char* tag : {"A", "B", "Z"}) {
        std::vector<GameObject*> active;
        for (Scene* scene : {&engine.GetLoadedScene(), &engine.GetKeptAliveScene()}) {
            for (GameObject* o : PlainScan(*scene, Tags{tag})) {
                if (o->IsActiveInHierarchy()) {
                    active.push_back(o);
                }
            }
        }
        EXPECT_EQ(engine.FindObjectsWithTag(tag), active) << when << ": " << tag;
        // The single search has to agree with the first entry of the full one, or be null when
        // that is empty.
        EXPECT_EQ(engine.FindWithTag(tag), active.empty() ? nullptr : active.front()) << when << ": " << tag;
    }
}

TEST(TagIndexTest, StaysInCreationOrderThroughEveryChange) {
    // The name goes into the failure messages, so it should tell which change broke the lookup.
    struct Case {
        const char* name;
        std::function<void(TaggedWorld&)> change;
    };
    const std::vector<Case> cases = {
        {"nothing changed", [](TaggedWorld&) {}},
        {"created at the root", [](TaggedWorld& w) { w.Make("A3", "A"); }},
        {"created under a parent", [](TaggedWorld& w) { w.Make("B2", "B", w.a1); }},
        {"re-tagged between older and newer ones", [](TaggedWorld& w) { w.a1->SetTag("B"); }},
        {"re-tagged to its own tag", [](TaggedWorld& w) { w.a1->SetTag("A"); }},
        {"re-tagged away and back keeps its place",
         [](TaggedWorld& w) {
             // A1 now gets the tag A later than Parent and A2 did, yet must be listed before them,
             // because the order follows creation and not tagging.
             w.a1->SetTag("Z");
             w.a1->SetTag("A");
         }},
        {"the last of a tag re-tagged", [](TaggedWorld& w) { w.keeper->SetTag("A"); }},
        {"marked for destruction, not yet freed", [](TaggedWorld& w) { w.engine.Destroy(*w.a1); }},
        {"destroyed",
         [](TaggedWorld& w) {
             // Destroy only marks the object; the frame that follows frees it, and the lookup must
             // not keep its pointer.
             w.engine.Destroy(*w.a1);
             w.engine.StepFrame();
         }},
        {"destroyed with its children",
         [](TaggedWorld& w) {
             // Parent carries A and its child B, so this one call has to shrink the results of
             // both tags.
             w.engine.Destroy(*w.parent);
             w.engine.StepFrame();
         }},
        {"destroyed after a delay",
         [](TaggedWorld& w) {
             // The delay of 0.05 seconds runs out within the 0.1 seconds simulated next, so the
             // object is gone when the comparison starts.
             w.engine.Destroy(*w.b1, 0.05f);
             w.engine.RunSeconds(0.1f);
         }},
        {"re-parented within its scene", [](TaggedWorld& w) { w.child->GetTransform().SetParent(nullptr); }},
        {"re-parented under a kept-alive object",
         [](TaggedWorld& w) { w.parent->GetTransform().SetParent(&w.keeper->GetTransform()); }},
        {"kept alive with its children", [](TaggedWorld& w) { w.engine.DontDestroyOnLoad(*w.parent); }},
        {"copied from a template", [](TaggedWorld& w) { w.engine.Instantiate(*w.templ); }},
        {"copied from a live object", [](TaggedWorld& w) { w.engine.Instantiate(*w.parent); }},
        {"a template re-tagged", [](TaggedWorld& w) { w.templ->SetTag("B"); }},
        {"deactivated", [](TaggedWorld& w) { w.parent->SetActive(false); }},
        {"deactivated and activated again",
         [](TaggedWorld& w) {
             // Leaves the tag alone: scene lookups list inactive objects as well, while the
             // engine's searches skip them.
             w.a1->SetActive(false);
             w.a1->SetActive(true);
         }},
        {"moved",
         [](TaggedWorld& w) {
             w.a1->GetTransform().SetPosition({5, 0, 0});
         }},
        {"another scene loaded",
         [](TaggedWorld& w) {
             // The load takes effect in the next frame. It replaces the objects of the loaded
             // scene with OtherA and OtherB, while Keeper and the templates stay.
             w.engine.GetScenes().LoadScene("other");
             w.engine.StepFrame();
         }},
    };
    for (const Case& c : cases) {
        // A new world for each case, so that changes cannot add up and a failure points to a
        // single one.
        TaggedWorld w;
        c.change(w);
        ExpectIndexMatchesScan(w, c.name);
        w.engine.StepFrame();  // what the change leaves for the end of the frame
        ExpectIndexMatchesScan(w, std::string(c.name) + ", a frame later");
    }
}

}  // namespace
}  // namespace sorvi::runtime
