/*
 * Cuts a text at its first colon into two owned strings, so the result outlives the viewed text.
 */
#include "platform/quest/Message.h"

namespace sorvi::quest {

Message SplitMessage(std::string_view text) {
    const size_t colon = text.find(':');
    if (colon == std::string_view::npos) {
        return {std::string(text), {}};
    }
    return {std::string(text.substr(0, colon)), std::string(text.substr(colon + 1))};
}

}  // namespace sorvi::quest
