// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// The installed library as programs outside korvan's build use it: after
// `cmake --install` into a temporary prefix, a project finds it with
// find_package and another program builds with pkg-config; each prints
// values whose text and bits are known. The example of README.md is built
// and run the same way.
#include <gtest/gtest.h>

#include <charconv>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/install_tools.hpp"

namespace korvan::testing {
namespace {

// A temporary prefix with this build installed into it.
class Installed : public ::testing::Test {
 protected:
  // GoogleTest makes a new fixture object for each test, so each test installs into a directory of
  // its own. A fatal failure here keeps the test body from running.
  void SetUp() override {
    // With an empty path, prefix() would be the relative path "prefix" and the installation would
    // land below the working directory.
    ASSERT_FALSE(dir_.path().empty());
    const CommandResult r = install_into(prefix());
    ASSERT_EQ(r.status, 0) << r.output;
  }
  // A subdirectory, so that the build trees and programs the tests put into work() do not mix with
  // the installed files.
  [[nodiscard]] fs::path prefix() const { return dir_.path() / "prefix"; }
  [[nodiscard]] fs::path work() const { return dir_.path(); }

 private:
  TemporaryDirectory dir_;
};

// The value of the line "name=..." or "Name: ..." of a pkg-config file.
std::string pc_field(const std::string& pc, const std::string& name) {
  std::istringstream in(pc);
  for (std::string line; std::getline(in, line);) {
    // Only a match at the start of the line counts, so "prefix=" does not take "exec_prefix=". The
    // separator belongs to the name and keeps "Libs:" from taking "Libs.private:". The first such
    // line wins.
    if (line.rfind(name, 0) == 0) {
      const auto value = line.find_first_not_of(' ', name.size());
      // A name with nothing but spaces after it gives an empty string, which a test can tell from
      // the "(missing)" of a name that is not there.
      return value == std::string::npos ? std::string() : trimmed(line.substr(value));
    }
  }
  return "(missing)";
}

TEST_F(Installed, TheHeadersTheLibraryAndItsPackageFilesAreInPlace) {
  // Every header of include/korvan/, as it is.
  const fs::path source_headers = fs::path(KORVAN_SOURCE_DIR) / "include" / "korvan";
  const fs::path headers = prefix() / "include" / "korvan";
  const std::vector<std::string> names = files_below(source_headers);
  // Two empty lists would compare equal and the loop below would check nothing.
  ASSERT_FALSE(names.empty());
  EXPECT_EQ(files_below(headers), names);
  for (const std::string& name : names) {
    EXPECT_EQ(read_file(headers / name), read_file(source_headers / name)) << name;
  }

  const fs::path libdir = library_directory(prefix());
  // An ar archive begins with these eight bytes. A shorter file gives a shorter string, so the
  // comparison fails and nothing throws.
  EXPECT_EQ(read_file(libdir / "libkorvan.a").substr(0, 8), "!<arch>\n") << "a static library";
  for (const char* file : {"korvan-config.cmake", "korvan-config-version.cmake", "korvan-targets.cmake"}) {
    EXPECT_TRUE(fs::is_regular_file(libdir / "cmake" / "korvan" / file)) << file;
  }

  // korvan.pc names the prefix of this installation and the project's version.
  const std::string pc = read_file(libdir / "pkgconfig" / "korvan.pc");
  EXPECT_EQ(pc_field(pc, "prefix="), prefix().string()) << pc;
  EXPECT_EQ(pc_field(pc, "Version:"), KORVAN_PROJECT_VERSION) << pc;
  // The file is read as text, not through pkg-config, so ${libdir} stands unexpanded. Linkers
  // search static archives from left to right, so this order lets korvan-drawing use symbols of
  // korvan.
  EXPECT_EQ(pc_field(pc, "Libs:"), "-L${libdir} -lkorvan-drawing -lkorvan") << pc;
  EXPECT_EQ(pc_field(pc, "Cflags:"), "-I${includedir}") << pc;
}

TEST_F(Installed, AProjectFindsTheLibraryWithFindPackage) {
  const fs::path build = work() / "consumer";
  const CommandResult built = build_with_cmake(consumer_source_directory(), build, prefix());
  ASSERT_EQ(built.status, 0) << built.output;
  const CommandResult ran = run_command(shell_quoted((build / "korvan_consumer").string()));
  EXPECT_EQ(ran.status, 0) << ran.output;
  EXPECT_EQ(ran.output, consumer_output);
}

TEST_F(Installed, AProgramBuildsWithPkgConfig) {
  // PKG_CONFIG_LIBDIR replaces pkg-config's default directories, so a korvan installed there does
  // not answer in place of this one. The string is the beginning of a shell command, and the
  // assignment holds for that command alone.
  const std::string pkg_config =
      "PKG_CONFIG_LIBDIR=" + shell_quoted((library_directory(prefix()) / "pkgconfig").string()) +
      " pkg-config";
  const CommandResult version = run_command(pkg_config + " --modversion korvan");
  EXPECT_EQ(version.status, 0) << version.output;
  EXPECT_EQ(trimmed(version.output), KORVAN_PROJECT_VERSION);

  const fs::path program = work() / "consumer";
  const CommandResult built =
      build_with_pkg_config(consumer_source_directory() / "main.cpp", program, pkg_config);
  ASSERT_EQ(built.status, 0) << built.output;
  const CommandResult ran = run_command(shell_quoted(program.string()));
  EXPECT_EQ(ran.status, 0) << ran.output;
  EXPECT_EQ(ran.output, consumer_output);
}

// The version file: a request for any version of the same major version up
// to the installed one is met, nothing else.
TEST_F(Installed, FindPackageTakesEveryVersionOfTheSameMajorVersionUpToItsOwn) {
  int major = 0;
  int minor = 0;
  int patch = 0;
  {
    const std::string v = KORVAN_PROJECT_VERSION;
    const char* p = v.data();
    const char* end = v.data() + v.size();
    // from_chars stops at the dot and + 1 steps over it: "2.3.4" gives 2, then 3, then 4. This
    // relies on a version of three numbers with dots between them.
    p = std::from_chars(p, end, major).ptr + 1;
    p = std::from_chars(p, end, minor).ptr + 1;
    std::from_chars(p, end, patch);
  }
  const auto version = [](int a, int b, int c) {
    return std::to_string(a) + "." + std::to_string(b) + "." + std::to_string(c);
  };
  struct Request {
    std::string version;
    bool met;
  };
  // With 2.3.4 installed, 2, 2.0, 2.3 and 2.3.4 are met; 2.3.5, 2.4, 3 and 3.0 are not.
  std::vector<Request> requests = {
      {std::to_string(major), true},
      {std::to_string(major) + ".0", true},
      {std::to_string(major) + "." + std::to_string(minor), true},
      {version(major, minor, patch), true},
      {version(major, minor, patch + 1), false},
      {std::to_string(major) + "." + std::to_string(minor + 1), false},
      {std::to_string(major + 1), false},
      {std::to_string(major + 1) + ".0", false},
  };
  // The guards keep negative numbers out of the requests. For 2.3.4 they add 2.2.9, met although
  // its patch number is the higher one, and 1, refused although it is older.
  if (minor > 0) requests.push_back({version(major, minor - 1, 9), true});
  if (major > 0) requests.push_back({std::to_string(major - 1), false});

  std::string list;
  // Semicolons separate the items of a CMake list. The list is quoted below because a bare
  // semicolon would end the shell command.
  for (const Request& r : requests) list += (list.empty() ? "" : ";") + r.version;
  const fs::path source = fs::path(KORVAN_SOURCE_DIR) / "tests" / "install" / "versions";
  const CommandResult configured =
      build_with_cmake(source, work() / "versions", prefix(), "-DKORVAN_REQUESTS=" + shell_quoted(list));
  // One configure run handles the whole list, so it has to succeed even though some requests are
  // not met.
  ASSERT_EQ(configured.status, 0) << configured.output;
  for (const Request& r : requests) {
    // The space after the version keeps request 2 from matching the line of request 2.0, and the
    // line break does the same for the version found.
    const std::string line =
        "version " + r.version + (r.met ? " found " KORVAN_PROJECT_VERSION "\n" : " not found\n");
    EXPECT_NE(configured.output.find(line), std::string::npos) << "expected: " << line << configured.output;
  }
}

// ---------------------------------------------------------------------------
// The example of the README's section "Use as a library": the files after
// the lines "<!-- library example: NAME -->", each in a fenced block.

struct ReadmeExample {
  std::string cmake_lists;
  std::string main_cpp;
  std::string output;
};

ReadmeExample readme_example() {
  std::ifstream in(fs::path(KORVAN_SOURCE_DIR) / "README.md");
  ReadmeExample example;
  // The field that the next fenced block fills, null while no marker has been seen. Text between a
  // marker and its fence is skipped, and an unreadable README leaves all fields empty, which the
  // test's assertions catch.
  std::string* block = nullptr;
  bool inside = false;
  for (std::string line; std::getline(in, line);) {
    if (inside) {
      if (line == "```") {
        inside = false;
        // Without this reset, the next fenced block of the README, marked or not, would be
        // appended to the same field.
        block = nullptr;
      } else {
        *block += line + "\n";
      }
    } else if (line == "<!-- library example: CMakeLists.txt -->") {
      block = &example.cmake_lists;
    } else if (line == "<!-- library example: main.cpp -->") {
      block = &example.main_cpp;
    } else if (line == "<!-- library example: output -->") {
      block = &example.output;
    } else if (block != nullptr && line.rfind("```", 0) == 0) {
      // The fence is matched by its beginning, since a language name may follow the backticks. The
      // fence line itself is not kept.
      inside = true;
    }
  }
  return example;
}

// The name in "add_executable(NAME ...".
std::string executable_name(const std::string& cmake_lists) {
  const std::string call = "add_executable(";
  const auto at = cmake_lists.find(call);
  if (at == std::string::npos) return {};
  const auto begin = at + call.size();
  // In "add_executable(demo main.cpp)" the name begins at 15 and the space is at 19, so four
  // characters are taken. With neither a space nor a parenthesis, substr stops at the end of the
  // text.
  return cmake_lists.substr(begin, cmake_lists.find_first_of(" )", begin) - begin);
}

TEST_F(Installed, TheReadmeExampleBuildsAndShowsWhatTheReadmeShows) {
  const ReadmeExample example = readme_example();
  // These checks stop the test when a marker or block of the README was not found, before an empty
  // project is built.
  ASSERT_NE(example.cmake_lists.find("find_package(korvan"), std::string::npos) << example.cmake_lists;
  ASSERT_NE(example.main_cpp.find("compute_rectangle"), std::string::npos) << example.main_cpp;
  ASSERT_NE(example.main_cpp.find("find_shape("), std::string::npos) << example.main_cpp;
  ASSERT_FALSE(example.output.empty());
  const std::string name = executable_name(example.cmake_lists);
  ASSERT_FALSE(name.empty()) << example.cmake_lists;

  const fs::path source = work() / "example";
  fs::create_directories(source);
  // The temporary stream is closed at the end of its statement, so the file is complete before
  // CMake reads it.
  std::ofstream(source / "CMakeLists.txt") << example.cmake_lists;
  std::ofstream(source / "main.cpp") << example.main_cpp;
  const fs::path build = work() / "example-build";
  const CommandResult built = build_with_cmake(source, build, prefix());
  ASSERT_EQ(built.status, 0) << built.output;
  const CommandResult ran = run_command(shell_quoted((build / name).string()));
  EXPECT_EQ(ran.status, 0) << ran.output;
  // readme_example ends each line with a line break, so the program's last line must end with one
  // too.
  EXPECT_EQ(ran.output, example.output);
}

}  // namespace
}  // namespace korvan::testing
