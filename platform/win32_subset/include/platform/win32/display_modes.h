// Display modes of the primary display.
//
// A full-screen change is granted only for a mode the display offers exactly
// (same size, 32 bits per pixel with 8 bits a channel). The granted mode is
// applied to the borderless pop-up window that covers the screen, and the
// desktop mode comes back with CDS_RESET.
#pragma once

#include "platform/win32/types.h"

constexpr int CCHDEVICENAME = 32;
constexpr int CCHFORMNAME = 32;

constexpr DWORD DM_BITSPERPEL = 0x00040000;
constexpr DWORD DM_PELSWIDTH = 0x00080000;
constexpr DWORD DM_PELSHEIGHT = 0x00100000;
constexpr DWORD DM_DISPLAYFREQUENCY = 0x00400000;

constexpr DWORD ENUM_CURRENT_SETTINGS = static_cast<DWORD>(-1);

constexpr DWORD CDS_TEST = 0x00000002;
constexpr DWORD CDS_FULLSCREEN = 0x00000004;
constexpr DWORD CDS_RESET = 0x40000000;

constexpr LONG DISP_CHANGE_SUCCESSFUL = 0;
constexpr LONG DISP_CHANGE_FAILED = -1;
constexpr LONG DISP_CHANGE_BADMODE = -2;

struct DEVMODEA {
  BYTE dmDeviceName[CCHDEVICENAME];
  WORD dmSpecVersion;
  WORD dmDriverVersion;
  WORD dmSize;
  WORD dmDriverExtra;
  DWORD dmFields;
  // Printer fields; unused for displays.
  short dmOrientation;
  short dmPaperSize;
  short dmPaperLength;
  short dmPaperWidth;
  short dmScale;
  short dmCopies;
  short dmDefaultSource;
  short dmPrintQuality;
  short dmColor;
  short dmDuplex;
  short dmYResolution;
  short dmTTOption;
  short dmCollate;
  BYTE dmFormName[CCHFORMNAME];
  WORD dmLogPixels;
  DWORD dmBitsPerPel;
  DWORD dmPelsWidth;
  DWORD dmPelsHeight;
  DWORD dmDisplayFlags;
  DWORD dmDisplayFrequency;
  // Colour management, printing and panning fields; unused here.
  DWORD dmICMMethod;
  DWORD dmICMIntent;
  DWORD dmMediaType;
  DWORD dmDitherType;
  DWORD dmReserved1;
  DWORD dmReserved2;
  DWORD dmPanningWidth;
  DWORD dmPanningHeight;
};
static_assert(sizeof(DEVMODEA) == 156, "DEVMODEA keeps its 156-byte layout");

// Only the primary display (deviceName NULL) and ENUM_CURRENT_SETTINGS are
// supported. Fills size, bits per pixel and refresh rate (0, the display's
// default, where the display does not say).
BOOL EnumDisplaySettingsA(LPCSTR deviceName, DWORD modeNum, DEVMODEA* devMode);

// With a mode: switch to it for this run (CDS_FULLSCREEN or not; nothing is
// written to the registry). CDS_TEST with NULL: whether the desktop mode can
// be restored. CDS_RESET with NULL: back to the desktop mode; with a mode: to
// that mode, which must be the desktop mode or one the display offers.
LONG ChangeDisplaySettingsA(DEVMODEA* mode, DWORD flags);
