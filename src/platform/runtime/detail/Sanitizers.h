#pragma once

// SORVI_ADDRESS_SANITIZER is 1 when the build runs under AddressSanitizer. g++ defines
// __SANITIZE_ADDRESS__ for it; clang only answers __has_feature(address_sanitizer).
#if defined(__SANITIZE_ADDRESS__)
#define SORVI_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SORVI_ADDRESS_SANITIZER 1
#endif
#endif
#if !defined(SORVI_ADDRESS_SANITIZER)
#define SORVI_ADDRESS_SANITIZER 0
#endif
