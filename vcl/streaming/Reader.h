#pragma once
// The reader proper, without the platform's classes: it knows only what is
// registered when it runs (ReadComponent in Streaming.h registers the
// platform first).
#include <cstddef>
#include <string_view>

#include "vcl/Classes.h"

namespace vcl::streaming {

// Definitions nest no deeper than this and hold no longer string.
inline constexpr int kMaxNesting = 64;
inline constexpr std::size_t kMaxStringLength = 1 << 20;
// Nor more components: each one a form gains costs a look at all it
// already owns (names are unique per owner), so a definition's reading
// time grows with the square of its size.
inline constexpr int kMaxComponents = 4096;

void LoadComponent(TComponent* root, std::string_view text);

}  // namespace vcl::streaming
