#pragma once
// The core's texts, UTF-8 in standard strings, as Qt's strings.
#include <QString>
#include <string_view>

namespace ui {

inline QString Q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

}  // namespace ui
