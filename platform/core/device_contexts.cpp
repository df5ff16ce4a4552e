// Device contexts and their pixel formats.
//
// Every window has its own permanent device context, made with the window
// (window_records.cpp). Setting its pixel format makes the window's native window
// again for that format (native.h), because on X11 a window's visual is
// fixed when it is made.
#include <cassert>
#include <vector>

#include "platform/win32/gdi.h"
#include "platform_core/current_display_mode.h"
#include "platform_core/native.h"
#include "platform_core/seams.h"
#include "platform_core/state.h"
#include "platform_core_decisions/pixel_formats.h"

using platform::FindDc;
using platform::seams::Call;
using platform::seams::Fails;

namespace {

std::vector<PIXELFORMATDESCRIPTOR> FormatsOffered() {
  return platform::OfferedPixelFormats(platform::CurrentDisplayMode().bitsPerPixel);
}

}  // namespace

HDC GetDC(HWND hWnd) {
  if (Fails(Call::GetDC)) return nullptr;
  platform::Window* window = platform::FindWindow(hWnd);
  return window != nullptr ? window->dc : nullptr;
}

int ReleaseDC(HWND, HDC hdc) {
  if (Fails(Call::ReleaseDC)) return 0;
  // A window's own device context stays with its window; releasing it is a
  // no-op that succeeds, before and after the window is gone.
  if (FindDc(hdc) != nullptr) return 1;
  return platform::state().retiredDcs.count(platform::HandleId(hdc)) ? 1 : 0;
}

int ChoosePixelFormat(HDC hdc, const PIXELFORMATDESCRIPTOR* request) {
  if (Fails(Call::ChoosePixelFormat) || FindDc(hdc) == nullptr || request == nullptr) return 0;
  return platform::ChoosePixelFormatFrom(FormatsOffered(), *request);
}

BOOL SetPixelFormat(HDC hdc, int format, const PIXELFORMATDESCRIPTOR* request) {
  if (Fails(Call::SetPixelFormat)) return FALSE;
  platform::DeviceContext* dc = FindDc(hdc);
  if (dc == nullptr) return FALSE;
  assert(dc->pixelFormat == 0 && "a window's pixel format is set once");
  if (dc->pixelFormat != 0) return FALSE;
  const auto offered = FormatsOffered();
  if (format < 1 || format > static_cast<int>(offered.size())) return FALSE;
  platform::Window* window = platform::FindWindow(dc->window);
  if (window == nullptr) return FALSE;
  const PIXELFORMATDESCRIPTOR& chosen = offered[static_cast<size_t>(format - 1)];
  if (!platform::native::MakeWindow(*window, &chosen)) return FALSE;
  dc->pixelFormat = format;
  if (request != nullptr) dc->requested = *request;
  dc->granted = chosen;
  return TRUE;
}
