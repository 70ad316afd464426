/*
 * Escapes an object key for use in a JSON pointer, one character at a time, so "a/b~c" becomes
 * "a~1b~0c".
 */
#include "platform/reflect/JsonPointer.h"

namespace sorvi::reflect {

std::string PointerSegment(std::string_view key) {
    std::string out;
    out.reserve(key.size());
    for (char c : key) {
        if (c == '~') {
            out += "~0";
        } else if (c == '/') {
            out += "~1";
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace sorvi::reflect
