// Message boxes: the scripted path, and real boxes on Xvfb (zenity's, and
// SDL's where zenity fails) answered by real key presses (xdotool), before
// and after SDL video has started.
#include "platform/win32/message_box.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/win32.h"
#include "platform_linux_testing/linux_testing.h"

namespace {

using platform::testing::MessageBoxCall;

// Answers the box titled `title` with a key press, as a user would, from a
// process of its own (tests/support/answer-box.sh): SDL may fork to show a
// box, and a thread of ours starting programs meanwhile could leave the
// forked child holding a lock it never gets back.
class KeyPresser {
 public:
  KeyPresser(const std::string& title, const std::string& key) {
    const std::string script = std::string(TEST_SUPPORT_DIR) + "/answer-box.sh";
    std::vector<char*> argv = {const_cast<char*>(script.c_str()), const_cast<char*>(title.c_str()),
                               const_cast<char*>(key.c_str()), nullptr};
    if (posix_spawn(&pid_, script.c_str(), nullptr, nullptr, argv.data(), environ) != 0) pid_ = -1;
  }
  ~KeyPresser() { Finish(); }
  // Called once the box has returned; waits until the answering process has
  // seen the box leave the screen, so the next box is never taken for it.
  void Finish() {
    if (pid_ <= 0) return;
    int status = 0;
    waitpid(pid_, &status, 0);
    pressed_ = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    pid_ = -1;
  }
  bool pressed() const { return pressed_; }

 private:
  pid_t pid_ = -1;
  bool pressed_ = false;
};

class MessageBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::testing::Reset();
    platform::testing::ShowRealMessageBoxes();
  }
  void TearDown() override { platform::testing::Reset(); }
  // A real window of the home, shown, to own a box.
  HWND Owner() {
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = &DefWindowProcA;
    windowClass.lpszClassName = "MessageBoxOwner";
    RegisterClassA(&windowClass);
    HWND owner = CreateWindowExA(0, "MessageBoxOwner", "owner", WS_OVERLAPPEDWINDOW, 0, 0, 320, 240, nullptr,
                                 nullptr, GetModuleHandleA(nullptr), nullptr);
    EXPECT_NE(owner, nullptr) << SDL_GetError();
    EXPECT_NE(platform::testing::NativeWindowOf(owner), nullptr);
    ShowWindow(owner, SW_SHOW);
    return owner;
  }
};

TEST_F(MessageBoxTest, AScriptedBoxIsAnsweredByTheHookWithExactlyWhatWasAsked) {
  std::vector<MessageBoxCall> asked;
  std::vector<int> answers = {IDYES, IDNO, IDOK};
  platform::testing::OnMessageBox([&](const MessageBoxCall& call) { asked.push_back(call); });
  platform::testing::ScriptMessageBoxAnswers(answers);
  const HWND owner = platform::testing::UnusedHandle<HWND>();
  const char* fallback =
      "The Requested Fullscreen Mode Is Not Supported By\nYour Video Card. Use Windowed Mode Instead?";

  EXPECT_EQ(MessageBoxA(nullptr, "Would You Like To Run In Fullscreen Mode?", "Start FullScreen?",
                        MB_YESNO | MB_ICONQUESTION),
            IDYES);
  EXPECT_EQ(MessageBoxA(nullptr, fallback, "Vemo GL", MB_YESNO | MB_ICONEXCLAMATION), IDNO);
  EXPECT_EQ(MessageBoxA(owner, "Release Device Context Failed.", nullptr, MB_OK | MB_ICONINFORMATION), IDOK);

  ASSERT_EQ(asked.size(), 3u);
  EXPECT_EQ(asked[0].text, "Would You Like To Run In Fullscreen Mode?");
  EXPECT_EQ(asked[0].caption, "Start FullScreen?");
  EXPECT_EQ(asked[0].flags, MB_YESNO | MB_ICONQUESTION);
  EXPECT_EQ(asked[0].owner, nullptr);
  EXPECT_EQ(asked[1].text, fallback) << "the line break is kept";
  EXPECT_EQ(asked[1].caption, "Vemo GL");
  EXPECT_EQ(asked[1].flags, MB_YESNO | MB_ICONEXCLAMATION);
  EXPECT_EQ(asked[2].caption, "Error") << "no caption means \"Error\"";
  EXPECT_EQ(asked[2].flags, MB_OK | MB_ICONINFORMATION);
  EXPECT_EQ(asked[2].owner, owner);
}

TEST_F(MessageBoxTest, ARealBoxWorksBeforeVideoHasStarted) {
  ASSERT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u) << "a fresh home has not connected to the display";
  KeyPresser user("Start FullScreen?", "Return");
  const int answer = MessageBoxA(nullptr, "Would You Like To Run In Fullscreen Mode?", "Start FullScreen?",
                                 MB_YESNO | MB_ICONQUESTION);
  user.Finish();
  EXPECT_TRUE(user.pressed());
  EXPECT_EQ(answer, IDYES);
}

TEST_F(MessageBoxTest, RealBoxesAnswerReturnAndEscapeWithTheirDefaultButtons) {
  struct Case {
    const char* name;
    const char* caption;  // null: the box is titled "Error"
    UINT flags;
    const char* key;
    bool owned;
    int expected;
  };
  const Case cases[] = {
      {"Yes/No, Return", "Vemo GL", MB_YESNO | MB_ICONEXCLAMATION, "Return", false, IDYES},
      {"Yes/No, Escape", "Vemo GL", MB_YESNO | MB_ICONEXCLAMATION, "Escape", false, IDNO},
      {"Yes/No owned by a window, Escape", "Start FullScreen?", MB_YESNO | MB_ICONQUESTION, "Escape", true,
       IDNO},
      {"OK/Cancel, Return", "OK or Cancel", MB_OKCANCEL, "Return", false, IDOK},
      {"OK/Cancel, Escape", "OK or Cancel", MB_OKCANCEL, "Escape", false, IDCANCEL},
      {"OK, Escape", "ERROR", MB_OK | MB_ICONSTOP, "Escape", false, IDOK},
      {"no caption, Return", nullptr, MB_OK | MB_ICONINFORMATION, "Return", true, IDOK},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const HWND owner = c.owned ? Owner() : nullptr;
    KeyPresser user(c.caption != nullptr ? c.caption : "Error", c.key);
    const int answer = MessageBoxA(owner, "Line one\nLine two", c.caption, c.flags);
    user.Finish();
    EXPECT_TRUE(user.pressed()) << "the box never appeared under its caption";
    EXPECT_EQ(answer, c.expected);
  }
}

// A zenity that cannot show its box (it exits with an error code at once,
// as GTK does when it cannot start): SDL's box is shown instead and answers
// as the desktop's would.
TEST_F(MessageBoxTest, WhenZenityFailsSdlsBoxIsShownAndAnswersTheSame) {
  char scratch[] = "/tmp/globe-zenity.XXXXXX";
  ASSERT_NE(mkdtemp(scratch), nullptr);
  const std::string dir = scratch;
  const std::string fake = dir + "/zenity";
  FILE* script = std::fopen(fake.c_str(), "w");
  ASSERT_NE(script, nullptr);
  std::fputs("#!/bin/sh\nexit 255\n", script);
  std::fclose(script);
  chmod(fake.c_str(), 0755);
  const std::string path = std::getenv("PATH");
  setenv("PATH", (dir + ":" + path).c_str(), 1);
  struct Case {
    const char* key;
    int expected;
  };
  for (const Case& c : {Case{"Return", IDYES}, Case{"Escape", IDNO}}) {
    SCOPED_TRACE(c.key);
    KeyPresser user("Vemo GL", c.key);
    const int answer = MessageBoxA(nullptr, "Line one\nLine two", "Vemo GL", MB_YESNO | MB_ICONEXCLAMATION);
    user.Finish();
    EXPECT_TRUE(user.pressed()) << "no box after zenity failed";
    EXPECT_EQ(answer, c.expected);
  }
  setenv("PATH", path.c_str(), 1);
  unlink(fake.c_str());
  rmdir(dir.c_str());
}

}  // namespace
