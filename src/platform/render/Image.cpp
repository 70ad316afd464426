#include "platform/render/Image.h"

#include <algorithm>

namespace sorvi::render {

void Image::SetFillAmount(float amount) {
    mFillAmount = std::clamp(amount, 0.0f, 1.0f);
}

}  // namespace sorvi::render
