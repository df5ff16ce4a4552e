// globe.exe as it ships: one self-contained GUI executable that imports
// system DLLs only and carries the icon (resource 128) and the version
// record, read back with objdump and wrestool (icoutils).
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <set>
#include <sstream>
#include <string>

#include "child_process.h"
#include "wine_run.h"

namespace e2e {
namespace {

using namespace std::chrono_literals;

std::string Output(const std::vector<std::string>& argv) {
  const CommandResult result = RunCommand(argv, Environment(), 30s);
  EXPECT_TRUE(result.Succeeded()) << argv.front() << " failed";
  return result.output;
}

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  return s;
}

// UTF-16LE, as resources hold their texts.
std::string Wide(const std::string& text) {
  std::string out;
  for (char c : text) out += std::string{c, '\0'};
  return out;
}

uint32_t Le32(const std::string& d, size_t at) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<uint8_t>(d.at(at + i));
  return v;
}

class WindowsExecutable : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const std::string why = WhyNoWindowsExecutable(); !why.empty()) GTEST_SKIP() << why;
  }
};

TEST_F(WindowsExecutable, IsAGuiProgramThatImportsSystemDllsOnly) {
  const std::string dump = Output({GLOBE_MINGW_OBJDUMP, "-p", GLOBE_WINDOWS_EXE});
  std::set<std::string> dlls;
  std::istringstream lines(dump);
  for (std::string line; std::getline(lines, line);) {
    const size_t at = line.find("DLL Name: ");
    if (at != std::string::npos) dlls.insert(Lower(line.substr(at + 10)));
  }
  std::string list;
  for (const std::string& dll : dlls) list += " " + dll;
  std::printf("[ measured ] imports:%s\n", list.c_str());
  const std::set<std::string> system = {"kernel32.dll", "user32.dll", "gdi32.dll",  "opengl32.dll",
                                        "glu32.dll",    "winmm.dll",  "msvcrt.dll", "advapi32.dll"};
  for (const std::string& dll : dlls) EXPECT_TRUE(system.count(dll)) << dll << " is not a system DLL";
  for (const char* needed : {"user32.dll", "gdi32.dll", "opengl32.dll", "glu32.dll", "winmm.dll"}) {
    EXPECT_TRUE(dlls.count(needed)) << "the program's own use of " << needed;
  }
  EXPECT_NE(dump.find("(Windows GUI)"), std::string::npos) << "no console window";
}

TEST_F(WindowsExecutable, CarriesTheIconAsResource128) {
  const std::string listing = Output({"wrestool", "-l", GLOBE_WINDOWS_EXE});
  EXPECT_NE(listing.find("--type=14 --name=128 "), std::string::npos) << listing;
  // The icon group read back out is the icon in res/: the same images.
  char dir[] = "/tmp/globe-icon.XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  const std::string extracted = std::string(dir) + "/globe.ico";
  Output({"wrestool", "-x", "--type=14", "--name=128", "-o", extracted, GLOBE_WINDOWS_EXE});
  const std::string shipped = Output({"icotool", "-l", GLOBE_RES_DIR "/globe.ico"});
  const std::string inside = Output({"icotool", "-l", extracted});
  RunCommand({"rm", "-rf", dir}, Environment(), 10s);
  EXPECT_NE(shipped.find("--width=32 --height=32 --bit-depth=4 --palette-size=16"), std::string::npos);
  EXPECT_NE(shipped.find("--width=16 --height=16 --bit-depth=4 --palette-size=16"), std::string::npos);
  // icotool names the file it read first on each line; compare the rest.
  auto images = [](const std::string& text) {
    std::string out;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) out += line.substr(line.find("--width")) + "\n";
    return out;
  };
  EXPECT_EQ(images(inside), images(shipped));
}

TEST_F(WindowsExecutable, CarriesAVersionRecordOf1_0_0_1InUsEnglish) {
  const std::string listing = Output({"wrestool", "-l", GLOBE_WINDOWS_EXE});
  EXPECT_NE(listing.find("--type=16 --name=1 --language=1033"), std::string::npos) << listing;
  const std::string record = Output({"wrestool", "-x", "--raw", "--type=16", GLOBE_WINDOWS_EXE});
  // VS_FIXEDFILEINFO: signature, structure version, file and product
  // versions as two DWORDs each (1.0 and 0.1).
  const size_t fixed = record.find(std::string("\xBD\x04\xEF\xFE", 4));
  ASSERT_NE(fixed, std::string::npos) << "no VS_FIXEDFILEINFO";
  EXPECT_EQ(Le32(record, fixed + 8), 0x00010000u) << "file version 1.0";
  EXPECT_EQ(Le32(record, fixed + 12), 0x00000001u) << "file version .0.1";
  EXPECT_EQ(Le32(record, fixed + 16), 0x00010000u) << "product version 1.0";
  EXPECT_EQ(Le32(record, fixed + 20), 0x00000001u) << "product version .0.1";
  // U.S. English (0x0409) in Windows Latin-1 (1252 = 0x04E4).
  EXPECT_NE(record.find(Wide("040904E4")), std::string::npos) << "no U.S. English string table";
  const size_t translation = record.find(Wide("Translation"));
  ASSERT_NE(translation, std::string::npos);
  EXPECT_NE(record.find(std::string("\x09\x04\xE4\x04", 4), translation), std::string::npos);
  // Each string's key, its terminator and padding to a DWORD, then its value.
  for (const char* key : {"FileVersion", "ProductVersion"}) {
    size_t at = record.find(Wide(key) + std::string(2, '\0'));
    ASSERT_NE(at, std::string::npos) << key;
    at += Wide(key).size();
    while (at < record.size() && record[at] == '\0') ++at;
    EXPECT_EQ(record.compare(at, Wide("1.0.0.1").size(), Wide("1.0.0.1")), 0) << key;
  }
}

}  // namespace
}  // namespace e2e
