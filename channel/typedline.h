// Carries out one line typed into a channel window's input pane: channel text becomes PRIVMSGs
// to the window's channel, a '/' command acts as the menu command it stands for (CSlashCommand).
#pragma once

#include "framework/base/CString.h"

class CTolmavenDoc;
struct CSlashCommand;

class CTypedLine {
public:
    static void Perform(CTolmavenDoc* pDoc, const CString& strLine);

    // The longest names that the Join Channel and Set Nickname dialogs take.
    static constexpr int kMaxChannel = 15;
    static constexpr int kMaxNickname = 9;

private:
    using Action = void (*)(CTolmavenDoc* pDoc, const CSlashCommand& command);

    static void Text(CTolmavenDoc* pDoc, const CSlashCommand& command);
    static void Join(CTolmavenDoc* pDoc, const CSlashCommand& command);
    static void Part(CTolmavenDoc* pDoc, const CSlashCommand& command);
    static void Nick(CTolmavenDoc* pDoc, const CSlashCommand& command);
    static void Msg(CTolmavenDoc* pDoc, const CSlashCommand& command);
    static void Me(CTolmavenDoc* pDoc, const CSlashCommand& command);
    static void Quote(CTolmavenDoc* pDoc, const CSlashCommand& command);
    static void Quit(CTolmavenDoc* pDoc, const CSlashCommand& command);
    static void Usage(CTolmavenDoc* pDoc, const CSlashCommand& command);
    // The prompt of a dialog field longer than nChars; FALSE when strName is too long.
    static BOOL CheckLength(const CString& strName, int nChars);
};
