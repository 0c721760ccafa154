// Reading and writing the comma-separated text of configuration tables.
#include "state/config/CsvTable.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>

#include <fmt/format.h>

#include "engine/core/Excerpt.h"

namespace {

// Splits comma-separated text into a header and records, writes fields back with the quoting the
// parser understands, and converts single cells to and from numbers. Parse makes one pass over the
// text, tracking position and file line together so that records and errors can name their line.
// Cells stay text until ReadInt or ReadFloat is called on them; these ignore blanks around the
// number and set the value only on success.
std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// An empty line, or a row of blank cells such as a spreadsheet leaves below its table.
bool IsBlankRecord(const std::vector<std::string>& fields) {
    // Parse pushes at least one field per record, so an empty line arrives here as one empty
    // field.
    return std::all_of(fields.begin(), fields.end(),
                       [](const std::string& f) { return TrimBlanks(f).empty(); });
}

}  // namespace

// Clears out first and fills it as it goes, so after a failure it holds the records read before
// the error. The error is written only on failure, and its column counts fields from 1, not
// characters. Records may differ in their number of fields.
bool CsvTable::Parse(std::string_view text, CsvTable& out, Error& error) {
    out = CsvTable{};
    // These three bytes are the UTF-8 byte order mark; left in place they would become part of the
    // first header name.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);

    std::size_t pos = 0;
    int line = 1;
    const std::size_t n = text.size();
    while (pos < n) {
        Record record;
        // Taken before the fields are read, because a quoted field may span lines and move the
        // counter on.
        record.line = line;
        bool quotedSeen = false;
        // One record: fields until an unquoted line end or the end of the text.
        while (true) {
            std::string field;
            int column = static_cast<int>(record.fields.size()) + 1;
            // A quote opens a quoted field only as its first character; in ab"c, or after a
            // leading space, it is ordinary text.
            if (pos < n && text[pos] == '"') {
                quotedSeen = true;
                int openLine = line;
                ++pos;
                bool closed = false;
                while (pos < n) {
                    char ch = text[pos];
                    if (ch == '"') {
                        // Two quotes in a row stand for one, so "a""b" reads as a"b. This must be
                        // tested before the quote is taken as the closing one.
                        if (pos + 1 < n && text[pos + 1] == '"') {
                            field += '"';
                            pos += 2;
                            continue;
                        }
                        ++pos;
                        closed = true;
                        break;
                    }
                    if (ch == '\r') {
                        // A line break inside the text is one '\n' whatever the file's line
                        // ends, so the text reads back the same once written.
                        if (pos + 1 < n && text[pos + 1] == '\n') ++pos;
                        ch = '\n';
                    }
                    if (ch == '\n') ++line;
                    field += ch;
                    ++pos;
                }
                if (!closed) {
                    error = {openLine, column, "quoted field is not closed"};
                    return false;
                }
                if (pos < n && text[pos] != ',' && text[pos] != '\n' && text[pos] != '\r') {
                    // Across lines this is most likely a quote left open that a later field's
                    // quote seemed to close: point at where it opened.
                    if (line != openLine)
                        error = {openLine, column, "quoted field is not closed"};
                    else
                        error = {line, column, "text after the closing quote of a field"};
                    return false;
                }
            } else {
                std::size_t end = pos;
                while (end < n && text[end] != ',' && text[end] != '\n' && text[end] != '\r') ++end;
                field.assign(text.substr(pos, end - pos));
                pos = end;
            }
            record.fields.push_back(std::move(field));
            // After a comma the loop runs again even at the end of the text, so "a," gives two
            // fields, the second empty.
            if (pos < n && text[pos] == ',') {
                ++pos;
                continue;
            }
            // Line end or end of text closes the record.
            if (pos < n && text[pos] == '\r') ++pos;
            // Together with the step before, this takes "\r\n", a lone '\r' or a lone '\n' as one
            // line end.
            if (pos < n && text[pos] == '\n') ++pos;
            ++line;
            break;
        }
        // quotedSeen keeps a row written as "" from being dropped as blank, which is how
        // JoinRecord stores a single empty field.
        if (!quotedSeen && IsBlankRecord(record.fields)) continue;
        // Lines count from 1, so 0 means no header yet. Header names are trimmed for lookup, while
        // record cells keep their blanks.
        if (out.headerLine == 0) {
            out.headerLine = record.line;
            for (const std::string& name : record.fields) out.header.emplace_back(TrimBlanks(name));
        } else {
            out.records.push_back(std::move(record));
        }
    }
    return true;
}

// Binary mode keeps line ends and bytes as they are in the file. An empty file succeeds with empty
// text, and on failure text is left unchanged.
bool CsvTable::ReadFile(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (in.bad()) return false;
    text = std::move(buffer).str();
    return true;
}

std::string CsvTable::Quote(std::string_view field) {
    // The separator, quotes and line breaks would change how the field is split, so they force
    // quoting; spaces at the ends are quoted to mark them as part of the text.
    bool needs = field.find_first_of(",\"\r\n") != std::string_view::npos ||
                 (!field.empty() && (field.front() == ' ' || field.back() == ' '));
    if (!needs) return std::string(field);
    std::string out;
    out.reserve(field.size() + 2);
    out += '"';
    for (char ch : field) {
        // Doubles each inner quote, the form Parse turns back into one.
        if (ch == '"') out += '"';
        out += ch;
    }
    out += '"';
    return out;
}

// Returns the record without a line end; the caller has to add it.
std::string CsvTable::JoinRecord(const std::vector<std::string>& fields) {
    std::string out;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) out += ',';
        out += Quote(fields[i]);
    }
    // A lone empty field would read back as a blank line.
    if (fields.size() == 1 && fields[0].empty()) out = "\"\"";
    return out;
}

bool CsvTable::ReadInt(std::string_view cell, std::int32_t& value, std::string& error) {
    std::string_view s = TrimBlanks(cell);
    // from_chars rejects a leading plus, so it is removed here. "+-5" keeps its plus and is
    // refused instead of being read as -5.
    if (s.size() > 1 && s.front() == '+' && s[1] != '-') s.remove_prefix(1);
    std::int32_t parsed = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), parsed);
    // Parsing must reach the end of the cell, so "12a" and "1.5" fail. For digits that overflow,
    // from_chars still moves past them all, which lets "99999999999" get the range message below.
    if (s.empty() || end != s.data() + s.size() ||
        (ec != std::errc() && ec != std::errc::result_out_of_range)) {
        error = fmt::format("'{}' is not a whole number", engine::Excerpt(cell));
        return false;
    }
    if (ec == std::errc::result_out_of_range) {
        error = fmt::format("'{}' is out of range", engine::Excerpt(cell));
        return false;
    }
    value = parsed;
    return true;
}

bool CsvTable::ReadFloat(std::string_view cell, float& value, std::string& error) {
    std::string_view s = TrimBlanks(cell);
    if (s.size() > 1 && s.front() == '+' && s[1] != '-') s.remove_prefix(1);
    float parsed = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), parsed);
    if (s.empty() || end != s.data() + s.size() ||
        (ec != std::errc() && ec != std::errc::result_out_of_range)) {
        error = fmt::format("'{}' is not a number", engine::Excerpt(cell));
        return false;
    }
    if (ec == std::errc::result_out_of_range) {
        error = fmt::format("'{}' is out of range", engine::Excerpt(cell));
        return false;
    }
    // from_chars also accepts "inf" and "nan", which parse without an error and have to be refused
    // here.
    if (!std::isfinite(parsed)) {
        error = fmt::format("'{}' is not a finite number", engine::Excerpt(cell));
        return false;
    }
    value = parsed;
    return true;
}

// fmt's default format gives the shortest text that reads back as the same float, so 0.1f is
// written as 0.1 without extra digits.
std::string CsvTable::FormatFloat(float value) {
    return fmt::format("{}", value);
}
