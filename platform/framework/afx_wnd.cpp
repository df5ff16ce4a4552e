// Framework windows: run-time classes, message maps, CWnd and CFrameWnd.
#include <map>
#include <string>
#include <vector>

#include "platform/afx.h"

// ---- run-time classes --------------------------------------------------

BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* base) const {
  for (const CRuntimeClass* c = this; c != nullptr; c = c->m_pBaseClass) {
    if (c == base) return TRUE;
  }
  return FALSE;
}

const CRuntimeClass CObject::classCObject = {"CObject", static_cast<int>(sizeof(CObject)), nullptr};
const CRuntimeClass* CObject::GetRuntimeClass() const {
  return &classCObject;
}
BOOL CObject::IsKindOf(const CRuntimeClass* cls) const {
  return GetRuntimeClass()->IsDerivedFrom(cls);
}

const CRuntimeClass CCmdTarget::classCCmdTarget = {"CCmdTarget", static_cast<int>(sizeof(CCmdTarget)),
                                                   &CObject::classCObject};
const CRuntimeClass* CCmdTarget::GetRuntimeClass() const {
  return &classCCmdTarget;
}

IMPLEMENT_DYNAMIC(CWnd, CCmdTarget)
IMPLEMENT_DYNAMIC(CFrameWnd, CWnd)

// ---- message maps ------------------------------------------------------

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap() {
  static const AFX_MSGMAP_ENTRY entries[] = {{0, nullptr}};
  static const AFX_MSGMAP map = {nullptr, &entries[0]};
  return &map;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const {
  return GetThisMessageMap();
}

const AFX_MSGMAP_ENTRY* CCmdTarget::FindMessageEntry(UINT message) const {
  for (const AFX_MSGMAP* map = GetMessageMap(); map != nullptr;
       map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
    for (const AFX_MSGMAP_ENTRY* entry = map->lpEntries; entry->pfn != nullptr; ++entry) {
      if (entry->nMessage == message) return entry;
    }
  }
  return nullptr;
}

// ---- CWnd ----------------------------------------------------------------

namespace {

// Window objects by handle; a window's object is attached on its first message.
std::map<HWND, CWnd*>& AttachedWindows() {
  static std::map<HWND, CWnd*> windows;
  return windows;
}

// The object whose window is being created, attached to the new handle by
// the first message the window receives.
CWnd* g_creating = nullptr;

// Objects whose window is being created, innermost last, each with whether
// it has been destroyed meanwhile: a creation that fails must delete its
// frame exactly once, whoever got to it first.
struct Creation {
  CWnd* wnd;
  bool destroyed;
};
std::vector<Creation*>& Creations() {
  static std::vector<Creation*> creations;
  return creations;
}

// The messages being handled, innermost last, for Default().
std::vector<MSG>& CurrentMessages() {
  static std::vector<MSG> stack;
  return stack;
}

}  // namespace

CWnd::CWnd() : m_hWnd(nullptr) {}

CWnd::~CWnd() {
  if (m_hWnd != nullptr) {
    // Destroyed while its window still exists: take the window down without
    // letting it call back into a half-destroyed object.
    HWND hwnd = Detach();
    ::DestroyWindow(hwnd);
  }
  // No handle may lead to this object any more, even one it let go of.
  auto& windows = AttachedWindows();
  for (auto it = windows.begin(); it != windows.end();) it = it->second == this ? windows.erase(it) : ++it;
  for (Creation* creation : Creations()) {
    if (creation->wnd == this) creation->destroyed = true;
  }
}

CWnd* CWnd::FromHandle(HWND hWnd) {
  auto& windows = AttachedWindows();
  auto it = windows.find(hWnd);
  return it == windows.end() ? nullptr : it->second;
}

HWND CWnd::Detach() {
  HWND hwnd = m_hWnd;
  if (hwnd != nullptr) AttachedWindows().erase(hwnd);
  m_hWnd = nullptr;
  return hwnd;
}

LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  CWnd* wnd = CWnd::FromHandle(hWnd);
  if (wnd == nullptr && g_creating != nullptr) {
    wnd = g_creating;
    g_creating = nullptr;
    wnd->m_hWnd = hWnd;
    AttachedWindows()[hWnd] = wnd;
  }
  if (wnd == nullptr) return DefWindowProcA(hWnd, message, wParam, lParam);
  CurrentMessages().push_back(MSG{hWnd, message, wParam, lParam, 0, {0, 0}});
  const LRESULT result = wnd->WindowProc(message, wParam, lParam);  // may delete wnd
  CurrentMessages().pop_back();
  return result;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (const AFX_MSGMAP_ENTRY* entry = FindMessageEntry(message)) return entry->pfn(this, wParam, lParam);
  return DefWindowProc(message, wParam, lParam);
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  return ::DefWindowProcA(m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::Default() {
  const auto& stack = CurrentMessages();
  if (stack.empty()) return 0;
  const MSG& current = stack.back();
  return DefWindowProc(current.message, current.wParam, current.lParam);
}

BOOL CWnd::PreCreateWindow(CREATESTRUCT&) {
  return TRUE;
}

BOOL CWnd::CreateEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                    int height, HWND parent, HMENU menu, void* createParam) {
  CREATESTRUCT cs{createParam, AfxGetInstanceHandle(),   menu,       parent,    height, width, y,
                  x,           static_cast<LONG>(style), windowName, className, exStyle};
  if (!PreCreateWindow(cs)) {
    PostNcDestroy();
    return FALSE;
  }
  Creation creation{this, false};
  Creations().push_back(&creation);
  g_creating = this;
  HWND hwnd =
      ::CreateWindowExA(cs.dwExStyle, cs.lpszClass, cs.lpszName, static_cast<DWORD>(cs.style), cs.x, cs.y,
                        cs.cx, cs.cy, cs.hwndParent, cs.hMenu, AfxGetInstanceHandle(), cs.lpCreateParams);
  Creations().pop_back();
  // Usually the window's last message has deleted a frame object on
  // failure: `this` must not be touched then.
  if (creation.destroyed) return FALSE;
  if (g_creating == this) g_creating = nullptr;  // refused before the window ever reached us
  if (hwnd == nullptr) {
    // The creation failed but the window's last message never reached this
    // object: the window system refused it early, or a teardown that could
    // not destroy the window let go of it.
    PostNcDestroy();
    return FALSE;
  }
  return TRUE;
}

BOOL CWnd::DestroyWindow() {
  if (m_hWnd == nullptr) return FALSE;
  return ::DestroyWindow(m_hWnd);
}

BOOL CWnd::ShowWindow(int cmdShow) {
  return ::ShowWindow(m_hWnd, cmdShow);
}
void CWnd::UpdateWindow() {
  ::UpdateWindow(m_hWnd);
}

int CWnd::MessageBox(LPCSTR text, LPCSTR caption, UINT type) {
  return ::MessageBoxA(m_hWnd, text, caption, type);
}

void CWnd::PostNcDestroy() {}

int CWnd::OnCreate(LPCREATESTRUCT) {
  return static_cast<int>(Default());
}
void CWnd::OnClose() {
  Default();
}
void CWnd::OnPaint() {
  Default();
}
void CWnd::OnSize(UINT, int, int) {
  Default();
}
void CWnd::OnSetFocus(CWnd*) {
  Default();
}
BOOL CWnd::OnQueryNewPalette() {
  return static_cast<BOOL>(Default());
}
void CWnd::OnPaletteChanged(CWnd*) {
  Default();
}
void CWnd::OnActivateApp(BOOL, DWORD) {
  Default();
}
void CWnd::OnKeyDown(UINT, UINT, UINT) {
  Default();
}

void CWnd::OnNcDestroy() {
  CWinThread* thread = AfxGetThread();
  if (thread != nullptr && thread->m_pMainWnd == this) {
    AfxPostQuitMessage(0);
    thread->m_pMainWnd = nullptr;
  }
  Default();
  Detach();
  PostNcDestroy();  // a frame deletes itself here
}

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
ON_WM_NCDESTROY()
END_MESSAGE_MAP()

// ---- CFrameWnd -------------------------------------------------------------

const RECT CFrameWnd::rectDefault = {CW_USEDEFAULT, CW_USEDEFAULT, 0, 0};

BOOL CFrameWnd::Create(LPCSTR className, LPCSTR windowName, DWORD style, const RECT& rect, CWnd* parent,
                       LPCSTR, DWORD exStyle, CCreateContext* context) {
  const bool defaultRect = rect.left == CW_USEDEFAULT;
  const int width = defaultRect ? CW_USEDEFAULT : rect.right - rect.left;
  const int height = defaultRect ? CW_USEDEFAULT : rect.bottom - rect.top;
  return CreateEx(exStyle, className, windowName, style, rect.left, rect.top, width, height,
                  parent ? parent->m_hWnd : nullptr, nullptr, context);
}

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCT& cs) {
  if (cs.lpszClass == nullptr) {
    cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, LoadCursorA(nullptr, IDC_ARROW));
  }
  // Frames get a sunken client edge unless the frame says otherwise.
  cs.dwExStyle |= WS_EX_CLIENTEDGE;
  return TRUE;
}

BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext*) {
  return TRUE;
}

int CFrameWnd::OnCreate(LPCREATESTRUCT cs) {
  if (CWnd::OnCreate(cs) == -1) return -1;
  auto* context = static_cast<CCreateContext*>(cs->lpCreateParams);
  // A failing OnCreateClient may have destroyed the window and with it this
  // object: nothing here touches the object afterwards.
  return OnCreateClient(cs, context) ? 0 : -1;
}

void CFrameWnd::OnClose() {
  DestroyWindow();
}

void CFrameWnd::PostNcDestroy() {
  delete this;
}

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
ON_WM_CREATE()
ON_WM_CLOSE()
END_MESSAGE_MAP()

// ---- CPaintDC ----------------------------------------------------------------

CPaintDC::CPaintDC(CWnd* wnd) : m_hDC(nullptr), m_ps{}, m_hWnd(wnd ? wnd->m_hWnd : nullptr) {
  m_hDC = BeginPaint(m_hWnd, &m_ps);
}

CPaintDC::~CPaintDC() {
  EndPaint(m_hWnd, &m_ps);
}
