#pragma once
#include <string>
#include <vector>

namespace sorvi::app {

// Content that loads but is wired to nothing, found in the files of the content folder `contentDir`:
//   - a tag the game finds objects by (kLookedUpTags) that no object of `buildList` carries, nor any
//     template its scenes name (directly or through other templates), and likewise for the names the
//     game finds objects by (kLookedUpNames);
//   - a template under templates/ that no scene of any build list at the top of the content folder
//     names, directly or through other templates.
// Each warning is one line, "warning: <file>: <JSON pointer>: <what>", in a stable order. Meant for
// content that has no problems: with a refused file its findings would be false.
std::vector<std::string> FindUnwired(const std::string& contentDir, const std::string& buildList);

// The tags and object names game code looks objects up by.
extern const std::vector<std::string> kLookedUpTags;
extern const std::vector<std::string> kLookedUpNames;

}  // namespace sorvi::app
