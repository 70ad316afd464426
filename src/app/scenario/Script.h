#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sorvi::reflect {
class Registry;
}

namespace sorvi::app {

class Session;

// One word of a scenario line: a bare word, or a double-quoted text (quotes removed; a backslash
// before a quote or a backslash escapes it). `begin` is its offset in the line, for commands that take the
// rest of the line raw.
struct Token {
    std::string text;
    bool quoted = false;
    size_t begin = 0;
};

// Splits a line into tokens; stops at a '#' outside quotes. False (with `problem`) for an unclosed quote.
bool Tokenize(std::string_view line, std::vector<Token>& tokens, std::string& problem);

// What running one command gave.
struct Outcome {
    enum class Kind { Ok, Failed, BadInput };
    Kind kind = Kind::Ok;
    std::string message;  // for Failed: the value seen; for BadInput: the problem

    static Outcome Ok() { return {}; }
    static Outcome Failed(std::string message) { return {Kind::Failed, std::move(message)}; }
    static Outcome BadInput(std::string message) { return {Kind::BadInput, std::move(message)}; }
};

class Command {
public:
    virtual ~Command() = default;
    virtual Outcome Run(Session& session) = 0;
};

// What a command's parser sees: the tokens after the command word, the raw line, and the tables.
struct CommandInput {
    const std::vector<Token>& args;
    std::string_view line;
    const reflect::Registry& registry;
    // The raw text of the line from argument `index` on (without a trailing comment).
    std::string RestFrom(size_t index) const;
    // The raw text of arguments [from, to) as written (trailing blanks dropped); RestFrom when `to` is
    // the end.
    std::string RawRange(size_t from, size_t to) const;
};

// The scenario language: command words and their parsers. Packages add words (adverts, touch input)
// with Add before a scenario is parsed.
class CommandTable {
public:
    // Returns the command, or null with `problem` set when the line is not valid for it.
    using Parser = std::function<std::unique_ptr<Command>(const CommandInput& input, std::string& problem)>;

    void Add(std::string word, std::string usage, Parser parser);
    struct Entry {
        std::string usage;
        Parser parser;
    };
    const Entry* Find(std::string_view word) const;
    std::vector<std::string> Words() const;

private:
    std::map<std::string, Entry, std::less<>> mEntries;
};

// The commands every scenario has (see docs/scenario.md).
void AddBuiltinCommands(CommandTable& table);

struct ScriptLine {
    int number = 0;
    std::string text;
    std::unique_ptr<Command> command;
};

// Parses a whole scenario; every bad line is reported as "<file>:<line>: <problem>". Nothing is
// returned when any line is bad.
std::optional<std::vector<ScriptLine>> ParseScript(std::string_view text, const std::string& file,
                                                   const CommandTable& table,
                                                   const reflect::Registry& registry,
                                                   std::vector<std::string>& problems);

}  // namespace sorvi::app
