// Message maps: a class lists the messages and commands it handles between BEGIN_MESSAGE_MAP
// and END_MESSAGE_MAP; a message no entry takes goes to the base class's map, and so on.
#pragma once

#include "gui/object.h"
#include "gui/win_messages.h"

class CCmdTarget;
class CDC;
class CWnd;

// Calls one handler with the message's arguments unpacked as the handler takes them.
using AFX_MSGHANDLER = LRESULT (*)(CCmdTarget* target, UINT message, WPARAM wParam, LPARAM lParam);

struct AFX_MSGMAP_ENTRY {
  UINT nMessage;  // the window message; WM_COMMAND for commands and notifications
  UINT nCode;     // notification code of a command (BN_CLICKED, EN_CHANGE, ...)
  UINT nID;       // first and last control id of a command
  UINT nLastID;
  AFX_MSGHANDLER pfn;
};

struct AFX_MSGMAP {
  const AFX_MSGMAP* (*pfnGetBaseMap)();
  const AFX_MSGMAP_ENTRY* lpEntries;
};

class CCmdTarget : public CObject {
  DECLARE_DYNAMIC(CCmdTarget)
 public:
  CCmdTarget();
  ~CCmdTarget() override;

  // Gives a command to the handler that the map names for it; FALSE when none does.
  virtual BOOL OnCmdMsg(UINT id, int code, WPARAM wParam, LPARAM lParam);

  // The first entry, along this map and its bases, for a message (and code and id).
  static const AFX_MSGMAP_ENTRY* FindMessageEntry(const AFX_MSGMAP* map, UINT message, UINT code, UINT id);

  virtual const AFX_MSGMAP* GetMessageMap() const;

 protected:
  static const AFX_MSGMAP* GetThisMessageMap();
};

#define DECLARE_MESSAGE_MAP()                   \
 protected:                                     \
  static const AFX_MSGMAP* GetThisMessageMap(); \
  const AFX_MSGMAP* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                      \
  const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
  const AFX_MSGMAP* theClass::GetThisMessageMap() {                                 \
    using ThisClass = theClass;                                                     \
    using TheBaseClass = baseClass;                                                 \
    static const AFX_MSGMAP_ENTRY entries[] = {
#define END_MESSAGE_MAP()                                                        \
  { 0, 0, 0, 0, nullptr }                                                        \
  }                                                                              \
  ;                                                                              \
  static_assert(sizeof(ThisClass) > 0);                                          \
  static const AFX_MSGMAP map = {&TheBaseClass::GetThisMessageMap, &entries[0]}; \
  return &map;                                                                   \
  }

// Handler entries. Handlers are members of the class whose map lists them (or of its bases).
#define ON_COMMAND(id, memberFxn)                               \
  {WM_COMMAND, 0, static_cast<UINT>(id), static_cast<UINT>(id), \
   [](CCmdTarget* target, UINT, WPARAM, LPARAM) -> LRESULT {    \
     (static_cast<ThisClass*>(target)->*(memberFxn))();         \
     return 0;                                                  \
   }},

#define ON_CONTROL(code, id, memberFxn)                                               \
  {WM_COMMAND, static_cast<UINT>(code), static_cast<UINT>(id), static_cast<UINT>(id), \
   [](CCmdTarget* target, UINT, WPARAM, LPARAM) -> LRESULT {                          \
     (static_cast<ThisClass*>(target)->*(memberFxn))();                               \
     return 0;                                                                        \
   }},

#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
#define ON_EN_CHANGE(id, memberFxn) ON_CONTROL(EN_CHANGE, id, memberFxn)
#define ON_EN_SETFOCUS(id, memberFxn) ON_CONTROL(EN_SETFOCUS, id, memberFxn)
#define ON_EN_KILLFOCUS(id, memberFxn) ON_CONTROL(EN_KILLFOCUS, id, memberFxn)

#define ON_MESSAGE(message, memberFxn)                                                                          \
  {static_cast<UINT>(message), 0, 0, 0, [](CCmdTarget* target, UINT, WPARAM wParam, LPARAM lParam) -> LRESULT { \
     return (static_cast<ThisClass*>(target)->*(memberFxn))(wParam, lParam);                                    \
   }},

#define ON_WM_TIMER()                                                                  \
  {WM_TIMER, 0, 0, 0, [](CCmdTarget* target, UINT, WPARAM wParam, LPARAM) -> LRESULT { \
     static_cast<ThisClass*>(target)->OnTimer(static_cast<UINT_PTR>(wParam));          \
     return 0;                                                                         \
   }},

#define ON_WM_PAINT()                                                           \
  {WM_PAINT, 0, 0, 0, [](CCmdTarget* target, UINT, WPARAM, LPARAM) -> LRESULT { \
     static_cast<ThisClass*>(target)->OnPaint();                                \
     return 0;                                                                  \
   }},

#define ON_WM_CLOSE()                                                           \
  {WM_CLOSE, 0, 0, 0, [](CCmdTarget* target, UINT, WPARAM, LPARAM) -> LRESULT { \
     static_cast<ThisClass*>(target)->OnClose();                                \
     return 0;                                                                  \
   }},

#define ON_WM_DESTROY()                                                           \
  {WM_DESTROY, 0, 0, 0, [](CCmdTarget* target, UINT, WPARAM, LPARAM) -> LRESULT { \
     static_cast<ThisClass*>(target)->OnDestroy();                                \
     return 0;                                                                    \
   }},

#define ON_WM_SHOWWINDOW()                                                                                \
  {WM_SHOWWINDOW, 0, 0, 0, [](CCmdTarget* target, UINT, WPARAM wParam, LPARAM lParam) -> LRESULT {        \
     static_cast<ThisClass*>(target)->OnShowWindow(static_cast<BOOL>(wParam), static_cast<UINT>(lParam)); \
     return 0;                                                                                            \
   }},

// Every WM_CTLCOLOR... message comes to OnCtlColor, with the kind of request (CTLCOLOR_...).
#define ON_WM_CTLCOLOR()                                                                                          \
  {WM_CTLCOLOR, 0, 0, 0, [](CCmdTarget* target, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {          \
     return afxDispatchCtlColor(                                                                                  \
         static_cast<ThisClass*>(target), message, wParam, lParam,                                                \
         [](ThisClass* self, CDC* dc, CWnd* control, UINT kind) { return self->OnCtlColor(dc, control, kind); }); \
   }},
