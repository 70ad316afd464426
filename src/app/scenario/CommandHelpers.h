#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/scenario/Script.h"
#include "app/scenario/Session.h"
#include "platform/reflect/ClassInfo.h"
#include "platform/reflect/FieldPath.h"
#include "platform/reflect/Value.h"

namespace sorvi::app::commands {

// A command that runs a function.
std::unique_ptr<Command> Make(std::function<Outcome(Session&)> run);
// False with `problem` unless the line has exactly `n` arguments.
bool Count(const CommandInput& in, size_t n, std::string& problem);

std::optional<float> ParseFloat(const std::string& text);
// The first log line equal to `text` at or after the session's log cursor; on finding it the cursor
// moves past it (where the next `expect log` starts).
bool FindLogLine(Session& session, const std::string& text);
std::optional<int> ParseInt(const std::string& text);
// A seed of the random generator: a non-negative integer that fits 64 bits, in decimal, and nothing else.
std::optional<uint64_t> ParseSeed(const std::string& text);

// "CLASS.MEMBER" split at the first dot; false with `problem` when the class is not registered.
bool ParseMember(const std::string& text, const reflect::Registry& registry, const reflect::ClassInfo*& info,
                 std::string& member, std::string& problem);
// "CLASS.METHOD" of a registered class's public method; null with `problem` otherwise.
const reflect::MethodInfo* ParseMethod(const std::string& text, const reflect::Registry& registry,
                                       const reflect::ClassInfo*& info, std::string& problem);

// The live component of `className` at `path`, or a BadInput outcome naming what is missing.
struct Found {
    runtime::Component* component = nullptr;
    Outcome problem;
};
Found FindTarget(Session& session, const std::string& path, const std::string& className);

// Refuses commands that need frames after `quit`.
std::optional<Outcome> NeedRunning(Session& session);

// A field written "CLASS.FIELD", or a part of it: "CLASS.FIELD.member", "CLASS.FIELD[3]", and so on.
// `isStatic`: a class-wide field.
struct FieldAddress {
    std::string className;
    std::string field;
    std::vector<reflect::PathStep> steps;
    bool isStatic = false;
    // "CLASS.FIELD.member[3]", as written.
    std::string Text() const;
};
// Parses the text and checks it against the tables: the class, the field and the steps fit.
bool ParseFieldAddress(const std::string& text, const reflect::Registry& registry, bool isStatic,
                       FieldAddress& out, std::string& problem);

// Where a field (or a part of it) lives now: on the live component at `path`, or class-wide.
struct FieldPlace {
    const reflect::FieldKind* kind = nullptr;
    void* value = nullptr;
    runtime::Component* component = nullptr;  // null for a class-wide field
    reflect::Locator where;                   // finds the value again inside `component` (or a copy)
    Outcome problem;
    bool ok = false;
};
FieldPlace LocateField(Session& session, const std::string& path, const FieldAddress& address);

// A field's current value (see LocateField).
struct FieldRead {
    reflect::Value value;
    Outcome problem;
    bool ok = false;
};
FieldRead ReadField(Session& session, const std::string& path, const FieldAddress& address);

// "OP VALUE [within TOLERANCE]" of an expectation.
struct Comparison {
    reflect::CompareOp op = reflect::CompareOp::Equal;
    reflect::Value expected;
    std::string expectedText;
    double tolerance = 1e-4;
};
// Reads the comparison from argument `index` on; false with `problem`.
bool ParseComparison(const CommandInput& in, size_t index, Comparison& out, std::string& problem);
// Ok when `seen` compares as asked; Failed naming `what` and the value seen otherwise.
Outcome Judge(const reflect::Value& seen, const Comparison& c, const std::string& what);

// The arguments of a method call written in tokens [from, to): each word one argument, or, for a method
// taking one string, the raw text (a quoted word, or the text as written). False with `problem`.
bool ParseCallArguments(const CommandInput& in, size_t from, size_t to, const reflect::ClassInfo& info,
                        const reflect::MethodInfo& method, std::vector<reflect::Arg>& out,
                        std::string& problem);
// "1 2.5 \"text\"": the arguments as a scenario writes them.
std::string CallArgumentsText(const std::vector<reflect::Arg>& args);
// Calls the method on the live component at `path` (the tables of the current Engine); `result` holds
// what it gave back. A method that throws writes an error line and gives nothing.
Outcome CallMethod(Session& session, const std::string& path, const std::string& className,
                   const std::string& methodName, const std::vector<reflect::Arg>& args,
                   reflect::Arg& result);

// The pose part a scenario names: "position" (world), "rotation" (world Euler angles, degrees in
// [0, 360)), "scale" (local), "local-position" or "forward" (the world direction of the +z axis).
runtime::Vector3 PoseOf(const runtime::GameObject& object, const std::string& part);

// A text argument from `index` on: one quoted token, or the rest of the line as written.
std::string TextArgument(const CommandInput& in, size_t index);

void AddPlayCommands(CommandTable& table);
void AddExpectCommands(CommandTable& table);
void AddInventoryCommands(CommandTable& table);
void AddSpawnCommand(CommandTable& table);
// `record` and `storage` (SaveCommands.cpp), and the `expect record ...` form.
void AddSaveCommands(CommandTable& table);
std::unique_ptr<Command> ParseRecordExpectation(const CommandInput& in, std::string& problem);
// `hash` (HashCommands.cpp), and the `expect hash 0x...` form.
void AddHashCommands(CommandTable& table);
std::unique_ptr<Command> ParseHashExpectation(const CommandInput& in, std::string& problem);
// `step TEXT` (StoryCommands.cpp).
void AddStoryCommands(CommandTable& table);
// The `expect hotbar ...` form (the inventory commands' file).
std::unique_ptr<Command> ParseHotbarExpectation(const CommandInput& in, std::string& problem);
// The observation forms of `expect` and `print` (ObserveCommands.cpp): `animator`, `played`, `sounds`,
// `sound`, `nosound`, `frame-rate`, `call`.
std::unique_ptr<Command> ParseAnimatorExpectation(const CommandInput& in, std::string& problem);
std::unique_ptr<Command> ParsePlayedExpectation(const CommandInput& in, std::string& problem);
std::unique_ptr<Command> ParseFrameRateExpectation(const CommandInput& in, std::string& problem);
std::unique_ptr<Command> ParseCallExpectation(const CommandInput& in, std::string& problem);
std::unique_ptr<Command> ParseAnimatorPrint(const CommandInput& in, std::string& problem);
std::unique_ptr<Command> ParseSoundsPrint(const CommandInput& in, std::string& problem);
std::unique_ptr<Command> ParseSoundExpectation(const CommandInput& in, bool wanted, std::string& problem);
// The `expect quest ID OP VALUE` form (QuestExpectation.cpp): a loaded quest's counters.
std::unique_ptr<Command> ParseQuestExpectation(const CommandInput& in, std::string& problem);
// The `material` forms of `expect` and `print` (MaterialCommands.cpp).
std::unique_ptr<Command> ParseMaterialExpectation(const CommandInput& in, std::string& problem);
std::unique_ptr<Command> ParseMaterialPrint(const CommandInput& in, std::string& problem);
// The interface's forms of `expect` (InterfaceExpectations.cpp): `setting KEY` (a stored setting) and
// `quality` (the quality level's index).
std::unique_ptr<Command> ParseSettingExpectation(const CommandInput& in, std::string& problem);
std::unique_ptr<Command> ParseQualityExpectation(const CommandInput& in, std::string& problem);

}  // namespace sorvi::app::commands
