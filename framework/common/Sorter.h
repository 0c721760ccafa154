// In-place quicksort over any indexable list, ordered by a comparison returning -1, 0 or 1.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>

namespace Kelvo::Common::CommonLibrary {

class Sorter {
public:
    // Must return exactly -1 when value1 goes first, 1 when it goes after, 0 otherwise; any
    // other value counts as neither before nor after.
    template <class T>
    using Compare = std::function<std::int32_t(const T& value1, const T& value2)>;

    Sorter() = default;

    template <class List, class Cmp>
    static void DimidiateSort(List& myList, Cmp&& myCompareMethod) {
        DimidiateSort(myList, 0, static_cast<std::int32_t>(myList.size()) - 1, myCompareMethod);
    }

    // Sorts the elements from `left` to `right`, both inclusive.
    template <class List, class Cmp>
    static void DimidiateSort(List& myList, std::int32_t left, std::int32_t right,
                              Cmp&& myCompareMethod) {
        // Recurse into the smaller part and loop on the larger, so a bad pivot run cannot
        // exhaust the stack; the parts are independent, so the result is the same.
        while (left < right) {
            auto pivot = myList[(left + right) / 2];
            std::int32_t i = left - 1;
            std::int32_t j = right + 1;
            while (true) {
                do {
                    ++i;
                } while (i < right && myCompareMethod(myList[i], pivot) == -1);
                do {
                    --j;
                } while (j > left && myCompareMethod(myList[j], pivot) == 1);
                if (i >= j) break;
                using std::swap;
                swap(myList[i], myList[j]);
            }
            if (i - 1 - left < right - (j + 1)) {
                DimidiateSort(myList, left, i - 1, myCompareMethod);
                left = j + 1;
            } else {
                DimidiateSort(myList, j + 1, right, myCompareMethod);
                right = i - 1;
            }
        }
    }
};

}  // namespace Kelvo::Common::CommonLibrary
