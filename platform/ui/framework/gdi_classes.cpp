// CGdiObject, CBrush, CDC, CPaintDC and CClientDC.
#include "gui/gdi.h"
#include "gui/wnd.h"

IMPLEMENT_DYNAMIC(CGdiObject, CObject)
IMPLEMENT_DYNAMIC(CBrush, CGdiObject)
IMPLEMENT_DYNAMIC(CDC, CObject)
IMPLEMENT_DYNAMIC(CPaintDC, CDC)
IMPLEMENT_DYNAMIC(CClientDC, CDC)

CGdiObject::~CGdiObject() { DeleteObject(); }

// On success the wrapper owns the object and deletes it in its destructor. It refuses a null
// handle, and a second one while it still holds the first; after FALSE the caller still owns what
// it passed.
BOOL CGdiObject::Attach(HGDIOBJ object) {
  if (m_hObject != nullptr || object == nullptr) return FALSE;
  m_hObject = object;
  return TRUE;
}

HGDIOBJ CGdiObject::Detach() {
  HGDIOBJ object = m_hObject;
  m_hObject = nullptr;
  return object;
}

// Detach empties the member before the deletion, so a later call, or the destructor, finds null
// and does not delete the same object twice.
BOOL CGdiObject::DeleteObject() {
  if (m_hObject == nullptr) return FALSE;
  return ::DeleteObject(Detach());
}

CBrush::CBrush(COLORREF color) { CreateSolidBrush(color); }
CBrush::~CBrush() = default;

BOOL CBrush::CreateSolidBrush(COLORREF color) { return Attach(reinterpret_cast<HGDIOBJ>(::CreateSolidBrush(color))); }

// CreateCompatibleDC sets ownsDC_ and Attach does not, so a handle that was merely attached is
// left for whoever obtained it.
CDC::~CDC() {
  if (ownsDC_) DeleteDC();
}

BOOL CDC::Attach(HDC dc) {
  if (m_hDC != nullptr || dc == nullptr) return FALSE;
  m_hDC = dc;
  return TRUE;
}

// Gives up ownership together with the handle: from here on the caller must release it. The paint
// and client classes rely on this to keep the base destructor away from their handles.
HDC CDC::Detach() {
  HDC dc = m_hDC;
  m_hDC = nullptr;
  ownsDC_ = false;
  return dc;
}

BOOL CDC::CreateCompatibleDC(CDC* dc) {
  if (m_hDC != nullptr) return FALSE;
  m_hDC = ::CreateCompatibleDC(dc == nullptr ? nullptr : dc->m_hDC);
  ownsDC_ = m_hDC != nullptr;
  return m_hDC != nullptr ? TRUE : FALSE;
}

BOOL CDC::DeleteDC() {
  if (m_hDC == nullptr) return FALSE;
  return ::DeleteDC(Detach());
}

COLORREF CDC::SetTextColor(COLORREF color) { return ::SetTextColor(m_hDC, color); }
COLORREF CDC::GetTextColor() const { return ::GetTextColor(m_hDC); }
COLORREF CDC::SetBkColor(COLORREF color) { return ::SetBkColor(m_hDC, color); }
COLORREF CDC::GetBkColor() const { return ::GetBkColor(m_hDC); }
int CDC::SetBkMode(int mode) { return ::SetBkMode(m_hDC, mode); }
int CDC::GetBkMode() const { return ::GetBkMode(m_hDC); }
int CDC::SetStretchBltMode(int mode) { return ::SetStretchBltMode(m_hDC, mode); }
int CDC::GetStretchBltMode() const { return ::GetStretchBltMode(m_hDC); }

// A null result does not by itself mean failure: a new memory DC holds no bitmap, so its first
// successful selection also returns null.
HBITMAP CDC::SelectObject(HBITMAP bitmap) { return ::SelectObject(m_hDC, bitmap); }

BOOL CDC::StretchBlt(int x, int y, int width, int height, CDC* source, int xSource, int ySource, int widthSource,
                     int heightSource, DWORD rop) {
  if (source == nullptr) return FALSE;
  return ::StretchBlt(m_hDC, x, y, width, height, source->m_hDC, xSource, ySource, widthSource, heightSource, rop);
}

BOOL CDC::BitBlt(int x, int y, int width, int height, CDC* source, int xSource, int ySource, DWORD rop) {
  if (source == nullptr) return FALSE;
  return ::BitBlt(m_hDC, x, y, width, height, source->m_hDC, xSource, ySource, rop);
}

void CDC::FillRect(LPCRECT rect, CBrush* brush) {
  if (brush != nullptr) ::FillRect(m_hDC, rect, *brush);
}

// The brush lives for this call only; its destructor deletes it once the rectangle is filled.
void CDC::FillSolidRect(LPCRECT rect, COLORREF color) {
  CBrush brush(color);
  ::FillRect(m_hDC, rect, brush);
}

// The window must not be null. Its handle is copied, and m_ps is kept as a member, because
// EndPaint needs both when the object goes out of scope.
CPaintDC::CPaintDC(CWnd* window) : m_hWnd(window->m_hWnd) { Attach(::BeginPaint(m_hWnd, &m_ps)); }

CPaintDC::~CPaintDC() {
  // Emptying the base first leaves EndPaint alone to finish with the DC.
  Detach();
  ::EndPaint(m_hWnd, &m_ps);
}

CClientDC::CClientDC(CWnd* window) : m_hWnd(window == nullptr ? nullptr : window->m_hWnd) { Attach(::GetDC(m_hWnd)); }

CClientDC::~CClientDC() { ::ReleaseDC(m_hWnd, Detach()); }
