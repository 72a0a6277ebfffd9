// rail SDK stand-in: RailArray and RailString, on the process heap.
#ifndef RAIL_ARRAY_H
#define RAIL_ARRAY_H

#include "rail/rail_define.h"

namespace rail {

// Copies raw bytes from the front, so elements moved this way get no constructor or assignment
// call.
inline void rail_copy_bytes(void* to, const void* from, size_t n) {
  unsigned char* t = static_cast<unsigned char*>(to);
  const unsigned char* f = static_cast<const unsigned char*>(from);
  for (size_t i = 0; i < n; ++i) t[i] = f[i];
}

template <typename T>
class RailArray {
 public:
  RailArray() : buf_(0), count_(0), capacity_(0) {}
  virtual ~RailArray() { free_buffer(); }

  uint32_t size() const { return count_; }
  const T* buf() const { return buf_; }
  T* buf() { return buf_; }
  const T& operator[](uint32_t i) const { return buf_[i]; }

  // Takes over a buffer from the process heap.
  void adopt(T* buffer, uint32_t count, uint32_t capacity) {
    // The old buffer goes first. A buffer adopted with capacity 0 is used but never freed here,
    // since capacity is what marks ownership.
    free_buffer();
    buf_ = buffer;
    count_ = count;
    capacity_ = capacity;
  }

  void push_back(const T& value) {
    reserve(count_ + 1, true);
    // When allocation fails, reserve has already dropped the old elements, and the array is left
    // empty.
    if (buf_ == 0) return;
    buf_[count_] = value;
    ++count_;
  }

 protected:
  void reserve(uint32_t n, bool keep) {
    if (n <= capacity_) return;
    T* old = buf_;
    uint32_t old_capacity = capacity_;
    // Doubles the need up to 1048576 elements, then adds that many: pushing one at a time gives
    // capacities 2, 6, 14.
    capacity_ = n <= 1048576 ? 2 * n : n + 1048576;
    buf_ = static_cast<T*>(HeapAlloc(GetProcessHeap(), RAIL_HEAP_ZERO_MEMORY, capacity_ * sizeof(T)));
    if (buf_ == 0) capacity_ = 0;
    if (keep && old != 0 && buf_ != 0) {
      rail_copy_bytes(buf_, old, count_ * sizeof(T));
    } else {
      // Reached when the contents are not wanted, when there were none, or when allocation failed.
      count_ = 0;
    }
    if (old_capacity != 0) HeapFree(GetProcessHeap(), 0, old);
  }
  void free_buffer() {
    if (capacity_ != 0) {
      HeapFree(GetProcessHeap(), 0, buf_);
      buf_ = 0;
      capacity_ = 0;
    }
    count_ = 0;
  }

  // On MSVC the asserts in rail_event.h put a RailString between bytes 20 and 36 of an event, so
  // these fields and the virtual table pointer must stay 16 bytes together.
  T* buf_;
  uint32_t count_;
  uint32_t capacity_;
};

template <typename T>
class RailBaseString : public RailArray<T> {
 public:
  // An empty string still owns a buffer holding its zero, with count 1 and capacity 2.
  RailBaseString() { assign("", 1); }
  RailBaseString(const T* text, uint32_t n) { assign(text, n); }
  virtual ~RailBaseString() {}

  // n characters, the terminating zero included.
  void assign(const T* text, uint32_t n) {
    // No zero is added here, so n must cover the one in text. A null text or n of 0 frees an owned
    // buffer, after which c_str() is null.
    if (text != 0 && n > 0) {
      this->reserve(n, false);
      if (this->buf_ == 0) return;
      rail_copy_bytes(this->buf_, text, n * sizeof(T));
      this->count_ = n;
    } else {
      this->free_buffer();
    }
  }
  // Replaces the text with `length` characters and a terminating zero.
  void assign_text(const T* text, uint32_t length) {
    // The text needs no terminator of its own: "abc" with length 3 ends with count 4.
    this->reserve(length + 1, false);
    if (this->buf_ == 0) return;
    if (length > 0) rail_copy_bytes(this->buf_, text, length * sizeof(T));
    this->buf_[length] = 0;
    this->count_ = length + 1;
  }
  const T* c_str() const { return this->buf_; }
  uint32_t count() const { return this->count_; }
  uint32_t capacity() const { return this->capacity_; }
};

typedef RailBaseString<char> RailString;

}  // namespace rail

#endif
