#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace sorvi::reflect {

// What a problem is about, so that callers decide by kind rather than by wording.
enum class ProblemKind {
    Syntax,  // the text is not JSON, or breaks a rule every data file shares (repeated key, nesting, range)
    Value,   // a value of the wrong type, range or shape; an unknown key, class or field
    Reference,  // a path, template, asset or file named by the data leads nowhere
    FollowOn,   // a file names another file that was refused: the real problems are that file's own
};

// One problem found in a data file. `pointer` is the RFC 6901 JSON pointer ("" for the whole document);
// `line` and `column` count from 1 and are 0 when the place is known only by its pointer.
struct Problem {
    ProblemKind kind = ProblemKind::Value;
    std::string file;
    std::string pointer;
    bool hasPointer = true;  // false for text that is not JSON (no value to point at)
    size_t line = 0;
    size_t column = 0;
    std::string message;

    // "<file>: <pointer>: <message>", "<file>:<line>:<column>: <pointer>: <message>", or, for text that
    // is not JSON, "<file>:<line>:<column>: <message>". The root pointer is written "(root)".
    std::string Text() const;
};

// The problems found in data files, in the order found.
class Problems {
public:
    void Add(Problem problem);
    // A Value problem at `pointer` of `file`.
    void Add(const std::string& file, const std::string& pointer, const std::string& problem,
             ProblemKind kind = ProblemKind::Value);

    // No problem at all, follow-on notes included.
    bool Empty() const { return mItems.empty(); }
    // Real problems: follow-on notes are not counted.
    size_t Count() const;
    const std::vector<Problem>& Items() const { return mItems; }
    // Every problem as its text, in order (follow-on notes included).
    const std::vector<std::string>& Lines() const { return mLines; }
    // Moves every problem of `other` to the end of this list.
    void Append(Problems&& other);

private:
    std::vector<Problem> mItems;
    std::vector<std::string> mLines;
};

}  // namespace sorvi::reflect
