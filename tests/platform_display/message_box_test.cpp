// Message boxes: the scripted path, and real SDL boxes on Xvfb answered by
// real key presses (xdotool), before and after SDL video has started.
#include "platform/message_box.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "handles.h"
#include "seams.h"

namespace {

using platform::seams::MessageBoxCall;
using namespace std::chrono_literals;

std::string Output(const std::string& command) {
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    size_t n = 0;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    pclose(pipe);
  }
  return out;
}

// The id of the viewable top-level window titled `title`, or "". SDL's
// titles are UTF8_STRING properties, which xwininfo shows and xdotool's
// name search does not match.
std::string ViewableWindowTitled(const std::string& title) {
  std::istringstream tree(Output("xwininfo -root -tree 2>/dev/null"));
  const std::string quoted = "\"" + title + "\":";
  for (std::string line; std::getline(tree, line);) {
    if (line.find(quoted) == std::string::npos) continue;
    std::istringstream fields(line);
    std::string id;
    fields >> id;
    if (Output("xwininfo -id " + id + " 2>/dev/null").find("IsViewable") != std::string::npos) return id;
  }
  return "";
}

// Answers the box titled `title` with a key press, as a user would: waits
// for it to appear, gives it the focus and presses `key`, again if the box
// is still there after a while.
class KeyPresser {
 public:
  KeyPresser(std::string title, std::string key)
      : title_(std::move(title)), thread_([this, key = std::move(key)] { Run(title_, key); }) {}
  ~KeyPresser() { Finish(); }
  // Called once the box has returned; waits until it has left the screen,
  // so that the next box is never mistaken for this one.
  void Finish() {
    done_ = true;
    if (!thread_.joinable()) return;
    thread_.join();
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (!ViewableWindowTitled(title_).empty() && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(20ms);
    }
  }
  bool pressed() const { return presses_ > 0; }

 private:
  void Run(const std::string& title, const std::string& key) {
    const auto deadline = std::chrono::steady_clock::now() + 30s;
    while (!done_ && std::chrono::steady_clock::now() < deadline) {
      const std::string id = ViewableWindowTitled(title);
      if (!id.empty()) {
        // Bounded: --sync waits for the focus, which never comes to a box
        // that closed in the meantime.
        const std::string press = "timeout 5 xdotool windowfocus --sync " + id + " key " + key;
        if (std::system(press.c_str()) == 0) ++presses_;
        for (int i = 0; i < 40 && !done_; ++i) std::this_thread::sleep_for(50ms);
      } else {
        std::this_thread::sleep_for(50ms);
      }
    }
  }
  const std::string title_;
  std::atomic<bool> done_{false};
  std::atomic<int> presses_{0};
  std::thread thread_;
};

class MessageBoxTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::seams::hooks() = platform::seams::Hooks{}; }
  void TearDown() override {
    for (HWND h : owners_) {
      platform::Window* w = platform::FindWindow(h);
      if (w != nullptr && w->sdl != nullptr) SDL_DestroyWindow(w->sdl);
      platform::objects().windows.erase(platform::HandleId(h));
    }
    platform::seams::hooks() = platform::seams::Hooks{};
  }
  // A window record with a real SDL window, as the window code makes them.
  HWND Owner() {
    EXPECT_TRUE(platform::EnsureVideo());
    platform::Window record;
    const std::uintptr_t id = platform::NextHandleId();
    record.handle = platform::MakeHandle<HWND>(id);
    record.sdl = SDL_CreateWindow("owner", 0, 0, 320, 240, 0);
    EXPECT_NE(record.sdl, nullptr) << SDL_GetError();
    platform::objects().windows[id] = record;
    owners_.push_back(record.handle);
    return record.handle;
  }
  std::vector<HWND> owners_;
};

TEST_F(MessageBoxTest, AScriptedBoxIsAnsweredByTheHookWithExactlyWhatWasAsked) {
  std::vector<MessageBoxCall> asked;
  std::vector<int> answers = {IDYES, IDNO, IDOK};
  platform::seams::hooks().messageBox = [&](const MessageBoxCall& call) {
    asked.push_back(call);
    return answers[asked.size() - 1];
  };
  const HWND owner = platform::MakeHandle<HWND>(platform::NextHandleId());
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
  platform::StopVideo();
  ASSERT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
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

}  // namespace
