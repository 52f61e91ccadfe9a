// Wall-clock limits in tests. The sanitizer builds run the same tests
// several times slower, so a limit that shows a hang or a lost bound in the
// release build is given their factor; speed itself is measured in the
// bench, not here.
#pragma once

#include <chrono>

#if defined(__SANITIZE_ADDRESS__)
#define MQ_UNDER_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MQ_UNDER_SANITIZER 1
#endif
#endif

namespace mq::testing {

#ifdef MQ_UNDER_SANITIZER
inline constexpr int kSanitizerSlowdown = 6;
#else
inline constexpr int kSanitizerSlowdown = 1;
#endif

// `limit` as the build at hand can keep it.
template <class Rep, class Period>
constexpr std::chrono::duration<Rep, Period> time_limit(std::chrono::duration<Rep, Period> limit) {
    return limit * kSanitizerSlowdown;
}

}  // namespace mq::testing
