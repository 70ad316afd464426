#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace sorvi::app {

// The scenario text with the value of each `expect hash` line named in `seen` (line number, from 1, to
// the hash it saw) replaced by that hash; every other byte stays as it was. With `append` and no
// `expect hash` line in the text, one `expect hash` line with that value is added at the end.
std::string RewriteHashes(std::string_view text, const std::map<int, uint64_t>& seen,
                          std::optional<uint64_t> append);

// Replaces the file's bytes with `text`: written beside it, then renamed over it, so that a failed
// write leaves the old file whole. False when it could not be written.
bool ReplaceFileText(const std::string& file, std::string_view text);

}  // namespace sorvi::app
