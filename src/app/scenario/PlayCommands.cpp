// The commands that play: time, scenes, presses, calls, field writes, input, restart and quit.
#include <memory>

#include "app/scenario/CommandHelpers.h"
#include "app/scenario/Values.h"
#include "platform/advert/Adverts.h"
#include "platform/reflect/ReadContext.h"
#include "platform/reflect/Registry.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Input.h"
#include "platform/runtime/TextForm.h"
#include "platform/runtime/Transform.h"

namespace sorvi::app::commands {

namespace {
constexpr float kMaxWaitSeconds = 3600.0f;
constexpr int kMaxFrames = 1000000;

std::unique_ptr<Command> ParseWait(const CommandInput& in, std::string& problem) {
    if (!Count(in, 1, problem)) {
        return nullptr;
    }
    const auto seconds = ParseFloat(in.args[0].text);
    if (!seconds || *seconds < 0.0f || *seconds > kMaxWaitSeconds) {
        problem = "expected seconds from 0 to 3600, found '" + in.args[0].text + "'";
        return nullptr;
    }
    return Make([s = *seconds](Session& session) {
        if (auto refused = NeedRunning(session)) {
            return *refused;
        }
        session.GetEngine().RunSeconds(s);
        return Outcome::Ok();
    });
}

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

std::unique_ptr<Command> ParseLoad(const CommandInput& in, std::string& problem) {
    if (!Count(in, 1, problem)) {
        return nullptr;
    }
    return Make([name = in.args[0].text](Session& session) {
        if (auto refused = NeedRunning(session)) {
            return *refused;
        }
        if (session.GetEngine().GetScenes().IndexOf(name) < 0) {
            return Outcome::BadInput("scene '" + name + "' is not in the build list");
        }
        session.GetEngine().GetScenes().LoadScene(name);
        session.GetEngine().StepFrame();  // the load completes at the start of this frame
        return Outcome::Ok();
    });
}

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
            const reflect::ClassInfo* info = registry.FindClass(c->GetType());
            if (info != nullptr && info->click) {
                info->click(*c);  // a refused press writes its own warning
                return Outcome::Ok();
            }
        }
        return Outcome::BadInput("object '" + path + "' has nothing to press (no clickable component)");
    });
}

std::unique_ptr<Command> ParseCall(const CommandInput& in, std::string& problem) {
    if (in.args.size() < 2) {
        problem = "expected PATH CLASS.METHOD [ARG]";
        return nullptr;
    }
    const reflect::ClassInfo* info = nullptr;
    std::string methodName;
    if (!ParseMember(in.args[1].text, in.registry, info, methodName, problem)) {
        return nullptr;
    }
    const reflect::MethodInfo* method = info->FindMethod(methodName);
    if (method == nullptr) {
        problem = "class " + info->name + " has no public method '" + methodName + "'" +
                  info->MethodListHint(methodName);
        return nullptr;
    }
    std::string argText;
    if (in.args.size() == 3 && in.args[2].quoted) {
        argText = "\"" + in.args[2].text + "\"";
    } else if (in.args.size() >= 3) {
        argText = in.RestFrom(2);
    }
    if (method->arg != reflect::ArgType::String && in.args.size() > 3) {
        problem = "too many arguments";
        return nullptr;
    }
    if (method->arg != reflect::ArgType::None && argText.empty()) {
        problem = std::string("method ") + info->name + "." + method->name + " takes " +
                  reflect::ArgTypeName(method->arg);
        return nullptr;
    }
    auto arg = reflect::ArgFromText(argText, method->arg, problem);
    if (!arg) {
        return nullptr;
    }
    return Make([path = in.args[0].text, className = info->name, methodName, arg = *arg](Session& session) {
        if (auto refused = NeedRunning(session)) {
            return *refused;
        }
        // The tables belong to the current Engine: a restart makes new ones.
        const reflect::ClassInfo* info = session.GetRegistry().FindClass(className);
        const reflect::MethodInfo* method = info != nullptr ? info->FindMethod(methodName) : nullptr;
        if (method == nullptr) {
            return Outcome::BadInput("class " + className + " has no public method '" + methodName + "'");
        }
        Found found = FindTarget(session, path, info->name);
        if (found.component == nullptr) {
            return found.problem;
        }
        try {
            method->invoke(*found.component, arg);
        } catch (const std::exception& e) {
            session.GetEngine().GetLog().Error(found.component->Describe() + "." + method->name +
                                               " failed: " + e.what());
        }
        return Outcome::Ok();
    });
}

std::unique_ptr<Command> ParseSet(const CommandInput& in, std::string& problem) {
    if (in.args.size() < 3) {
        problem = "expected PATH CLASS.FIELD VALUE";
        return nullptr;
    }
    const reflect::ClassInfo* info = nullptr;
    std::string fieldName;
    if (!ParseMember(in.args[1].text, in.registry, info, fieldName, problem)) {
        return nullptr;
    }
    const reflect::FieldInfo* field = info->FindField(fieldName);
    if (field == nullptr) {
        problem =
            "class " + info->name + " has no field '" + fieldName + "'" + info->FieldListHint(fieldName);
        return nullptr;
    }
    const std::string raw =
        in.args.size() == 3 && in.args[2].quoted ? "\"" + in.args[2].text + "\"" : in.RestFrom(2);
    auto json = ValueJson(raw, problem);
    if (!json) {
        return nullptr;
    }
    return Make([path = in.args[0].text, className = info->name, fieldName, json = *json](Session& session) {
        const reflect::ClassInfo* info = session.GetRegistry().FindClass(className);
        const reflect::FieldInfo* field = info != nullptr ? info->FindField(fieldName) : nullptr;
        if (field == nullptr) {
            return Outcome::BadInput("class " + className + " has no field '" + fieldName + "'");
        }
        Found found = FindTarget(session, path, info->name);
        if (found.component == nullptr) {
            return found.problem;
        }
        reflect::Problems problems;
        auto doc = reflect::Document::Parse(json, "value", problems);
        if (!doc) {
            return Outcome::BadInput(problems.Lines().front());
        }
        // References name objects by path from the loaded scene's root.
        auto resolve = [&session](const reflect::Fixup& f,
                                  runtime::Object*& value) -> std::optional<Outcome> {
            runtime::GameObject* target = session.FindObject(f.path);
            if (target == nullptr) {
                return Outcome::BadInput("no object at path '" + f.path + "'");
            }
            value = target;
            if (!f.className.empty()) {
                runtime::Component* c = Session::FindComponent(*target, f.className);
                if (c == nullptr) {
                    return Outcome::BadInput("object '" + f.path + "' has no " + f.className + " component");
                }
                if (f.check) {
                    if (std::string why = f.check(*c); !why.empty()) {
                        return Outcome::BadInput(why);
                    }
                }
                value = c;
            }
            return std::nullopt;
        };
        // Checked on a scratch copy first: a value with a problem leaves the field as it was.
        if (info->type->clone != nullptr) {
            std::unique_ptr<runtime::Component> scratch = info->type->clone(*found.component);
            reflect::ReadContext check(session.GetRegistry(), "value", problems);
            field->kind->Read(doc->Root(), field->access(*scratch), check, field->access);
            if (!problems.Empty()) {
                return Outcome::BadInput(problems.Lines().front());
            }
            for (const reflect::Fixup& f : check.Fixups()) {
                runtime::Object* value = nullptr;
                if (auto bad = resolve(f, value)) {
                    return *bad;
                }
            }
        }
        reflect::ReadContext ctx(session.GetRegistry(), "value", problems);
        field->kind->Read(doc->Root(), field->access(*found.component), ctx, field->access);
        if (!problems.Empty()) {
            return Outcome::BadInput(problems.Lines().front());
        }
        for (const reflect::Fixup& f : ctx.Fixups()) {
            runtime::Object* value = nullptr;
            if (auto bad = resolve(f, value)) {
                return *bad;
            }
            f.set(f.slot(*found.component), value);
        }
        return Outcome::Ok();
    });
}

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
        session.GetEngine().GetInput().QueueKeyDown(key);
        return Outcome::Ok();
    });
}

// `hold NAME` / `release NAME`: the key stays held from the next frame on, until it is released.
std::unique_ptr<Command> ParseHeld(const CommandInput& in, std::string& problem, bool held) {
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

std::unique_ptr<Command> ParseRestart(const CommandInput& in, std::string& problem) {
    if (!Count(in, 0, problem)) {
        return nullptr;
    }
    return Make([](Session& session) {
        std::vector<std::string> problems;
        if (!session.Restart(problems)) {
            return Outcome::BadInput("the content cannot be loaded again: " +
                                     (problems.empty() ? "" : problems.front()));
        }
        return Outcome::Ok();
    });
}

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

std::unique_ptr<Command> ParsePrint(const CommandInput& in, std::string& problem) {
    const bool isStatic = !in.args.empty() && !in.args[0].quoted && in.args[0].text == "static";
    if (!Count(in, 2, problem)) {
        return nullptr;
    }
    if (!in.args[0].quoted && in.args[0].text == "position") {
        return Make([path = in.args[1].text](Session& session) {
            runtime::GameObject* object = session.FindObject(path);
            if (object == nullptr) {
                return Outcome::BadInput("no object at path '" + path + "'");
            }
            session.Print("position " + path + " = " +
                          runtime::VectorText(object->GetTransform().GetPosition()));
            return Outcome::Ok();
        });
    }
    const reflect::ClassInfo* info = nullptr;
    std::string fieldName;
    if (!ParseMember(in.args[1].text, in.registry, info, fieldName, problem)) {
        return nullptr;
    }
    if (isStatic ? info->FindStatic(fieldName) == nullptr : info->FindField(fieldName) == nullptr) {
        problem = "class " + info->name + " has no " + (isStatic ? "class-wide " : "") + "field '" +
                  fieldName + "'" + (isStatic ? info->StaticHint(fieldName) : info->FieldListHint(fieldName));
        return nullptr;
    }
    return Make([isStatic, path = in.args[0].text, className = info->name, fieldName](Session& session) {
        const reflect::ClassInfo* info = session.GetRegistry().FindClass(className);
        if (info == nullptr) {
            return Outcome::BadInput("unknown class '" + className + "'");
        }
        FieldRead read = isStatic ? ReadStatic(*info, fieldName) : ReadField(session, path, *info, fieldName);
        if (!read.ok) {
            return read.problem;
        }
        session.Print((isStatic ? std::string("static") : path) + " " + info->name + "." + fieldName + " = " +
                      read.value.Text());
        return Outcome::Ok();
    });
}
// `advert available|unavailable|complete|close`: what the simulated advertising service answers from
// now on (whether a rewarded video is available; whether one is watched to the end or closed early).
std::unique_ptr<Command> ParseAdvert(const CommandInput& in, std::string& problem) {
    if (!Count(in, 1, problem)) {
        return nullptr;
    }
    const std::string& word = in.args[0].text;
    if (word != "available" && word != "unavailable" && word != "complete" && word != "close") {
        problem = "expected available, unavailable, complete or close, found '" + word + "'";
        return nullptr;
    }
    return Make([word](Session& session) {
        if (auto refused = NeedRunning(session)) {
            return *refused;
        }
        advert::SimulatedAdvertSettings& settings =
            session.GetEngine().GetService<advert::Adverts>().Simulated().Settings();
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

void AddPlayCommands(CommandTable& table) {
    table.Add("wait", "wait SECONDS", ParseWait);
    table.Add("frames", "frames N", ParseFrames);
    table.Add("load", "load SCENE", ParseLoad);
    table.Add("press", "press PATH", ParsePress);
    table.Add("call", "call PATH CLASS.METHOD [ARG]", ParseCall);
    table.Add("set", "set PATH CLASS.FIELD VALUE", ParseSet);
    table.Add("key", "key NAME", ParseKey);
    table.Add("hold", "hold NAME", ParseHold);
    table.Add("release", "release NAME", ParseRelease);
    table.Add("tap", "tap", ParseTap);
    table.Add("joystick", "joystick X Y", ParseJoystick);
    table.Add("restart", "restart", ParseRestart);
    table.Add("quit", "quit", ParseQuit);
    table.Add("print", "print PATH CLASS.FIELD | print static CLASS.FIELD | print position PATH", ParsePrint);
    table.Add("advert", "advert available|unavailable|complete|close", ParseAdvert);
}

void AddBuiltinCommands(CommandTable& table) {
    AddPlayCommands(table);
    AddExpectCommands(table);
    AddInventoryCommands(table);
}

}  // namespace sorvi::app::commands

namespace sorvi::app {
void AddBuiltinCommands(CommandTable& table) {
    commands::AddBuiltinCommands(table);
}
}  // namespace sorvi::app
