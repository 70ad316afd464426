#pragma once
#include <string>
#include <vector>

namespace sorvi::reflect {

// The problems found in data files, one line each: "<file>: <JSON pointer>: <problem>[; <how to fix>]"
// or, for text that is not JSON, "<file>:<line>:<column>: <parser message>".
class Problems {
public:
    void Add(std::string line) { mLines.push_back(std::move(line)); }
    // "<file>: <pointer>: <problem>"; the root pointer "" is written as "(root)".
    void Add(const std::string& file, const std::string& pointer, const std::string& problem);

    bool Empty() const { return mLines.empty(); }
    size_t Count() const { return mLines.size(); }
    const std::vector<std::string>& Lines() const { return mLines; }
    // Moves every line of `other` to the end of this list.
    void Append(Problems&& other);

private:
    std::vector<std::string> mLines;
};

}  // namespace sorvi::reflect
