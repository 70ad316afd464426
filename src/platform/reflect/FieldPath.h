#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/reflect/FieldKind.h"

namespace sorvi::reflect {

// One step into a field's value: a record's member (".damageValue") or an element of a list or fixed
// array ("[3]").
struct PathStep {
    std::string member;  // empty for an index
    size_t index = 0;
};

// Parses the steps written after a field's name (".a[3].b", or "" for none); false with `problem`.
bool ParsePathSteps(std::string_view text, std::vector<PathStep>& steps, std::string& problem);
// The steps as written: ".a[3].b".
std::string PathText(const std::vector<PathStep>& steps);

// The kind the steps reach from `kind`, checking member names and that indices go into lists; null with
// `problem` when they do not fit. Indices are checked against a value by ValueAt.
const FieldKind* KindAt(const FieldKind& kind, const std::vector<PathStep>& steps, std::string& problem);
// The address the steps reach from `value` (of `kind`); null with `problem` when an index is past the
// end of the list it reads.
void* ValueAt(const FieldKind& kind, void* value, const std::vector<PathStep>& steps, std::string& problem);

}  // namespace sorvi::reflect
