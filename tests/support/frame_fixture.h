// Creating the main frame the way the application does, with the message
// boxes answered from a script, and reading back what the window shows.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform_testing/testing.h"
#include "window/MainFrame.h"

// A main frame that counts its deletions.
class CountingFrame : public CMainFrame {
 public:
  ~CountingFrame() override { ++deletions; }
  static int deletions;
};

struct Rgb {
  int r, g, b;
};

class FrameTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Constructs and creates the frame as InitInstance does; the boxes are
  // answered in order by `answers`. Null when the creation failed (the frame
  // is then gone).
  CountingFrame* CreateFrame(std::vector<int> answers);

  // Renders `frames` frames and reads the front buffer back, top row first.
  std::vector<Rgb> RenderAndRead(CMainFrame* frame, int frames, int* width, int* height);

  static const std::vector<platform::testing::MessageBoxCall>& Boxes() {
    return platform::testing::MessageBoxesShown();
  }
};

// The kinds of pixel every pixel judge of the tests tells apart
// (pixel_kinds.h): sea, land, the black background, the white overlay.
bool IsSea(const Rgb& p);
bool IsLand(const Rgb& p);
bool IsBlack(const Rgb& p);
bool IsWhite(const Rgb& p);
