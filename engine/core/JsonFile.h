// JsonFile: reading the JSON files of the data folder (scenes, templates, animator controllers,
// materials, sprite descriptions, the base numbers) behind one set of guards. A file that is
// missing, a directory, not JSON, nested deeper than kMaxDepth, or holding a number that no
// double can hold gives an error text that names the file (and the line and column where the
// parser stopped); nothing throws. Error messages quote values through JsonExcerpt, never whole.
#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/core/Excerpt.h"

namespace engine {

// Data files keep their keys in file order.
using Json = nlohmann::ordered_json;

class JsonFile {
public:
    // Deeper nesting is refused while parsing: copying, printing and freeing a value recurse
    // once per level, and a data file needs a handful of levels.
    static constexpr int kMaxDepth = 256;

    // False with `error` set ("<path>: cannot open the file", "<path>:<line>:<column>: not
    // valid JSON: ...") when the file cannot be read or parsed; `out` is then null.
    static bool Read(const std::string& path, Json& out, std::string& error);
    // The same for text in memory; `label` names it in the error.
    static bool Parse(std::string_view text, const std::string& label, Json& out,
                      std::string& error);
    static bool Parse(std::string_view text, const std::string& label, nlohmann::json& out,
                      std::string& error);
};

// A value as JSON text for an error message, cut to about `maxBytes` with "…". Writing stops
// once there is enough, so a huge or deeply nested value costs no more than a small one.
std::string JsonExcerpt(const Json& value, std::size_t maxBytes = kExcerptBytes);

}  // namespace engine
