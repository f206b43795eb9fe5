#pragma once
// Raised when code reaches for a window, control, menu entry or toolbar item that is not there.
#include <stdexcept>
#include <string>

class MissingObjectError : public std::runtime_error {
 public:
  explicit MissingObjectError(const std::string& what) : std::runtime_error(what) {}
};
