/*
 * Turns scenario text into commands ready to run. Each line is split into tokens, its first word
 * picks an entry in the command table, and that entry's parser builds the command from the
 * remaining tokens. Tokens remember where they began in the raw line, which lets a parser ask for
 * the rest of the line as it was written. Problems are gathered over all lines, and any of them
 * refuses the whole script.
 */
#include "app/scenario/Script.h"

#include <sstream>

#include "platform/runtime/NearestName.h"

namespace sorvi::app {

bool Tokenize(std::string_view line, std::vector<Token>& tokens, std::string& problem) {
    tokens.clear();
    size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        if (c == '#') {
            break;
        }
        Token token;
        token.begin = i;
        // Inside quotes a backslash escapes only a quote or another backslash; before any other
        // character it stays in the text, so \n remains two characters. An empty pair of quotes
        // still yields a token, with empty text.
        if (c == '"') {
            token.quoted = true;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                if (line[i] == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) {
                    token.text += line[i + 1];
                    i += 2;
                } else if (line[i] == '"') {
                    closed = true;
                    ++i;
                    break;
                } else {
                    token.text += line[i++];
                }
            }
            if (!closed) {
                // Offsets count from 0 and columns from 1: a quote at offset 7 is reported at
                // column 8.
                problem = "the quote opened at column " + std::to_string(token.begin + 1) + " is not closed";
                return false;
            }
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') {
                token.text += line[i++];
            }
        }
        tokens.push_back(std::move(token));
    }
    return true;
}

// The index counts arguments, without the command word. Inner spacing and quotes survive: for
// `record k a  "b" # note`, RestFrom(1) gives `a  "b"`.
std::string CommandInput::RestFrom(size_t index) const {
    if (index >= args.size()) {
        return "";
    }
    // The line's text up to the comment that Tokenize stopped at (a '#' outside quotes).
    size_t end = line.size();
    bool inQuote = false;
    for (size_t i = args[index].begin; i < line.size(); ++i) {
        // Steps over the escaped character, so that \" does not end the quote and expose a later
        // '#'.
        if (line[i] == '\\' && inQuote) {
            ++i;
        } else if (line[i] == '"') {
            inQuote = !inQuote;
        } else if (line[i] == '#' && !inQuote) {
            end = i;
            break;
        }
    }
    std::string rest(line.substr(args[index].begin, end - args[index].begin));
    // Drops the blanks before a comment and the carriage return that a CRLF file leaves on each
    // line.
    while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t' || rest.back() == '\r')) {
        rest.pop_back();
    }
    return rest;
}

// Adding a word a second time replaces its earlier entry.
void CommandTable::Add(std::string word, std::string usage, Parser parser) {
    mEntries[std::move(word)] = Entry{std::move(usage), std::move(parser)};
}

const CommandTable::Entry* CommandTable::Find(std::string_view word) const {
    auto it = mEntries.find(word);
    return it != mEntries.end() ? &it->second : nullptr;
}

std::vector<std::string> CommandTable::Words() const {
    std::vector<std::string> words;
    for (const auto& entry : mEntries) {
        words.push_back(entry.first);
    }
    return words;
}

std::optional<std::vector<ScriptLine>> ParseScript(std::string_view text, const std::string& file,
                                                   const CommandTable& table,
                                                   const reflect::Registry& registry,
                                                   std::vector<std::string>& problems) {
    std::vector<ScriptLine> script;
    // The caller's list may already hold entries; only growth beyond this size refuses the script.
    const size_t before = problems.size();
    int number = 0;
    size_t start = 0;
    // With "a\nb" the second line ends at 3, the text's size, so start becomes 4 and the loop
    // ends. Text ending in a newline gives one more, empty line, which is skipped.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        const std::string_view line = text.substr(start, end - start);
        // Counted before any line is skipped, so numbers match the file.
        ++number;
        start = end + 1;
        auto report = [&](const std::string& problem) {
            problems.push_back(file + ":" + std::to_string(number) + ": " + problem);
        };
        if (line.find('\0') != std::string_view::npos) {
            report("the line holds a NUL character");
            continue;
        }
        std::vector<Token> tokens;
        std::string problem;
        if (!Tokenize(line, tokens, problem)) {
            report(problem);
            continue;
        }
        if (tokens.empty()) {
            continue;
        }
        // A quoted first word is never a command, even when its text is in the table.
        const CommandTable::Entry* entry = tokens[0].quoted ? nullptr : table.Find(tokens[0].text);
        if (entry == nullptr) {
            report("unknown command '" + tokens[0].text + "'" +
                   runtime::DidYouMean(tokens[0].text, table.Words()));
            continue;
        }
        const std::vector<Token> args(tokens.begin() + 1, tokens.end());
        // Offsets of `args` stay those of the whole line, so RestFrom reads the raw text.
        const CommandInput input{args, line, registry};
        std::unique_ptr<Command> command = entry->parser(input, problem);
        if (!command) {
            report(problem + "; usage: " + entry->usage);
            continue;
        }
        // The line is a view into the caller's text, so the script keeps its own copy.
        script.push_back({number, std::string(line), std::move(command)});
    }
    if (problems.size() != before) {
        return std::nullopt;
    }
    return script;
}

}  // namespace sorvi::app
