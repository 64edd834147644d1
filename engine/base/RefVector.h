// RefVector<T> and RefMap<K, T>: containers of engine objects that retain what they hold
// and release it when it leaves (erase, clear, overwrite, destruction).
#pragma once

#include "engine/base/Object.h"

#include <algorithm>
#include <cstddef>
#include <map>
#include <utility>
#include <vector>

namespace eng {

// Holds one reference per slot, so an object stored twice is retained twice; pushBack and insert
// ignore null. Removal takes the pointer out of the vector before the release, because that
// release may run a destructor that reaches this container again.
template <class T>
class RefVector {
public:
    RefVector() = default;
    RefVector(const RefVector& other) : items_(other.items_) {
        // The vector copy duplicates only pointers; each copied slot needs a reference of its own.
        for (T* item : items_) item->retain();
    }
    RefVector& operator=(const RefVector& other) {
        if (this != &other) {
            // The new items are retained before the old ones go: after the swap, copy holds the
            // old items and releases them at the end of this block, so an object in both lists
            // survives.
            RefVector copy(other);
            swap(copy);
        }
        return *this;
    }
    // The references move along with the pointers, so no count changes.
    RefVector(RefVector&& other) noexcept : items_(std::move(other.items_)) { other.items_.clear(); }
    RefVector& operator=(RefVector&& other) noexcept {
        if (this != &other) {
            // Drops this vector's own references first; the swap then leaves other empty.
            clear();
            items_.swap(other.items_);
        }
        return *this;
    }
    ~RefVector() { clear(); }

    void swap(RefVector& other) noexcept { items_.swap(other.items_); }

    void pushBack(T* item) {
        if (!item) return;
        item->retain();
        items_.push_back(item);
    }
    void insert(std::size_t index, T* item) {
        if (!item) return;
        // An index past the end appends: with 3 items, index 7 becomes 3.
        if (index > items_.size()) index = items_.size();
        item->retain();
        items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(index), item);
    }
    // Removes the first occurrence; false when absent.
    bool eraseObject(T* item) {
        auto it = std::find(items_.begin(), items_.end(), item);
        if (it == items_.end()) return false;
        items_.erase(it);
        item->release();
        return true;
    }
    void erase(std::size_t index) {
        if (index >= items_.size()) return;
        T* item = items_[index];
        items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
        item->release();
    }
    void clear() {
        std::vector<T*> old;
        // The items move to a local list first, so a destructor run by a release sees an empty
        // container and cannot disturb the loop.
        old.swap(items_);
        for (T* item : old) item->release();
    }
    bool contains(const T* item) const { return std::find(items_.begin(), items_.end(), item) != items_.end(); }
    long indexOf(const T* item) const {
        auto it = std::find(items_.begin(), items_.end(), item);
        return it == items_.end() ? -1 : static_cast<long>(it - items_.begin());
    }

    T* at(std::size_t index) const { return index < items_.size() ? items_[index] : nullptr; }
    // Unlike at, this does no range check: index must be below size().
    T* operator[](std::size_t index) const { return items_[index]; }
    std::size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    const std::vector<T*>& items() const { return items_; }
    std::vector<T*>& mutableItems() { return items_; }  // reordering only; counts stay
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    std::vector<T*> items_;
};

template <class K, class T>
class RefMap {
public:
    RefMap() = default;
    RefMap(const RefMap&) = delete;
    RefMap& operator=(const RefMap&) = delete;
    ~RefMap() { clear(); }

    // Stores the value under key, releasing what was there.
    void insert(const K& key, T* value) {
        // A null value removes the key, so the map holds no null pointers.
        if (!value) {
            erase(key);
            return;
        }
        value->retain();
        // An existing entry is left alone by emplace, so added is false for a known key. The new
        // value is retained before the old one is released, which keeps the object alive when both
        // are the same.
        auto [it, added] = items_.emplace(key, value);
        if (!added) {
            T* old = it->second;
            it->second = value;
            old->release();
        }
    }
    T* at(const K& key) const {
        auto it = items_.find(key);
        return it == items_.end() ? nullptr : it->second;
    }
    bool erase(const K& key) {
        auto it = items_.find(key);
        if (it == items_.end()) return false;
        T* value = it->second;
        items_.erase(it);
        value->release();
        return true;
    }
    void clear() {
        std::map<K, T*> old;
        old.swap(items_);
        for (auto& entry : old) entry.second->release();
    }
    std::size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    const std::map<K, T*>& items() const { return items_; }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    std::map<K, T*> items_;
};

}  // namespace eng
