// Device contexts, pixel formats, buffer swaps and fonts.
//
// Every window has its own permanent device context (the layer treats every
// window class as CS_OWNDC). Its pixel format is chosen from the formats the
// layer offers for the display and set once; on X11 a window's visual is
// fixed when the native window is made, so SetPixelFormat is the point at
// which the native window is realised with the chosen format.
#pragma once

#include "platform/win32/types.h"

// GetDC / ReleaseDC. ReleaseDC of a window's own device context always
// succeeds, also after its window is gone or with a NULL window.
HDC GetDC(HWND hWnd);
int ReleaseDC(HWND hWnd, HDC hdc);

constexpr DWORD PFD_DOUBLEBUFFER = 0x00000001;
constexpr DWORD PFD_STEREO = 0x00000002;
constexpr DWORD PFD_DRAW_TO_WINDOW = 0x00000004;
constexpr DWORD PFD_DRAW_TO_BITMAP = 0x00000008;
constexpr DWORD PFD_SUPPORT_GDI = 0x00000010;
constexpr DWORD PFD_SUPPORT_OPENGL = 0x00000020;

constexpr BYTE PFD_TYPE_RGBA = 0;
constexpr BYTE PFD_TYPE_COLORINDEX = 1;
constexpr BYTE PFD_MAIN_PLANE = 0;

struct PIXELFORMATDESCRIPTOR {
  WORD nSize;
  WORD nVersion;
  DWORD dwFlags;
  BYTE iPixelType;
  BYTE cColorBits;
  BYTE cRedBits;
  BYTE cRedShift;
  BYTE cGreenBits;
  BYTE cGreenShift;
  BYTE cBlueBits;
  BYTE cBlueShift;
  BYTE cAlphaBits;
  BYTE cAlphaShift;
  BYTE cAccumBits;
  BYTE cAccumRedBits;
  BYTE cAccumGreenBits;
  BYTE cAccumBlueBits;
  BYTE cAccumAlphaBits;
  BYTE cDepthBits;
  BYTE cStencilBits;
  BYTE cAuxBuffers;
  BYTE iLayerType;
  BYTE bReserved;
  DWORD dwLayerMask;
  DWORD dwVisibleMask;
  DWORD dwDamageMask;
};
static_assert(sizeof(PIXELFORMATDESCRIPTOR) == 40, "PIXELFORMATDESCRIPTOR keeps its 40-byte layout");

// The 1-based index of the offered format closest to the request, 0 when no
// offered format has the requested buffers and pixel type.
int ChoosePixelFormat(HDC hdc, const PIXELFORMATDESCRIPTOR* request);

// Sets the window's format, once per window: a second call is misuse (it
// asserts in debug builds and returns FALSE otherwise). FALSE for an index
// that was not offered or a native window that cannot be made.
BOOL SetPixelFormat(HDC hdc, int format, const PIXELFORMATDESCRIPTOR* request);

// Presents the back buffer of the window's current context; FALSE for a
// device context whose pixel format is not set.
BOOL SwapBuffers(HDC hdc);

// Fonts.
constexpr int FW_DONTCARE = 0;
constexpr int FW_NORMAL = 400;
constexpr int FW_BOLD = 700;
constexpr DWORD ANSI_CHARSET = 0;
constexpr DWORD DEFAULT_CHARSET = 1;
constexpr DWORD OUT_DEFAULT_PRECIS = 0;
constexpr DWORD OUT_TT_PRECIS = 4;
constexpr DWORD CLIP_DEFAULT_PRECIS = 0;
constexpr DWORD DEFAULT_QUALITY = 0;
constexpr DWORD ANTIALIASED_QUALITY = 4;

// Records a logical font. A positive height is the cell height in pixels
// (ascent plus descent), a negative one the character height. The face is
// resolved by the font mapper (fontconfig) when glyphs are made, so a face
// that is not installed yields the mapper's substitute.
HFONT CreateFontA(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                  DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision,
                  DWORD quality, DWORD pitchAndFamily, LPCSTR faceName);

// Selects a font into a device context and returns the previously selected
// one (NULL the first time); NULL on failure.
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object);

BOOL DeleteObject(HGDIOBJ object);

// A glyph's metrics and the size of its image: GetGlyphOutlineA.
struct FIXED {
  WORD fract;
  short value;
};
struct MAT2 {
  FIXED eM11, eM12, eM21, eM22;
};
struct GLYPHMETRICS {
  UINT gmBlackBoxX;  // the image's size; 1 x 1 for a glyph without one
  UINT gmBlackBoxY;
  POINT gmptGlyphOrigin;  // the image's upper-left corner from the pen, y up
  short gmCellIncX;       // the pen's advance
  short gmCellIncY;
};
constexpr UINT GGO_BITMAP = 1;
constexpr DWORD GDI_ERROR = 0xFFFFFFFF;

// Fills *metrics for `character` in the font selected into hdc and returns
// the size in bytes of its 1-bit image (rows of whole DWORDs), 0 for a glyph
// without ink such as the space; GDI_ERROR on failure. Only the size query is
// supported: GGO_BITMAP, no buffer, the identity matrix.
DWORD GetGlyphOutlineA(HDC hdc, UINT character, UINT format, GLYPHMETRICS* metrics, DWORD bufferSize,
                       void* buffer, const MAT2* matrix);
