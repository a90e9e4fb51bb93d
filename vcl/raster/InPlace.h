#pragma once
// A growing array whose first N items live inside it: a shape of a few
// points (most polygons) keeps its edges there and allocates nothing, a
// larger one moves them to the heap once. Only for items that copy as
// bytes, which is all an outline holds.
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

namespace raster::detail {

template <class T, std::size_t N>
class InPlaceVector {
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);
    static_assert(N > 0);

public:
    InPlaceVector() = default;
    // Its items point into itself.
    InPlaceVector(const InPlaceVector&) = delete;
    InPlaceVector& operator=(const InPlaceVector&) = delete;
    ~InPlaceVector() {
        if (data_ != in_place()) std::allocator<T>().deallocate(data_, capacity_);
    }

    void reserve(std::size_t n) {
        if (n > capacity_) grow(n);
    }
    template <class... Args>
    T& emplace_back(Args&&... args) {
        if (size_ == capacity_) grow(2 * capacity_);
        T* item = ::new (static_cast<void*>(data_ + size_)) T(std::forward<Args>(args)...);
        ++size_;
        return *item;
    }
    void push_back(const T& t) { emplace_back(t); }
    void clear() { size_ = 0; }
    // Drops the items `drop` holds for, keeping the others' order.
    template <class Pred>
    void erase_if(Pred drop) {
        size_ = static_cast<std::size_t>(std::remove_if(begin(), end(), drop) - begin());
    }

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    T& operator[](std::size_t i) { return data_[i]; }
    const T& operator[](std::size_t i) const { return data_[i]; }
    T& front() { return data_[0]; }
    const T& front() const { return data_[0]; }
    T* begin() { return data_; }
    T* end() { return data_ + size_; }
    const T* begin() const { return data_; }
    const T* end() const { return data_ + size_; }

private:
    T* in_place() { return reinterpret_cast<T*>(store_); }
    void grow(std::size_t n) {
        T* moved = std::allocator<T>().allocate(n);
        if (size_ > 0) std::memcpy(static_cast<void*>(moved), data_, size_ * sizeof(T));
        if (data_ != in_place()) std::allocator<T>().deallocate(data_, capacity_);
        data_ = moved;
        capacity_ = n;
    }

    alignas(T) std::byte store_[N * sizeof(T)];
    T* data_ = in_place();
    std::size_t size_ = 0, capacity_ = N;
};

}  // namespace raster::detail
