// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// The number prompt and the result line, shared by the real terminal and the
// scripted console of the tests.
#pragma once

#include "console/console.hpp"
#include "console/number_reader.hpp"

namespace korvan {

class TextConsole : public Console {
 public:
  explicit TextConsole(ByteSource& input);

  void read_value(std::string_view prompt, float& cell, Conversion conversion) override;
  void show_result(std::string_view format, float value) override;

 protected:
  // Called before a number read waits for input; makes shown text visible.
  virtual void before_input_wait() {}

 private:
  InputStream input_;
};

}  // namespace korvan
