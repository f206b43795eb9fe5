#pragma once
// The texts of numbers as a table's cells of numbers read: a cell whose text is its
// number's own plain text keeps no text, so reading it makes one. Whole numbers from
// -1024 to 65535 (most codes) read from one table made once; any other number's text is
// made at its first reading and kept, once per number, until the table changes (its
// mark), so a view of it stays good as long as a view of a stored text does.
//
// A number's own text comes in two forms: the plain text (Text::NumStr), and the bare
// one that computed results are written in, the same without the zero before the
// decimal point (".5", "-.25").
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string_view>
#include <vector>

namespace Stats1 {

class NumberTexts {
 public:
  // Room for one number's text.
  struct Buffer {
    char bytes[32];
  };
  // v's plain text (Text::NumStr), or its bare one, with `sep` for its decimal point,
  // written in buffer.
  static std::string_view Write(double v, char sep, Buffer& buffer, bool bare = false);

  NumberTexts();
  // A copy starts with none (the texts of a number are the same in any table).
  NumberTexts(const NumberTexts&);
  NumberTexts& operator=(const NumberTexts&);
  NumberTexts(NumberTexts&& o) noexcept;
  NumberTexts& operator=(NumberTexts&& o) noexcept;
  ~NumberTexts();

  // The text of finite v as Write makes it, kept; the texts kept under another mark
  // are let go first.
  std::string_view Of(double v, char sep, std::uint64_t mark, bool bare = false) const;

 private:
  struct Store;
  mutable std::mutex lock_;
  mutable std::unique_ptr<Store> store_;
};

}  // namespace Stats1
