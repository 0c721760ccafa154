// The column description of a row record: each column's name, how its text is read and written,
// and what the validator requires of its values. Row records list their columns once, in a
// static Reflect(ConfigFields<Row>&), and the loader, the writer and the validator all use it.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "state/config/ConfigEnums.h"
#include "state/config/CsvTable.h"

enum class ColumnKind { Int, Float, Text, Enum };

template <class Row>
struct ConfigColumn {
    std::string name;
    ColumnKind kind = ColumnKind::Int;
    // Reads a cell into the row; on failure leaves a reason such as "'abc' is not a number".
    std::function<bool(Row&, std::string_view, std::string&)> read;
    std::function<std::string(const Row&)> write;
    // The value of a number or enumeration column.
    std::function<double(const Row&)> number;
    // The value of a text column.
    std::function<const std::string&(const Row&)> text;

    // What the validator requires.
    std::optional<double> minimum;
    std::string idOf;         // an int column holding the id of a row of this table
    std::string idListOf;     // a text column: comma-separated ids of rows of this table
    std::string idTextOf;     // a text column: one id, in decimal, of a row of this table
    bool notEmpty = false;    // a text column (or id list) that must hold something
    bool spriteName = false;  // a text column naming a picture in data/sprites (empty: none)

    ConfigColumn& AtLeast(double value) {
        minimum = value;
        return *this;
    }
    ConfigColumn& IdOf(std::string table) {
        idOf = std::move(table);
        return *this;
    }
    ConfigColumn& IdListOf(std::string table) {
        idListOf = std::move(table);
        notEmpty = true;
        return *this;
    }
    ConfigColumn& IdTextOf(std::string table) {
        idTextOf = std::move(table);
        return *this;
    }
    ConfigColumn& NotEmpty() {
        notEmpty = true;
        return *this;
    }
    ConfigColumn& SpriteName() {
        spriteName = true;
        return *this;
    }
};

template <class Row>
class ConfigFields {
public:
    ConfigColumn<Row>& operator()(std::string name, std::int32_t Row::*member) {
        ConfigColumn<Row>& c = Add(std::move(name), ColumnKind::Int);
        c.read = [member](Row& row, std::string_view cell, std::string& error) {
            return CsvTable::ReadInt(cell, row.*member, error);
        };
        c.write = [member](const Row& row) { return fmt::format("{}", row.*member); };
        c.number = [member](const Row& row) { return static_cast<double>(row.*member); };
        return c;
    }

    ConfigColumn<Row>& operator()(std::string name, float Row::*member) {
        ConfigColumn<Row>& c = Add(std::move(name), ColumnKind::Float);
        c.read = [member](Row& row, std::string_view cell, std::string& error) {
            return CsvTable::ReadFloat(cell, row.*member, error);
        };
        c.write = [member](const Row& row) { return CsvTable::FormatFloat(row.*member); };
        c.number = [member](const Row& row) { return static_cast<double>(row.*member); };
        return c;
    }

    ConfigColumn<Row>& operator()(std::string name, std::string Row::*member) {
        ConfigColumn<Row>& c = Add(std::move(name), ColumnKind::Text);
        c.read = [member](Row& row, std::string_view cell, std::string&) {
            row.*member = std::string(cell);
            return true;
        };
        c.write = [member](const Row& row) { return row.*member; };
        c.text = [member](const Row& row) -> const std::string& { return row.*member; };
        return c;
    }

    template <class E>
    requires std::is_enum_v<E> ConfigColumn<Row>
    &operator()(std::string name, E Row::*member) {
        using Info = ConfigEnumInfo<E>;
        ConfigColumn<Row>& c = Add(std::move(name), ColumnKind::Enum);
        c.read = [member](Row& row, std::string_view cell, std::string& error) {
            std::int32_t value = 0;
            if (!CsvTable::ReadInt(cell, value, error)) return false;
            if (value < Info::first || value > Info::last) {
                error = fmt::format("'{}' is not a {} ({} to {})", cell, Info::name, Info::first,
                                    Info::last);
                return false;
            }
            row.*member = static_cast<E>(value);
            return true;
        };
        c.write = [member](const Row& row) {
            return fmt::format("{}", static_cast<std::int32_t>(row.*member));
        };
        c.number = [member](const Row& row) { return static_cast<double>(row.*member); };
        return c;
    }

    const std::vector<ConfigColumn<Row>>& Columns() const { return columns_; }

    // The description of Row, built once from Row::Reflect.
    static const ConfigFields& Of() {
        static const ConfigFields fields = [] {
            ConfigFields f;
            Row::Reflect(f);
            return f;
        }();
        return fields;
    }

private:
    ConfigColumn<Row>& Add(std::string name, ColumnKind kind) {
        ConfigColumn<Row>& c = columns_.emplace_back();
        c.name = std::move(name);
        c.kind = kind;
        return c;
    }

    std::vector<ConfigColumn<Row>> columns_;
};
