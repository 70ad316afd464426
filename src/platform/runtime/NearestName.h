#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace sorvi::runtime {

// Finds, among the names offered, the one a mistyped word most likely meant, for "did you mean ...?"
// hints in messages about unknown classes, fields, commands and options.
//
// Distance is the optimal-alignment edit distance with letter case ignored (an insertion, a deletion,
// a substitution or a swap of two neighbouring letters costs one). A name counts as near when it is
// within a third of the word's length, at least one edit, so short words are not matched to unrelated
// short names. Ties go to the name offered first; the word itself is never suggested.
class NearestName {
public:
    explicit NearestName(std::string_view word);

    void Offer(std::string_view name);
    // The nearest name offered so far, or empty when none is near enough.
    const std::string& Best() const { return mBest; }
    // " (did you mean NAME?)", or empty when none is near enough.
    std::string Hint() const;

private:
    std::string mWord;
    std::string mBest;
    size_t mBestDistance;
};

// NearestName over `names`: " (did you mean NAME?)" or empty.
std::string DidYouMean(std::string_view word, const std::vector<std::string>& names);

// Edit distance as NearestName counts it (case-insensitive optimal alignment).
size_t EditDistance(std::string_view a, std::string_view b);

}  // namespace sorvi::runtime
