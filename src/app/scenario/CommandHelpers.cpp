/*
 * Holds the shared steps of scenario commands, split between parsing and running. The Parse
 * functions check a line against the registry and keep names, steps and values, reporting trouble
 * through `problem`. At run time, LocateField and CallMethod look those names up again in the
 * session's current tables and find the live component through FindTarget, so a parsed command
 * still works after a restart. ReadField turns a located place into a value, which Judge can
 * compare with what ParseComparison read.
 */
#include "app/scenario/CommandHelpers.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "app/scenario/Values.h"

#include "platform/reflect/Registry.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Guard.h"
#include "platform/runtime/NearestName.h"
#include "platform/runtime/Transform.h"

namespace sorvi::app::commands {

// The quotes are dropped only when the quoted token is the last one. If more words follow it, the
// rest of the line is taken as written.
std::string TextArgument(const CommandInput& in, size_t index) {
    if (in.args.size() == index + 1 && in.args[index].quoted) {
        return in.args[index].text;
    }
    return in.RestFrom(index);
}

// A name that matches none of the others gives the world position, so a misspelt part must be
// refused before it gets here.
runtime::Vector3 PoseOf(const runtime::GameObject& object, const std::string& part) {
    const runtime::Transform& t = object.GetTransform();
    return part == "rotation"         ? t.GetEulerAngles()
           : part == "scale"          ? t.GetLocalScale()
           : part == "forward"        ? t.Forward()
           : part == "local-position" ? t.GetLocalPosition()
                                      : t.GetPosition();
}

namespace {
class LambdaCommand final : public Command {
public:
    explicit LambdaCommand(std::function<Outcome(Session&)> run) : mRun(std::move(run)) {}
    Outcome Run(Session& session) override { return mRun(session); }

private:
    std::function<Outcome(Session&)> mRun;
};
}  // namespace

std::unique_ptr<Command> Make(std::function<Outcome(Session&)> run) {
    return std::make_unique<LambdaCommand>(std::move(run));
}

bool Count(const CommandInput& in, size_t n, std::string& problem) {
    if (in.args.size() != n) {
        problem = "expected " + std::to_string(n) + " argument" + (n == 1 ? "" : "s") + ", found " +
                  std::to_string(in.args.size());
        return false;
    }
    return true;
}

bool FindLogLine(Session& session, const std::string& text) {
    const auto& lines = session.Transcript();
    for (size_t i = session.LogCursor(); i < lines.size(); ++i) {
        if (lines[i] == text) {
            session.SetLogCursor(i + 1);
            return true;
        }
    }
    return false;
}

// The whole text must be one number: "1.5x" stops before the x and is refused, as are a leading
// space or plus sign. std::from_chars also reads "inf" and "nan", which the finite check turns
// away.
std::optional<float> ParseFloat(const std::string& text) {
    float v = 0.0f;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v)) {
        return std::nullopt;
    }
    return v;
}

// "12.5" is refused because reading stops at the dot, and a number too large for int is refused
// through `ec`.
std::optional<int> ParseInt(const std::string& text) {
    int v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return v;
}

// For an unsigned type std::from_chars accepts no minus sign, so "-1" fails here instead of
// wrapping round to a huge seed.
std::optional<uint64_t> ParseSeed(const std::string& text) {
    uint64_t v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return v;
}

// The member keeps any later dots and brackets: "LanternKeeper.Fuels[0].Name" gives the member
// "Fuels[0].Name", which ParseFieldAddress splits further. For an unknown class `info` is left
// null.
bool ParseMember(const std::string& text, const reflect::Registry& registry, const reflect::ClassInfo*& info,
                 std::string& member, std::string& problem) {
    const size_t dot = text.find('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == text.size()) {
        problem = "expected CLASS.MEMBER, found '" + text + "'";
        return false;
    }
    const std::string className = text.substr(0, dot);
    member = text.substr(dot + 1);
    info = registry.FindClass(className);
    if (info == nullptr) {
        problem = "unknown class '" + className + "'" + runtime::DidYouMean(className, registry.ClassNames());
        return false;
    }
    return true;
}

const reflect::MethodInfo* ParseMethod(const std::string& text, const reflect::Registry& registry,
                                       const reflect::ClassInfo*& info, std::string& problem) {
    std::string methodName;
    if (!ParseMember(text, registry, info, methodName, problem)) {
        return nullptr;
    }
    const reflect::MethodInfo* method = info->FindMethod(methodName);
    if (method == nullptr) {
        problem = "class " + info->name + " has no public method '" + methodName + "'" +
                  info->MethodListHint(methodName);
    }
    return method;
}

// Callers test `component`: when it is null, `problem` says whether the object or the component
// was missing.
Found FindTarget(Session& session, const std::string& path, const std::string& className) {
    Found found;
    runtime::GameObject* object = session.FindObject(path);
    if (object == nullptr) {
        found.problem = Outcome::BadInput("no object at path '" + path + "'");
        return found;
    }
    found.component = Session::FindComponent(*object, className);
    if (found.component == nullptr) {
        found.problem = Outcome::BadInput("object '" + path + "' has no " + className + " component");
    }
    return found;
}

// An empty result means the command may go on.
std::optional<Outcome> NeedRunning(Session& session) {
    if (session.HasQuit()) {
        return Outcome::BadInput("the program has quit; only expectations, print and restart may follow");
    }
    return std::nullopt;
}

std::string FieldAddress::Text() const {
    return className + "." + field + reflect::PathText(steps);
}

bool ParseFieldAddress(const std::string& text, const reflect::Registry& registry, bool isStatic,
                       FieldAddress& out, std::string& problem) {
    const reflect::ClassInfo* info = nullptr;
    std::string member;
    if (!ParseMember(text, registry, info, member, problem)) {
        return false;
    }
    // npos is the largest size_t, so std::min picks whichever mark comes first: in "Fuels[0].Name"
    // the bracket at 5 beats the dot at 8, leaving the field "Fuels" and the steps "[0].Name".
    // With neither mark the result is npos, and substr takes the whole member.
    const size_t stepsAt = std::min(member.find('.'), member.find('['));
    out.className = info->name;
    out.field = member.substr(0, stepsAt);
    out.isStatic = isStatic;
    const reflect::FieldKind* kind = nullptr;
    if (isStatic) {
        const reflect::StaticFieldInfo* f = info->FindStatic(out.field);
        if (f == nullptr) {
            problem = "class " + info->name + " has no class-wide field '" + out.field + "'" +
                      info->StaticHint(out.field);
            return false;
        }
        kind = f->kind;
    } else {
        const reflect::FieldInfo* f = info->FindField(out.field);
        if (f == nullptr) {
            problem =
                "class " + info->name + " has no field '" + out.field + "'" + info->FieldListHint(out.field);
            return false;
        }
        kind = f->kind;
    }
    if (stepsAt == std::string::npos) {
        // Clears steps that an address used before might still hold.
        out.steps.clear();
        return true;
    }
    if (!reflect::ParsePathSteps(std::string_view(member).substr(stepsAt), out.steps, problem)) {
        return false;
    }
    // Checks the steps against the field's type alone, as no live object is at hand. Whether the
    // value really has such a part is found out in LocateField.
    if (reflect::KindAt(*kind, out.steps, problem) == nullptr) {
        problem = info->name + "." + out.field + ": " + problem;
        return false;
    }
    return true;
}

// The pointers in the result lead into live data and into the current tables, so use them at once.
// An element such as Fuels[0] is gone after LanternKeeper::Light() erases it, and `where` exists
// to find the value again.
FieldPlace LocateField(Session& session, const std::string& path, const FieldAddress& address) {
    FieldPlace place;
    // The tables belong to the current Engine: a restart makes new ones.
    const reflect::ClassInfo* info = session.GetRegistry().FindClass(address.className);
    if (info == nullptr) {
        place.problem = Outcome::BadInput("unknown class '" + address.className + "'");
        return place;
    }
    const reflect::FieldKind* kind = nullptr;
    if (address.isStatic) {
        const reflect::StaticFieldInfo* f = info->FindStatic(address.field);
        if (f == nullptr) {
            place.problem =
                Outcome::BadInput("class " + info->name + " has no class-wide field '" + address.field + "'");
            return place;
        }
        kind = f->kind;
        // This is the whole field for now; the steps are applied further down, alike for both
        // sorts of field.
        place.value = f->valueIn(session.GetEngine());
    } else {
        const reflect::FieldInfo* f = info->FindField(address.field);
        if (f == nullptr) {
            place.problem =
                Outcome::BadInput("class " + info->name + " has no field '" + address.field + "'");
            return place;
        }
        Found found = FindTarget(session, path, info->name);
        if (found.component == nullptr) {
            place.problem = found.problem;
            return place;
        }
        kind = f->kind;
        place.component = found.component;
        place.value = f->access(*found.component);
        // Copies the steps, so the locator does not depend on `address` staying alive. It starts
        // from the component it is given, which may be another one than was found here, and its
        // result is null when the steps lead nowhere in it.
        place.where = [access = f->access, kind, steps = address.steps](runtime::Component& c) -> void* {
            std::string ignored;
            return reflect::ValueAt(*kind, access(c), steps, ignored);
        };
    }
    std::string problem;
    place.kind = reflect::KindAt(*kind, address.steps, problem);
    // ValueAt runs only once the type is known to fit the steps; either call may fill `problem`,
    // which is reported below.
    if (place.kind != nullptr) {
        place.value = reflect::ValueAt(*kind, place.value, address.steps, problem);
    }
    if (place.kind == nullptr || place.value == nullptr) {
        place.problem = Outcome::BadInput(address.Text() + ": " + problem);
        return place;
    }
    place.ok = true;
    return place;
}

FieldRead ReadField(Session& session, const std::string& path, const FieldAddress& address) {
    FieldRead read;
    FieldPlace place = LocateField(session, path, address);
    if (!place.ok) {
        read.problem = place.problem;
        return read;
    }
    // The kind knows the type behind the untyped pointer, so both must come from the same place.
    read.value = place.kind->Get(place.value);
    read.ok = true;
    return read;
}

// For ">= 2.5 within 0.1" the operator is at `index`, the last two words set the tolerance to 0.1,
// and "2.5" is left as the value. `out` may be partly filled when the result is false.
bool ParseComparison(const CommandInput& in, size_t index, Comparison& out, std::string& problem) {
    if (in.args.size() < index + 2) {
        problem = "expected OP VALUE";
        return false;
    }
    const auto op = reflect::ParseCompareOp(in.args[index].text);
    if (!op || in.args[index].quoted) {
        problem = "unknown comparison '" + in.args[index].text + "'; use == != < <= > >=";
        return false;
    }
    out.op = *op;
    size_t valueEnd = in.args.size();
    // Needs four words from the operator on, so in "== within 3" the words "within 3" are the
    // value. A quoted "within" also counts as part of the value. Without this ending
    // `out.tolerance` keeps what it had, 1e-4 in a new Comparison.
    if (in.args.size() >= index + 4 && !in.args[in.args.size() - 2].quoted &&
        in.args[in.args.size() - 2].text == "within") {
        const auto tolerance = ParseFloat(in.args.back().text);
        if (!tolerance || *tolerance < 0.0f) {
            problem = "expected a tolerance of 0 or more after 'within', found '" + in.args.back().text + "'";
            return false;
        }
        out.tolerance = *tolerance;
        valueEnd -= 2;
    }
    // The raw text between the operator and "within" (or the end of the line).
    const std::string raw = valueEnd == index + 2 && in.args[index + 1].quoted
                                ? "\"" + in.args[index + 1].text + "\""
                                : in.RawRange(index + 1, valueEnd);
    // A value that is one quoted word has its quotes put back in `raw`, so "5" in quotes and a
    // bare 5 stay different here.
    auto json = ValueJson(raw, problem);
    if (!json) {
        return false;
    }
    out.expected = ValueFromJson(*json);
    out.expectedText = out.expected.Text();
    return true;
}

// Compare has three outcomes: an empty result means the two values could not be compared and `why`
// tells the reason, while false means they were compared and did not agree. Both count as a failed
// expectation, not as bad input.
Outcome Judge(const reflect::Value& seen, const Comparison& c, const std::string& what) {
    std::string why;
    const auto held = reflect::Compare(seen, c.op, c.expected, c.tolerance, why);
    if (!held) {
        return Outcome::Failed(what + ": " + why);
    }
    if (!*held) {
        return Outcome::Failed(what + " " + reflect::CompareOpText(c.op) + " " + c.expectedText + ", seen " +
                               seen.Text());
    }
    return Outcome::Ok();
}

bool ParseCallArguments(const CommandInput& in, size_t from, size_t to, const reflect::ClassInfo& info,
                        const reflect::MethodInfo& method, std::vector<reflect::Arg>& out,
                        std::string& problem) {
    out.clear();
    // `to` is one past the last word, so 3 and 5 mean two arguments. An empty or reversed range
    // counts as none, where a plain subtraction of unsigned numbers would wrap round.
    const size_t given = to > from ? to - from : 0;
    const std::string label = "method " + info.name + "." + method.name;
    if (method.params.size() == 1) {
        // One argument: a text may be written unquoted, spaces and all.
        const reflect::ArgType type = method.params.front();
        std::string text;
        if (given == 1 && in.args[from].quoted) {
            // Quotes are put back because the token's text comes without them. An empty quoted
            // word thus becomes two characters and is not mistaken for a missing argument below.
            text = "\"" + in.args[from].text + "\"";
        } else if (given >= 1) {
            text = in.RawRange(from, to);
        }
        // Several words can form one string, as in "halo dunia" for LanternKeeper::Say, but not
        // one number.
        if (type != reflect::ArgType::String && given > 1) {
            problem = "too many arguments";
            return false;
        }
        if (text.empty()) {
            problem = label + " takes " + reflect::ArgTypeName(type);
            return false;
        }
        auto arg = reflect::ArgFromText(text, type, problem);
        if (!arg) {
            return false;
        }
        out.push_back(std::move(*arg));
        return true;
    }
    // Reached by methods with no parameter or with two or more, where each word is one argument
    // and the counts must match.
    if (given != method.params.size()) {
        problem = method.params.empty()
                      ? "the method takes no argument"
                      : label + " takes " + std::to_string(method.params.size()) + " arguments " +
                            method.Signature() + ", found " + std::to_string(given);
        return false;
    }
    for (size_t i = 0; i < given; ++i) {
        const Token& token = in.args[from + i];
        auto arg = reflect::ArgFromText(token.quoted ? "\"" + token.text + "\"" : token.text,
                                        method.params[i], problem);
        if (!arg) {
            // Arguments are numbered from 1 in the message. Those read before the bad one remain
            // in `out`.
            problem = "argument " + std::to_string(i + 1) + ": " + problem;
            return false;
        }
        out.push_back(std::move(*arg));
    }
    return true;
}

std::string CallArgumentsText(const std::vector<reflect::Arg>& args) {
    std::string out;
    for (const reflect::Arg& arg : args) {
        out += (out.empty() ? "" : " ") + reflect::ArgText(arg);
    }
    return out;
}

// Ok means that the method was found and called, not that it succeeded: a method that throws still
// gives Ok, with its error in the log.
Outcome CallMethod(Session& session, const std::string& path, const std::string& className,
                   const std::string& methodName, const std::vector<reflect::Arg>& args,
                   reflect::Arg& result) {
    // Emptied first, so neither an early return nor a throwing method leaves the caller with the
    // result of an earlier call.
    result = reflect::Arg{};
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
    // A throw leaves the lambda before the assignment, so `result` stays empty.
    runtime::Guarded(session.GetEngine().GetLog(), *found.component, method->name,
                     [&] { result = method->call(*found.component, args); });
    return Outcome::Ok();
}

}  // namespace sorvi::app::commands
