// JsonFile: guarded reading and parsing of data files, and excerpts of values for messages.
#include "engine/core/JsonFile.h"

#include <fmt/format.h>

#include <algorithm>
#include <iterator>
#include <type_traits>
#include <utility>

#include "engine/core/FileBytes.h"

namespace engine {
namespace {

// Line and column (both from 1) of a byte offset.
std::pair<std::size_t, std::size_t> LineColumn(std::string_view text, std::size_t offset) {
    std::size_t line = 1;
    std::size_t column = 1;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return {line, column};
}

// Where and why parsing stopped.
struct Fault {
    std::size_t offset = 0;  // byte where the fault lies
    std::string token;       // the text the parser read last
    std::string what;
};

// The library's tree builder with a depth limit; it keeps the first fault and where it was
// instead of throwing.
template <class BasicJson>
class GuardedDomParser : public nlohmann::detail::json_sax_dom_parser<BasicJson> {
public:
    using Base = nlohmann::detail::json_sax_dom_parser<BasicJson>;

    explicit GuardedDomParser(BasicJson& root) : Base(root, false) {}

    bool start_object(std::size_t size) { return Enter() && Base::start_object(size); }
    bool start_array(std::size_t size) { return Enter() && Base::start_array(size); }
    bool end_object() {
        --depth_;
        return Base::end_object();
    }
    bool end_array() {
        --depth_;
        return Base::end_array();
    }

    template <class Exception>
    bool parse_error(std::size_t position, const std::string& token, const Exception& e) {
        // A syntax error is reported just past the offending character; a number too large
        // for a double just past the number, which is the token read last.
        std::size_t back = 1;
        if constexpr (std::is_same_v<Exception, nlohmann::detail::out_of_range>)
            back = std::max<std::size_t>(1, token.size());
        fault_ = {position > back ? position - back : 0, token, e.what()};
        return false;
    }

    const Fault& fault() const { return fault_; }
    bool tooDeep() const { return tooDeep_; }

private:
    bool Enter() {
        if (++depth_ <= JsonFile::kMaxDepth) return true;
        tooDeep_ = true;
        return false;
    }

    int depth_ = 0;
    bool tooDeep_ = false;
    Fault fault_;
};

// The library's message without its exception tag and its own place ("parse error at line 1,
// column 5: "), with the text it quotes cut short.
std::string Reason(const Fault& fault) {
    std::string what = fault.what;
    if (what.starts_with("[json.exception.")) {
        std::size_t close = what.find("] ");
        if (close != std::string::npos) what.erase(0, close + 2);
    }
    if (what.starts_with("parse error")) {
        std::size_t colon = what.find(": ");
        if (colon != std::string::npos) what.erase(0, colon + 2);
    }
    if (fault.token.size() > kExcerptBytes) {
        std::size_t at = what.find(fault.token);
        if (at != std::string::npos) what.replace(at, fault.token.size(), Excerpt(fault.token));
    }
    return Excerpt(what, kPathExcerptBytes);
}

void AppendExcerpt(const Json& value, std::string& out, std::size_t limit) {
    if (out.size() >= limit) return;
    switch (value.type()) {
        case Json::value_t::array:
        case Json::value_t::object: {
            const bool isObject = value.is_object();
            out += isObject ? '{' : '[';
            bool first = true;
            for (auto it = value.begin(); it != value.end(); ++it) {
                if (out.size() >= limit) return;
                if (!first) out += ',';
                first = false;
                if (isObject) {
                    AppendExcerpt(Json(it.key()), out, limit);
                    out += ':';
                }
                AppendExcerpt(it.value(), out, limit);
            }
            out += isObject ? '}' : ']';
            break;
        }
        case Json::value_t::string: {
            const auto& text = value.get_ref<const std::string&>();
            // Cut first: a cut character is replaced, not an error.
            Json start = text.size() > limit ? text.substr(0, limit) : text;
            out += start.dump(-1, ' ', false, Json::error_handler_t::replace);
            break;
        }
        default:
            out += value.dump();
    }
}

template <class BasicJson>
bool ParseGuarded(std::string_view text, const std::string& label, BasicJson& out,
                  std::string& error) {
    out = nullptr;
    GuardedDomParser<BasicJson> parser(out);
    bool ok = false;
    try {
        ok = BasicJson::sax_parse(text, &parser);
    } catch (const std::exception& e) {
        // The builder's own size checks; the parser itself reports through parse_error.
        error = fmt::format("{}: not valid JSON: {}", label, Excerpt(e.what(), kPathExcerptBytes));
        out = nullptr;
        return false;
    }
    if (ok) return true;
    if (parser.tooDeep()) {
        error = fmt::format("{}: not valid JSON: nested deeper than {} levels", label,
                            JsonFile::kMaxDepth);
    } else {
        const Fault& fault = parser.fault();
        auto [line, column] = LineColumn(text, fault.offset);
        error = fmt::format("{}:{}:{}: not valid JSON: {}", label, line, column, Reason(fault));
    }
    out = nullptr;
    return false;
}

}  // namespace

bool JsonFile::Read(const std::string& path, Json& out, std::string& error) {
    out = nullptr;
    std::string text;
    switch (ReadFileBytes(path, text)) {
        case FileReadStatus::Read:
            return Parse(text, path, out, error);
        case FileReadStatus::IsDirectory:
            error = path + ": is a directory, not a JSON file";
            return false;
        case FileReadStatus::CannotOpen:
            error = path + ": cannot open the file";
            return false;
        case FileReadStatus::CannotRead:
            break;
    }
    error = path + ": cannot read the file";
    return false;
}

bool JsonFile::Parse(std::string_view text, const std::string& label, Json& out,
                     std::string& error) {
    return ParseGuarded(text, label, out, error);
}

bool JsonFile::Parse(std::string_view text, const std::string& label, nlohmann::json& out,
                     std::string& error) {
    return ParseGuarded(text, label, out, error);
}

std::string JsonExcerpt(const Json& value, std::size_t maxBytes) {
    std::string out;
    AppendExcerpt(value, out, maxBytes + 1);
    return Excerpt(out, maxBytes);
}

}  // namespace engine
