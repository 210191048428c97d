// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

#include "support/install_tools.hpp"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace korvan::testing {

// Runs shell commands through popen, on which the tool lookup, the decompression, the installation
// and both consumer builds rest, while file listing and temporary directories use std::filesystem.
// The appended 2>&1 brings error messages into the same pipe, which is read to its end before
// pclose collects the status. A status of -1 means that popen failed or the shell did not exit
// normally. Each consumer build takes two commands and returns the first one's result when that
// fails.
CommandResult run_command(const std::string& command) {
  CommandResult r;
  FILE* p = ::popen((command + " 2>&1").c_str(), "r");
  if (p == nullptr) return r;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, p)) > 0;) r.output.append(buffer, n);
  const int status = ::pclose(p);
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

std::string shell_quoted(const std::string& text) { return "'" + text + "'"; }

std::string trimmed(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  return text;
}

bool have_tool(const std::string& tool) {
  return run_command("command -v " + shell_quoted(tool)).status == 0;
}

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string gunzipped(const fs::path& path) {
  const CommandResult r = run_command("gzip -dc " + shell_quoted(path.string()));
  // r.output also carries gzip's error messages, so it counts as content only when the status is
  // 0.
  return r.status == 0 ? r.output : std::string();
}

bool is_executable(const fs::path& path) { return ::access(path.c_str(), X_OK) == 0; }

std::vector<std::string> files_below(const fs::path& root) {
  std::vector<std::string> files;
  std::error_code error;
  for (fs::recursive_directory_iterator it(root, error), end; !error && it != end; it.increment(error)) {
    // is_directory follows links, so the second test is what keeps a link to a directory in the
    // list. The iterator does not descend into such links by default.
    if (!it->is_directory() || it->is_symlink()) files.push_back(fs::relative(it->path(), root).string());
  }
  std::sort(files.begin(), files.end());
  return files;
}

TemporaryDirectory::TemporaryDirectory() {
  // mkdtemp replaces the X's in place and so needs a writable buffer. If it fails, path_ stays
  // empty and the destructor removes nothing.
  std::string name = (fs::temp_directory_path() / "korvan-install-XXXXXX").string();
  if (::mkdtemp(name.data()) != nullptr) path_ = name;
}

TemporaryDirectory::~TemporaryDirectory() {
  std::error_code ignored;
  if (!path_.empty()) fs::remove_all(path_, ignored);
}

CommandResult install_into(const fs::path& prefix) {
  return run_command(shell_quoted(KORVAN_CMAKE_COMMAND) + " --install " + shell_quoted(KORVAN_BINARY_DIR) +
                     " --prefix " + shell_quoted(prefix.string()));
}

fs::path library_directory(const fs::path& prefix) { return prefix / KORVAN_INSTALL_LIBDIR; }

CommandResult build_with_cmake(const fs::path& source, const fs::path& build, const fs::path& prefix,
                               const std::string& cmake_arguments) {
  const std::string cmake = shell_quoted(KORVAN_CMAKE_COMMAND);
  // cmake_arguments goes in unquoted, so the shell splits it into separate arguments.
  CommandResult configured =
      run_command(cmake + " -S " + shell_quoted(source.string()) + " -B " + shell_quoted(build.string()) +
                  " -DCMAKE_PREFIX_PATH=" + shell_quoted(prefix.string()) +
                  " -DCMAKE_CXX_COMPILER=" + shell_quoted(KORVAN_CXX_COMPILER) +
                  " -DCMAKE_CXX_FLAGS=" + shell_quoted(KORVAN_CONSUMER_FLAGS) + " " + cmake_arguments);
  if (configured.status != 0) return configured;
  CommandResult built = run_command(cmake + " --build " + shell_quoted(build.string()));
  built.output = configured.output + built.output;
  return built;
}

CommandResult build_with_pkg_config(const fs::path& source, const fs::path& program,
                                    const std::string& pkg_config) {
  CommandResult flags = run_command(pkg_config + " --cflags --libs korvan");
  if (flags.status != 0) return flags;
  // The flags stay unquoted so that the shell splits them. They follow the source because linkers
  // may resolve libraries from left to right.
  CommandResult built = run_command(shell_quoted(KORVAN_CXX_COMPILER) +
                                    " -std=c++20 " KORVAN_CONSUMER_FLAGS " " + shell_quoted(source.string()) +
                                    " -o " + shell_quoted(program.string()) + " " + trimmed(flags.output));
  built.output = flags.output + built.output;
  return built;
}

fs::path consumer_source_directory() {
  return fs::path(KORVAN_SOURCE_DIR) / "tests" / "install" / "consumer";
}

}  // namespace korvan::testing
