/*
 * Finds a scene's name by walking the top-level keys of the text with a small forward-only
 * scanner. Each key is read as a plain string, and a value under another key is skipped whole, so
 * a "scene" key nested inside it never matches. Any surprise ends the scan with nullopt.
 */
#include "platform/reflect/SceneName.h"

namespace sorvi::reflect {

namespace {

class Scanner {
public:
    explicit Scanner(std::string_view text) : mText(text) {}

    void SkipSpace() {
        while (mAt < mText.size() &&
               (mText[mAt] == ' ' || mText[mAt] == '\t' || mText[mAt] == '\n' || mText[mAt] == '\r')) {
            ++mAt;
        }
    }
    bool Take(char c) {
        // The space stays skipped even when the character doesn't match, but the mismatching
        // character itself is left for the next call.
        SkipSpace();
        if (mAt < mText.size() && mText[mAt] == c) {
            ++mAt;
            return true;
        }
        return false;
    }
    // A string without escapes (nullopt for any other string, or no string here).
    std::optional<std::string_view> PlainString() {
        if (!Take('"')) {
            return std::nullopt;
        }
        const size_t begin = mAt;
        while (mAt < mText.size() && mText[mAt] != '"') {
            if (mText[mAt] == '\\' || static_cast<unsigned char>(mText[mAt]) < 0x20) {
                return std::nullopt;
            }
            ++mAt;
        }
        if (mAt == mText.size()) {
            return std::nullopt;
        }
        // The length is taken before mAt steps past the closing quote. The view points into the
        // caller's text.
        return mText.substr(begin, mAt++ - begin);
    }
    // Skips one value of any kind, trusting brackets and strings only (the parse judges the rest).
    bool SkipValue() {
        SkipSpace();
        int depth = 0;
        while (mAt < mText.size()) {
            const char c = mText[mAt];
            if (c == '"') {
                ++mAt;
                while (mAt < mText.size() && mText[mAt] != '"') {
                    // An escape counts as two characters so that an escaped quote doesn't end the
                    // string. This can step past the end of the text, hence the >= test below.
                    mAt += mText[mAt] == '\\' ? 2 : 1;
                }
                if (mAt >= mText.size()) {
                    return false;
                }
            } else if (c == '{' || c == '[') {
                ++depth;
            } else if (c == '}' || c == ']') {
                if (depth == 0) {
                    return true;  // the end of the enclosing object
                }
                --depth;
            } else if (c == ',' && depth == 0) {
                // Stops on the comma without taking it, so the caller's Take(',') can see it. In
                // [1, 2], "scene" the first comma is at depth 1 and is passed over; the second, at
                // depth 0, ends the value.
                return true;
            }
            ++mAt;
        }
        return false;
    }

private:
    std::string_view mText;
    size_t mAt = 0;
};

}  // namespace

std::optional<std::string> PeekSceneName(std::string_view text) {
    Scanner scan(text);
    if (!scan.Take('{')) {
        return std::nullopt;
    }
    do {
        const std::optional<std::string_view> key = scan.PlainString();
        if (!key || !scan.Take(':')) {
            return std::nullopt;
        }
        if (*key == "scene") {
            const std::optional<std::string_view> name = scan.PlainString();
            if (!name || name->empty()) {
                return std::nullopt;
            }
            return std::string(*name);
        }
        if (!scan.SkipValue()) {
            return std::nullopt;
        }
    } while (scan.Take(','));
    return std::nullopt;
}

}  // namespace sorvi::reflect
