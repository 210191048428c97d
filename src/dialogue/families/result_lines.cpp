// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

#include "dialogue/families/result_lines.hpp"

#include <cstddef>
#include <cstdlib>

#include "korvan/shapes.hpp"

namespace korvan {

void show_results(Console& con, std::string_view shape, std::initializer_list<float> values) {
  const Shape* s = find_shape(shape);
  // Every caller names a shape of the table with all its results.
  if (s == nullptr || s->results.size() != values.size()) std::abort();
  std::size_t i = 0;
  for (const float v : values) con.show_result(s->results[i++].line, v);
}

}  // namespace korvan
