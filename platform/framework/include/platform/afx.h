// The application framework: application object, windows with message maps,
// frame windows and their lifetime.
//
// It is written only against the Win32 API subset (platform/win32.h), so the
// same source runs over the layer (on Linux and in the browser) and on
// Windows itself.
//
// LIFETIME. A frame window object belongs to its window. It is deleted by the
// framework as the last step of handling the window's last message
// (WM_NCDESTROY), after m_hWnd has been cleared, and also when its creation
// fails (PreCreateWindow returning FALSE, OnCreateClient returning FALSE, or
// the window system refusing the window). When the destroyed window is the
// application's main window, the quit message (exit code 0) is posted and
// m_pMainWnd cleared before the object is deleted.
#pragma once

#include <cstdint>

#include "platform/win32.h"

#define afx_msg

// Run-time class records: type identification only.
struct CRuntimeClass {
  LPCSTR m_lpszClassName;
  int m_nObjectSize;
  const CRuntimeClass* m_pBaseClass;
  BOOL IsDerivedFrom(const CRuntimeClass* base) const;
};

#define RUNTIME_CLASS(className) (&className::class##className)

#define DECLARE_DYNAMIC(className)             \
 public:                                       \
  static const CRuntimeClass class##className; \
  const CRuntimeClass* GetRuntimeClass() const override;

#define IMPLEMENT_DYNAMIC(className, baseClassName)                                                   \
  const CRuntimeClass className::class##className = {#className, static_cast<int>(sizeof(className)), \
                                                     RUNTIME_CLASS(baseClassName)};                   \
  const CRuntimeClass* className::GetRuntimeClass() const {                                           \
    return RUNTIME_CLASS(className);                                                                  \
  }

class CObject {
 public:
  virtual const CRuntimeClass* GetRuntimeClass() const;
  virtual ~CObject() = default;
  BOOL IsKindOf(const CRuntimeClass* cls) const;
  static const CRuntimeClass classCObject;
};

// Message maps. Each entry binds one message to a thunk that unpacks the
// message's parameters and calls the class's On... handler.
class CCmdTarget;
using AFX_PMSG = LRESULT (*)(CCmdTarget* target, WPARAM wParam, LPARAM lParam);

struct AFX_MSGMAP_ENTRY {
  UINT nMessage;
  AFX_PMSG pfn;
};

struct AFX_MSGMAP {
  const AFX_MSGMAP* (*pfnGetBaseMap)();
  const AFX_MSGMAP_ENTRY* lpEntries;
};

// clang-format off
#define DECLARE_MESSAGE_MAP()                     \
 protected:                                       \
  static const AFX_MSGMAP* GetThisMessageMap();   \
  const AFX_MSGMAP* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                    \
  const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
  const AFX_MSGMAP* theClass::GetThisMessageMap() {                               \
    using ThisClass = theClass;                                                   \
    using TheBaseClass = baseClass;                                               \
    static_assert(sizeof(ThisClass) > 0);                                         \
    static const AFX_MSGMAP_ENTRY messageEntries[] = {
#define END_MESSAGE_MAP()                                                                \
  {0, nullptr}};                                                                         \
  static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, &messageEntries[0]}; \
  return &messageMap;                                                                    \
  }

#define AFX_MSG_THUNK(msg, body) \
  {msg, [](CCmdTarget* target, WPARAM wParam, LPARAM lParam) -> LRESULT { \
     auto* self = static_cast<ThisClass*>(target); (void)self; (void)wParam; (void)lParam; body }},

#define ON_WM_CREATE() \
  AFX_MSG_THUNK(WM_CREATE, return self->OnCreate(reinterpret_cast<LPCREATESTRUCT>(lParam));)
#define ON_WM_CLOSE() AFX_MSG_THUNK(WM_CLOSE, self->OnClose(); return 0;)
#define ON_WM_NCDESTROY() AFX_MSG_THUNK(WM_NCDESTROY, self->OnNcDestroy(); return 0;)
#define ON_WM_PAINT() AFX_MSG_THUNK(WM_PAINT, self->OnPaint(); return 0;)
#define ON_WM_SIZE()                                                                     \
  AFX_MSG_THUNK(WM_SIZE, self->OnSize(static_cast<UINT>(wParam), LOWORD(static_cast<std::uintptr_t>(lParam)), \
                                      HIWORD(static_cast<std::uintptr_t>(lParam))); return 0;)
#define ON_WM_SETFOCUS() \
  AFX_MSG_THUNK(WM_SETFOCUS, self->OnSetFocus(CWnd::FromHandle(reinterpret_cast<HWND>(wParam))); return 0;)
#define ON_WM_QUERYNEWPALETTE() \
  AFX_MSG_THUNK(WM_QUERYNEWPALETTE, return static_cast<LRESULT>(self->OnQueryNewPalette());)
#define ON_WM_PALETTECHANGED()                                                               \
  AFX_MSG_THUNK(WM_PALETTECHANGED, self->OnPaletteChanged(CWnd::FromHandle(reinterpret_cast<HWND>(wParam))); \
                return 0;)
#define ON_WM_ACTIVATEAPP() \
  AFX_MSG_THUNK(WM_ACTIVATEAPP, self->OnActivateApp(static_cast<BOOL>(wParam), static_cast<DWORD>(lParam)); return 0;)
#define ON_WM_KEYDOWN()                                                                       \
  AFX_MSG_THUNK(WM_KEYDOWN, self->OnKeyDown(static_cast<UINT>(wParam), LOWORD(static_cast<std::uintptr_t>(lParam)), \
                                            HIWORD(static_cast<std::uintptr_t>(lParam))); return 0;)

// clang-format on

class CCmdTarget : public CObject {
 public:
  const CRuntimeClass* GetRuntimeClass() const override;
  static const CRuntimeClass classCCmdTarget;

 protected:
  static const AFX_MSGMAP* GetThisMessageMap();
  virtual const AFX_MSGMAP* GetMessageMap() const;

  // The handler bound to `message` in this class's map or a base's, or null.
  const AFX_MSGMAP_ENTRY* FindMessageEntry(UINT message) const;
};

class CWnd;

// The framework's creation context; frames created by this program need none.
struct CCreateContext {
  const CRuntimeClass* m_pNewViewClass = nullptr;
  CWnd* m_pCurrentFrame = nullptr;
};

class CWnd : public CCmdTarget {
  DECLARE_DYNAMIC(CWnd)

 public:
  CWnd();
  ~CWnd() override;

  HWND m_hWnd;

  // The object attached to a window handle, or null when there is none.
  static CWnd* FromHandle(HWND hWnd);
  HWND GetSafeHwnd() const { return m_hWnd; }

  BOOL CreateEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                int height, HWND parent, HMENU menu, void* createParam = nullptr);
  virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
  virtual BOOL DestroyWindow();

  BOOL ShowWindow(int cmdShow);
  void UpdateWindow();

  // Modal box owned by this window (or by none when it has no window).
  int MessageBox(LPCSTR text, LPCSTR caption = nullptr, UINT type = MB_OK);

  virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);

  // Forgets the window handle without destroying the window.
  HWND Detach();

 protected:
  // Hands the message being handled to the window system's default processing.
  LRESULT Default();
  virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  // Called after the window's last message; the object is no longer attached.
  virtual void PostNcDestroy();

  afx_msg int OnCreate(LPCREATESTRUCT cs);
  afx_msg void OnClose();
  afx_msg void OnNcDestroy();
  afx_msg void OnPaint();
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnSetFocus(CWnd* oldWindow);
  afx_msg BOOL OnQueryNewPalette();
  afx_msg void OnPaletteChanged(CWnd* focusWindow);
  afx_msg void OnActivateApp(BOOL active, DWORD threadId);
  afx_msg void OnKeyDown(UINT key, UINT repeatCount, UINT flags);

  DECLARE_MESSAGE_MAP()

 private:
  friend LRESULT CALLBACK AfxWndProc(HWND, UINT, WPARAM, LPARAM);
};

// The window procedure of every framework window class.
LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

class CFrameWnd : public CWnd {
  DECLARE_DYNAMIC(CFrameWnd)

 public:
  // Lets the window system choose position and size.
  static const RECT rectDefault;

  BOOL Create(LPCSTR className, LPCSTR windowName, DWORD style = WS_OVERLAPPEDWINDOW,
              const RECT& rect = rectDefault, CWnd* parent = nullptr, LPCSTR menuName = nullptr,
              DWORD exStyle = 0, CCreateContext* context = nullptr);
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;

 protected:
  // Called while WM_CREATE is handled; FALSE makes the creation fail.
  virtual BOOL OnCreateClient(LPCREATESTRUCT cs, CCreateContext* context);
  void PostNcDestroy() override;

  afx_msg int OnCreate(LPCREATESTRUCT cs);
  afx_msg void OnClose();

  DECLARE_MESSAGE_MAP()
};

// A paint cycle on a window: BeginPaint in the constructor, EndPaint in the
// destructor.
class CPaintDC {
 public:
  explicit CPaintDC(CWnd* wnd);
  ~CPaintDC();
  CPaintDC(const CPaintDC&) = delete;
  CPaintDC& operator=(const CPaintDC&) = delete;
  HDC m_hDC;
  PAINTSTRUCT m_ps;

 private:
  HWND m_hWnd;
};

class CWinThread : public CCmdTarget {
 public:
  CWinThread();
  ~CWinThread() override;

  CWnd* m_pMainWnd;

  virtual BOOL InitInstance();
  virtual int Run();
  virtual int ExitInstance();
  // Removes one message, pre-translates and dispatches it. FALSE when the
  // message removed is the quit message.
  virtual BOOL PumpMessage();
  virtual BOOL PreTranslateMessage(MSG* msg);

 protected:
  MSG m_msgCur;
};

class CWinApp : public CWinThread {
 public:
  // Without a name the framework derives one from the executable.
  explicit CWinApp(LPCSTR appName = nullptr);
  ~CWinApp() override;

  LPCSTR m_pszAppName;
  LPCSTR m_pszRegistryKey;
  HINSTANCE m_hInstance;
  LPSTR m_lpCmdLine;  // the command line without the program's name
  int m_nCmdShow;

  // Called once before InitInstance, before anything reaches the window
  // system; FALSE ends the program at once with exit code 0.
  virtual BOOL InitApplication();
  BOOL InitInstance() override;
  int Run() override;
  // Returns the exit code carried by the quit message.
  int ExitInstance() override;

 protected:
  // Records the settings base key; nothing is ever stored under it.
  void SetRegistryKey(LPCSTR key);
};

CWinApp* AfxGetApp();
CWinThread* AfxGetThread();

HINSTANCE AfxGetInstanceHandle();

// Start-up, called by WinMain: InitApplication, then InitInstance and, when
// it succeeds, Run. Returns Run's result, or 1 when InitInstance fails (after
// destroying a main window it left behind).
int AfxWinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int showCommand);

void AfxPostQuitMessage(int exitCode);

// Registers (once) and names a window class with these properties, whose
// window procedure is AfxWndProc.
LPCSTR AfxRegisterWndClass(UINT classStyle, HCURSOR cursor = nullptr, HBRUSH background = nullptr,
                           HICON icon = nullptr);
