// The text of one configuration table file: comma-separated fields, a header row first, fields
// with commas, quotes or line breaks written in double quotes (a quote inside doubled).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class CsvTable {
public:
    struct Record {
        int line = 0;  // line of the file where the record starts (1 = the first line)
        std::vector<std::string> fields;
    };

    struct Error {
        int line = 0;
        int column = 0;
        std::string text;
    };

    int headerLine = 0;
    std::vector<std::string> header;
    std::vector<Record> records;

    // Splits `text` into the header and the records. Lines that hold nothing, or only blank
    // unquoted cells, are skipped; header names lose the blanks around them; a byte-order mark
    // and Windows line ends are accepted, and a line break inside a quoted field (CR LF, LF or a
    // lone CR) reads as '\n'. Fails on a quote left open or text after a closing quote.
    static bool Parse(std::string_view text, CsvTable& out, Error& error);

    // The whole file; false when it cannot be read.
    static bool ReadFile(const std::string& path, std::string& text);

    // One record line (no line end), quoting the fields that need it.
    static std::string JoinRecord(const std::vector<std::string>& fields);
    static std::string Quote(std::string_view field);

    // Cell readers: blanks around a number are allowed; on failure `error` says why, quoting
    // the start of the cell.
    static bool ReadInt(std::string_view cell, std::int32_t& value, std::string& error);
    static bool ReadFloat(std::string_view cell, float& value, std::string& error);
    // The shortest text that reads back as the same float.
    static std::string FormatFloat(float value);
};
