// Excerpt: the start of a text that an error message quotes, so that a five-megabyte field or
// key in a data file makes a one-line message.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// How many bytes of a quoted text a message shows.
inline constexpr std::size_t kExcerptBytes = 60;
// The same for a file or object path, which runs longer than a name.
inline constexpr std::size_t kPathExcerptBytes = 4 * kExcerptBytes;

// `text` itself when it has at most `maxBytes` bytes, else its first `maxBytes` bytes (never
// ending inside a UTF-8 character) followed by "…".
std::string Excerpt(std::string_view text, std::size_t maxBytes = kExcerptBytes);

}  // namespace engine
