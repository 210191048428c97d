// Installing korvan and its Debian package: `cmake --install` puts the
// program and its manual where tools live; `cpack -G DEB` builds a package
// with proper metadata whose korvan runs.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/expected_texts.hpp"
#include "support/pty_session.hpp"

namespace korvan::testing {
namespace {

namespace fs = std::filesystem;

struct Result {
  int status = -1;
  std::string output;  // standard output and standard error
};

// Runs a shell command; its exit status and what it wrote.
Result run(const std::string& command) {
  Result r;
  FILE* p = ::popen((command + " 2>&1").c_str(), "r");
  if (p == nullptr) return r;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, p)) > 0;) r.output.append(buffer, n);
  const int status = ::pclose(p);
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

std::string quoted(const std::string& s) { return "'" + s + "'"; }

std::string trimmed(std::string s) {
  while (!s.empty() && (s.back() == '\n' || s.back() == ' ')) s.pop_back();
  return s;
}

bool have(const std::string& tool) { return run("command -v " + quoted(tool)).status == 0; }

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// A temporary directory, removed with everything in it.
class TempDir {
 public:
  TempDir() {
    std::string name = (fs::temp_directory_path() / "korvan-package-XXXXXX").string();
    if (::mkdtemp(name.data()) != nullptr) path_ = name;
  }
  ~TempDir() {
    std::error_code ignored;
    if (!path_.empty()) fs::remove_all(path_, ignored);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  [[nodiscard]] const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

bool executable(const fs::path& p) { return ::access(p.c_str(), X_OK) == 0; }

// korvan from the given path, once through the title menu and the profile
// menu, ended with "q".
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
}

TEST(Package, InstallPutsTheProgramAndTheManualInPlace) {
  TempDir prefix;
  ASSERT_FALSE(prefix.path().empty());
  const Result r = run(quoted(KORVAN_CMAKE_COMMAND) + " --install " + quoted(KORVAN_BINARY_DIR) +
                       " --prefix " + quoted(prefix.path().string()));
  ASSERT_EQ(r.status, 0) << r.output;
  const fs::path program = prefix.path() / "bin" / "korvan";
  const fs::path manual = prefix.path() / "share" / "man" / "man1" / "korvan.1";
  EXPECT_TRUE(executable(program)) << r.output;
  ASSERT_TRUE(fs::is_regular_file(manual)) << r.output;
  EXPECT_EQ(read_file(manual), read_file(fs::path(KORVAN_BINARY_DIR) / "doc" / "korvan.1"));
  EXPECT_NE(read_file(manual).find("\"KORVAN " KORVAN_PROJECT_VERSION "\""), std::string::npos)
      << "the manual names the version of project()";
  run_once(program);
}

TEST(Package, TheDebianPackageHasItsMetadataAndItsKorvanRuns) {
  if (!have(KORVAN_CPACK_COMMAND) || !have("dpkg-deb") || !have("dpkg-shlibdeps")) {
    GTEST_SKIP() << "cpack, dpkg-deb or dpkg-shlibdeps is missing (scripts/bootstrap installs them)";
  }
  TempDir dir;
  ASSERT_FALSE(dir.path().empty());
  const Result built = run("cd " + quoted(KORVAN_BINARY_DIR) + " && " + quoted(KORVAN_CPACK_COMMAND) +
                           " -G DEB -B " + quoted(dir.path().string()) + " --config CPackConfig.cmake");
  ASSERT_EQ(built.status, 0) << built.output;

  std::vector<fs::path> packages;
  for (const auto& entry : fs::directory_iterator(dir.path())) {
    if (entry.path().extension() == ".deb") packages.push_back(entry.path());
  }
  ASSERT_EQ(packages.size(), 1U) << built.output;
  const std::string deb = packages.front().string();
  const std::string arch = trimmed(run("dpkg --print-architecture").output);
  EXPECT_EQ(packages.front().filename().string(),
            "korvan_" KORVAN_PROJECT_VERSION "_" + arch + ".deb");

  const Result info = run("dpkg-deb -I " + quoted(deb));
  ASSERT_EQ(info.status, 0) << info.output;
  const auto field = [&](const std::string& name) {
    const Result f = run("dpkg-deb -f " + quoted(deb) + " " + name);
    EXPECT_EQ(f.status, 0) << f.output;
    return trimmed(f.output);
  };
  EXPECT_EQ(field("Package"), "korvan");
  EXPECT_EQ(field("Version"), KORVAN_PROJECT_VERSION);
  EXPECT_EQ(field("Architecture"), arch);
  EXPECT_EQ(field("Section"), "science");
  EXPECT_EQ(field("Maintainer").rfind("KORVAN project <", 0), 0U) << field("Maintainer");
  const std::string description = field("Description");
  EXPECT_EQ(description.rfind("interactive calculator for the cross-section properties of beams\n", 0), 0U)
      << description;
  EXPECT_NE(description.find("second moments of area"), std::string::npos) << description;
  // The dependencies come from dpkg-shlibdeps: the C library for a korvan
  // linked dynamically, nothing for one linked statically.
  const std::string depends = field("Depends");
  if (KORVAN_STATIC_BUILD) {
    EXPECT_EQ(depends, "") << info.output;
  } else {
    EXPECT_NE(depends.find("libc6 (>="), std::string::npos) << info.output;
  }

  const Result contents = run("dpkg-deb -c " + quoted(deb));
  ASSERT_EQ(contents.status, 0) << contents.output;
  EXPECT_NE(contents.output.find("./usr/bin/korvan\n"), std::string::npos) << contents.output;
  EXPECT_NE(contents.output.find("./usr/share/man/man1/korvan.1"), std::string::npos)
      << contents.output;

  const fs::path root = dir.path() / "root";
  const Result extracted = run("dpkg-deb -x " + quoted(deb) + " " + quoted(root.string()));
  ASSERT_EQ(extracted.status, 0) << extracted.output;
  const fs::path program = root / "usr" / "bin" / "korvan";
  ASSERT_TRUE(executable(program));
  EXPECT_TRUE(fs::is_regular_file(root / "usr" / "share" / "man" / "man1" / "korvan.1"));
  run_once(program);
}

}  // namespace
}  // namespace korvan::testing
