// The expectations: on fields, class-wide fields, activity, enabled flags, poses, log lines and tag counts.
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "app/scenario/CommandHelpers.h"
#include "app/scenario/Values.h"
#include "platform/reflect/Registry.h"
#include "platform/render/RenderSettings.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/NearestName.h"
#include "platform/runtime/Transform.h"

namespace sorvi::app::commands {

namespace {
// `expect PATH CLASS.FIELD OP VALUE` and `expect static CLASS.FIELD OP VALUE` (fields or parts of them).
std::unique_ptr<Command> ParseFieldExpectation(const CommandInput& in, bool isStatic, std::string& problem) {
    // The count is 4 for both forms because the word static takes the place of PATH. Either way
    // the field address is argument 1 and the operator argument 2, so one parser serves both.
    if (in.args.size() < 4) {
        problem = isStatic ? "expected static CLASS.FIELD OP VALUE" : "expected PATH CLASS.FIELD OP VALUE";
        return nullptr;
    }
    FieldAddress address;
    if (!ParseFieldAddress(in.args[1].text, in.registry, isStatic, address, problem)) {
        return nullptr;
    }
    Comparison c;
    if (!ParseComparison(in, 2, c, problem)) {
        return nullptr;
    }
    // The command runs after parsing has returned, so it keeps its own copies of the path, address
    // and comparison instead of referring to the input. The static form has no object, so its path
    // is empty.
    return Make([path = isStatic ? std::string() : in.args[0].text, address, c](Session& session) {
        FieldRead read = ReadField(session, path, address);
        if (!read.ok) {
            return read.problem;
        }
        // The label handed to Judge is "PATH CLASS.FIELD", or the address alone for a static
        // field, so no stray space stands in front of it.
        return Judge(read.value, c, (address.isStatic ? "" : path + " ") + address.Text());
    });
}

// Checks the flag word while parsing: only the exact words true and false pass, so a spelling such
// as True is refused before the scenario runs. The comparison in the lambda then works on a plain
// bool.
std::unique_ptr<Command> ParseActive(const CommandInput& in, std::string& problem) {
    if (in.args.size() != 3 || (in.args[2].text != "true" && in.args[2].text != "false")) {
        problem = "expected active PATH true|false";
        return nullptr;
    }
    return Make([path = in.args[1].text, wanted = in.args[2].text == "true"](Session& session) {
        runtime::GameObject* object = session.FindObject(path);
        if (object == nullptr) {
            // A missing object is bad input even when false is wanted. An object that does not
            // exist is not taken for an inactive one, so a mistyped path cannot make the
            // expectation pass.
            return Outcome::BadInput("no object at path '" + path + "'");
        }
        const bool active = object->IsActiveInHierarchy();
        if (active != wanted) {
            return Outcome::Failed("active " + path + " == " + (wanted ? "true" : "false") + ", seen " +
                                   (active ? "true" : "false"));
        }
        return Outcome::Ok();
    });
}

// Serves both log and nolog with one search for a line equal to the whole text. The search starts
// at the session's log cursor, which log moves past the line it finds and nolog leaves alone.
// Successive log expectations therefore have to match in the order the lines were written, and two
// of them with the same text need two such lines.
std::unique_ptr<Command> ParseLog(const CommandInput& in, bool wanted, std::string& problem) {
    const std::string text = TextArgument(in, 1);
    if (in.args.size() < 2) {
        problem = "expected the line's text";
        return nullptr;
    }
    return Make([text, wanted](Session& session) {
        const auto& lines = session.Transcript();
        // The cursor is the zero-based index of the first line not yet passed. With the cursor at
        // 2 and a match at index 3, log sets it to 4, and the next search begins with the fifth
        // line.
        for (size_t i = session.LogCursor(); i < lines.size(); ++i) {
            if (lines[i] == text) {
                if (!wanted) {
                    return Outcome::Failed("nolog \"" + text + "\": it was written (log line " +
                                           std::to_string(i + 1) + ")");
                }
                session.SetLogCursor(i + 1);
                return Outcome::Ok();
            }
        }
        if (wanted) {
            return Outcome::Failed("log \"" + text + "\": not written after log line " +
                                   std::to_string(session.LogCursor()) + " (" + std::to_string(lines.size()) +
                                   " lines so far)");
        }
        // Reached only by nolog with no match. It speaks for the lines written so far; the same
        // text written later does not undo it. The cursor stays put, so a following log still
        // searches the same lines.
        return Outcome::Ok();
    });
}

// Counts the objects with a tag at the moment the command runs and requires exactly N of them;
// there is no operator to choose. Nothing here looks at the active flag, and N may be 0 to require
// that none are left.
std::unique_ptr<Command> ParseCount(const CommandInput& in, std::string& problem) {
    if (in.args.size() != 3) {
        problem = "expected count TAG N";
        return nullptr;
    }
    const auto n = ParseInt(in.args[2].text);
    // The optional is tested before it is read, so text that is no integer and a negative number
    // both end in the same message.
    if (!n || *n < 0) {
        problem = "expected a count of 0 or more, found '" + in.args[2].text + "'";
        return nullptr;
    }
    return Make([tag = in.args[1].text, n = *n](Session& session) {
        int seen = 0;
        runtime::Engine& engine = session.GetEngine();
        // Objects in the kept-alive scene count as well as those in the loaded one, although a
        // PATH starts from the loaded scene only.
        for (runtime::Scene* scene : {&engine.GetLoadedScene(), &engine.GetKeptAliveScene()}) {
            for (const auto& object : scene->Objects()) {
                // An object marked for destruction can still be in the scene's list. Skipping it
                // makes the count drop as soon as the object is marked, not when it is removed.
                if (object->CompareTag(tag) && !object->IsMarkedForDestruction()) {
                    ++seen;
                }
            }
        }
        if (seen != n) {
            return Outcome::Failed("count " + tag + " == " + std::to_string(n) + ", seen " +
                                   std::to_string(seen));
        }
        return Outcome::Ok();
    });
}

// `expect scene NAME`: the loaded scene (the one PATHs start from) has that name.
std::unique_ptr<Command> ParseScene(const CommandInput& in, std::string& problem) {
    if (in.args.size() != 2) {
        problem = "expected scene NAME";
        return nullptr;
    }
    return Make([name = in.args[1].text](Session& session) {
        const std::string& seen = session.GetEngine().GetLoadedScene().GetName();
        if (seen != name) {
            return Outcome::Failed("scene == " + name + ", seen " + seen);
        }
        return Outcome::Ok();
    });
}

// `expect lighting ambient|fog|sky OP VALUE [within TOL]`: the engine's render settings as the scene's
// lighting left them, a colour as a list of four numbers: the ambient light, the fog colour, the
// "_Tint" of the sky material (none without one).
std::unique_ptr<Command> ParseLighting(const CommandInput& in, std::string& problem) {
    // With no argument after the word, part is empty and so matches none of the three names. The
    // check below then refuses the input without reading past the end of the arguments.
    const std::string part = in.args.size() > 1 ? in.args[1].text : std::string();
    if (in.args.size() < 4 || (part != "ambient" && part != "fog" && part != "sky")) {
        problem = "expected lighting ambient|fog|sky OP VALUE";
        return nullptr;
    }
    Comparison c;
    if (!ParseComparison(in, 2, c, problem)) {
        return nullptr;
    }
    return Make([part, c](Session& session) {
        const auto& settings = session.GetEngine().GetService<render::RenderSettings>();
        // Without a sky material the lambda has to return here, because the last branch of the
        // choice below goes through settings.skybox. Judge gets a default Value, so the comparison
        // itself decides what an absent sky means.
        if (part == "sky" && !settings.skybox) {
            return Judge(reflect::Value(), c, "lighting sky");
        }
        // The word was checked while parsing, so whatever is neither ambient nor fog is sky, and
        // here the material is known to exist.
        const runtime::Color colour = part == "ambient" ? settings.ambientLight
                                      : part == "fog"   ? settings.fogColor
                                                        : settings.skybox->GetColor("_Tint");
        return Judge(reflect::Value::List({reflect::Value::Float(colour.r), reflect::Value::Float(colour.g),
                                           reflect::Value::Float(colour.b), reflect::Value::Float(colour.a)}),
                     c, "lighting " + part);
    });
}

// `expect position|scale|local-position|forward PATH OP VALUE [within TOL]`: the object's world
// position, local scale, local position or the world direction of its forward (+z) axis (PoseOf), as a
// list of three numbers.
std::unique_ptr<Command> ParsePose(const CommandInput& in, std::string& problem) {
    // The word is not checked here: ParseExpect sends only its four pose words to this parser. It
    // is passed on to PoseOf to choose the pose, so a word added to that dispatch must be one
    // PoseOf knows.
    const std::string part = in.args[0].text;
    if (in.args.size() < 4) {
        problem = "expected " + part + " PATH OP VALUE";
        return nullptr;
    }
    Comparison c;
    if (!ParseComparison(in, 2, c, problem)) {
        return nullptr;
    }
    return Make([part, path = in.args[1].text, c](Session& session) {
        runtime::GameObject* object = session.FindObject(path);
        if (object == nullptr) {
            return Outcome::BadInput("no object at path '" + path + "'");
        }
        const runtime::Vector3 v = PoseOf(*object, part);
        return Judge(reflect::Value::List({reflect::Value::Float(v.x), reflect::Value::Float(v.y),
                                           reflect::Value::Float(v.z)}),
                     c, part + " " + path);
    });
}

// `expect rotation PATH OP VALUE [within TOL]`: the object's world rotation as Euler angles in degrees.
// Angles compare on the circle: each seen angle is taken within 180 degrees of the expected one, so
// 359.99 equals 0 and -110 equals 250.
std::unique_ptr<Command> ParseRotation(const CommandInput& in, std::string& problem) {
    if (in.args.size() < 4) {
        problem = "expected rotation PATH OP VALUE";
        return nullptr;
    }
    Comparison c;
    if (!ParseComparison(in, 2, c, problem)) {
        return nullptr;
    }
    // Whole numbers and fractions are different Value types, and a list such as [0, 90.5, 0] may
    // mix them, so both are accepted.
    const auto isNumber = [](const reflect::Value& v) {
        return v.type == reflect::Value::Type::Int || v.type == reflect::Value::Type::Float;
    };
    // The lambda reads three items by index and takes each as a number, so the shape is settled
    // here, before anything runs. A list of two or one holding a string would break that loop.
    if (c.expected.type != reflect::Value::Type::List || c.expected.items.size() != 3 ||
        !std::all_of(c.expected.items.begin(), c.expected.items.end(), isNumber)) {
        problem = "expected rotation PATH OP [x, y, z], three numbers";
        return nullptr;
    }
    return Make([path = in.args[1].text, c](Session& session) {
        runtime::GameObject* object = session.FindObject(path);
        if (object == nullptr) {
            return Outcome::BadInput("no object at path '" + path + "'");
        }
        // Each angle is wrapped and compared by itself, not as part of a whole rotation. Two
        // triples can describe the same rotation, as [180, 0, 0] and [0, 180, 180] do, yet only
        // the one GetEulerAngles returns will match.
        const runtime::Vector3 e = object->GetTransform().GetEulerAngles();
        const float seen[3] = {e.x, e.y, e.z};
        std::vector<reflect::Value> angles;
        for (size_t i = 0; i < 3; ++i) {
            const reflect::Value& item = c.expected.items[i];
            // An Int value keeps its number in integer and a Float in number, so the type decides
            // which member is read.
            const double wanted =
                item.type == reflect::Value::Type::Int ? static_cast<double>(item.integer) : item.number;
            // std::remainder gives the signed difference nearest to zero, from -180 to 180. For a
            // seen 350 and a wanted 10 the difference of 340 becomes -20, so the angle judged is
            // -10, not 350. This keeps a tolerance meaningful across the 0/360 seam.
            const double turn = std::remainder(static_cast<double>(seen[i]) - wanted, 360.0);
            angles.push_back(reflect::Value::Float(static_cast<float>(wanted + turn)));
        }
        return Judge(reflect::Value::List(std::move(angles)), c, "rotation " + path);
    });
}

// `expect enabled PATH CLASS true|false`: the enabled flag of the object's first component of CLASS.
std::unique_ptr<Command> ParseEnabled(const CommandInput& in, std::string& problem) {
    if (in.args.size() != 4 || (in.args[3].text != "true" && in.args[3].text != "false")) {
        problem = "expected enabled PATH CLASS true|false";
        return nullptr;
    }
    const std::string& className = in.args[2].text;
    // The class is looked up while parsing, so a misspelt name is reported with a suggestion
    // before the scenario runs. Whether the object has such a component can only be known at run
    // time.
    if (in.registry.FindClass(className) == nullptr) {
        problem =
            "unknown class '" + className + "'" + runtime::DidYouMean(className, in.registry.ClassNames());
        return nullptr;
    }
    // className is a reference into the input, but capturing it by value copies the string, so the
    // command does not depend on the input staying alive.
    return Make([path = in.args[1].text, className, wanted = in.args[3].text == "true"](Session& session) {
        // A null component covers every way the lookup can fail, and found.problem carries the
        // outcome to return.
        Found found = FindTarget(session, path, className);
        if (found.component == nullptr) {
            return found.problem;
        }
        const bool enabled = found.component->IsEnabled();
        if (enabled != wanted) {
            return Outcome::Failed("enabled " + path + " " + className + " == " +
                                   (wanted ? "true" : "false") + ", seen " + (enabled ? "true" : "false"));
        }
        return Outcome::Ok();
    });
}

// `expect distance PATH PATH OP VALUE [within TOL]`: the distance between two objects' world positions.
std::unique_ptr<Command> ParseDistance(const CommandInput& in, std::string& problem) {
    if (in.args.size() < 5) {
        problem = "expected distance PATH PATH OP VALUE";
        return nullptr;
    }
    Comparison c;
    // Two paths come before the operator, so it is argument 3 here instead of 2, and the least
    // number of arguments is 5.
    if (!ParseComparison(in, 3, c, problem)) {
        return nullptr;
    }
    return Make([from = in.args[1].text, to = in.args[2].text, c](Session& session) {
        runtime::GameObject* a = session.FindObject(from);
        runtime::GameObject* b = session.FindObject(to);
        if (a == nullptr || b == nullptr) {
            // When both objects are missing, only the first path is named.
            return Outcome::BadInput("no object at path '" + (a == nullptr ? from : to) + "'");
        }
        const float d =
            runtime::Vector3::Distance(a->GetTransform().GetPosition(), b->GetTransform().GetPosition());
        return Judge(reflect::Value::Float(d), c, "distance " + from + " " + to);
    });
}

// Chooses the parser by the first word; each parser receives the whole input with that word still
// at index 0, which is why their own arguments start at 1. A word that matches nothing is taken as
// the PATH of a field expectation.
std::unique_ptr<Command> ParseExpect(const CommandInput& in, std::string& problem) {
    if (in.args.empty()) {
        problem = "expected what to expect";
        return nullptr;
    }
    // A quoted first word becomes empty and so matches no keyword. This is how an object whose
    // path equals a keyword can be reached: expect "scene" CLASS.FIELD OP VALUE reads a field of
    // the object scene, while the unquoted word checks the scene's name.
    const std::string& word = in.args[0].quoted ? std::string() : in.args[0].text;
    if (word == "static") {
        return ParseFieldExpectation(in, true, problem);
    }
    if (word == "animator") {
        return ParseAnimatorExpectation(in, problem);
    }
    if (word == "played") {
        return ParsePlayedExpectation(in, problem);
    }
    if (word == "sound" || word == "nosound") {
        return ParseSoundExpectation(in, word == "sound", problem);
    }
    if (word == "quest") {
        return ParseQuestExpectation(in, problem);
    }
    if (word == "frame-rate") {
        return ParseFrameRateExpectation(in, problem);
    }
    if (word == "call") {
        return ParseCallExpectation(in, problem);
    }
    if (word == "active") {
        return ParseActive(in, problem);
    }
    if (word == "log" || word == "nolog") {
        return ParseLog(in, word == "log", problem);
    }
    if (word == "count") {
        return ParseCount(in, problem);
    }
    if (word == "scene") {
        return ParseScene(in, problem);
    }
    if (word == "lighting") {
        return ParseLighting(in, problem);
    }
    if (word == "material") {
        return ParseMaterialExpectation(in, problem);
    }
    if (word == "position" || word == "scale" || word == "local-position" || word == "forward") {
        return ParsePose(in, problem);
    }
    if (word == "rotation") {
        return ParseRotation(in, problem);
    }
    if (word == "enabled") {
        return ParseEnabled(in, problem);
    }
    if (word == "distance") {
        return ParseDistance(in, problem);
    }
    if (word == "record") {
        return ParseRecordExpectation(in, problem);
    }
    if (word == "hotbar") {
        return ParseHotbarExpectation(in, problem);
    }
    if (word == "hash") {
        return ParseHashExpectation(in, problem);
    }
    if (word == "setting") {
        return ParseSettingExpectation(in, problem);
    }
    if (word == "quality") {
        return ParseQualityExpectation(in, problem);
    }
    // A misspelt keyword ends up here too. With three arguments, as in expect activ Door true, the
    // message is the one asking for PATH CLASS.FIELD OP VALUE.
    return ParseFieldExpectation(in, false, problem);
}
}  // namespace

// All forms share the single table entry expect. Its usage text is written by hand, so a keyword
// added to ParseExpect has to be added here as well.
void AddExpectCommands(CommandTable& table) {
    table.Add(
        "expect",
        "expect PATH CLASS.FIELD OP VALUE [within TOL] | expect static CLASS.FIELD OP VALUE | "
        "expect active PATH true|false | expect log \"TEXT\" | expect nolog \"TEXT\" | expect count TAG N | "
        "expect position|scale|local-position|forward PATH OP VALUE | expect rotation PATH OP VALUE | "
        "expect enabled PATH CLASS true|false | expect distance PATH PATH OP VALUE | "
        "expect hotbar NAME SLOT ITEM|empty | expect animator PATH state NAME | "
        "expect animator PATH param NAME OP VALUE | expect played PATH N | "
        "expect sound CLIP [from PATH] | expect nosound CLIP [from PATH] | expect quest ID OP VALUE | "
        "expect call PATH CLASS.METHOD [ARGS] OP VALUE | expect frame-rate N | "
        "expect scene NAME | expect lighting ambient|fog|sky OP VALUE | "
        "expect material PATH PROPERTY OP VALUE | "
        "expect record KEY contains \"TEXT\"|missing | expect hash 0xHEX | expect setting KEY OP VALUE | "
        "expect quality OP N",
        ParseExpect);
}

}  // namespace sorvi::app::commands
