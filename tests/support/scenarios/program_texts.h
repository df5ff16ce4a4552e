// The program's own texts that the suites look for on a display: its main
// window's title and its boxes' captions. The harness knows none of them.
#pragma once

namespace e2e {

inline constexpr char kMainTitle[] = "MFC OpenGL";
inline constexpr char kStartCaption[] = "Start FullScreen?";
inline constexpr char kFallbackCaption[] = "Vemo GL";
inline constexpr char kErrorCaption[] = "ERROR";

}  // namespace e2e
