#pragma once
#include <optional>
#include "layouts/svd_reader.h"
class QWidget;
class SvdPicker {
 public:
  static std::optional<int> Choose(QWidget*, const SvdDevice&) { return 0; }
};
