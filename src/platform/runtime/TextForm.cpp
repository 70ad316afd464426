/*
 * Writes floats, vectors and colors as text with std::to_chars, which ignores the locale, so the
 * decimal separator is a dot everywhere. The single-float forms give no precision and so get the
 * shortest digits that read back the same, while vectors and colors go through Join, which has
 * AppendFixed round each component to a set number of decimals.
 */
#include "platform/runtime/TextForm.h"

#include <charconv>
#include <string_view>

namespace sorvi::runtime {
namespace {

// Fixed notation of the largest float with three decimals needs 44 characters.
constexpr int kBufferSize = 64;

// Appends v in fixed notation; "-0.0" style results lose their sign.
void AppendFixed(std::string& out, float v, int decimals) {
    char buffer[kBufferSize];
    const auto [end, ec] = std::to_chars(buffer, buffer + kBufferSize, v, std::chars_format::fixed, decimals);
    std::string_view text(buffer, ec == std::errc() ? end - buffer : 0);
    // Text made up of just these characters is a negative value rounded to zero: with one decimal,
    // -0.04 gives "-0.0" and loses its sign, while -0.06 gives "-0.1" and keeps it.
    if (text.size() > 1 && text.front() == '-' && text.find_first_not_of("-0.") == std::string_view::npos) {
        text.remove_prefix(1);
    }
    out.append(text);
}

template <int N>
std::string Join(const char* prefix, const float (&values)[N], int decimals) {
    std::string out(prefix);
    out += '(';
    for (int i = 0; i < N; ++i) {
        if (i > 0) {
            out += ", ";
        }
        AppendFixed(out, values[i], decimals);
    }
    out += ')';
    return out;
}

}  // namespace

std::string FloatText(float v) {
    // Also catches -0, which to_chars would write as "-0".
    if (v == 0.0f) {
        return "0";
    }
    char buffer[kBufferSize];
    // Without a format, to_chars picks the shorter notation, so 1e-4 comes out as "1e-04".
    const auto [end, ec] = std::to_chars(buffer, buffer + kBufferSize, v);
    return ec == std::errc() ? std::string(buffer, end) : std::string();
}

std::string DecimalText(float v) {
    if (v == 0.0f) {
        return "0";
    }
    char buffer[kBufferSize];
    // Tiny values grow long in fixed notation, but 1e-45 takes 47 characters and still fits the
    // buffer.
    const auto [end, ec] = std::to_chars(buffer, buffer + kBufferSize, v, std::chars_format::fixed);
    return ec == std::errc() ? std::string(buffer, end) : std::string();
}

std::string VectorText(Vector2 v) {
    return Join("", {v.x, v.y}, 1);
}

std::string VectorText(Vector3 v) {
    return Join("", {v.x, v.y, v.z}, 1);
}

std::string ColorText(Color c) {
    return Join("RGBA", {c.r, c.g, c.b, c.a}, 3);
}

}  // namespace sorvi::runtime
