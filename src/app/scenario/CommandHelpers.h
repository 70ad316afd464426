#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/scenario/Script.h"
#include "app/scenario/Session.h"
#include "platform/reflect/ClassInfo.h"
#include "platform/reflect/Value.h"

namespace sorvi::app::commands {

// A command that runs a function.
std::unique_ptr<Command> Make(std::function<Outcome(Session&)> run);
// False with `problem` unless the line has exactly `n` arguments.
bool Count(const CommandInput& in, size_t n, std::string& problem);

std::optional<float> ParseFloat(const std::string& text);
std::optional<int> ParseInt(const std::string& text);

// "CLASS.MEMBER" split at the first dot; false with `problem` when the class is not registered.
bool ParseMember(const std::string& text, const reflect::Registry& registry, const reflect::ClassInfo*& info,
                 std::string& member, std::string& problem);

// The live component of `className` at `path`, or a BadInput outcome naming what is missing.
struct Found {
    runtime::Component* component = nullptr;
    Outcome problem;
};
Found FindTarget(Session& session, const std::string& path, const std::string& className);

// Refuses commands that need frames after `quit`.
std::optional<Outcome> NeedRunning(Session& session);

// A field's current value on the live component at `path`.
struct FieldRead {
    reflect::Value value;
    Outcome problem;
    bool ok = false;
};
FieldRead ReadField(Session& session, const std::string& path, const reflect::ClassInfo& info,
                    const std::string& field);
FieldRead ReadStatic(runtime::Engine& engine, const reflect::ClassInfo& info, const std::string& field);

void AddPlayCommands(CommandTable& table);
void AddExpectCommands(CommandTable& table);
void AddInventoryCommands(CommandTable& table);
// The `expect hotbar ...` form (the inventory commands' file).
std::unique_ptr<Command> ParseHotbarExpectation(const CommandInput& in, std::string& problem);

}  // namespace sorvi::app::commands
