#pragma once
// COMBinaryFind: binary search over a sorted sequence with a caller-given comparison, exact or
// nearest.
//
// The comparison is called as comparison(element, target) and returns an integer that is
//   > 0  when the target lies AFTER the element,
//   < 0  when the target lies BEFORE the element,
//     0  when they are equal.
// This is the reverse of the usual "element minus target" sign: to search ascending x values
// the comparison returns +1 for element.x < target.x and -1 for element.x > target.x.
//
// Every operation exists for a list (std::vector) and for an array (std::span or a C array);
// the sequence is only read. On a sequence that is not sorted by the comparison the search
// still ends (every probe narrows the range) and never reads outside the sequence, it just
// answers an unspecified index.
//
// Stateless; callable from any thread.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

class COMBinaryFind {
public:
    COMBinaryFind() = delete;

    // (first, second): on an exact match second is the matching index (first is the same
    // index); otherwise second is -1 and first is the index of the last element that lies
    // before the target, or 0 when the target lies before every element. (-1, -1) for an
    // empty sequence.
    template <class T, class Target, class Compare>
    static std::pair<std::int32_t, std::int32_t> BinaryNearIndex(std::span<const T> sequence, const Target& target,
                                                                 Compare&& comparison) {
        const std::int64_t n = static_cast<std::int64_t>(sequence.size());
        if (n == 0) return {-1, -1};
        std::int64_t lo = 0;
        std::int64_t hi = n;
        std::int64_t mid = n / 2;
        for (;;) {
            const auto r = comparison(sequence[static_cast<std::size_t>(mid)], target);
            if (r == 0) return {static_cast<std::int32_t>(mid), static_cast<std::int32_t>(mid)};
            if (hi == mid || lo == mid) return {static_cast<std::int32_t>(mid), -1};
            if (r < 0)
                hi = mid;
            else
                lo = mid;
            mid = lo + (hi - lo) / 2;
        }
    }
    template <class T, class Target, class Compare>
    static std::pair<std::int32_t, std::int32_t> BinaryNearIndex(const std::vector<T>& sequence, const Target& target,
                                                                 Compare&& comparison) {
        return BinaryNearIndex(std::span<const T>(sequence), target, std::forward<Compare>(comparison));
    }
    template <class T, std::size_t N, class Target, class Compare>
    static std::pair<std::int32_t, std::int32_t> BinaryNearIndex(const T (&sequence)[N], const Target& target,
                                                                 Compare&& comparison) {
        return BinaryNearIndex(std::span<const T>(sequence), target, std::forward<Compare>(comparison));
    }

    // The index of an element equal to the target, or -1.
    template <class T, class Target, class Compare>
    static std::int32_t BinaryFindIndex(std::span<const T> sequence, const Target& target, Compare&& comparison) {
        return BinaryNearIndex(sequence, target, std::forward<Compare>(comparison)).second;
    }
    template <class T, class Target, class Compare>
    static std::int32_t BinaryFindIndex(const std::vector<T>& sequence, const Target& target, Compare&& comparison) {
        return BinaryFindIndex(std::span<const T>(sequence), target, std::forward<Compare>(comparison));
    }

    // The element equal to the target (a pointer into the sequence), or nullptr. For sequences
    // of references (pointers, shared pointers) this is the "element or none" search.
    template <class T, class Target, class Compare>
    static const T* BinaryFind(std::span<const T> sequence, const Target& target, Compare&& comparison) {
        const std::int32_t i = BinaryFindIndex(sequence, target, std::forward<Compare>(comparison));
        return i < 0 ? nullptr : &sequence[static_cast<std::size_t>(i)];
    }
    template <class T, class Target, class Compare>
    static const T* BinaryFind(const std::vector<T>& sequence, const Target& target, Compare&& comparison) {
        return BinaryFind(std::span<const T>(sequence), target, std::forward<Compare>(comparison));
    }

    // A copy of the element equal to the target, or empty.
    template <class T, class Target, class Compare>
    static std::optional<T> BinaryFindValue(std::span<const T> sequence, const Target& target, Compare&& comparison) {
        const std::int32_t i = BinaryFindIndex(sequence, target, std::forward<Compare>(comparison));
        if (i < 0) return std::nullopt;
        return sequence[static_cast<std::size_t>(i)];
    }
    template <class T, class Target, class Compare>
    static std::optional<T> BinaryFindValue(const std::vector<T>& sequence, const Target& target,
                                            Compare&& comparison) {
        return BinaryFindValue(std::span<const T>(sequence), target, std::forward<Compare>(comparison));
    }
};
