// The protections of the programs a user downloads, read from the shipped
// files themselves: every ELF file of the Debian package (the list is the
// package's own, so a program added to it is checked too) and every Windows
// program of the Windows zip, made by the same script as `make
// windows-package` from the Windows build's globe.exe.
//
// GLOBE_DEB names another .deb than the suite's (made by the test
// package_deb_build), GLOBE_WINDOWS_EXE another globe.exe than the Windows
// build's. Without a Windows build the Windows cases are skipped.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "child_process.h"
#include "scratch_folder.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The folders a binary must not name: where it was built from and in, and
// the folder of the package or program under test (added as it is read).
std::vector<std::string>& BuildFolders() {
  static std::vector<std::string> folders = {GLOBE_SOURCE_DIR, GLOBE_BINARY_DIR, GLOBE_WINDOWS_BUILD};
  return folders;
}
void AddBuildFolderOf(const fs::path& file) {
  BuildFolders().push_back(fs::weakly_canonical(fs::absolute(file)).parent_path().string());
}

fs::path Chosen(const char* variable, const fs::path& otherwise) {
  const char* chosen = std::getenv(variable);
  return chosen != nullptr && *chosen != '\0' ? fs::path(chosen) : otherwise;
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> words;
  std::istringstream in(line);
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

std::string Output(const std::vector<std::string>& argv) {
  const CommandResult result = RunCommand(argv, Environment(), 60s);
  EXPECT_TRUE(result.Succeeded()) << argv[0] << " " << argv.back() << ": " << result.status.Describe();
  return result.output;
}

// The build folder a file's bytes name, if any: a folder's path counts where
// it starts a path, not inside another one (/src inside /usr/src).
std::string BuildFolderNamed(const std::string& bytes) {
  auto inPath = [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '/' || c == '.' || c == '_' || c == '-';
  };
  for (const std::string& folder : BuildFolders()) {
    for (size_t at = bytes.find(folder); at != std::string::npos; at = bytes.find(folder, at + 1)) {
      if (at == 0 || !inPath(bytes[at - 1])) return folder;
    }
  }
  return "";
}

// ---- the Debian package's ELF files ------------------------------------------

// What readelf tells of one ELF file.
struct Elf {
  std::string name;  // its path in the package
  std::string type;  // the header's Type line
  std::string segments, dynamic;
  std::set<std::string> imports;  // undefined dynamic symbols, without version
  std::string bytes;
};

Elf ReadElf(const std::string& name, const fs::path& file) {
  Elf elf;
  elf.name = name;
  for (const std::string& line : Lines(Output({"readelf", "-hW", file.string()}))) {
    if (line.find("Type:") != std::string::npos) elf.type = line;
  }
  elf.segments = Output({"readelf", "-lW", file.string()});
  elf.dynamic = Output({"readelf", "-dW", file.string()});
  for (const std::string& line : Lines(Output({"readelf", "--dyn-syms", "-W", file.string()}))) {
    const std::vector<std::string> words = Words(line);
    // Num: Value Size Type Bind Vis Ndx Name
    if (words.size() >= 8 && words[6] == "UND") elf.imports.insert(words[7].substr(0, words[7].find('@')));
  }
  elf.bytes = ReadFile(file);
  return elf;
}

std::string DynamicFlags(const Elf& elf, const std::string& tag) {
  for (const std::string& line : Lines(elf.dynamic)) {
    if (line.find("(" + tag + ")") != std::string::npos) return line;
  }
  return "";
}

bool HasWord(const std::string& line, const std::string& word) {
  for (const std::string& each : Words(line)) {
    if (each == word) return true;
  }
  return false;
}

bool BindsNow(const Elf& elf) {
  return HasWord(DynamicFlags(elf, "FLAGS"), "BIND_NOW") || HasWord(DynamicFlags(elf, "FLAGS_1"), "NOW");
}

// The flags of the stack's segment (RW, or RWE when it is executable);
// empty without one, when the loader makes the stack executable.
std::string StackFlags(const Elf& elf) {
  for (const std::string& line : Lines(elf.segments)) {
    const std::vector<std::string> words = Words(line);
    // Type Offset VirtAddr PhysAddr FileSiz MemSiz Flg(1 to 3 words) Align
    if (words.size() >= 8 && words[0] == "GNU_STACK") {
      std::string flags;
      for (size_t i = 6; i + 1 < words.size(); ++i) flags += words[i];
      return flags;
    }
  }
  return "";
}

bool ImportsAFortifiedCall(const Elf& elf) {
  for (const std::string& symbol : elf.imports) {
    const bool checked =
        symbol.size() > 6 && symbol.rfind("__", 0) == 0 && symbol.compare(symbol.size() - 4, 4, "_chk") == 0;
    if (checked && symbol != "__stack_chk_fail") return true;
  }
  return false;
}

// The C library's calls that _FORTIFY_SOURCE replaces by checked ones where
// the compiler cannot prove them safe.
const std::set<std::string> kFortifiable = {
    "memcpy", "memmove", "mempcpy",  "memset",   "stpcpy",   "stpncpy",  "strcat",
    "strcpy", "strncat", "strncpy",  "sprintf",  "snprintf", "vsprintf", "vsnprintf",
    "printf", "fprintf", "vprintf",  "vfprintf", "dprintf",  "fgets",    "fread",
    "read",   "pread",   "readlink", "realpath", "getcwd",   "poll",     "ppoll"};

bool CallsAFortifiableFunction(const Elf& elf) {
  for (const std::string& symbol : elf.imports) {
    if (kFortifiable.count(symbol) > 0) return true;
  }
  return false;
}

struct ElfProtection {
  const char* name;
  std::function<bool(const Elf&)> holds;
  const char* missing;  // what the file shows when it does not
};

const ElfProtection kElfProtections[] = {
    {"PositionIndependent",
     [](const Elf& elf) { return HasWord(elf.type, "DYN") && HasWord(DynamicFlags(elf, "FLAGS_1"), "PIE"); },
     "not a position-independent executable (no DYN type or no PIE flag)"},
    {"FullRelro",
     [](const Elf& elf) { return elf.segments.find("GNU_RELRO") != std::string::npos && BindsNow(elf); },
     "no read-only relocations after start (no GNU_RELRO segment, or lazy binding)"},
    {"BindNow", BindsNow, "symbols bound lazily (no BIND_NOW, no NOW flag)"},
    {"NonExecutableStack",
     [](const Elf& elf) {
       const std::string flags = StackFlags(elf);
       return !flags.empty() && flags.find('E') == std::string::npos;
     },
     "an executable stack (GNU_STACK missing or RWE)"},
    {"StackProtector", [](const Elf& elf) { return elf.imports.count("__stack_chk_fail") > 0; },
     "no stack protector (__stack_chk_fail not called)"},
    {"FortifiedCalls",
     [](const Elf& elf) { return ImportsAFortifiedCall(elf) || !CallsAFortifiableFunction(elf); },
     "calls the C library's unchecked functions and none of their checked (__*_chk) forms"},
    {"NamesNoBuildFolder", [](const Elf& elf) { return BuildFolderNamed(elf.bytes).empty(); },
     "names a build machine's folder"},
};

void PrintTo(const ElfProtection& protection, std::ostream* out) {
  *out << protection.name;
}

std::string Architecture() {
  const auto lines = Lines(RunCommand({"dpkg", "--print-architecture"}, Environment(), 30s).output);
  return lines.empty() ? "" : lines[0];
}

// Every ELF file the package installs, read once for all cases.
class DebElfFiles : public ::testing::TestWithParam<ElfProtection> {
 protected:
  static void SetUpTestSuite() {
    const fs::path deb =
        Chosen("GLOBE_DEB", fs::path(GLOBE_DEB_BUILD) /
                                ("globe_" + std::string(GLOBE_VERSION) + "-1_" + Architecture() + ".deb"));
    if (!fs::is_regular_file(deb)) {
      problem_ = deb.string() + " was not built (see the test package_deb_build)";
      return;
    }
    AddBuildFolderOf(deb);
    scratch_ = new ScratchFolder("globe-hardening");
    const fs::path root = scratch_->Path() / "deb";
    if (!RunCommand({"dpkg-deb", "-x", deb.string(), root.string()}, Environment(), 60s).Succeeded()) {
      problem_ = "dpkg-deb cannot unpack " + deb.string();
      return;
    }
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
      if (!entry.is_regular_file() || entry.is_symlink()) continue;
      if (ReadFile(entry.path())
              .rfind("\x7f"
                     "ELF",
                     0) == 0)
        files_.push_back(ReadElf("/" + fs::relative(entry.path(), root).string(), entry.path()));
    }
  }
  static void TearDownTestSuite() {
    delete scratch_;
    scratch_ = nullptr;
  }
  void SetUp() override { ASSERT_TRUE(problem_.empty()) << problem_; }

  static ScratchFolder* scratch_;
  static std::string problem_;
  static std::vector<Elf> files_;
};
ScratchFolder* DebElfFiles::scratch_ = nullptr;
std::string DebElfFiles::problem_;
std::vector<Elf> DebElfFiles::files_;

TEST_P(DebElfFiles, EveryOneHasTheProtection) {
  std::set<std::string> names;
  for (const Elf& elf : files_) names.insert(elf.name);
  // The list is the package's: at least the program, its display guardian
  // and the screensaver's hack.
  ASSERT_EQ(names.count("/usr/bin/globe"), 1u);
  ASSERT_EQ(names.count("/usr/libexec/globe/globe-display-guardian"), 1u);
  ASSERT_EQ(names.count("/usr/libexec/xscreensaver/globe"), 1u);
  for (const Elf& elf : files_) EXPECT_TRUE(GetParam().holds(elf)) << elf.name << ": " << GetParam().missing;
}

INSTANTIATE_TEST_SUITE_P(Protections, DebElfFiles, ::testing::ValuesIn(kElfProtections),
                         [](const ::testing::TestParamInfo<ElfProtection>& info) { return info.param.name; });

// ---- the Windows zip's programs ------------------------------------------------

// What the PE headers tell of one Windows program.
struct Pe {
  std::string name;  // its path in the zip
  bool valid = false;
  uint16_t fileCharacteristics = 0;
  uint16_t dllCharacteristics = 0;
  std::vector<std::pair<std::string, uint32_t>> sections;  // name, characteristics
  std::string bytes;
};

uint32_t Little(const std::string& bytes, size_t at, int size) {
  uint32_t value = 0;
  for (int i = size - 1; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(bytes.at(at + i));
  return value;
}

Pe ReadPe(const std::string& name, const std::string& bytes) {
  Pe pe;
  pe.name = name;
  pe.bytes = bytes;
  if (bytes.size() < 0x40 || bytes.compare(0, 2, "MZ") != 0) return pe;
  const size_t header = Little(bytes, 0x3c, 4);
  if (bytes.size() < header + 24 || bytes.compare(header, 4, std::string("PE\0\0", 4)) != 0) return pe;
  const size_t coff = header + 4;
  const size_t sectionCount = Little(bytes, coff + 2, 2);
  const size_t optionalSize = Little(bytes, coff + 16, 2);
  pe.fileCharacteristics = static_cast<uint16_t>(Little(bytes, coff + 18, 2));
  const size_t optional = coff + 20;
  if (optionalSize < 72 || Little(bytes, optional, 2) != 0x20b) return pe;  // PE32+
  pe.dllCharacteristics = static_cast<uint16_t>(Little(bytes, optional + 70, 2));
  const size_t table = optional + optionalSize;
  if (bytes.size() < table + sectionCount * 40) return pe;
  for (size_t i = 0; i < sectionCount; ++i) {
    const size_t at = table + i * 40;
    pe.sections.emplace_back(bytes.substr(at, 8).c_str(), Little(bytes, at + 36, 4));
  }
  pe.valid = true;
  return pe;
}

constexpr uint16_t kRelocationsStripped = 0x0001;
constexpr uint16_t kHighEntropyVa = 0x0020;
constexpr uint16_t kDynamicBase = 0x0040;
constexpr uint16_t kNxCompat = 0x0100;
constexpr uint32_t kExecutable = 0x20000000;
constexpr uint32_t kWritable = 0x80000000;

struct PeProtection {
  const char* name;
  std::function<std::string(const Pe&)> fault;  // empty when the protection holds
};

const PeProtection kPeProtections[] = {
    {"AddressSpaceLayoutRandomization",
     [](const Pe& pe) -> std::string {
       if (!(pe.dllCharacteristics & kDynamicBase)) return "no DYNAMIC_BASE";
       if (pe.fileCharacteristics & kRelocationsStripped)
         return "DYNAMIC_BASE, but its relocations are stripped";
       return "";
     }},
    {"HighEntropyAddresses",
     [](const Pe& pe) -> std::string {
       return pe.dllCharacteristics & kHighEntropyVa ? "" : "no HIGH_ENTROPY_VA";
     }},
    {"DataExecutionPrevention",
     [](const Pe& pe) -> std::string { return pe.dllCharacteristics & kNxCompat ? "" : "no NX_COMPAT"; }},
    {"NoSectionWritableAndExecutable",
     [](const Pe& pe) -> std::string {
       for (const auto& [name, characteristics] : pe.sections) {
         if ((characteristics & kExecutable) && (characteristics & kWritable))
           return "section " + name + " is writable and executable";
       }
       return "";
     }},
    {"NamesNoBuildFolder",
     [](const Pe& pe) -> std::string {
       const std::string folder = BuildFolderNamed(pe.bytes);
       return folder.empty() ? "" : "names the build machine's folder " + folder;
     }},
};

void PrintTo(const PeProtection& protection, std::ostream* out) {
  *out << protection.name;
}

bool OnPath(const std::string& program) {
  return RunCommand({"sh", "-c", "command -v " + program}, Environment(), 5s).Succeeded();
}

// Every Windows program of the zip, read once for all cases.
class WindowsZipPrograms : public ::testing::TestWithParam<PeProtection> {
 protected:
  static void SetUpTestSuite() {
    const fs::path exe = Chosen("GLOBE_WINDOWS_EXE", fs::path(GLOBE_WINDOWS_BUILD) / "globe.exe");
    if (!fs::is_regular_file(exe)) {
      skip_ = exe.string() + " does not exist: no Windows build to check yet (make windows builds it)";
      return;
    }
    if (!OnPath("makensis")) {
      skip_ = "makensis is not installed (tools/deps.sh test installs nsis)";
      return;
    }
    AddBuildFolderOf(exe);
    scratch_ = new ScratchFolder("globe-hardening");
    const fs::path out = scratch_->Path() / "out";
    const CommandResult made =
        RunCommand({std::string(GLOBE_SOURCE_DIR) + "/tools/windows-package.sh", exe.string(), out.string()},
                   Environment(), 120s, {}, /*withErrors=*/true);
    if (!made.Succeeded()) {
      problem_ = "tools/windows-package.sh failed: " + made.output;
      return;
    }
    const fs::path unpacked = scratch_->Path() / "unpacked";
    fs::create_directories(unpacked);
    const fs::path zip = out / ("globe-" + std::string(GLOBE_VERSION) + "-win64.zip");
    if (!RunCommand({"sh", "-c", "cd \"$0\" && cmake -E tar xf \"$1\"", unpacked.string(), zip.string()},
                    Environment(), 30s)
             .Succeeded()) {
      problem_ = "cannot unpack " + zip.string();
      return;
    }
    for (const auto& entry : fs::recursive_directory_iterator(unpacked)) {
      if (!entry.is_regular_file()) continue;
      const std::string bytes = ReadFile(entry.path());
      if (bytes.rfind("MZ", 0) == 0)
        files_.push_back(ReadPe(fs::relative(entry.path(), unpacked).string(), bytes));
    }
  }
  static void TearDownTestSuite() {
    delete scratch_;
    scratch_ = nullptr;
  }
  void SetUp() override {
    if (!skip_.empty()) GTEST_SKIP() << skip_;
    ASSERT_TRUE(problem_.empty()) << problem_;
  }

  static ScratchFolder* scratch_;
  static std::string skip_, problem_;
  static std::vector<Pe> files_;
};
ScratchFolder* WindowsZipPrograms::scratch_ = nullptr;
std::string WindowsZipPrograms::skip_;
std::string WindowsZipPrograms::problem_;
std::vector<Pe> WindowsZipPrograms::files_;

TEST_P(WindowsZipPrograms, EveryOneHasTheProtection) {
  std::set<std::string> names;
  for (const Pe& pe : files_) names.insert(pe.name);
  ASSERT_EQ(names.count("globe-" + std::string(GLOBE_VERSION) + "/globe.exe"), 1u);
  ASSERT_EQ(names.count("globe-" + std::string(GLOBE_VERSION) + "/globe.scr"), 1u);
  for (const Pe& pe : files_) {
    ASSERT_TRUE(pe.valid) << pe.name << ": not a 64-bit PE file";
    const std::string fault = GetParam().fault(pe);
    EXPECT_TRUE(fault.empty()) << pe.name << ": " << fault;
  }
}

INSTANTIATE_TEST_SUITE_P(Protections, WindowsZipPrograms, ::testing::ValuesIn(kPeProtections),
                         [](const ::testing::TestParamInfo<PeProtection>& info) { return info.param.name; });

}  // namespace
}  // namespace e2e
