#include "platform/reflect/Problems.h"

namespace sorvi::reflect {

void Problems::Add(const std::string& file, const std::string& pointer, const std::string& problem) {
    mLines.push_back(file + ": " + (pointer.empty() ? std::string("(root)") : pointer) + ": " + problem);
}

void Problems::Append(Problems&& other) {
    for (std::string& line : other.mLines) {
        mLines.push_back(std::move(line));
    }
    other.mLines.clear();
}

}  // namespace sorvi::reflect
