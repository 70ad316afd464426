/*
 * Puts new hash values into a scenario's text and replaces a file's content. RewriteHashes copies
 * the text line by line, asks HashValueIn where a line's value sits and splices in the hash
 * recorded under that line number. ReplaceFileText works on any text, and the two share no state.
 */
#include "app/scenario/HashUpdate.h"

#include <filesystem>
#include <fstream>
#include <vector>

#include "app/StateHash.h"
#include "app/scenario/Script.h"

namespace sorvi::app {

namespace {
// The offset and length of the value of an `expect hash VALUE` line, or nothing for another line.
std::optional<std::pair<size_t, size_t>> HashValueIn(std::string_view line) {
    std::vector<Token> tokens;
    std::string problem;
    if (!Tokenize(line, tokens, problem) || tokens.size() != 3 || tokens[0].quoted || tokens[1].quoted ||
        tokens[2].quoted || tokens[0].text != "expect" || tokens[1].text != "hash") {
        return std::nullopt;
    }
    // Quoted tokens were refused above, so the text's size is also the length the value takes up
    // in the line.
    return std::make_pair(tokens[2].begin, tokens[2].text.size());
}
}  // namespace

std::string RewriteHashes(std::string_view text, const std::map<int, uint64_t>& seen,
                          std::optional<uint64_t> append) {
    std::string out;
    out.reserve(text.size() + 32);
    bool anyHashLine = false;
    int number = 0;
    size_t start = 0;
    // Lines are cut at '\n' only, as the scenario reader cuts them, so a '\r' stays where it was.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        const bool last = end == std::string_view::npos;
        if (last) {
            end = text.size();
        }
        const std::string_view line = text.substr(start, end - start);
        ++number;
        const auto value = HashValueIn(line);
        anyHashLine = anyHashLine || value.has_value();
        const auto found = seen.find(number);
        if (value && found != seen.end()) {
            out.append(line.substr(0, value->first));
            out.append(HashText(found->second));
            out.append(line.substr(value->first + value->second));
        } else {
            out.append(line);
        }
        if (!last) {
            out.push_back('\n');
        }
        // After the last line this is size + 1, which ends the loop. Text ending in a newline
        // yields one more empty line, which adds nothing to the output.
        start = end + 1;
    }
    if (append && !anyHashLine) {
        const bool crlf = text.find("\r\n") != std::string_view::npos;
        // A text without a final newline gets one first, or the new line would run on from the
        // last.
        if (!out.empty() && out.back() != '\n') {
            out.append(crlf ? "\r\n" : "\n");
        }
        out.append("expect hash " + HashText(*append) + (crlf ? "\r\n" : "\n"));
    }
    return out;
}

bool ReplaceFileText(const std::string& file, std::string_view text) {
    const std::string temporary = file + ".updating";
    {
        std::ofstream stream(temporary, std::ios::binary | std::ios::trunc);
        stream.write(text.data(), static_cast<std::streamsize>(text.size()));
        stream.close();
        // Tested after close, since buffered bytes may fail to reach the file only then.
        if (!stream) {
            std::error_code ec;
            std::filesystem::remove(temporary, ec);
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temporary, file, ec);
    if (ec) {
        // This call overwrites ec, so the result no longer depends on it.
        std::filesystem::remove(temporary, ec);
        return false;
    }
    return true;
}

}  // namespace sorvi::app
