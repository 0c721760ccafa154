// Demangling of typeid names for log lines, and the split into namespaces and classes.
#include "framework/common/TypeName.h"

#include <array>
#include <cctype>
#include <string_view>
#include <vector>

#include "engine/core/Reflect.h"

namespace Kelvo::Common {
namespace {

// The library's namespaces whose names start with a capital, as written in C++.
constexpr std::array<std::string_view, 5> kLibraryNamespaces = {
    "Kelvo", "Kelvo::Common", "Kelvo::Event", "Kelvo::UI", "Kelvo::Common::CommonLibrary"};

// The scopes of a demangled name, split at the "::" that are outside template arguments and
// parameter lists.
std::vector<std::string_view> Scopes(std::string_view name) {
    std::vector<std::string_view> scopes;
    int depth = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        if (c == '<' || c == '(' || c == '[') {
            ++depth;
        } else if ((c == '>' || c == ')' || c == ']') && depth > 0) {
            --depth;
        } else if (depth == 0 && c == ':' && i + 1 < name.size() && name[i + 1] == ':') {
            scopes.push_back(name.substr(start, i - start));
            start = i + 2;
            ++i;
        }
    }
    scopes.push_back(name.substr(start));
    return scopes;
}

// `path` is the name up to and including the scope `scope`, written with "::".
bool IsNamespace(std::string_view scope, std::string_view path) {
    if (scope == "(anonymous namespace)") return true;
    if (!scope.empty() && std::islower(static_cast<unsigned char>(scope.front()))) return true;
    for (std::string_view library : kLibraryNamespaces) {
        if (path == library) return true;
    }
    return false;
}

// Inside template arguments every "::" becomes ".".
void AppendDotted(std::string& out, std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == ':' && i + 1 < text.size() && text[i + 1] == ':') {
            out += '.';
            ++i;
        } else {
            out += text[i];
        }
    }
}

}  // namespace

std::string TypeName::Of(const std::type_info& type) {
    return FromMangled(type.name());
}

std::string TypeName::Of(std::type_index type) {
    return FromMangled(type.name());
}

std::string TypeName::FromMangled(const char* mangled) {
    const std::string name = engine::DemangledName(mangled);
    const std::vector<std::string_view> scopes = Scopes(name);

    std::string out;
    out.reserve(name.size());
    bool inClass = false;  // a class has been passed: every later scope is nested in it
    for (std::size_t i = 0; i < scopes.size(); ++i) {
        AppendDotted(out, scopes[i]);
        if (i + 1 == scopes.size()) break;
        const std::string_view path(name.data(), scopes[i].data() + scopes[i].size() - name.data());
        inClass = inClass || !IsNamespace(scopes[i], path);
        out += inClass ? '+' : '.';
    }
    return out;
}

}  // namespace Kelvo::Common
