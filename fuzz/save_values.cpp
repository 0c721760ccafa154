// Fuzz target: a saved value's text decoded as a type the game keeps in its save.
//
// An input is a row of the save: the type tag on the first line ("i32", "map<i32,i32>", "rec"
// ...), then the stored text (the JSON the save store writes). The text is decoded as each saved
// type of that tag; whatever decodes must encode and decode again to the same value, bit for bit.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/save/SaveStore.h"
#include "fuzz/FuzzCheck.h"
#include "state/MoneySaveCodec.h"
#include "state/TaskData.h"

namespace {

template <class T>
void DecodeAs(std::string_view tag, std::string_view text) {
    if (tag != engine::SaveCodec<T>::Tag()) return;
    T value{};
    if (!engine::SaveStore::DecodeText(text, value)) return;
    // Encoded text compares floats by their bits, NaNs included.
    const std::string written = engine::SaveCodec<T>::Encode(value).dump();
    T again{};
    fuzz::Check(engine::SaveStore::DecodeText(written, again), "an encoded value decodes");
    fuzz::Check(engine::SaveCodec<T>::Encode(again).dump() == written,
                "a value decodes as it was encoded");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input = fuzz::Text(data, size);
    const std::size_t lineEnd = input.find('\n');
    if (lineEnd == std::string_view::npos) return 0;
    const std::string_view tag = input.substr(0, lineEnd);
    const std::string_view text = input.substr(lineEnd + 1);
    DecodeAs<bool>(tag, text);
    DecodeAs<std::int32_t>(tag, text);
    DecodeAs<float>(tag, text);
    DecodeAs<double>(tag, text);
    DecodeAs<Money>(tag, text);
    DecodeAs<std::vector<std::int32_t>>(tag, text);
    DecodeAs<std::map<std::int32_t, std::int32_t>>(tag, text);
    DecodeAs<std::vector<TaskData>>(tag, text);
    return 0;
}
