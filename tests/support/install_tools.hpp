// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// What the tests of the installation, of the Debian packages and of programs
// that use the installed library share: shell commands, temporary
// directories, the installation into a prefix of its own, and the builds of
// a consumer with find_package and with pkg-config.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace korvan::testing {

namespace fs = std::filesystem;

struct CommandResult {
  int status = -1;
  std::string output;  // standard output and standard error
};

// Runs a command with /bin/sh; its exit status and what it wrote.
CommandResult run_command(const std::string& command);

// The text in single quotes for the shell (the text holds none itself).
std::string shell_quoted(const std::string& text);
// The text without the line ends and blanks at its end.
std::string trimmed(std::string text);
// Whether the shell finds the program.
bool have_tool(const std::string& tool);
std::string read_file(const fs::path& path);
// The content of a gzip file, decompressed (empty when it is none).
std::string gunzipped(const fs::path& path);
bool is_executable(const fs::path& path);
// The regular files and symbolic links below the directory, as paths
// relative to it, sorted.
std::vector<std::string> files_below(const fs::path& root);

// A directory of its own below the temporary directory, removed with
// everything in it.
class TemporaryDirectory {
 public:
  TemporaryDirectory();
  ~TemporaryDirectory();
  TemporaryDirectory(const TemporaryDirectory&) = delete;
  TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;
  [[nodiscard]] const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// `cmake --install` of this build into the prefix.
CommandResult install_into(const fs::path& prefix);

// The library's directory below a prefix (lib/<multiarch> on Debian).
fs::path library_directory(const fs::path& prefix);

// A CMake project that uses the library, configured with CMAKE_PREFIX_PATH
// set to the prefix, with this build's compiler (and its sanitizer flags),
// and built. Further cmake arguments may follow the source directory.
CommandResult build_with_cmake(const fs::path& source, const fs::path& build, const fs::path& prefix,
                               const std::string& cmake_arguments = "");

// One source file compiled and linked with this build's compiler and the
// flags that `<pkg_config> --cflags --libs korvan` gives; pkg_config is the
// command with its environment, e.g. "PKG_CONFIG_PATH=/x pkg-config".
CommandResult build_with_pkg_config(const fs::path& source, const fs::path& program,
                                    const std::string& pkg_config);

// The consumer of tests/install/consumer, and what it prints: the circle's
// IBy for d = 10 as korvan shows it and its bits, the tube's results from the
// table of shapes and its sheet, a dimension read by korvan's number rule.
fs::path consumer_source_directory();
inline constexpr const char* consumer_output =
    "circle d 10: IBy 4.9063e+02 bits 0x43f55001\n"
    "rohr D 20 d 10: IBy 7.3594e+03 WBy 7.3594e+02 It 1.4719e+04 Wt 1.4719e+03\n"
    "rohr sheet: one SVG document\n"
    "dimension \"12.5\": 1.2500e+01\n"
    "polygon L: A 1.2000e+03 I_y 1.1725e+06 W_pl_y 3.3000e+04\n"
    "bow tie: ring 1, edge 2 crosses ring 1, edge 4\n"
    "rectangle 20 x 10 by finite elements: J 4.5736e+03 converged\n";

}  // namespace korvan::testing
