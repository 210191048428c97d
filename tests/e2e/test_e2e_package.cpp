// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// Installing korvan and its Debian packages: `cmake --install` puts the
// program and its manual where tools live; `cpack -G DEB` builds the
// packages korvan, libkorvan-dev and (where the Python module is built)
// python3-korvan with proper metadata, which lintian accepts, whose korvan
// runs, whose library builds a program and the Python module, and whose
// module imports.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "support/expected_texts.hpp"
#include "support/install_tools.hpp"
#include "support/pty_session.hpp"

namespace korvan::testing {
namespace {

// korvan from the given path, once through the title menu and the profile
// menu, ended with "q"; and once with no terminal and standard input at its
// end, where it shows the title menu and ends with status 0.
void run_once(const fs::path& program) {
  PtyOptions options;
  options.program = program.string();
  PtySession k(options);
  ASSERT_TRUE(k.expect(texts::title));
  ASSERT_TRUE(k.send_key("b"));
  ASSERT_TRUE(k.expect(texts::profile_menu));
  ASSERT_TRUE(k.send_key("q"));
  const ExitInfo e = k.wait_exit();
  EXPECT_TRUE(e.exited) << "signal " << e.signal << (e.timed_out ? " (timed out)" : "");
  EXPECT_EQ(e.status, 0);
  EXPECT_TRUE(k.termios_unchanged());
  EXPECT_EQ(k.output(), texts::title + texts::profile_menu);

  const CommandResult batch = run_command("setsid " + shell_quoted(program.string()) + " </dev/null");
  EXPECT_EQ(batch.status, 0) << batch.output;
  EXPECT_EQ(batch.output.rfind(texts::title, 0), 0U) << batch.output;
}

// The installed manual: the built page, compressed as Debian's policy asks
// (gzip at its best compression, with no file name and no time stamp).
void expect_compressed_manual(const fs::path& page) {
  const std::string bytes = read_file(page);
  ASSERT_GE(bytes.size(), 10U) << page;
  EXPECT_EQ(bytes.substr(0, 3), std::string("\x1f\x8b\x08", 3)) << "gzip, deflate";
  EXPECT_EQ(bytes[3] & 0x08, 0) << "no file name";
  EXPECT_EQ(bytes.substr(4, 4), std::string(4, '\0')) << "no time stamp";
  EXPECT_EQ(bytes[8], '\x02') << "best compression";
  EXPECT_EQ(gunzipped(page), read_file(fs::path(KORVAN_BINARY_DIR) / "doc" / "korvan.1"));
}

TEST(Package, InstallPutsTheProgramAndTheManualInPlace) {
  TemporaryDirectory prefix;
  ASSERT_FALSE(prefix.path().empty());
  const CommandResult r = install_into(prefix.path());
  ASSERT_EQ(r.status, 0) << r.output;
  const fs::path program = prefix.path() / "bin" / "korvan";
  const fs::path man1 = prefix.path() / "share" / "man" / "man1";
  EXPECT_TRUE(is_executable(program)) << r.output;
  ASSERT_TRUE(fs::is_regular_file(man1 / "korvan.1.gz")) << r.output;
  EXPECT_FALSE(fs::exists(man1 / "korvan.1")) << "only the compressed page";
  expect_compressed_manual(man1 / "korvan.1.gz");
  EXPECT_NE(gunzipped(man1 / "korvan.1.gz").find("\"KORVAN " KORVAN_PROJECT_VERSION "\""), std::string::npos)
      << "the manual names the version of project()";
  run_once(program);
}

// ---------------------------------------------------------------------------
// The Debian packages, built by cpack from this build.

struct Package {
  std::string name;
  std::string section;
  std::string summary;  // the first line of the description
  std::string phrase;   // a phrase of the long description
};

std::vector<Package> built_packages() {
  std::vector<Package> list = {
      {"korvan", "science", "interactive calculator for the cross-section properties of beams",
       "second moments of area"},
      {"libkorvan-dev", "libdevel", "cross-section properties of beams, C++ library (development files)",
       "find_package(korvan)"},
  };
  if (KORVAN_PYTHON_MODULE) {
    list.push_back({"python3-korvan", "python", "cross-section properties of beams, Python 3 module",
                    "NumPy arrays"});
  }
  return list;
}

const std::vector<Package> packages = built_packages();

// Where the module lies below a root: Debian's dist-packages.
const fs::path dist_packages = fs::path("usr") / "lib" / "python3" / "dist-packages";

// A line of Python run by Debian's interpreter with the directory first on
// its module path, and what it prints.
CommandResult run_python(const fs::path& directory, const std::string& code) {
  return run_command("PYTHONPATH=" + shell_quoted(directory.string()) + " " KORVAN_PYTHON_EXECUTABLE " -c " +
                     shell_quoted(code));
}

// The circle's IBy for d = 10 through the module, as the consumer prints it.
const std::string python_circle = "import korvan; print(korvan.compute(\"kreis\", d=10)[\"IBy\"])";

// The packages built into a temporary directory.
class Packages : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!have_tool(KORVAN_CPACK_COMMAND) || !have_tool("dpkg-deb") || !have_tool("dpkg-shlibdeps")) {
      GTEST_SKIP() << "cpack, dpkg-deb or dpkg-shlibdeps is missing (scripts/bootstrap installs them)";
    }
    ASSERT_FALSE(dir_.path().empty());
    const CommandResult built =
        run_command("cd " + shell_quoted(KORVAN_BINARY_DIR) + " && " + shell_quoted(KORVAN_CPACK_COMMAND) +
                    " -G DEB -B " + shell_quoted(dir_.path().string()) + " --config CPackConfig.cmake");
    ASSERT_EQ(built.status, 0) << built.output;
    for (const auto& entry : fs::directory_iterator(dir_.path())) {
      if (entry.path().extension() == ".deb") built_.push_back(entry.path().filename().string());
    }
    std::sort(built_.begin(), built_.end());
    arch_ = trimmed(run_command("dpkg --print-architecture").output);
  }

  // The file of the package, korvan_<version>_<arch>.deb.
  [[nodiscard]] std::string deb(const std::string& name) const {
    return (dir_.path() / (name + "_" KORVAN_PROJECT_VERSION "_" + arch_ + ".deb")).string();
  }
  [[nodiscard]] const std::vector<std::string>& built() const { return built_; }
  [[nodiscard]] const std::string& arch() const { return arch_; }
  [[nodiscard]] fs::path work() const { return dir_.path(); }

  // The package's files extracted below the directory.
  [[nodiscard]] bool extract(const std::string& name, const fs::path& root) const {
    const CommandResult r =
        run_command("dpkg-deb -x " + shell_quoted(deb(name)) + " " + shell_quoted(root.string()));
    EXPECT_EQ(r.status, 0) << r.output;
    return r.status == 0;
  }

 private:
  TemporaryDirectory dir_;
  std::vector<std::string> built_;
  std::string arch_;
};

TEST_F(Packages, EachComponentIsOnePackageWithItsMetadata) {
  std::vector<std::string> expected;
  expected.reserve(packages.size());
  for (const Package& p : packages) {
    expected.push_back(p.name + "_" KORVAN_PROJECT_VERSION "_" + arch() + ".deb");
  }
  ASSERT_EQ(built(), expected);

  for (const Package& p : packages) {
    SCOPED_TRACE(p.name);
    const std::string file = deb(p.name);
    const CommandResult info = run_command("dpkg-deb -I " + shell_quoted(file));
    ASSERT_EQ(info.status, 0) << info.output;
    const auto field = [&](const std::string& name) {
      const CommandResult f = run_command("dpkg-deb -f " + shell_quoted(file) + " " + name);
      EXPECT_EQ(f.status, 0) << f.output;
      return trimmed(f.output);
    };
    EXPECT_EQ(field("Package"), p.name);
    EXPECT_EQ(field("Version"), KORVAN_PROJECT_VERSION);
    EXPECT_EQ(field("Architecture"), arch());
    EXPECT_EQ(field("Section"), p.section);
    EXPECT_EQ(field("Maintainer").rfind("KORVAN project <", 0), 0U) << field("Maintainer");
    const std::string description = field("Description");
    EXPECT_EQ(description.rfind(p.summary + "\n", 0), 0U) << description;
    EXPECT_NE(description.find(p.phrase), std::string::npos) << description;
    // The dependencies come from dpkg-shlibdeps: the C library for a korvan
    // linked dynamically, nothing for one linked statically, nothing for
    // the headers and the static library.
    const std::string depends = field("Depends");
    if (p.name == "python3-korvan") {
      // The Python version it is built for, NumPy, and the C++ runtime.
      EXPECT_EQ(depends.rfind("python3 (>= 3.", 0), 0U) << depends;
      EXPECT_NE(depends.find("python3 (<< 3."), std::string::npos) << depends;
      EXPECT_NE(depends.find("python3-numpy"), std::string::npos) << depends;
      EXPECT_NE(depends.find("libstdc++6"), std::string::npos) << depends;
    } else if (p.name == "korvan" && !KORVAN_STATIC_BUILD) {
      EXPECT_NE(depends.find("libc6 (>="), std::string::npos) << info.output;
    } else {
      EXPECT_EQ(depends, "") << info.output;
    }

    // The changelog's latest entry is this version.
    const fs::path root = work() / p.name;
    ASSERT_TRUE(extract(p.name, root));
    const std::string changelog = gunzipped(root / "usr" / "share" / "doc" / p.name / "changelog.gz");
    EXPECT_EQ(changelog.rfind("korvan (" KORVAN_PROJECT_VERSION ") ", 0), 0U) << changelog;
    EXPECT_TRUE(fs::is_regular_file(root / "usr" / "share" / "doc" / p.name / "copyright"));
  }
}

// Every file that `cmake --install` puts in place is in exactly one of the
// packages, below /usr; a file installed without a component would be in
// none.
TEST_F(Packages, TogetherTheyHoldEveryInstalledFileOnce) {
  const fs::path prefix = work() / "prefix";
  const CommandResult installed = install_into(prefix);
  ASSERT_EQ(installed.status, 0) << installed.output;

  std::multiset<std::string> packaged;
  for (const Package& p : packages) {
    const fs::path root = work() / p.name;
    ASSERT_TRUE(extract(p.name, root));
    for (const std::string& f : files_below(root / "usr")) packaged.insert(f);
  }
  const std::vector<std::string> expected = files_below(prefix);
  EXPECT_EQ(std::vector<std::string>(packaged.begin(), packaged.end()), expected);

  // The package's own part: the program, its manual and its completion in
  // korvan, the library in libkorvan-dev.
  const auto contents = [&](const std::string& name) {
    return run_command("dpkg-deb -c " + shell_quoted(deb(name))).output;
  };
  const std::string program = contents("korvan");
  EXPECT_NE(program.find("./usr/bin/korvan\n"), std::string::npos) << program;
  EXPECT_NE(program.find("./usr/share/man/man1/korvan.1.gz\n"), std::string::npos) << program;
  EXPECT_NE(program.find("./usr/share/bash-completion/completions/korvan\n"), std::string::npos) << program;
  const std::string library = contents("libkorvan-dev");
  EXPECT_NE(library.find("./usr/include/korvan/sections.hpp\n"), std::string::npos) << library;
  EXPECT_NE(library.find("./usr/" KORVAN_INSTALL_LIBDIR "/libkorvan.a\n"), std::string::npos) << library;
  EXPECT_NE(library.find("./usr/include/korvan/drawing/section_svg.hpp\n"), std::string::npos) << library;
  EXPECT_NE(library.find("./usr/" KORVAN_INSTALL_LIBDIR "/libkorvan-drawing.a\n"), std::string::npos) << library;
  // The drawing's own pieces stay in the source tree.
  EXPECT_EQ(library.find("sheet_layout.hpp"), std::string::npos) << library;
  if (KORVAN_PYTHON_MODULE) {
    const std::string module = contents("python3-korvan");
    EXPECT_NE(module.find("./usr/lib/python3/dist-packages/korvan.pyi\n"), std::string::npos) << module;
    EXPECT_NE(module.find("./usr/lib/python3/dist-packages/korvan.cpython-"), std::string::npos) << module;
  }
}

// lintian over both packages: no error and no warning, except the tags that
// a package overrides in /usr/share/lintian/overrides/<package> (each with
// its reason).
TEST_F(Packages, LintianReportsNoErrorAndNoWarning) {
  if (!have_tool("lintian")) GTEST_SKIP() << "lintian is missing (scripts/bootstrap installs it)";
  std::string files;
  for (const Package& p : packages) files += " " + shell_quoted(deb(p.name));
  const CommandResult r = run_command("lintian --fail-on error,warning" + files);
  std::string findings;
  for (std::size_t at = 0; at < r.output.size();) {
    const auto end = std::min(r.output.find('\n', at), r.output.size());
    const std::string line = r.output.substr(at, end - at);
    if (line.rfind("E: ", 0) == 0 || line.rfind("W: ", 0) == 0) findings += line + "\n";
    at = end + 1;
  }
  EXPECT_EQ(findings, "");
  EXPECT_EQ(r.status, 0) << r.output;
}

TEST_F(Packages, TheExtractedPackagesWork) {
  // Both packages in one tree, as dpkg would install them.
  const fs::path root = work() / "root";
  for (const Package& p : packages) ASSERT_TRUE(extract(p.name, root));
  const fs::path program = root / "usr" / "bin" / "korvan";
  ASSERT_TRUE(is_executable(program));
  expect_compressed_manual(root / "usr" / "share" / "man" / "man1" / "korvan.1.gz");
  run_once(program);

  // The packaged korvan.pc names /usr; seen from the extracted tree as from
  // a system root, it gives the headers and the library found there.
  const fs::path pkgconfig = root / "usr" / KORVAN_INSTALL_LIBDIR / "pkgconfig";
  EXPECT_EQ(run_command("PKG_CONFIG_LIBDIR=" + shell_quoted(pkgconfig.string()) +
                        " pkg-config --variable=prefix korvan")
                .output,
            "/usr\n");
  const std::string pkg_config =
      "PKG_CONFIG_LIBDIR=" + shell_quoted(pkgconfig.string()) +
      " PKG_CONFIG_SYSROOT_DIR=" + shell_quoted(root.string()) +
      " PKG_CONFIG_ALLOW_SYSTEM_CFLAGS=1 PKG_CONFIG_ALLOW_SYSTEM_LIBS=1 pkg-config";
  const fs::path consumer = work() / "consumer";
  const CommandResult built =
      build_with_pkg_config(consumer_source_directory() / "main.cpp", consumer, pkg_config);
  ASSERT_EQ(built.status, 0) << built.output;
  EXPECT_EQ(run_command(shell_quoted(consumer.string())).output, consumer_output);

  // The CMake package finds its files relative to itself.
  const fs::path build = work() / "consumer-build";
  const CommandResult configured = build_with_cmake(consumer_source_directory(), build, root / "usr");
  ASSERT_EQ(configured.status, 0) << configured.output;
  EXPECT_EQ(run_command(shell_quoted((build / "korvan_consumer").string())).output, consumer_output);

  if (KORVAN_PYTHON_MODULE) {
    // import korvan from the packaged dist-packages.
    const CommandResult imported = run_python(root / dist_packages, python_circle);
    EXPECT_EQ(imported.status, 0) << imported.output;
    EXPECT_EQ(imported.output, "490.6250305175781\n");
  }
}

// The module built on its own (python/ as its own project) against the
// packaged library and drawing through find_package(korvan), as a user with
// libkorvan-dev builds it, compiling nothing but the module's own sources,
// and imported from that build; its sections draw their sheets.
TEST_F(Packages, TheModuleBuildsAgainstThePackagedLibrary) {
  if (!KORVAN_PYTHON_MODULE) GTEST_SKIP() << "this build has no Python module (KORVAN_PYTHON)";
  const fs::path root = work() / "root";
  ASSERT_TRUE(extract("libkorvan-dev", root));
  const fs::path build = work() / "python-build";
  // Another python3 first on PATH, as a pyenv shim is, that breaks whatever
  // runs it: the build names Debian's interpreter and never asks this one.
  const fs::path shim = work() / "shim";
  fs::create_directories(shim);
  std::ofstream(shim / "python3") << "#!/bin/sh\necho 'not the Python to build for' >&2\nexit 1\n";
  fs::permissions(shim / "python3", fs::perms::owner_all);
  const std::string cmake = "PATH=" + shell_quoted(shim.string()) + ":\"$PATH\" " + shell_quoted(KORVAN_CMAKE_COMMAND);
  const CommandResult configured = run_command(
      cmake + " -S " + shell_quoted((fs::path(KORVAN_SOURCE_DIR) / "python").string()) + " -B " +
      shell_quoted(build.string()) + " -DCMAKE_BUILD_TYPE=Release -DCMAKE_PREFIX_PATH=" +
      shell_quoted((root / "usr").string()) + " -DCMAKE_CXX_COMPILER=" + shell_quoted(KORVAN_CXX_COMPILER) +
      " -DCMAKE_EXPORT_COMPILE_COMMANDS=ON");
  ASSERT_EQ(configured.status, 0) << configured.output;
  EXPECT_NE(read_file(build / "CMakeCache.txt").find("korvan_DIR:PATH=" + (root / "usr").string()),
            std::string::npos)
      << "the packaged library is found";
  const CommandResult built = run_command(cmake + " --build " + shell_quoted(build.string()) + " --parallel 4");
  ASSERT_EQ(built.status, 0) << built.output;
  const std::string commands = read_file(build / "compile_commands.json");
  const fs::path own = fs::path(KORVAN_SOURCE_DIR) / "python" / "src";
  std::size_t compiled = 0;
  for (std::size_t at = commands.find("\"file\": \""); at != std::string::npos;
       at = commands.find("\"file\": \"", at + 1)) {
    const std::size_t from = at + 9;
    const std::string file = commands.substr(from, commands.find('"', from) - from);
    EXPECT_EQ(fs::path(file).parent_path(), own) << "compiled from outside the module: " << file;
    ++compiled;
  }
  EXPECT_GT(compiled, 0U) << commands;
  const CommandResult imported = run_python(build, python_circle);
  EXPECT_EQ(imported.status, 0) << imported.output;
  EXPECT_EQ(imported.output, "490.6250305175781\n");
  const CommandResult drawn =
      run_python(build, "import korvan; s = korvan.section(\"IPE 200\").svg(); print(s.startswith(\"<?xml\"), s.endswith(\"</svg>\\n\"))");
  EXPECT_EQ(drawn.status, 0) << drawn.output;
  EXPECT_EQ(drawn.output, "True True\n");
}

}  // namespace
}  // namespace korvan::testing
