/*
 * Clamps on reading as well, because the public field can be assigned without SetFillAmount.
 */
#include "platform/render/Image.h"

#include <algorithm>

namespace sorvi::render {

float Image::GetFillAmount() const {
    return std::clamp(fillAmount, 0.0f, 1.0f);
}

void Image::SetFillAmount(float amount) {
    fillAmount = std::clamp(amount, 0.0f, 1.0f);
}

}  // namespace sorvi::render
