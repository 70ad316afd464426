#pragma once
#include <string>
#include <string_view>

namespace sorvi::quest {

// A quest message: what happened ("item") and about what ("ikan").
struct Message {
    std::string name;
    std::string parameter;

    friend bool operator==(const Message&, const Message&) = default;
};

// Splits a composite text at its first colon: "item:ikan" is ("item", "ikan"), "a:b:c" is ("a", "b:c"),
// "item:" is ("item", ""), and a text without a colon is all name with an empty parameter.
Message SplitMessage(std::string_view text);

}  // namespace sorvi::quest
