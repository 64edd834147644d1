// Field kinds of the messages and the three walks over a message's one field list: writing
// it to the outgoing queue, reading it from the incoming queue and counting its size. A
// message lists its fields once, in wire order, in a static `fields(self, walk)`; the walks
// make snd, rcv and get_size from that list, so they cannot disagree.
//
//   static void fields(auto& m, auto& f) {
//       f(m.result);                  // scalars: int8 ... int64, little-endian
//       if (m.result != 0) return;    // later fields present only on success
//       f(m.uuid);                    // fixed runs: char/uint8_t arrays, written whole
//       f(m.name);                    // CountedString: length, then that many bytes
//       f(m.cards);                   // CountedArray: count, then that many records
//   }
#pragma once

#include <algorithm>
#include <climits>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string_view>
#include <type_traits>

#include "net/PacketInterface.h"
#include "net/VyxBuffer.h"

namespace cc::wire {

// A length-prefixed run of bytes stored in a field of fixed capacity. The length has the
// wire type of the prefix (uint8, uint16, uint32 or a signed int32).
template <typename Length, size_t Capacity>
struct CountedString {
    static_assert(std::is_integral_v<Length> && Capacity > 0);
    static constexpr size_t kCapacity = Capacity;

    Length length = 0;
    char bytes[Capacity] = {};

    // Fills from text. With withTerminator the zero byte travels too (length = text + 1).
    // Returns false, leaving the field empty, when the text does not fit.
    bool assign(std::string_view text, bool withTerminator = true) {
        const size_t needed = text.size() + (withTerminator ? 1 : 0);
        if (needed > Capacity || needed > size_t(std::numeric_limits<Length>::max())) {
            length = 0;
            return false;
        }
        std::memset(bytes, 0, Capacity);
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

// A count followed by that many records, stored in an array of fixed capacity.
template <typename Count, typename T, size_t Capacity>
struct CountedArray {
    static_assert(std::is_integral_v<Count> && Capacity > 0);
    static constexpr size_t kCapacity = Capacity;

    Count count = 0;
    T items[Capacity] = {};

    bool valid() const {
        if constexpr (std::is_signed_v<Count>) {
            if (count < 0) return false;
        }
        return size_t(count) <= Capacity;
    }
};

template <typename T>
struct IsCountedString : std::false_type {};
template <typename L, size_t C>
struct IsCountedString<CountedString<L, C>> : std::true_type {};

template <typename T>
struct IsCountedArray : std::false_type {};
template <typename N, typename T, size_t C>
struct IsCountedArray<CountedArray<N, T, C>> : std::true_type {};

template <typename T>
concept Scalar = std::is_integral_v<T> && !std::is_same_v<T, bool>;

template <typename T>
concept ByteType = std::is_same_v<T, char> || std::is_same_v<T, signed char> ||
                   std::is_same_v<T, unsigned char>;

constexpr unsigned kFieldError = PacketInterface::kFieldError;

// ---------------------------------------------------------------------------
class Writer {
public:
    explicit Writer(vyx_send_buffer& out) : out_(out) {}

    template <Scalar T>
    void operator()(const T& value) {
        if (!ok_) return;
        uint8_t image[sizeof(T)];
        using U = std::make_unsigned_t<T>;
        for (size_t i = 0; i < sizeof(T); ++i) image[i] = uint8_t(U(value) >> (8 * i));
        put(image, sizeof(T));
    }

    template <typename T, size_t N>
    void operator()(const T (&run)[N]) {
        if constexpr (ByteType<T>) {
            if (ok_) put(run, N);
        } else {
            for (const T& item : run) (*this)(item);
        }
    }

    template <typename L, size_t C>
    void operator()(const CountedString<L, C>& text) {
        (*this)(text.length);
        if (!ok_) return;
        if (!text.valid()) {
            ok_ = false;
            return;
        }
        if (text.length > 0) put(text.bytes, uint32_t(text.length));
    }

    template <typename N, typename T, size_t C>
    void operator()(const CountedArray<N, T, C>& array) {
        (*this)(array.count);
        if (!ok_) return;
        if (!array.valid()) {
            ok_ = false;
            return;
        }
        for (size_t i = 0; i < size_t(array.count) && ok_; ++i) (*this)(array.items[i]);
    }

    template <typename T>
        requires(!Scalar<T> && !IsCountedString<T>::value && !IsCountedArray<T>::value &&
                 !std::is_array_v<T>)
    void operator()(const T& record) {
        T::fields(record, *this);
    }

    unsigned result() const { return ok_ ? written_ : kFieldError; }

private:
    void put(const void* bytes, uint32_t n) {
        if (out_.commit(bytes, n) != n) {
            ok_ = false;
            return;
        }
        written_ += n;
    }

    vyx_send_buffer& out_;
    unsigned written_ = 0;
    bool ok_ = true;
};

// ---------------------------------------------------------------------------
class Reader {
public:
    explicit Reader(vyx_recv_buffer& in) : in_(in) {}

    template <Scalar T>
    void operator()(T& value) {
        uint8_t image[sizeof(T)];
        if (!take(image, sizeof(T))) return;
        using U = std::make_unsigned_t<T>;
        U bits = 0;
        for (size_t i = 0; i < sizeof(T); ++i) bits = U(bits | (U(image[i]) << (8 * i)));
        value = static_cast<T>(bits);
    }

    template <typename T, size_t N>
    void operator()(T (&run)[N]) {
        if constexpr (ByteType<T>) {
            take(run, N);
        } else {
            for (T& item : run) (*this)(item);
        }
    }

    template <typename L, size_t C>
    void operator()(CountedString<L, C>& text) {
        (*this)(text.length);
        if (!ok_) return;
        if (!text.valid()) {
            ok_ = false;
            return;
        }
        if (text.length > 0) take(text.bytes, uint32_t(text.length));
    }

    template <typename N, typename T, size_t C>
    void operator()(CountedArray<N, T, C>& array) {
        (*this)(array.count);
        if (!ok_) return;
        if (!array.valid()) {
            ok_ = false;
            return;
        }
        for (size_t i = 0; i < size_t(array.count) && ok_; ++i) (*this)(array.items[i]);
    }

    template <typename T>
        requires(!Scalar<T> && !IsCountedString<T>::value && !IsCountedArray<T>::value &&
                 !std::is_array_v<T>)
    void operator()(T& record) {
        T::fields(record, *this);
    }

    // A failed field stops the walk: later fields are left at their values.
    bool ok() const { return ok_; }
    unsigned result() const { return ok_ ? read_ : kFieldError; }

private:
    bool take(void* target, uint32_t n) {
        if (!ok_) return false;
        if (in_.encapsulat(target, n) != n) {
            ok_ = false;
            return false;
        }
        read_ += n;
        return true;
    }

    vyx_recv_buffer& in_;
    unsigned read_ = 0;
    bool ok_ = true;
};

// ---------------------------------------------------------------------------
class Sizer {
public:
    template <Scalar T>
    void operator()(const T&) {
        size_ += sizeof(T);
    }

    template <typename T, size_t N>
    void operator()(const T (&run)[N]) {
        if constexpr (ByteType<T>) {
            size_ += N;
        } else {
            for (const T& item : run) (*this)(item);
        }
    }

    template <typename L, size_t C>
    void operator()(const CountedString<L, C>& text) {
        size_ += sizeof(L);
        if (text.valid()) {
            size_ += size_t(text.length);
        } else {
            ok_ = false;
        }
    }

    template <typename N, typename T, size_t C>
    void operator()(const CountedArray<N, T, C>& array) {
        size_ += sizeof(N);
        if (!array.valid()) {
            ok_ = false;
            return;
        }
        for (size_t i = 0; i < size_t(array.count); ++i) (*this)(array.items[i]);
    }

    template <typename T>
        requires(!Scalar<T> && !IsCountedString<T>::value && !IsCountedArray<T>::value &&
                 !std::is_array_v<T>)
    void operator()(const T& record) {
        T::fields(record, *this);
    }

    // -1 when a length or count lies outside its field, so such a message never encodes.
    int result() const { return ok_ && size_ <= size_t(INT_MAX) ? int(size_) : -1; }

private:
    size_t size_ = 0;
    bool ok_ = true;
};

}  // namespace cc::wire
