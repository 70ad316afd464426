/*
 * Counts recorded plays by clip name or source path, scanning the whole record on each call, so
 * both counts drop to zero after Clear.
 */
#include "platform/render/AudioService.h"

#include <algorithm>

namespace sorvi::render {

size_t AudioService::CountOf(std::string_view clip) const {
    return static_cast<size_t>(
        std::count_if(mPlays.begin(), mPlays.end(), [&](const SoundPlay& p) { return p.clip == clip; }));
}

size_t AudioService::CountFrom(std::string_view sourcePath) const {
    return static_cast<size_t>(std::count_if(mPlays.begin(), mPlays.end(),
                                             [&](const SoundPlay& p) { return p.source == sourcePath; }));
}

}  // namespace sorvi::render
