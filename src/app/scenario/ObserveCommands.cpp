// The observations of what the game plays: animator states and parameters, particle and sound plays,
// the target frame rate and the results of methods.
#include <memory>

#include "app/scenario/CommandHelpers.h"
#include "platform/reflect/Registry.h"
#include "platform/render/Animator.h"
#include "platform/render/AudioService.h"
#include "platform/render/AudioSource.h"
#include "platform/render/ParticleSystem.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/TextForm.h"

namespace sorvi::app::commands {

namespace {
// Turns the one field of the reading that matches its type into a script value. Both readers of
// parameters go through here, so `print animator PATH params` and a single parameter show the same
// value.
reflect::Value ParameterValue(const render::AnimatorParameterReading& p) {
    switch (p.type) {
        case render::AnimatorParameterType::Int:
            return reflect::Value::Int(p.i);
        case render::AnimatorParameterType::Float:
            return reflect::Value::Float(p.f);
        case render::AnimatorParameterType::Bool:
        case render::AnimatorParameterType::Trigger:
            // A trigger keeps its state in the same field as a bool, so both leave the switch for
            // the shared return and read as true or false.
            break;
    }
    return reflect::Value::Bool(p.b);
}

// The animator at `path`, or a BadInput outcome.
struct FoundAnimator {
    // Null exactly when the lookup failed. Callers test this pointer and then pass `problem` on as
    // their own outcome.
    render::Animator* animator = nullptr;
    Outcome problem;
};
FoundAnimator FindAnimator(Session& session, const std::string& path) {
    Found found = FindTarget(session, path, std::string(render::Animator::kClassName));
    // The cast relies on FindTarget having been asked for the Animator class by name. A null
    // component stays null through the cast.
    return {static_cast<render::Animator*>(found.component), found.problem};
}

// One parameter's value of the animator at a path, or a BadInput outcome naming what is missing (the
// animator, or the parameter, with the parameters there are).
struct ParameterRead {
    reflect::Value value;
    Outcome problem;
    // Tells a value that was read from one that was not. When false, `value` was never filled and
    // `problem` is the outcome to return.
    bool ok = false;
};
// Searches the animator's parameters in order and stops at the first whose name matches exactly.
// `ok` is set on that path alone, so both failures, no animator and no such parameter, come back
// with `problem` filled.
ParameterRead ReadParameter(Session& session, const std::string& path, const std::string& name) {
    ParameterRead read;
    FoundAnimator found = FindAnimator(session, path);
    if (found.animator == nullptr) {
        read.problem = found.problem;
        return read;
    }
    std::string names;
    for (const render::AnimatorParameterReading& p : found.animator->ReadParameters()) {
        if (p.name == name) {
            read.value = ParameterValue(p);
            read.ok = true;
            return read;
        }
        // Collects the names passed on the way, so a failed search can list them all. Parameters
        // "speed" and "jump" give "; it has: speed, jump", since the first name brings the lead-in
        // and later ones a comma.
        names += (names.empty() ? "; it has: " : ", ") + std::string(p.name);
    }
    read.problem = Outcome::BadInput("the animator at '" + path + "' has no parameter '" + name + "'" +
                                     (names.empty() ? "; it has none" : names));
    return read;
}

// "animator PATH state NAME" | "animator PATH param NAME OP VALUE [within TOL]"
std::unique_ptr<Command> ParseAnimatorForm(const CommandInput& in, bool expectation, std::string& problem) {
    // One parser serves `expect` and `print`, because both share the words and the lookups. The
    // flag picks the usage text here and the accepted argument counts below.
    const std::string usage = expectation
                                  ? "expected animator PATH state NAME or animator PATH param NAME OP VALUE"
                                  : "expected animator PATH state, animator PATH params or animator PATH "
                                    "param NAME";
    // A missing or quoted third word becomes empty, matches none of the forms and ends in the
    // usage message. The length checks come first because both lines index into `args`.
    const std::string what = in.args.size() >= 3 && !in.args[2].quoted ? in.args[2].text : std::string();
    const std::string path = in.args.size() >= 2 ? in.args[1].text : std::string();
    // `expect` needs the NAME as a fourth argument and `print` must not have one, so `print
    // animator PATH state Idle` is a usage error.
    if (what == "state" && in.args.size() == (expectation ? 4u : 3u)) {
        if (!expectation) {
            return Make([path](Session& session) {
                FoundAnimator found = FindAnimator(session, path);
                if (found.animator == nullptr) {
                    return found.problem;
                }
                session.Print("animator " + path + " state = " +
                              reflect::Value::String(std::string(found.animator->CurrentStateName())).Text());
                return Outcome::Ok();
            });
        }
        return Make([path, wanted = in.args[3].text](Session& session) {
            FoundAnimator found = FindAnimator(session, path);
            if (found.animator == nullptr) {
                return found.problem;
            }
            const std::string seen(found.animator->CurrentStateName());
            // The names must be equal character for character; the expected one is taken as
            // written, without operators or tolerance.
            if (seen != wanted) {
                return Outcome::Failed("animator " + path + " state == \"" + wanted + "\", seen \"" + seen +
                                       "\"");
            }
            return Outcome::Ok();
        });
    }
    if (what == "params" && !expectation && in.args.size() == 3) {
        return Make([path](Session& session) {
            FoundAnimator found = FindAnimator(session, path);
            if (found.animator == nullptr) {
                return found.problem;
            }
            std::vector<std::string> names;
            std::vector<reflect::Value> values;
            // Names and values are filled side by side in the animator's own order, because the
            // record pairs them by position.
            for (const render::AnimatorParameterReading& p : found.animator->ReadParameters()) {
                names.emplace_back(p.name);
                values.push_back(ParameterValue(p));
            }
            session.Print("animator " + path + " params = " +
                          reflect::Value::Record(std::move(names), std::move(values)).NamedText());
            return Outcome::Ok();
        });
    }
    if (what == "param" && !expectation && in.args.size() == 4) {
        return Make([path, name = in.args[3].text](Session& session) {
            ParameterRead read = ReadParameter(session, path, name);
            if (!read.ok) {
                return read.problem;
            }
            session.Print("animator " + path + " param " + name + " = " + read.value.Text());
            return Outcome::Ok();
        });
    }
    // Six arguments is the shortest form: animator, PATH, param, NAME, OP, VALUE. More are let
    // through because VALUE may be followed by `within TOL`; ParseComparison reads everything from
    // the operator at index 4.
    if (what == "param" && expectation && in.args.size() >= 6) {
        Comparison c;
        if (!ParseComparison(in, 4, c, problem)) {
            // `problem` already holds the comparison's own message here, so it must not fall
            // through to the general usage text.
            return nullptr;
        }
        return Make([path, name = in.args[3].text, c](Session& session) {
            ParameterRead read = ReadParameter(session, path, name);
            if (!read.ok) {
                return read.problem;
            }
            return Judge(read.value, c, "animator " + path + " param " + name);
        });
    }
    // Every form that matched none of the branches ends here, whether the word was unknown or the
    // count was wrong for it.
    problem = usage;
    return nullptr;
}
}  // namespace

std::unique_ptr<Command> ParseAnimatorExpectation(const CommandInput& in, std::string& problem) {
    return ParseAnimatorForm(in, true, problem);
}

std::unique_ptr<Command> ParseAnimatorPrint(const CommandInput& in, std::string& problem) {
    return ParseAnimatorForm(in, false, problem);
}

// `expect played PATH N`: plays of the object's particle effect and of sounds from its audio sources
// since the last such check on that path.
std::unique_ptr<Command> ParsePlayedExpectation(const CommandInput& in, std::string& problem) {
    if (in.args.size() != 3) {
        problem = "expected played PATH N";
        return nullptr;
    }
    const auto n = ParseInt(in.args[2].text);
    // Zero is allowed and useful: it checks that nothing was played since the last check.
    if (!n || *n < 0) {
        problem = "expected a play count of 0 or more, found '" + in.args[2].text + "'";
        return nullptr;
    }
    return Make([path = in.args[1].text, n = *n](Session& session) {
        runtime::GameObject* object = session.FindObject(path);
        if (object == nullptr) {
            return Outcome::BadInput("no object at path '" + path + "'");
        }
        runtime::Component* found =
            Session::FindComponent(*object, std::string(render::ParticleSystem::kClassName));
        const auto* effect = static_cast<const render::ParticleSystem*>(found);
        const bool sounds =
            Session::FindComponent(*object, std::string(render::AudioSource::kClassName)) != nullptr;
        // With neither component there is nothing to count. Reporting a count of 0 would let
        // `expect played PATH 0` pass on the wrong object, so this is bad input instead.
        if (effect == nullptr && !sounds) {
            return Outcome::BadInput("object '" + path + "' has no ParticleSystem or AudioSource component");
        }
        // The mark is kept by the session for each path and taken by reference, so what is written
        // to it below is the starting point of the next check.
        Session::PlayMark& mark = session.MarkFor(path);
        // The play count belongs to one component. If the path now leads to another one, as on a
        // first check or after the object was replaced, the old count means nothing and counting
        // starts from 0.
        if (found != mark.effect.Get()) {
            mark.effect = found;
            mark.effectPlays = 0;
        }
        // An object with audio sources but no particle effect counts 0 effect plays, which leaves
        // the sounds to decide.
        const int64_t effectPlays = effect != nullptr ? effect->PlayCount() : 0;
        // Sounds are counted by the object's path and not by component, so plays from several
        // audio sources on one object add up. The component change above therefore leaves
        // `mark.sounds` alone.
        const size_t soundPlays =
            session.GetEngine().GetService<render::AudioService>().CountFrom(object->Path());
        // Adds the new plays of both kinds. With 5 effect plays against a mark of 3, and 4 sounds
        // against a mark of 1, `seen` is 2 + 3 = 5. The min keeps the unsigned subtraction from
        // wrapping round: 2 sounds against a mark of 6 give 2 - 2 = 0.
        const int64_t seen = (effectPlays - mark.effectPlays) +
                             static_cast<int64_t>(soundPlays - std::min(soundPlays, mark.sounds));
        // The marks move before the comparison, so a failed check uses up its plays too and the
        // next check counts from here either way.
        mark.effectPlays = effectPlays;
        mark.sounds = soundPlays;
        if (seen != n) {
            return Outcome::Failed("played " + path + " == " + std::to_string(n) + ", seen " +
                                   std::to_string(seen));
        }
        return Outcome::Ok();
    });
}

// `print sounds`: every sound the program played, in order.
std::unique_ptr<Command> ParseSoundsPrint(const CommandInput& in, std::string& problem) {
    if (!Count(in, 1, problem)) {
        return nullptr;
    }
    return Make([](Session& session) {
        const auto& plays = session.GetEngine().GetService<render::AudioService>().Plays();
        // The total comes first, so a run without sounds still prints a line, "sounds = 0". One
        // line for each play follows.
        session.Print("sounds = " + std::to_string(plays.size()));
        for (const render::SoundPlay& play : plays) {
            char time[32];
            // A fixed width of eight with three decimals keeps the times in a column: 12.5 is
            // written as "[  12.500]".
            std::snprintf(time, sizeof time, "[%8.3f]", play.time);
            session.Print("sound " + std::string(time) + " " + reflect::Value::String(play.clip).Text() +
                          " from " + play.source + " volume " + runtime::FloatText(play.volume) +
                          (play.oneShot ? " one-shot" : ""));
        }
        return Outcome::Ok();
    });
}

// `expect sound CLIP [from PATH]` / `expect nosound CLIP [from PATH]`: a sound of the clip (from the
// object at PATH) was, or was not, played after the one the previous `expect sound` matched. As for
// `expect log`, a match becomes the new starting point, so that a row of them checks an order.
std::unique_ptr<Command> ParseSoundExpectation(const CommandInput& in, bool wanted, std::string& problem) {
    // The word `from` counts only when it is unquoted and a PATH follows it. Three arguments, or
    // four with another word in the middle, are a usage error.
    const bool from = in.args.size() == 4 && !in.args[2].quoted && in.args[2].text == "from";
    if (in.args.size() != 2 && !from) {
        problem = std::string("expected ") + (wanted ? "sound" : "nosound") + " CLIP [from PATH]";
        return nullptr;
    }
    const std::string clip = in.args[1].text;
    // An empty source stands for a sound from anywhere, and the search below then skips the source
    // test.
    const std::string source = from ? in.args[3].text : std::string();
    return Make([clip, source, wanted](Session& session) {
        const auto& plays = session.GetEngine().GetService<render::AudioService>().Plays();
        const std::string what =
            reflect::Value::String(clip).Text() + (source.empty() ? "" : " from " + source);
        // The search starts at the session's cursor, so sounds up to the last match are not looked
        // at again. A cursor of 0 starts at the first sound of the list.
        for (size_t i = session.SoundCursor(); i < plays.size(); ++i) {
            if (plays[i].clip != clip || (!source.empty() && plays[i].source != source)) {
                continue;
            }
            // A play that `nosound` forbids fails the check and leaves the cursor where it was.
            // The message counts from 1, so index 2 of 5 reads "sound 3 of 5".
            if (!wanted) {
                return Outcome::Failed("nosound " + what + ": it was played (sound " + std::to_string(i + 1) +
                                       " of " + std::to_string(plays.size()) + ")");
            }
            // The cursor goes just past the match. After a match at index 2 it is 3, so the same
            // play cannot satisfy the next check, and a clip expected twice must have been played
            // twice.
            session.SetSoundCursor(i + 1);
            return Outcome::Ok();
        }
        // The end of the list was reached without a match. The cursor, an index counted from 0, is
        // also the number of the last matched sound counted from 1, so it can be put into the
        // message as it is.
        if (wanted) {
            return Outcome::Failed("sound " + what + ": not played after sound " +
                                   std::to_string(session.SoundCursor()) + " (" +
                                   std::to_string(plays.size()) + " sounds so far)");
        }
        // A passed `nosound` does not move the cursor, so the next `expect sound` still searches
        // from the same place.
        return Outcome::Ok();
    });
}

// `expect frame-rate N`: the frame rate the game asked for (-1: none).
std::unique_ptr<Command> ParseFrameRateExpectation(const CommandInput& in, std::string& problem) {
    if (in.args.size() != 2) {
        problem = "expected frame-rate N";
        return nullptr;
    }
    const auto n = ParseInt(in.args[1].text);
    // Any integer is accepted, with no lower bound, because -1 is a meaningful answer here.
    if (!n) {
        problem = "expected a frame rate (an integer, -1 for none), found '" + in.args[1].text + "'";
        return nullptr;
    }
    return Make([n = *n](Session& session) {
        // Reads the rate that was asked for, not a measured one, so the check is an exact
        // comparison of integers.
        const int seen = session.GetEngine().GetTime().TargetFrameRate();
        if (seen != n) {
            return Outcome::Failed("frame-rate == " + std::to_string(n) + ", seen " + std::to_string(seen));
        }
        return Outcome::Ok();
    });
}

// `expect call PATH CLASS.METHOD [ARGS] OP VALUE [within TOL]`: calls the method and compares its result.
std::unique_ptr<Command> ParseCallExpectation(const CommandInput& in, std::string& problem) {
    if (in.args.size() < 5) {
        problem = "expected call PATH CLASS.METHOD [ARGS] OP VALUE";
        return nullptr;
    }
    const reflect::ClassInfo* info = nullptr;
    // Fills `info` along with the method it returns; `info` is used below only after the null
    // test.
    const reflect::MethodInfo* method = ParseMethod(in.args[2].text, in.registry, info, problem);
    if (method == nullptr) {
        return nullptr;
    }
    // A method without a result leaves nothing to compare, so it is refused while parsing and the
    // message points to the plain `call`.
    if (method->result == reflect::ArgType::None) {
        problem = "method " + info->name + "." + method->name + " gives nothing back; use call";
        return nullptr;
    }
    size_t op = 3;
    // The arguments end at the first unquoted comparison operator. In `call /Shop Shop.Price 3 ==
    // 40` the operator is at index 4, so index 3 alone is an argument. A quoted "==" is passed
    // over, which lets a string argument look like an operator. Without an operator `op` ends at
    // the argument count and ParseComparison gets nothing to read.
    while (op < in.args.size() && (in.args[op].quoted || !reflect::ParseCompareOp(in.args[op].text))) {
        ++op;
    }
    std::vector<reflect::Arg> args;
    if (!ParseCallArguments(in, 3, op, *info, *method, args, problem)) {
        return nullptr;
    }
    Comparison c;
    if (!ParseComparison(in, op, c, problem)) {
        return nullptr;
    }
    // The command keeps the names and not the reflection pointers; CallMethod looks both up again
    // on each run.
    return Make([path = in.args[1].text, className = info->name, methodName = method->name, args,
                 c](Session& session) {
        // Unlike the checks that just look at state, this one runs game code, so it asks for a
        // running session first.
        if (auto refused = NeedRunning(session)) {
            return *refused;
        }
        reflect::Arg result;
        Outcome outcome = CallMethod(session, path, className, methodName, args, result);
        // If the call itself failed, `result` holds nothing to judge, so its outcome is returned
        // unchanged.
        if (outcome.kind != Outcome::Kind::Ok) {
            return outcome;
        }
        // The arguments are repeated in the message, which tells apart several calls of one method
        // with different arguments.
        const std::string written = args.empty() ? "" : " " + CallArgumentsText(args);
        return Judge(reflect::ArgValue(result), c,
                     "call " + path + " " + className + "." + methodName + written);
    });
}

}  // namespace sorvi::app::commands
