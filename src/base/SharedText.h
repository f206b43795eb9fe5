#pragma once
// An immutable text that several holders keep without copying it: a long report is
// held once by the procedure that built it (Stats1::Out1), the output log's entry and
// the report text area that shows it. Copies share the text; assigning other text
// makes the holder take a text of its own, so the others keep what they had.
#include <cstddef>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

namespace Text {

class Shared {
 public:
  Shared() = default;
  // Takes the text over (move a long text in to keep it single).
  explicit Shared(std::string text)
      : text_(text.empty() ? nullptr : std::make_shared<const std::string>(std::move(text))) {}

  // Takes other text: this holder alone lets go of the old one. Move a long text in.
  Shared& operator=(std::string text) { return *this = Shared(std::move(text)); }

  const std::string& str() const { return text_ ? *text_ : Empty(); }
  operator const std::string&() const { return str(); }
  std::size_t size() const { return str().size(); }
  bool empty() const { return str().empty(); }
  std::size_t find(std::string_view what, std::size_t pos = 0) const { return str().find(what, pos); }
  std::size_t rfind(std::string_view what, std::size_t pos = std::string::npos) const {
    return str().rfind(what, pos);
  }
  std::string substr(std::size_t pos, std::size_t n = std::string::npos) const { return str().substr(pos, n); }
  // Both hold the very same text (not merely equal text).
  bool SameAs(const Shared& other) const { return text_ == other.text_; }

  friend bool operator==(const Shared& a, const Shared& b) { return a.text_ == b.text_ || a.str() == b.str(); }
  friend bool operator==(const Shared& a, const std::string& b) { return a.str() == b; }
  friend bool operator==(const Shared& a, std::string_view b) { return a.str() == b; }
  friend bool operator==(const Shared& a, const char* b) { return a.str() == b; }

 private:
  static const std::string& Empty();
  std::shared_ptr<const std::string> text_;
};

std::ostream& operator<<(std::ostream& os, const Shared& s);

}  // namespace Text
