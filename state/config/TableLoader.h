// Reads and writes one configuration table file through its row record's column description.
// Reading is strict: the header must name exactly the record's columns (in any order), every
// row must have one field per column, every cell must read as its column's type, and ids must
// be unique. Each problem becomes a "file:line:column: ..." message and the table fails.
#pragma once

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <unordered_map>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Excerpt.h"

#include "state/config/ConfigFields.h"
#include "state/config/ConfigTable.h"
#include "state/config/CsvTable.h"

// Converts CSV text into typed rows and back, with the column list of ConfigFields<Row> serving
// both directions. Load reads the file and passes its text to Parse, which splits it, matches the
// header to the columns, then reads the records. A problem in the first two stages ends the parse
// because the records depend on them; a bad record is only skipped, so one run can report several.
// Messages adds the path and position to each problem, and the caller's error list is appended to,
// never cleared.
class TableLoader {
public:
    // More messages than this for one file are summed up in one line.
    static constexpr int maxMessagesPerFile = 20;

    template <class Row>
    static bool Load(const std::string& path, ConfigTable<Row>& table,
                     std::vector<std::string>& errors) {
        std::string text;
        std::error_code ec;
        // The error_code overload returns false instead of throwing, so a missing path goes on to
        // ReadFile and is reported as unreadable.
        const bool isDirectory = std::filesystem::is_directory(path, ec);
        if (isDirectory || !CsvTable::ReadFile(path, text)) {
            errors.push_back(isDirectory ? fmt::format("{}: is a directory, not a table file", path)
                                         : fmt::format("{}:1:1: cannot read the file", path));
            // Drops rows left from an earlier load, so a failed read cannot pass for old data.
            table = ConfigTable<Row>{};
            table.source = path;
            return false;
        }
        return Parse(text, path, table, errors);
    }

    template <class Row>
    static bool Parse(std::string_view text, const std::string& path, ConfigTable<Row>& table,
                      std::vector<std::string>& errors) {
        static_assert(Kelvo::Common::HasIntId<Row>, "every table row has an integer id");
        table = ConfigTable<Row>{};
        table.source = path;
        // Lives until Parse returns by whichever path, because its destructor writes the summary
        // line.
        Messages messages(path, errors);

        CsvTable csv;
        CsvTable::Error csvError;
        if (!CsvTable::Parse(text, csv, csvError)) {
            messages.Add(csvError.line, csvError.column, csvError.text);
            return false;
        }
        // Lines count from 1, so 0 means that no header was found, as in an empty file.
        if (csv.headerLine == 0) {
            messages.Add(1, 1, "no header row");
            return false;
        }

        const auto& columns = ConfigFields<Row>::Of().Columns();
        // File column -> described column.
        std::vector<const ConfigColumn<Row>*> byField(csv.header.size(), nullptr);
        // `present` follows the order of the described columns, `byField` the order in the file.
        // For columns id, level and a header "level,id", byField[0] is level while present[0]
        // stands for id.
        std::vector<bool> present(columns.size(), false);
        for (std::size_t c = 0; c < csv.header.size(); ++c) {
            const std::string& name = csv.header[c];
            std::size_t k = 0;
            while (k < columns.size() && columns[k].name != name) ++k;
            // An unmatched name leaves `k` one past the end, so this test must come before
            // present[k] is read.
            if (k == columns.size()) {
                messages.Add(csv.headerLine, c + 1,
                             fmt::format("unknown column '{}'", engine::Excerpt(name)));
            } else if (present[k]) {
                messages.Add(csv.headerLine, c + 1,
                             fmt::format("column '{}' appears twice", engine::Excerpt(name)));
            } else {
                present[k] = true;
                byField[c] = &columns[k];
            }
        }
        for (std::size_t k = 0; k < columns.size(); ++k) {
            // Points one past the last header cell: in a header of two cells, the missing column
            // is reported at column 3.
            if (!present[k])
                messages.Add(csv.headerLine, csv.header.size() + 1,
                             fmt::format("missing column '{}'", columns[k].name));
        }
        // From here on the header is a permutation of the described columns, so no `byField` entry
        // is null. The loops below dereference them unchecked.
        if (messages.Any()) return false;

        // Finds where the file keeps the id, for the position in the duplicate message. The search
        // has no bound and relies on the row's description containing an "id" column.
        std::size_t idField = 0;
        while (byField[idField]->name != "id") ++idField;

        std::unordered_map<std::int32_t, int> idLines;
        table.Data.reserve(csv.records.size());
        table.lines.reserve(csv.records.size());
        for (const CsvTable::Record& record : csv.records) {
            const std::size_t expected = csv.header.size();
            // With 3 columns, a record of 2 fields is reported at column 3, the first one missing,
            // and a record of 5 at column 4, the first one extra.
            if (record.fields.size() != expected) {
                messages.Add(
                    record.line, std::min(record.fields.size(), expected) + 1,
                    fmt::format("expected {} fields, found {}", expected, record.fields.size()));
                continue;
            }
            Row row{};
            bool ok = true;
            std::string reason;
            for (std::size_t c = 0; c < expected; ++c) {
                // A bad cell does not end the loop, so every bad cell of the record gets its own
                // message.
                if (!byField[c]->read(row, record.fields[c], reason)) {
                    messages.Add(record.line, c + 1,
                                 fmt::format("column '{}': {}", byField[c]->name, reason));
                    ok = false;
                }
            }
            // Leaves before the id is registered: a later row with the same id is then not called
            // a duplicate of a row that was never kept.
            if (!ok) continue;
            // emplace leaves an existing entry alone, so on a duplicate `it` still holds the line
            // of the first row, which is the one kept.
            auto [it, inserted] = idLines.emplace(row.id, record.line);
            if (!inserted) {
                messages.Add(record.line, idField + 1,
                             fmt::format("column 'id': duplicate id {} (first on line {})", row.id,
                                         it->second));
                continue;
            }
            table.Data.push_back(std::move(row));
            // Grows in step with Data: lines[i] is the file line of Data[i].
            table.lines.push_back(record.line);
        }
        // Moved out last, since the loop needs the header's size for every record. These names
        // keep the file's order.
        table.columns = std::move(csv.header);
        return !messages.Any();
    }

    // The table as file text: the header in the record's column order, then one line per row.
    template <class Row>
    static std::string Write(const ConfigTable<Row>& table) {
        const auto& columns = ConfigFields<Row>::Of().Columns();
        std::vector<std::string> fields;
        fields.reserve(columns.size());
        for (const auto& c : columns) fields.push_back(c.name);
        std::string out = CsvTable::JoinRecord(fields);
        out += '\n';
        for (const Row& row : table.Data) {
            // The vector still holds the header names or the previous row, which would otherwise
            // be written again.
            fields.clear();
            for (const auto& c : columns) fields.push_back(c.write(row));
            out += CsvTable::JoinRecord(fields);
            out += '\n';
        }
        return out;
    }

private:
    // Keeps references to the path and the list, so both must outlive it.
    class Messages {
    public:
        Messages(const std::string& path, std::vector<std::string>& out) : path_(path), out_(out) {}
        ~Messages() {
            // After 25 problems the list has 20 messages and one line saying "5 further problems
            // not shown"; exactly 20 add no such line.
            if (count_ > maxMessagesPerFile)
                out_.push_back(fmt::format("{}: {} further problems not shown", path_,
                                           count_ - maxMessagesPerFile));
        }
        // A copy would run the destructor as well and add the summary twice.
        Messages(const Messages&) = delete;
        Messages& operator=(const Messages&) = delete;

        void Add(std::size_t line, std::size_t column, const std::string& text) {
            // Counts before comparing, so hidden problems still reach the total in the summary.
            if (++count_ <= maxMessagesPerFile)
                out_.push_back(fmt::format("{}:{}:{}: {}", path_, line, column, text));
        }
        bool Any() const { return count_ > 0; }

    private:
        const std::string& path_;
        std::vector<std::string>& out_;
        int count_ = 0;
    };
};
