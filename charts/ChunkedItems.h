#pragma once
// The storage of a display list, which never moves what it holds: items go
// into chunks of a fixed count, so adding one costs the same at any length.
// A std::vector doubles its storage as it grows, and copying a list of
// 131,072 items (15 MB) into fresh memory held one add, and so the drawing
// step that made it, for 50 to 200 ms of the interface thread. The first
// chunk grows as a vector does (at most a chunk's worth is copied), so a
// small chart keeps a small allocation. Emptied, it keeps its chunks, as a
// vector keeps its capacity: a chart drawn anew fills the same memory.
#include <algorithm>
#include <cstddef>
#include <iterator>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

namespace zw {

template <class T, std::size_t kChunk = 4096>
class ChunkedItems {
public:
  template <bool kConst>
  class Iterator {
  public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = T;
    using difference_type = std::ptrdiff_t;
    using Owner = std::conditional_t<kConst, const ChunkedItems, ChunkedItems>;
    using reference = std::conditional_t<kConst, const T&, T&>;
    using pointer = std::conditional_t<kConst, const T*, T*>;

    Iterator() = default;
    Iterator(Owner* owner, std::size_t i) : owner_(owner), i_(i) {}
    reference operator*() const { return (*owner_)[i_]; }
    pointer operator->() const { return &(*owner_)[i_]; }
    Iterator& operator++() {
      ++i_;
      return *this;
    }
    Iterator operator++(int) {
      Iterator before = *this;
      ++i_;
      return before;
    }
    bool operator==(const Iterator& o) const { return i_ == o.i_; }

  private:
    Owner* owner_ = nullptr;
    std::size_t i_ = 0;
  };
  using iterator = Iterator<false>;
  using const_iterator = Iterator<true>;

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  T& operator[](std::size_t i) { return chunks_[i / kChunk][i % kChunk]; }
  const T& operator[](std::size_t i) const { return chunks_[i / kChunk][i % kChunk]; }
  T& front() { return (*this)[0]; }
  const T& front() const { return (*this)[0]; }
  T& back() { return (*this)[size_ - 1]; }
  const T& back() const { return (*this)[size_ - 1]; }

  iterator begin() { return {this, 0}; }
  iterator end() { return {this, size_}; }
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, size_}; }

  T& push_back(const T& item) {
    const std::size_t c = size_ / kChunk;
    if (c == chunks_.size()) {
      chunks_.emplace_back();
      if (c > 0) chunks_.back().reserve(kChunk);
    }
    ++size_;
    return chunks_[c].emplace_back(item);
  }

  // Appends n copies of `item`, each then given to set(item, k) with its
  // number k, a chunk at a time.
  template <class Set>
  void append(std::size_t n, const T& item, Set set) {
    for (std::size_t k = 0; k < n;) {
      const std::size_t c = size_ / kChunk;
      if (c == chunks_.size()) {
        chunks_.emplace_back();
        if (c > 0) chunks_.back().reserve(kChunk);
      }
      std::vector<T>& chunk = chunks_[c];
      const std::size_t m = std::min(n - k, kChunk - chunk.size());
      for (const std::size_t end = k + m; k < end; ++k) set(chunk.emplace_back(item), k);
      size_ += m;
    }
  }

  void pop_back() {
    --size_;
    chunks_[size_ / kChunk].pop_back();
  }

  void clear() { truncate(0); }

  // Keeps the first n items.
  void truncate(std::size_t n) {
    if (n >= size_) return;
    for (std::size_t c = n / kChunk; c < chunks_.size() && c * kChunk < size_; ++c)
      chunks_[c].resize(c == n / kChunk ? n % kChunk : 0);
    size_ = n;
  }

  void erase(std::size_t index) {
    for (std::size_t i = index; i + 1 < size_; ++i) (*this)[i] = (*this)[i + 1];
    pop_back();
  }

  // Removes the items `remove` holds for, in order; returns how many.
  template <class Pred>
  std::size_t erase_if(Pred remove) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < size_; ++i)
      if (!remove(std::as_const((*this)[i]))) {
        if (kept != i) (*this)[kept] = (*this)[i];
        ++kept;
      }
    const std::size_t removed = size_ - kept;
    truncate(kept);
    return removed;
  }

  // Calls f with the items from `from` on, as the runs that lie together
  // in memory, in order.
  template <class F>
  void forEachRun(std::size_t from, F f) const {
    for (std::size_t c = from / kChunk; c < chunks_.size(); ++c) {
      const std::size_t first = c == from / kChunk ? from % kChunk : 0;
      if (first < chunks_[c].size()) f(std::span<const T>(chunks_[c].data() + first, chunks_[c].size() - first));
    }
  }

private:
  std::vector<std::vector<T>> chunks_;
  std::size_t size_ = 0;
};

}  // namespace zw
