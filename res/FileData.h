// Scoped owners of loader buffers: CCFileData holds what the file loader returned,
// CCFileTempData a decoded copy; both release the buffer with array delete.
#pragma once

#include <cstddef>

class CCFileData {
public:
    // Loads the file through the engine's file loader (null buffer and size 0 on failure).
    CCFileData(const char* name, const char* mode);
    // Takes over a new[] buffer.
    CCFileData(unsigned char* buffer, std::size_t size) : buffer_(buffer), size_(size) {}
    ~CCFileData() { delete[] buffer_; }
    CCFileData(const CCFileData&) = delete;
    CCFileData& operator=(const CCFileData&) = delete;

    unsigned char* getBuffer() const { return buffer_; }
    std::size_t getSize() const { return size_; }

private:
    unsigned char* buffer_ = nullptr;
    std::size_t size_ = 0;
};

class CCFileTempData {
public:
    // An empty holder: null buffer, size 0.
    CCFileTempData() = default;
    // Takes over a new[] buffer.
    CCFileTempData(unsigned char* buffer, std::size_t size) : buffer_(buffer), size_(size) {}
    ~CCFileTempData() { delete[] buffer_; }
    CCFileTempData(const CCFileTempData&) = delete;
    CCFileTempData& operator=(const CCFileTempData&) = delete;
    CCFileTempData(CCFileTempData&& other) noexcept : buffer_(other.buffer_), size_(other.size_) {
        other.buffer_ = nullptr;
        other.size_ = 0;
    }
    CCFileTempData& operator=(CCFileTempData&& other) noexcept {
        if (this != &other) {
            delete[] buffer_;
            buffer_ = other.buffer_;
            size_ = other.size_;
            other.buffer_ = nullptr;
            other.size_ = 0;
        }
        return *this;
    }

    unsigned char* getBuffer() const { return buffer_; }
    std::size_t getSize() const { return size_; }

private:
    unsigned char* buffer_ = nullptr;
    std::size_t size_ = 0;
};
