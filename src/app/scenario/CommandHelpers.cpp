#include "app/scenario/CommandHelpers.h"

#include <charconv>
#include <cmath>

#include "platform/reflect/Registry.h"
#include "platform/runtime/NearestName.h"

namespace sorvi::app::commands {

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

std::optional<float> ParseFloat(const std::string& text) {
    float v = 0.0f;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v)) {
        return std::nullopt;
    }
    return v;
}

std::optional<int> ParseInt(const std::string& text) {
    int v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return v;
}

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

std::optional<Outcome> NeedRunning(Session& session) {
    if (session.HasQuit()) {
        return Outcome::BadInput("the program has quit; only expectations, print and restart may follow");
    }
    return std::nullopt;
}

FieldRead ReadField(Session& session, const std::string& path, const reflect::ClassInfo& info,
                    const std::string& field) {
    FieldRead read;
    Found found = FindTarget(session, path, info.name);
    if (found.component == nullptr) {
        read.problem = found.problem;
        return read;
    }
    const reflect::FieldInfo* f = info.FindField(field);
    if (f == nullptr) {
        read.problem = Outcome::BadInput("class " + info.name + " has no field '" + field + "'");
        return read;
    }
    read.value = f->kind->Get(f->access(*found.component));
    read.ok = true;
    return read;
}

FieldRead ReadStatic(const reflect::ClassInfo& info, const std::string& field) {
    FieldRead read;
    const reflect::StaticFieldInfo* f = info.FindStatic(field);
    if (f == nullptr) {
        read.problem = Outcome::BadInput("class " + info.name + " has no class-wide field '" + field + "'");
        return read;
    }
    read.value = f->kind->Get(f->address);
    read.ok = true;
    return read;
}

}  // namespace sorvi::app::commands
