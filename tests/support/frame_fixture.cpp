/*
 * Resets the platform's test state around each test, builds frames with scripted message box
 * answers, and turns rendered pixels into a top-down image whose colours the four predicates sort
 * through one shared classifier.
 */
#include "frame_fixture.h"

#include <GL/gl.h>

#include "pixel_kinds.h"

int CountingFrame::deletions = 0;

void FrameTest::SetUp() {
  platform::testing::Reset();
  CountingFrame::deletions = 0;
}

void FrameTest::TearDown() {
  platform::testing::Reset();
}

CountingFrame* FrameTest::CreateFrame(std::vector<int> answers) {
  platform::testing::ScriptMessageBoxAnswers(std::move(answers));
  auto* frame = new CountingFrame;
  return frame->CreateMainWindow() ? frame : nullptr;  // on failure the frame is gone
}

std::vector<Rgb> FrameTest::RenderAndRead(CMainFrame* frame, int frames, int* width, int* height) {
  for (int i = 0; i < frames; ++i) frame->RenderFrame();
  GLint viewport[4];
  glGetIntegerv(GL_VIEWPORT, viewport);
  *width = viewport[2];
  *height = viewport[3];
  std::vector<std::uint8_t> pixels(static_cast<size_t>(*width) * static_cast<size_t>(*height) * 3);
  glReadBuffer(GL_BACK);  // the swap copies it out and leaves it intact
  // Rows must be packed without padding to fit the vector: at the default alignment of 4, a width
  // of 451 would take 1356 bytes a row instead of 1353.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, *width, *height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
  std::vector<Rgb> image(static_cast<size_t>(*width) * static_cast<size_t>(*height));
  for (int y = 0; y < *height; ++y) {
    for (int x = 0; x < *width; ++x) {
      // GL's first row is the bottom one, so the rows are flipped: with a height of 480, image row
      // 0 comes from GL row 479.
      const std::uint8_t* p = &pixels[(static_cast<size_t>(*height - 1 - y) * *width + x) * 3];
      image[static_cast<size_t>(y) * *width + x] = Rgb{p[0], p[1], p[2]};
    }
  }
  return image;
}

namespace {

pixel_kinds::Kind KindOf(const Rgb& p) {
  return pixel_kinds::Classify(p.r, p.g, p.b);
}

}  // namespace

bool IsSea(const Rgb& p) {
  return KindOf(p) == pixel_kinds::Kind::kSea;
}
bool IsLand(const Rgb& p) {
  return KindOf(p) == pixel_kinds::Kind::kLand;
}
bool IsBlack(const Rgb& p) {
  return KindOf(p) == pixel_kinds::Kind::kBackground;
}
bool IsWhite(const Rgb& p) {
  return KindOf(p) == pixel_kinds::Kind::kText;
}
