// `spawn TEMPLATE [at PATH|at (x, y, z)] [as NAME]`: a copy of a template file enters the loaded scene.
#include <memory>
#include <optional>

#include "app/scenario/CommandHelpers.h"
#include "app/scenario/Values.h"
#include "platform/reflect/ContentLibrary.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Transform.h"

namespace sorvi::app::commands {

namespace {
// Where the copy goes: at an object's world position, at a point, or where the template says.
struct Placement {
    // ParseSpawn fills at most one of the two. An empty path with no point leaves the copy where
    // the template puts it.
    std::string path;
    std::optional<runtime::Vector3> point;
};

// Reads "(x, y, z)" (or "[x, y, z]") from the raw text; nullopt with `problem`.
std::optional<runtime::Vector3> ParsePoint(const std::string& raw, std::string& problem) {
    auto json = ValueJson(raw, problem);
    if (!json) {
        return std::nullopt;
    }
    const reflect::Value v = ValueFromJson(*json);
    // The size is tested before any item is read, and the loop stops at the first item that is not
    // a number. "(1, 2)" gives two items and is refused.
    bool numbers = v.type == reflect::Value::Type::List && v.items.size() == 3;
    for (size_t i = 0; numbers && i < 3; ++i) {
        const reflect::Value& item = v.items[i];
        numbers = item.type == reflect::Value::Type::Int || item.type == reflect::Value::Type::Float;
    }
    if (!numbers) {
        problem = "expected a point (x, y, z), found '" + raw + "'";
        return std::nullopt;
    }
    // Whole numbers and fractions are kept in different fields of Value, so the type picks the
    // field: "(1, 2.5, 3)" reads `integer`, `number`, `integer`.
    auto number = [&](size_t i) {
        const reflect::Value& item = v.items[i];
        return static_cast<float>(item.type == reflect::Value::Type::Int ? static_cast<double>(item.integer)
                                                                         : item.number);
    };
    return runtime::Vector3(number(0), number(1), number(2));
}

// Checks only the wording; the template and the target object are looked up when the command runs.
// `i` is the next unread argument. For "crate at (1, 2, 3) as Box" it starts at 1, the point
// covers arguments 2 to 4, `i` moves to 5 for "as" and ends at 7, the argument count.
std::unique_ptr<Command> ParseSpawn(const CommandInput& in, std::string& problem) {
    if (in.args.empty()) {
        problem = "expected the template's file";
        return nullptr;
    }
    // Quoted words never count as keywords, so a quoted "as" can be a name. False past the last
    // argument, so callers need no bounds test of their own.
    auto keyword = [&](size_t i, const char* word) {
        return i < in.args.size() && !in.args[i].quoted && in.args[i].text == word;
    };
    Placement placement;
    std::string name;
    size_t i = 1;
    if (keyword(i, "at")) {
        if (i + 1 >= in.args.size()) {
            problem = "expected a path or (x, y, z) after 'at'";
            return nullptr;
        }
        const std::string& first = in.args[i + 1].text;
        // A quoted argument is taken as a path even when it begins with a bracket.
        if (!in.args[i + 1].quoted && !first.empty() && (first.front() == '(' || first.front() == '[')) {
            // The point runs up to "as" or the end of the line.
            size_t end = i + 1;
            while (end < in.args.size() && !keyword(end, "as")) {
                ++end;
            }
            // Blanks inside the point split it into several tokens, so it is read from the raw
            // text instead of a single argument.
            auto point = ParsePoint(in.RawRange(i + 1, end), problem);
            if (!point) {
                return nullptr;
            }
            placement.point = *point;
            i = end;
        } else {
            placement.path = first;
            i += 2;
        }
    }
    if (keyword(i, "as")) {
        // An empty name is refused here because the command below takes an empty `name` to mean
        // that none was given.
        if (i + 1 >= in.args.size() || in.args[i + 1].text.empty() ||
            in.args[i + 1].text.find('/') != std::string::npos) {
            problem = "expected a name without '/' after 'as'";
            return nullptr;
        }
        name = in.args[i + 1].text;
        i += 2;
    }
    // Also catches clauses in the wrong order: in "crate as Box at Door" reading stops at argument
    // 3, giving "unexpected 'at'".
    if (i != in.args.size()) {
        problem = "unexpected '" + in.args[i].text + "'";
        return nullptr;
    }
    // Everything is captured by value, since CommandInput only refers to the tokens and the
    // command runs after parsing.
    return Make([file = in.args[0].text, placement, name](Session& session) {
        if (auto refused = NeedRunning(session)) {
            return *refused;
        }
        runtime::Engine& engine = session.GetEngine();
        reflect::Problems problems;
        runtime::GameObject* original =
            engine.GetService<reflect::ContentLibrary>().LoadTemplate(file, problems);
        if (original == nullptr) {
            return Outcome::BadInput(problems.Empty() ? "template '" + file + "' cannot be loaded"
                                                      : problems.Lines().front());
        }
        std::optional<runtime::Vector3> at = placement.point;
        if (!placement.path.empty()) {
            runtime::GameObject* target = session.FindObject(placement.path);
            if (target == nullptr) {
                return Outcome::BadInput("no object at path '" + placement.path + "'");
            }
            // Read when the command runs, so it is where the target stands at that moment. Only
            // the position is taken from it; the rotation passed below is the template's.
            at = target->GetTransform().GetPosition();
        }
        runtime::GameObject& copy =
            at ? engine.Instantiate(*original, *at, original->GetTransform().GetRotation())
               : engine.Instantiate(*original);
        // The name is set after Instantiate has returned, so code that runs inside that call still
        // sees the earlier one.
        if (!name.empty()) {
            copy.SetName(name);
        }
        return Outcome::Ok();
    });
}
}  // namespace

void AddSpawnCommand(CommandTable& table) {
    table.Add("spawn", "spawn TEMPLATE [at PATH|at (x, y, z)] [as NAME]", ParseSpawn);
}

}  // namespace sorvi::app::commands
