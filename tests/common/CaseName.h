#pragma once
#include <cctype>
#include <string>
#include <string_view>

namespace sorvi::testing {

// Turns a case's description ("skill -1 is outside the 3 skills") into a test name gtest accepts
// ("SkillMinus1IsOutsideThe3Skills"): words capitalised, a minus sign before a digit spelt "Minus", a
// decimal point "_", everything else dropped. Parameterised suites name their cases with it, so the
// listed names are stable and say what each case is.
inline std::string CaseName(std::string_view text) {
    std::string name;
    bool wordStart = true;
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const bool digitNext = i + 1 < text.size() && std::isdigit(static_cast<unsigned char>(text[i + 1]));
        if (std::isalnum(c)) {
            name += wordStart ? static_cast<char>(std::toupper(c)) : static_cast<char>(c);
            wordStart = false;
        } else if (c == '-' && digitNext) {
            name += "Minus";
            wordStart = false;
        } else if (c == '.' && digitNext && !name.empty() &&
                   std::isdigit(static_cast<unsigned char>(name.back()))) {
            name += '_';
        } else {
            wordStart = true;
        }
    }
    return name.empty() ? "Empty" : name;
}

}  // namespace sorvi::testing
