/*
 * Scores each offered name by its edit distance to the word and keeps the closest. NearestName
 * holds the best distance so far as an exclusive bound, which starts just above the threshold and
 * shrinks with each better name. DidYouMean runs a whole list through it.
 */
#include "platform/runtime/NearestName.h"

#include <algorithm>

namespace sorvi::runtime {

namespace {
char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Integer division: 5 letters allow 1 edit, 9 allow 3, and an empty word still allows 1.
size_t Threshold(size_t length) {
    return std::max<size_t>(1, length / 3);
}
}  // namespace

size_t EditDistance(std::string_view a, std::string_view b) {
    // Three rows suffice: a swap looks two rows back.
    std::vector<size_t> before(b.size() + 1), previous(b.size() + 1), current(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) {
        previous[j] = j;
    }
    for (size_t i = 1; i <= a.size(); ++i) {
        current[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            const size_t cost = Lower(a[i - 1]) == Lower(b[j - 1]) ? 0 : 1;
            current[j] = std::min({previous[j] + 1, current[j - 1] + 1, previous[j - 1] + cost});
            // Two neighbouring letters swapped: "tpye" against "type" reaches this at i = 3, j = 3
            // and costs before[1] + 1 = 1 instead of 2.
            if (i > 1 && j > 1 && Lower(a[i - 1]) == Lower(b[j - 2]) && Lower(a[i - 2]) == Lower(b[j - 1])) {
                current[j] = std::min(current[j], before[j - 2] + 1);
            }
        }
        // After both swaps `previous` is the row just finished, `before` the one above it, and
        // `current` the oldest, free to overwrite. The result is therefore read from `previous`.
        std::swap(before, previous);
        std::swap(previous, current);
    }
    return previous[b.size()];
}

// One above the threshold because Offer compares with a strict less-than: a 6-letter word starts
// at 3 and accepts distance 2.
NearestName::NearestName(std::string_view word) : mWord(word), mBestDistance(Threshold(word.size()) + 1) {
}

void NearestName::Offer(std::string_view name) {
    if (name == mWord || name.empty()) {
        return;
    }
    // Lengths alone may already rule the name out.
    const size_t gap = name.size() > mWord.size() ? name.size() - mWord.size() : mWord.size() - name.size();
    // Each missing or extra letter costs at least one edit, so the distance cannot be below the
    // gap.
    if (gap >= mBestDistance) {
        return;
    }
    const size_t distance = EditDistance(mWord, name);
    if (distance < mBestDistance) {
        mBestDistance = distance;
        mBest = std::string(name);
    }
}

std::string NearestName::Hint() const {
    return mBest.empty() ? std::string() : " (did you mean " + mBest + "?)";
}

std::string DidYouMean(std::string_view word, const std::vector<std::string>& names) {
    NearestName nearest(word);
    for (const std::string& name : names) {
        nearest.Offer(name);
    }
    return nearest.Hint();
}

}  // namespace sorvi::runtime
