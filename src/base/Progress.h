#pragma once
// The progress callback of a long loop: the loop calls it between blocks of kItems items
// (cells, rows, cases), so that the caller can let the window take a turn of its event loop
// while the loop runs. An empty callback is never called.
#include <cstddef>
#include <functional>

namespace Progress {

inline constexpr std::size_t kItems = 65536;
using Callback = std::function<void()>;

// Counts the items of a loop's passes and calls the callback once kItems have gone by.
class Meter {
 public:
  explicit Meter(const Callback& callback) : callback_(callback) {}
  void Add(std::size_t items) {
    if (!callback_ || (items_ += items) < kItems) return;
    items_ = 0;
    callback_();
  }

 private:
  const Callback& callback_;
  std::size_t items_ = 0;
};

}  // namespace Progress
