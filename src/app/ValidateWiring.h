#pragma once
#include <string>
#include <vector>

namespace sorvi::app {

// Content that loads but is wired to nothing, found in the files of the content folder `contentDir`:
//   - a tag the game finds objects by (kLookedUpTags) that no object of `buildList` carries, nor any
//     template its scenes name (directly or through other templates), while those scenes and templates
//     place a class that finds objects by it; likewise for the names the game finds objects by
//     (kLookedUpNames). A build list without such a class has nothing to look the key up;
//   - a template under templates/ that no scene of any build list at the top of the content folder
//     names, directly or through other templates, and that no `spawn` line of a scenario under
//     scenarios/ names (nor a template such a copy names).
// Each warning is one line, "warning: <file>: <JSON pointer>: <what>", in a stable order. Meant for
// content that has no problems: with a refused file its findings would be false.
std::vector<std::string> FindUnwired(const std::string& contentDir, const std::string& buildList);

// A tag or object name the game looks objects up by, with the component classes that look it up.
struct LookUp {
    std::string key;
    std::vector<std::string> finders;
};

// The tags and object names game code looks objects up by.
extern const std::vector<LookUp> kLookedUpTags;
extern const std::vector<LookUp> kLookedUpNames;

}  // namespace sorvi::app
