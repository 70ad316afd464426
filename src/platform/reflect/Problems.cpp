/*
 * Collects problems and keeps each one's text beside it. Both lists grow only through
 * Add(Problem), so item i and line i describe the same problem.
 */
#include "platform/reflect/Problems.h"

#include <algorithm>

namespace sorvi::reflect {

std::string Problem::Text() const {
    std::string out = file;
    if (line > 0) {
        out += ":" + std::to_string(line) + ":" + std::to_string(column);
    }
    out += ": ";
    if (hasPointer) {
        out += (pointer.empty() ? std::string("(root)") : pointer) + ": ";
    }
    return out + message;
}

void Problems::Add(Problem problem) {
    // The text must be taken before the move below empties the problem's strings.
    mLines.push_back(problem.Text());
    mItems.push_back(std::move(problem));
}

void Problems::Add(const std::string& file, const std::string& pointer, const std::string& problem,
                   ProblemKind kind) {
    Problem p;
    p.kind = kind;
    p.file = file;
    p.pointer = pointer;
    p.message = problem;
    Add(std::move(p));
}

size_t Problems::Count() const {
    // Two Value problems and one FollowOn count as 2, while Empty() is false even for a lone
    // FollowOn.
    return static_cast<size_t>(std::count_if(
        mItems.begin(), mItems.end(), [](const Problem& p) { return p.kind != ProblemKind::FollowOn; }));
}

void Problems::Append(Problems&& other) {
    for (Problem& p : other.mItems) {
        Add(std::move(p));
    }
    // Clears the moved-from items so that `other` ends up empty and usable.
    other.mItems.clear();
    other.mLines.clear();
}

}  // namespace sorvi::reflect
