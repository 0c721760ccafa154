// One configuration table: its rows in file order, plus where each row came from so that load
// and check messages can point at the file line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "framework/common/ListExtensions.h"

template <class Row>
struct ConfigTable {
    std::vector<Row> Data;

    // Filled by the loader; empty for tables made in code.
    std::string source;
    std::vector<int> lines;            // file line of each row of Data
    std::vector<std::string> columns;  // header of the file, in file order

    // First row whose id equals `id`; null when none does.
    const Row* Get(std::int32_t id) const { return Kelvo::Common::ListExtensions::Get(Data, id); }

    // Row at a position of Data; null outside it.
    const Row* At(std::int64_t index) const {
        if (index < 0 || index >= static_cast<std::int64_t>(Data.size())) return nullptr;
        return &Data[static_cast<std::size_t>(index)];
    }

    const Row* Last() const { return Data.empty() ? nullptr : &Data.back(); }

    int Count() const { return static_cast<int>(Data.size()); }

    // The file the table was loaded from, else `name`: where a message about the whole table
    // points.
    std::string File(const std::string& name) const { return source.empty() ? name : source; }

    // "file:line" of a row when it was loaded, else "<name> row <n>" (counting from 1).
    std::string Where(std::size_t index, const std::string& name) const {
        if (!source.empty() && index < lines.size())
            return fmt::format("{}:{}", source, lines[index]);
        return fmt::format("{} row {}", name, index + 1);
    }

    // The same with the column's position in the file when known.
    std::string Where(std::size_t index, const std::string& name, const std::string& column) const {
        if (!source.empty() && index < lines.size()) {
            for (std::size_t c = 0; c < columns.size(); ++c)
                if (columns[c] == column)
                    return fmt::format("{}:{}:{}", source, lines[index], c + 1);
        }
        return Where(index, name);
    }
};
