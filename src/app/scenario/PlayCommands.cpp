// The commands that play: time, scenes, presses, calls, field writes, input, restart and quit.
#include <functional>
#include <memory>

#include "app/scenario/CommandHelpers.h"
#include "app/scenario/Values.h"
#include "platform/advert/Adverts.h"
#include "platform/reflect/CompositeKinds.h"
#include "platform/reflect/ReadContext.h"
#include "platform/reflect/Registry.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Input.h"
#include "platform/runtime/TextForm.h"
#include "platform/runtime/Transform.h"

namespace sorvi::app::commands {

namespace {
// The error text in ParseWait spells this limit out as 3600, so the two must be changed together.
constexpr float kMaxWaitSeconds = 3600.0f;
// The error text in ParseFrames spells this limit out as 1000000, so the two must be changed
// together.
constexpr int kMaxFrames = 1000000;

// `wait SECONDS until TEXT`: frames one at a time until the log line is written, at most SECONDS.
std::unique_ptr<Command> ParseWaitUntil(const CommandInput& in, float seconds, std::string& problem) {
    // The shortest form has three arguments: the seconds, `until` and the text, which starts at
    // index 2.
    if (in.args.size() < 3) {
        problem = "expected the line's text after until";
        return nullptr;
    }
    return Make([seconds, text = TextArgument(in, 2)](Session& session) {
        if (auto refused = NeedRunning(session)) {
            return *refused;
        }
        runtime::Engine& engine = session.GetEngine();
        // The deadline is taken when the command runs, from the engine's own clock, so time spent
        // in earlier commands does not count against it.
        const double end = engine.GetTime().NowPrecise() + seconds;
        // The log is searched before the first frame, so a line that is already there passes at
        // once, and `wait 0 until TEXT` searches once without stepping a frame.
        while (!FindLogLine(session, text)) {
            // Adding up frame times may end a hair below the deadline; the 1e-9 margin keeps that
            // from costing one more frame. A game that has quit ends the wait as a failure instead
            // of stepping on.
            if (engine.GetTime().NowPrecise() >= end - 1e-9 || session.HasQuit()) {
                return Outcome::Failed("wait until \"" + text + "\": not written within " +
                                       runtime::FloatText(seconds) + " s");
            }
            engine.StepFrame();
        }
        return Outcome::Ok();
    });
}

// Reads both forms of `wait`. The seconds are checked for both before the form with `until` is
// handed on, so the range is the same for each.
std::unique_ptr<Command> ParseWait(const CommandInput& in, std::string& problem) {
    const bool until = in.args.size() >= 2 && in.args[1].text == "until" && !in.args[1].quoted;
    // The plain form takes exactly one argument. With `until` the count is left to ParseWaitUntil,
    // because the text may be several words.
    if (!until && !Count(in, 1, problem)) {
        return nullptr;
    }
    const auto seconds = ParseFloat(in.args[0].text);
    if (!seconds || *seconds < 0.0f || *seconds > kMaxWaitSeconds) {
        problem = "expected seconds from 0 to 3600, found '" + in.args[0].text + "'";
        return nullptr;
    }
    if (until) {
        return ParseWaitUntil(in, *seconds, problem);
    }
    return Make([s = *seconds](Session& session) {
        if (auto refused = NeedRunning(session)) {
            return *refused;
        }
        session.GetEngine().RunSeconds(s);
        return Outcome::Ok();
    });
}

// Runs a given number of frames, whatever time they take. 0 is accepted and asks for no frames;
// the count is checked when the script is parsed, the session when the command runs.
std::unique_ptr<Command> ParseFrames(const CommandInput& in, std::string& problem) {
    if (!Count(in, 1, problem)) {
        return nullptr;
    }
    const auto frames = ParseInt(in.args[0].text);
    if (!frames || *frames < 0 || *frames > kMaxFrames) {
        problem = "expected a frame count from 0 to 1000000, found '" + in.args[0].text + "'";
        return nullptr;
    }
    return Make([n = *frames](Session& session) {
        if (auto refused = NeedRunning(session)) {
            return *refused;
        }
        session.GetEngine().RunFrames(n);
        return Outcome::Ok();
    });
}

// Asks for the scene and then steps one frame, so the commands after it find the objects of the
// new scene and not those of the old one.
std::unique_ptr<Command> ParseLoad(const CommandInput& in, std::string& problem) {
    if (!Count(in, 1, problem)) {
        return nullptr;
    }
    return Make([name = in.args[0].text](Session& session) {
        if (auto refused = NeedRunning(session)) {
            return *refused;
        }
        // The name is looked up at run time, because the scene list belongs to the engine and the
        // parser has no session. A wrong name is refused before any load is asked for.
        if (session.GetEngine().GetScenes().IndexOf(name) < 0) {
            return Outcome::BadInput("scene '" + name + "' is not in the build list");
        }
        session.GetEngine().GetScenes().LoadScene(name);
        session.GetEngine().StepFrame();  // the load completes at the start of this frame
        return Outcome::Ok();
    });
}

// Presses an object through the click function its component class registered, without a pointer
// or a position on the screen. One component is pressed for each command.
std::unique_ptr<Command> ParsePress(const CommandInput& in, std::string& problem) {
    if (!Count(in, 1, problem)) {
        return nullptr;
    }
    return Make([path = in.args[0].text](Session& session) {
        if (auto refused = NeedRunning(session)) {
            return *refused;
        }
        runtime::GameObject* object = session.FindObject(path);
        if (object == nullptr) {
            return Outcome::BadInput("no object at path '" + path + "'");
        }
        reflect::Registry& registry = session.GetRegistry();
        for (const auto& c : object->Components()) {
            // A component whose type is not registered, or whose class has no click function, is
            // passed over. The first one that has it, in the object's component order, takes the
            // press, and a second clickable one is not reached.
            const reflect::ClassInfo* info = registry.FindClass(c->GetType());
            if (info != nullptr && info->click) {
                info->click(*c);  // a refused press writes its own warning
                return Outcome::Ok();
            }
        }
        return Outcome::BadInput("object '" + path + "' has nothing to press (no clickable component)");
    });
}

// `active PATH true|false`: shows or hides the object at once, as game code does.
std::unique_ptr<Command> ParseActive(const CommandInput& in, std::string& problem) {
    // Only the exact words are accepted, so the comparison with "true" below can take everything
    // else as false.
    if (in.args.size() != 2 || (in.args[1].text != "true" && in.args[1].text != "false")) {
        problem = "expected PATH true|false";
        return nullptr;
    }
    return Make([path = in.args[0].text, active = in.args[1].text == "true"](Session& session) {
        if (auto refused = NeedRunning(session)) {
            return *refused;
        }
        runtime::GameObject* object = session.FindObject(path);
        if (object == nullptr) {
            return Outcome::BadInput("no object at path '" + path + "'");
        }
        object->SetActive(active);
        return Outcome::Ok();
    });
}

// `call PATH CLASS.METHOD [ARGS]`: a method's result, when it has one, is printed.
std::unique_ptr<Command> ParseCall(const CommandInput& in, std::string& problem) {
    if (in.args.size() < 2) {
        problem = "expected PATH CLASS.METHOD [ARGS]";
        return nullptr;
    }
    const reflect::ClassInfo* info = nullptr;
    // The class and method are checked during parsing, so a wrong name stops the script before it
    // plays.
    const reflect::MethodInfo* method = ParseMethod(in.args[1].text, in.registry, info, problem);
    if (method == nullptr) {
        return nullptr;
    }
    std::vector<reflect::Arg> args;
    // Everything from index 2 to the end is a method argument. `expect call` has to stop at an
    // operator, but here there is none to look for.
    if (!ParseCallArguments(in, 2, in.args.size(), *info, *method, args, problem)) {
        return nullptr;
    }
    // Worked out now because the command does not keep the method pointer, just the two names.
    const bool printed = method->result != reflect::ArgType::None;
    return Make([path = in.args[0].text, className = info->name, methodName = method->name, args,
                 printed](Session& session) {
        if (auto refused = NeedRunning(session)) {
            return *refused;
        }
        reflect::Arg result;
        Outcome outcome = CallMethod(session, path, className, methodName, args, result);
        // A failed call prints no result line; its outcome is returned below and says what went
        // wrong.
        if (outcome.kind == Outcome::Kind::Ok && printed) {
            const std::string written = args.empty() ? "" : " " + CallArgumentsText(args);
            session.Print("call " + path + " " + className + "." + methodName + written + " = " +
                          reflect::ArgValue(result).Text());
        }
        return outcome;
    });
}

// `set PATH CLASS.FIELD VALUE` and `set static CLASS.FIELD VALUE`, on a field or a part of it.
std::unique_ptr<Command> ParseSet(const CommandInput& in, std::string& problem) {
    // A quoted "static" is taken as an object path, so an object of that name can still be
    // reached.
    const bool isStatic = !in.args.empty() && !in.args[0].quoted && in.args[0].text == "static";
    if (in.args.size() < 3) {
        problem = "expected PATH CLASS.FIELD VALUE";
        return nullptr;
    }
    FieldAddress address;
    if (!ParseFieldAddress(in.args[1].text, in.registry, isStatic, address, problem)) {
        return nullptr;
    }
    if (isStatic) {
        // The results of FindClass and FindStatic are used without a test because
        // ParseFieldAddress has just accepted this address as a class-wide field.
        const reflect::ClassInfo* info = in.registry.FindClass(address.className);
        std::string ignored;
        // Follows the steps from the field's kind to the part that is addressed, so a plain part
        // of a larger field is judged by itself. The message goes to `ignored`, since a null kind
        // is simply passed over here.
        const reflect::FieldKind* kind =
            reflect::KindAt(*info->FindStatic(address.field)->kind, address.steps, ignored);
        // A reference is written through a slot on a component, and a class-wide field has no
        // component. The command below relies on this refusal when it dereferences
        // `place.component`.
        if (kind != nullptr && kind->HasReferences()) {
            problem = "class-wide field " + address.Text() + " holds references; a scenario cannot set it";
            return nullptr;
        }
    }
    // The argument's text comes without its quotes, so a lone quoted value gets them back and
    // stays a string: "5" in quotes is text, 5 is a number. In any other case the rest of the line
    // is taken from index 2 on.
    const std::string raw =
        in.args.size() == 3 && in.args[2].quoted ? "\"" + in.args[2].text + "\"" : in.RestFrom(2);
    // A value that cannot be turned into JSON is reported while the script is parsed. Whether it
    // fits the field is found out at run time by the reads below.
    auto json = ValueJson(raw, problem);
    if (!json) {
        return nullptr;
    }
    return Make([path = isStatic ? std::string() : in.args[0].text, address, json = *json](Session& session) {
        // The place is looked up on each run, since a scene load or restart may have replaced the
        // component since the last one.
        FieldPlace place = LocateField(session, path, address);
        if (!place.ok) {
            return place.problem;
        }
        reflect::Problems problems;
        auto doc = reflect::Document::Parse(json, "value", problems);
        if (!doc) {
            // Problems are collected in a list, but an outcome carries one message, so the first
            // is reported.
            return Outcome::BadInput(problems.Lines().front());
        }
        // References name objects by path from the loaded scene's root.
        auto resolve = [&session](const reflect::Fixup& f,
                                  runtime::Object*& value) -> std::optional<Outcome> {
            runtime::GameObject* target = session.FindObject(f.path);
            if (target == nullptr) {
                return Outcome::BadInput("no object at path '" + f.path + "'");
            }
            // The object itself is the answer when the reference names no class. Otherwise this is
            // replaced below by the component of that class on the same object.
            value = target;
            if (!f.className.empty()) {
                runtime::Component* c = Session::FindComponent(*target, f.className);
                if (c == nullptr) {
                    return Outcome::BadInput("object '" + f.path + "' has no " + f.className + " component");
                }
                // A field may bring a further test of its own. It returns the reason for a
                // refusal, and an empty text means the component is accepted.
                if (f.check) {
                    if (std::string why = f.check(*c); !why.empty()) {
                        return Outcome::BadInput(why);
                    }
                }
                value = c;
            }
            return std::nullopt;
        };
        const reflect::ClassInfo* info = session.GetRegistry().FindClass(address.className);
        // The locator is handed on only for kinds that hold references, which need it to find
        // their slot again on the component; other kinds get an empty one.
        const reflect::Locator where = place.kind->HasReferences() ? place.where : reflect::Locator{};
        // A record is written whole, as a data file writes it: members left out take the defaults a new
        // component of the class has there (the record type's own defaults where it has none).
        std::function<void(void*)> startRecord = [](void*) {};
        std::unique_ptr<runtime::Component> fresh;
        // Anything but a record keeps the empty function above, so a plain value is simply
        // overwritten by the read.
        if (const auto* record = dynamic_cast<const reflect::RecordFields*>(place.kind)) {
            // A new component is made just to copy its defaults from. Without a component, or
            // without a way to make one, `fresh` stays null and the record type's own defaults are
            // used.
            fresh = place.component != nullptr && info->make ? info->make() : nullptr;
            const void* defaults = fresh != nullptr ? place.where(*fresh) : nullptr;
            // `defaults` points into `fresh`, which is why `fresh` is declared outside this block:
            // it has to live until the last call of `startRecord`, before the real read.
            startRecord = [record, defaults](void* value) {
                defaults != nullptr ? record->CopyValue(value, defaults) : record->Reset(value);
            };
        }
        // Checked on a scratch copy of the component first: a value with a problem leaves the field as it
        // was. A class-wide field is read in place (the run stops at a problem anyway).
        if (place.component != nullptr && info->type->clone != nullptr) {
            std::unique_ptr<runtime::Component> scratch = info->type->clone(*place.component);
            reflect::ReadContext check(session.GetRegistry(), "value", problems);
            // Both read contexts get this setting. If just one had it, a number given for an enum
            // could pass the trial and fail on the real field, or the other way round.
            check.AcceptEnumNumbers();
            // The defaults go in before the read, because the read fills in the members that are
            // given. On a record of x and y, a value with x alone leaves y at its default and not
            // at its old value.
            startRecord(place.where(*scratch));
            place.kind->Read(doc->Root(), place.where(*scratch), check, where);
            if (!problems.Empty()) {
                return Outcome::BadInput(problems.Lines().front());
            }
            // The references of the trial are looked up but not stored, so a missing object or
            // component is found before the real field is touched.
            for (const reflect::Fixup& f : check.Fixups()) {
                runtime::Object* value = nullptr;
                if (auto bad = resolve(f, value)) {
                    return *bad;
                }
            }
        }
        // The real read needs a context of its own, so that it starts with no fixups from the
        // trial. `problems` can be shared because it is empty when this line is reached.
        reflect::ReadContext ctx(session.GetRegistry(), "value", problems);
        ctx.AcceptEnumNumbers();
        startRecord(place.value);
        place.kind->Read(doc->Root(), place.value, ctx, where);
        // Matters for the fields that had no trial, a class-wide one or one on a class that cannot
        // be cloned: this is where their problems are first seen.
        if (!problems.Empty()) {
            return Outcome::BadInput(problems.Lines().front());
        }
        // The read leaves references as fixups, so they are looked up and stored one by one here.
        // The slot is found on the real component, after the record has been written.
        for (const reflect::Fixup& f : ctx.Fixups()) {
            runtime::Object* value = nullptr;
            if (auto bad = resolve(f, value)) {
                return *bad;
            }
            f.set(f.slot(*place.component), value);
        }
        return Outcome::Ok();
    });
}

// Queues one press of a key. The name is checked against the known keys during parsing, so a
// misspelt key is an error in the script and not a press that nothing reacts to.
std::unique_ptr<Command> ParseKey(const CommandInput& in, std::string& problem) {
    if (!Count(in, 1, problem)) {
        return nullptr;
    }
    if (!runtime::Input::IsKnownKey(in.args[0].text)) {
        problem = "unknown key '" + in.args[0].text + "'";
        return nullptr;
    }
    return Make([key = in.args[0].text](Session& session) {
        if (auto refused = NeedRunning(session)) {
            return *refused;
        }
        // The press is only queued and no frame is stepped here, so a command that runs frames has
        // to follow before the game can react.
        session.GetEngine().GetInput().QueueKeyDown(key);
        return Outcome::Ok();
    });
}

// `hold NAME` / `release NAME`: the key stays held from the next frame on, until it is released.
std::unique_ptr<Command> ParseHeld(const CommandInput& in, std::string& problem, bool held) {
    // `hold` and `release` share this parser; they differ in the `held` flag, which the command
    // keeps and passes to the input queue.
    if (!Count(in, 1, problem)) {
        return nullptr;
    }
    if (!runtime::Input::IsKnownKey(in.args[0].text)) {
        problem = "unknown key '" + in.args[0].text + "'";
        return nullptr;
    }
    return Make([key = in.args[0].text, held](Session& session) {
        if (auto refused = NeedRunning(session)) {
            return *refused;
        }
        session.GetEngine().GetInput().QueueKeyHeld(key, held);
        return Outcome::Ok();
    });
}

std::unique_ptr<Command> ParseHold(const CommandInput& in, std::string& problem) {
    return ParseHeld(in, problem, true);
}

std::unique_ptr<Command> ParseRelease(const CommandInput& in, std::string& problem) {
    return ParseHeld(in, problem, false);
}

// `seed N`: the generator starts again from seed N, as `--seed N` starts it, so what follows no
// longer depends on the draws made before.
std::unique_ptr<Command> ParseSeedCommand(const CommandInput& in, std::string& problem) {
    if (!Count(in, 1, problem)) {
        return nullptr;
    }
    // The seed is read as an unsigned 64-bit number, not through ParseInt, because the upper part
    // of its range does not fit an int.
    const std::optional<uint64_t> seed = ParseSeed(in.args[0].text);
    if (!seed) {
        problem = "expected a whole number from 0 to 18446744073709551615, found '" + in.args[0].text + "'";
        return nullptr;
    }
    return Make([seed = *seed](Session& session) {
        if (auto refused = NeedRunning(session)) {
            return *refused;
        }
        session.GetEngine().GetRandom().Seed(seed);
        return Outcome::Ok();
    });
}

// Queues a pointer press without a position. It steps no frame, so several inputs can be queued
// before the frame that handles them.
std::unique_ptr<Command> ParseTap(const CommandInput& in, std::string& problem) {
    if (!Count(in, 0, problem)) {
        return nullptr;
    }
    return Make([](Session& session) {
        if (auto refused = NeedRunning(session)) {
            return *refused;
        }
        session.GetEngine().GetInput().QueuePointerDown();
        return Outcome::Ok();
    });
}

// Takes the two axes of a stick. Both must be numbers within -1 to 1 and are checked apart from
// each other, so 1 1 is accepted although its length is about 1.41.
std::unique_ptr<Command> ParseJoystick(const CommandInput& in, std::string& problem) {
    if (!Count(in, 2, problem)) {
        return nullptr;
    }
    const auto x = ParseFloat(in.args[0].text);
    const auto y = ParseFloat(in.args[1].text);
    if (!x || !y || *x < -1.0f || *x > 1.0f || *y < -1.0f || *y > 1.0f) {
        problem = "expected two numbers from -1 to 1";
        return nullptr;
    }
    return Make([v = runtime::Vector2(*x, *y)](Session& session) {
        if (auto refused = NeedRunning(session)) {
            return *refused;
        }
        session.GetEngine().GetInput().QueueJoystick(v);
        return Outcome::Ok();
    });
}

// Starts the content again through the session. Unlike most commands here it does not ask
// NeedRunning first; what can stop it is content that fails to load.
std::unique_ptr<Command> ParseRestart(const CommandInput& in, std::string& problem) {
    if (!Count(in, 0, problem)) {
        return nullptr;
    }
    return Make([](Session& session) {
        std::vector<std::string> problems;
        if (!session.Restart(problems)) {
            // Restart may report several problems and the outcome shows the first. If it reports
            // none, the message ends after the colon.
            return Outcome::BadInput("the content cannot be loaded again: " +
                                     (problems.empty() ? "" : problems.front()));
        }
        return Outcome::Ok();
    });
}

// Ends the game but not the script: the commands that follow still run, and those that ask
// NeedRunning decide by it whether they can.
std::unique_ptr<Command> ParseQuit(const CommandInput& in, std::string& problem) {
    if (!Count(in, 0, problem)) {
        return nullptr;
    }
    return Make([](Session& session) {
        if (auto refused = NeedRunning(session)) {
            return *refused;
        }
        session.Quit();
        return Outcome::Ok();
    });
}

// The first word picks the form, and each special form checks its own arguments. A quoted first
// word is taken as empty here, so it matches no form and is read as an object path.
std::unique_ptr<Command> ParsePrint(const CommandInput& in, std::string& problem) {
    const std::string word = !in.args.empty() && !in.args[0].quoted ? in.args[0].text : std::string();
    if (word == "animator") {
        return ParseAnimatorPrint(in, problem);
    }
    if (word == "sounds") {
        return ParseSoundsPrint(in, problem);
    }
    if (word == "material") {
        return ParseMaterialPrint(in, problem);
    }
    const bool isStatic = word == "static";
    // The forms left, a field, a class-wide field and a pose word, all take exactly two arguments,
    // so one check serves them.
    if (!Count(in, 2, problem)) {
        return nullptr;
    }
    // These words come before the field form, so an object whose path is one of them has to be
    // quoted. The object is looked up at run time and PoseOf picks the vector by the same word.
    if (word == "position" || word == "rotation" || word == "scale" || word == "forward") {
        return Make([word, path = in.args[1].text](Session& session) {
            runtime::GameObject* object = session.FindObject(path);
            if (object == nullptr) {
                return Outcome::BadInput("no object at path '" + path + "'");
            }
            session.Print(word + " " + path + " = " + runtime::VectorText(PoseOf(*object, word)));
            return Outcome::Ok();
        });
    }
    FieldAddress address;
    if (!ParseFieldAddress(in.args[1].text, in.registry, isStatic, address, problem)) {
        return nullptr;
    }
    // For a class-wide field `path` holds the word "static", so the printed line begins just as
    // the script wrote it: static CLASS.FIELD = VALUE.
    return Make([path = in.args[0].text, address](Session& session) {
        FieldRead read = ReadField(session, path, address);
        // No running session is asked for, as this reads state and runs no game code.
        if (!read.ok) {
            return read.problem;
        }
        session.Print(path + " " + address.Text() + " = " + read.value.NamedText());
        return Outcome::Ok();
    });
}

// `advert available|unavailable|complete|close`: what the simulated advertising service answers from
// now on (whether a rewarded video is available; whether one is watched to the end or closed early).
std::unique_ptr<Command> ParseAdvert(const CommandInput& in, std::string& problem) {
    if (!Count(in, 1, problem)) {
        return nullptr;
    }
    // A reference into the arguments, used while parsing. The command captures it by copy, so it
    // keeps its own string after the arguments are gone.
    const std::string& word = in.args[0].text;
    if (word != "available" && word != "unavailable" && word != "complete" && word != "close") {
        problem = "expected available, unavailable, complete or close, found '" + word + "'";
        return nullptr;
    }
    return Make([word](Session& session) {
        if (auto refused = NeedRunning(session)) {
            return *refused;
        }
        // Taken by reference, so the change stays in the service and holds until another `advert`
        // command changes it.
        advert::SimulatedAdvertSettings& settings =
            session.GetEngine().GetService<advert::Adverts>().Simulated().Settings();
        // Availability and outcome are two separate settings, and each word changes one of them.
        // After `advert unavailable` and `advert close`, `advert available` brings the videos back
        // and they still close early.
        if (word == "available" || word == "unavailable") {
            settings.rewardedAvailable = word == "available";
        } else {
            settings.outcome = word == "complete" ? advert::RewardedOutcome::WatchedToEnd
                                                  : advert::RewardedOutcome::ClosedEarly;
        }
        return Outcome::Ok();
    });
}

}  // namespace

// Each entry gives the command word, its usage text and the function that parses its arguments.
// The usage is separate from the messages inside the parsers, so a changed form needs both
// updated.
void AddPlayCommands(CommandTable& table) {
    table.Add("wait", "wait SECONDS [until TEXT]", ParseWait);
    table.Add("frames", "frames N", ParseFrames);
    table.Add("load", "load SCENE", ParseLoad);
    table.Add("press", "press PATH", ParsePress);
    table.Add("active", "active PATH true|false", ParseActive);
    table.Add("call", "call PATH CLASS.METHOD [ARGS]", ParseCall);
    table.Add("set", "set PATH CLASS.FIELD VALUE | set static CLASS.FIELD VALUE", ParseSet);
    table.Add("key", "key NAME", ParseKey);
    table.Add("hold", "hold NAME", ParseHold);
    table.Add("release", "release NAME", ParseRelease);
    table.Add("tap", "tap", ParseTap);
    table.Add("seed", "seed N", ParseSeedCommand);
    table.Add("joystick", "joystick X Y", ParseJoystick);
    table.Add("restart", "restart", ParseRestart);
    table.Add("quit", "quit", ParseQuit);
    table.Add(
        "print",
        "print PATH CLASS.FIELD | print static CLASS.FIELD | print position|rotation|scale|forward PATH | "
        "print animator PATH state|params | print animator PATH param NAME | print sounds | "
        "print material PATH PROPERTY",
        ParsePrint);
    table.Add("advert", "advert available|unavailable|complete|close", ParseAdvert);
}

// Gathers the groups of commands into one table. A new group is reachable from a script only once
// its function is called here.
void AddBuiltinCommands(CommandTable& table) {
    AddPlayCommands(table);
    AddSpawnCommand(table);
    AddExpectCommands(table);
    AddInventoryCommands(table);
    AddSaveCommands(table);
    AddHashCommands(table);
    AddStoryCommands(table);
}

}  // namespace sorvi::app::commands

namespace sorvi::app {
// Passes the call on to the inner namespace. The `commands::` prefix is needed: without it the
// name would mean this function itself, and it would call itself without end.
void AddBuiltinCommands(CommandTable& table) {
    commands::AddBuiltinCommands(table);
}
}  // namespace sorvi::app
