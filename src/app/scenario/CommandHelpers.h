#pragma once
#include <optional>
#include <string>

#include "app/scenario/Script.h"
#include "app/scenario/Session.h"
#include "platform/reflect/ClassInfo.h"
#include "platform/reflect/Value.h"

namespace sorvi::app::commands {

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
FieldRead ReadStatic(const reflect::ClassInfo& info, const std::string& field);

void AddPlayCommands(CommandTable& table);
void AddExpectCommands(CommandTable& table);

}  // namespace sorvi::app::commands
