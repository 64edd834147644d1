// The field kinds of the messages and the one dispatcher every walk over a field list goes
// through. A message lists its fields once, in wire order, in a static `fields(m, f)`;
// encoding, decoding, sizing, the value walk of the inspector and the random fill of the
// tests are all walks of that list, so they cannot disagree.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string_view>
#include <type_traits>

#include "engine/base/ByteOrder.h"

namespace cc::wire {

// Multi-byte values inside packed records sit at any offset; they are kept as their
// little-endian bytes and read and written byte-wise.
template <typename T>
struct Le {
    static_assert(std::is_integral_v<T>);
    uint8_t bytes[sizeof(T)] = {};

    T get() const { return eng::loadLittleEndian<T>(bytes); }
    void set(T value) { eng::storeLittleEndian(value, bytes); }
};

// A length-prefixed text. Length is the wire type of the prefix (uint8, uint16, uint32 or a
// signed int32). The storage keeps one spare byte past the capacity, so a received text
// that fills its field is still terminated.
template <typename Length, size_t Capacity>
struct Text {
    static_assert(std::is_integral_v<Length> && Capacity > 0);
    static_assert(Capacity <= size_t(std::numeric_limits<Length>::max()),
                  "every length up to the capacity fits the prefix");
    static constexpr size_t kCapacity = Capacity;

    Length length = 0;
    char bytes[Capacity + 1] = {};

    // Fills from text; with withTerminator the zero byte travels too (length = text + 1).
    // Returns false, leaving the field empty, when the text does not fit.
    bool assign(std::string_view text, bool withTerminator = true) {
        const size_t needed = text.size() + (withTerminator ? 1 : 0);
        std::memset(bytes, 0, sizeof bytes);
        length = 0;
        if (needed > Capacity) return false;
        std::memcpy(bytes, text.data(), text.size());
        length = static_cast<Length>(needed);
        return true;
    }

    // The stored text: the length's bytes up to the first zero byte.
    std::string_view view() const {
        const size_t n = valid() ? size_t(length) : 0;
        return std::string_view(bytes, strnlen(bytes, n));
    }

    bool valid() const {
        if constexpr (std::is_signed_v<Length>) {
            if (length < 0) return false;
        }
        return size_t(length) <= Capacity;
    }
};

// The number of elements a count stands for in an array of the given capacity: a negative
// count is 0, a count above the capacity is the capacity.
template <typename N>
constexpr size_t clampedCount(N n, size_t capacity) {
    if constexpr (std::is_signed_v<N>) {
        if (n < 0) return 0;
    }
    return size_t(n) < capacity ? size_t(n) : capacity;
}

// A count followed by that many elements, in an array of fixed capacity. A received count
// above the capacity is stored clamped to it, so no code walks past the array.
template <typename Count, typename T, size_t Capacity>
struct List {
    static_assert(std::is_integral_v<Count> && Capacity > 0);
    static constexpr size_t kCapacity = Capacity;
    using Element = T;

    Count count = 0;
    T items[Capacity] = {};

    size_t size() const { return clampedCount(count, Capacity); }
    T* begin() { return items; }
    T* end() { return items + size(); }
    const T* begin() const { return items; }
    const T* end() const { return items + size(); }
};

// Short names for the kinds, after the wire notation: str8<51> is a uint8 length and up to
// 51 bytes, list8<card_id_t, 255> a uint8 count and up to 255 card ids. Every message has
// them through its base; records derive from Kinds to use them.
struct Kinds {
    // Session fields are 0xFFFFFFFF until the login answer established them; so is a check
    // code while no answer of its kind has been stored.
    static constexpr uint32_t kNoSession = 0xFFFFFFFF;
    static constexpr uint32_t kNoCheckCode = 0xFFFFFFFF;

    template <size_t C>
    using str8 = Text<uint8_t, C>;
    template <size_t C>
    using str16 = Text<uint16_t, C>;
    template <size_t C>
    using str32 = Text<uint32_t, C>;
    template <size_t C>
    using strI32 = Text<int32_t, C>;  // a signed 32-bit length

    template <typename T, size_t C>
    using list8 = List<uint8_t, T, C>;
    template <typename T, size_t C>
    using listI8 = List<int8_t, T, C>;  // a signed 8-bit count; negative means none
    template <typename T, size_t C>
    using list16 = List<uint16_t, T, C>;
    template <typename T, size_t C>
    using list32 = List<uint32_t, T, C>;
};

// A record carried as its exact byte image (all members Le<>, bytes or nested images):
// it declares its wire size, which must be its object size.
template <typename T>
concept ImageRecord = requires { T::kImageSize; } && std::is_trivially_copyable_v<T> &&
                      std::is_standard_layout_v<T> && alignof(T) == 1;

template <typename T>
concept Scalar = std::is_integral_v<T> && !std::is_same_v<T, bool>;

template <typename T>
concept ByteType = std::is_same_v<T, char> || std::is_same_v<T, signed char> ||
                   std::is_same_v<T, unsigned char>;

template <typename T>
struct IsText : std::false_type {};
template <typename L, size_t C>
struct IsText<Text<L, C>> : std::true_type {};

template <typename T>
struct IsList : std::false_type {};
template <typename N, typename T, size_t C>
struct IsList<List<N, T, C>> : std::true_type {};

template <typename T>
struct IsStdArray : std::false_type {};
template <typename T, size_t N>
struct IsStdArray<std::array<T, N>> : std::true_type {};

// Kinds of element in a walk. Each walk primitive handles exactly one element, the unit of
// the value walk: a number, a byte run, a text's length and its body, a count.
//
// A walker derives from Walk<Itself> and implements:
//   scalar(T& value, name)                         an integer of the wire type T
//   bytes(uint8_t* run, size_t n, name)            a fixed byte run or a record image
//   text(Text<L, C>& text, name)                   length, then body
//   count(N& n, size_t capacity, name)             an array count (a reader clamps it)
//   enter(name, isArray) / leave()                 nesting, for the named walk
//   bool ok() const                                false once a field failed
//   static constexpr bool kReceiverView            true when the walk follows what the
//                                                  receiver reads (see the asymmetric answer)
// `const`-ness follows the message: the encoder walks a const message, the decoder a
// mutable one.
template <class Self>
class Walk {
public:
    template <typename T>
    void operator()(T& value, const char* name) {
        using U = std::remove_const_t<T>;
        if constexpr (Scalar<U>) {
            self().scalar(value, name);
        } else if constexpr (std::is_array_v<U>) {
            static_assert(ByteType<std::remove_extent_t<U>> && std::rank_v<U> == 1,
                          "fixed runs are byte arrays; repeated values are std::array");
            self().bytes(reinterpret_cast<Bytes<T>>(&value[0]), std::extent_v<U>, name);
        } else if constexpr (IsStdArray<U>::value) {
            self().enter(name, true);
            for (auto& element : value) (*this)(element, nullptr);
            self().leave();
        } else if constexpr (IsText<U>::value) {
            self().text(value, name);
        } else if constexpr (ImageRecord<U>) {
            static_assert(sizeof(U) == U::kImageSize, "record image size");
            self().bytes(reinterpret_cast<Bytes<T>>(&value), sizeof(U), name);
        } else {
            static_assert(!IsList<U>::value, "a list takes a count name and an items name");
            self().enter(name, false);
            U::fields(value, self());
            self().leave();
        }
    }

    // A list: its count, then its elements.
    template <typename L>
        requires IsList<std::remove_const_t<L>>::value
    void operator()(L& list, const char* countName, const char* itemsName) {
        self().count(list.count, std::remove_const_t<L>::kCapacity, countName);
        items(list.items, list.count, itemsName);
    }

    // The first n elements of an array whose count was walked on its own before, with
    // f.count(n, capacity, name): for layouts that put other fields between a count and
    // its elements, or several counts before their lists.
    template <typename T, size_t C, typename N>
    void items(T (&array)[C], const N& n, const char* name) {
        self().enter(name, true);
        const size_t walked = clampedCount(n, C);
        for (size_t i = 0; i < walked && self().ok(); ++i) (*this)(array[i], nullptr);
        self().leave();
    }

    void enter(const char*, bool) {}
    void leave() {}

private:
    template <typename T>
    using Bytes = std::conditional_t<std::is_const_v<T>, const uint8_t*, uint8_t*>;

    Self& self() { return static_cast<Self&>(*this); }
};

}  // namespace cc::wire
