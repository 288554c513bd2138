// Objects that receive commands and messages through static message maps.
//
// A message map is a table of entries, each binding a message (and, for WM_COMMAND, a command
// id) to a small thunk that calls the member function. Maps chain to the base class's map.
// Command routing walks several targets (view, document, template, frames, application); each
// target's OnCmdMsg tries its own map chain and then hands on.
#pragma once

#include "framework/base/CObject.h"
#include "framework/base/Types.h"

class CCmdTarget;

using AFX_PMSG = LRESULT (*)(CCmdTarget* pTarget, WPARAM wParam, LPARAM lParam);

struct AFX_MSGMAP_ENTRY {
    UINT nMessage;  // window message; WM_COMMAND for commands
    UINT nID;       // command id for WM_COMMAND, else 0
    AFX_PMSG pfn;   // null ends the table
};

struct AFX_MSGMAP {
    const AFX_MSGMAP* (*pfnGetBaseMap)();
    const AFX_MSGMAP_ENTRY* lpEntries;
};

class CCmdTarget : public CObject {
    DECLARE_DYNAMIC(CCmdTarget)

public:
    CCmdTarget() = default;
    CCmdTarget(const CCmdTarget&) = delete;
    CCmdTarget& operator=(const CCmdTarget&) = delete;

    // Offers command nID to this target's routing chain. With bExecute FALSE it only answers
    // whether some target in the chain handles the id (used to gray menu items).
    virtual BOOL OnCmdMsg(UINT nID, BOOL bExecute);

    // Looks the message up in this object's own map chain and calls the handler.
    // Returns TRUE when a handler was found; its result goes to *pResult.
    BOOL DispatchMapMessage(UINT nMessage, UINT nID, WPARAM wParam, LPARAM lParam,
                            LRESULT* pResult);
    BOOL HasMapEntry(UINT nMessage, UINT nID) const;

    virtual const AFX_MSGMAP* GetMessageMap() const;
    static const AFX_MSGMAP* GetThisMessageMap();

private:
    const AFX_MSGMAP_ENTRY* FindEntry(UINT nMessage, UINT nID) const;
};

#define DECLARE_MESSAGE_MAP()                     \
protected:                                        \
    static const AFX_MSGMAP* GetThisMessageMap(); \
    const AFX_MSGMAP* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)          \
    const AFX_MSGMAP* theClass::GetMessageMap() const { \
        return GetThisMessageMap();                     \
    }                                                   \
    const AFX_MSGMAP* theClass::GetThisMessageMap() {   \
        using ThisClass [[maybe_unused]] = theClass;    \
        using TheBaseClass = baseClass;                 \
        static const AFX_MSGMAP_ENTRY _messageEntries[] = {
#define END_MESSAGE_MAP()                                                                         \
    { 0, 0, nullptr }                                                                             \
    }                                                                                             \
    ;                                                                                             \
    static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, &_messageEntries[0]}; \
    return &messageMap;                                                                           \
    }

// Command handler: void memberFxn().
#define ON_COMMAND(id, memberFxn)                                                            \
    {WM_COMMAND, static_cast<UINT>(id), [](CCmdTarget* pTarget, WPARAM, LPARAM) -> LRESULT { \
         static_cast<ThisClass*>(pTarget)->memberFxn();                                      \
         return 0;                                                                           \
     }},

// Message handler: LRESULT memberFxn(WPARAM, LPARAM).
#define ON_MESSAGE(message, memberFxn)                                       \
    {static_cast<UINT>(message), 0,                                          \
     [](CCmdTarget* pTarget, WPARAM wParam, LPARAM lParam) -> LRESULT {      \
         return static_cast<ThisClass*>(pTarget)->memberFxn(wParam, lParam); \
     }},

// Character handler: void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags).
// wParam carries the character, lParam the repeat count (low word) and flags (high word).
#define ON_WM_CHAR()                                                                         \
    {WM_CHAR, 0, [](CCmdTarget* pTarget, WPARAM wParam, LPARAM lParam) -> LRESULT {          \
         static_cast<ThisClass*>(pTarget)->OnChar(static_cast<UINT>(wParam), LOWORD(lParam), \
                                                  HIWORD(lParam));                           \
         return 0;                                                                           \
     }},

// Close request of a window (close box, Alt+F4, Exit): void OnClose().
#define ON_WM_CLOSE()                                                  \
    {WM_CLOSE, 0, [](CCmdTarget* pTarget, WPARAM, LPARAM) -> LRESULT { \
         static_cast<ThisClass*>(pTarget)->OnClose();                  \
         return 0;                                                     \
     }},
