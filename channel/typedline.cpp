/*
 * Carries out one typed line by table lookup. Perform has CSlashCommand::Parse read the line,
 * finds the row for the resulting kind and calls its action with the window's document. The
 * actions reach the application through that document, so pDoc must not be null; Usage alone does
 * without it and just shows a message box.
 */
#include "channel/typedline.h"

#include "app/tolmaven.h"
#include "app/usertext.h"
#include "channel/slashcommand.h"
#include "channel/tolmadoc.h"
#include "framework/base/AfxRes.h"
#include "framework/ui/AfxMessageBox.h"

void CTypedLine::Perform(CTolmavenDoc* pDoc, const CString& strLine) {
    struct Row {
        CSlashCommand::Kind nKind;
        Action action;
    };
    // Has a row for each kind; a kind without one would be dropped silently. kServer shares Quote
    // with kQuote because both carry a finished command line in strRest.
    static constexpr Row kActions[] = {
        {CSlashCommand::kText, &Text},    {CSlashCommand::kJoin, &Join},
        {CSlashCommand::kPart, &Part},    {CSlashCommand::kNick, &Nick},
        {CSlashCommand::kMsg, &Msg},      {CSlashCommand::kMe, &Me},
        {CSlashCommand::kQuote, &Quote},  {CSlashCommand::kQuit, &Quit},
        {CSlashCommand::kServer, &Quote}, {CSlashCommand::kUsage, &Usage},
    };
    const CSlashCommand command = CSlashCommand::Parse(strLine);
    for (const Row& row : kActions) {
        if (row.nKind == command.nKind) {
            row.action(pDoc, command);
            return;
        }
    }
}

void CTypedLine::Text(CTolmavenDoc* pDoc, const CSlashCommand& command) {
    CStringList lines(10);
    CUserText::PrivmsgLines(pDoc->GetChannelName(), command.strFirst, pDoc->m_pApp->m_strNickname,
                            lines);
    // pDoc goes with the lines because the document's title counts its waiting lines by that
    // pointer.
    pDoc->m_pApp->SendLines(lines, pDoc);
}

void CTypedLine::Join(CTolmavenDoc* pDoc, const CSlashCommand& command) {
    // A name of 15 passes; one of 16 brings up the prompt and no channel is opened.
    if (CheckLength(command.strFirst, kMaxChannel)) {
        pDoc->m_pApp->OpenChannel(command.strFirst);
    }
}

// The window closes as Disconnect From Server on it closes it, once the typed text is done.
void CTypedLine::Part(CTolmavenDoc* pDoc, const CSlashCommand&) {
    pDoc->m_pApp->CloseChannelLater(pDoc);
}

void CTypedLine::Nick(CTolmavenDoc* pDoc, const CSlashCommand& command) {
    // The limit is checked here because a typed name does not pass through the dialog's own field
    // check.
    if (CheckLength(command.strFirst, kMaxNickname)) {
        pDoc->m_pApp->SetNickname(command.strFirst);
    }
}

void CTypedLine::Msg(CTolmavenDoc* pDoc, const CSlashCommand& command) {
    CStringList lines(10);
    // The recipient comes from the command, not from the window's channel. Parse has already
    // turned a missing recipient or text into kUsage, so neither is empty here.
    CUserText::PrivmsgLines(command.strFirst, command.strRest, pDoc->m_pApp->m_strNickname, lines);
    pDoc->m_pApp->SendLines(lines, pDoc);
}

void CTypedLine::Me(CTolmavenDoc* pDoc, const CSlashCommand& command) {
    CStringList lines(10);
    // Goes to the window's own channel like Text, but the words are in strRest, since kMe fills no
    // strFirst.
    CUserText::ActionLines(pDoc->GetChannelName(), command.strRest, pDoc->m_pApp->m_strNickname,
                           lines);
    pDoc->m_pApp->SendLines(lines, pDoc);
}

void CTypedLine::Quote(CTolmavenDoc* pDoc, const CSlashCommand& command) {
    // Gets the text after /quote or /raw as typed, or for an unknown name the line with its first
    // word in upper case.
    pDoc->m_pApp->SendCommandLine(command.strRest, pDoc);
}

void CTypedLine::Quit(CTolmavenDoc* pDoc, const CSlashCommand& command) {
    // The reason is empty after a plain "/quit", which Parse accepts.
    pDoc->m_pApp->Disconnect(command.strRest);
}

void CTypedLine::Usage(CTolmavenDoc*, const CSlashCommand& command) {
    AfxMessageBox("Usage: " + command.strFirst, MB_ICONEXCLAMATION);
}

BOOL CTypedLine::CheckLength(const CString& strName, int nChars) {
    if (strName.GetLength() <= nChars) {
        return TRUE;
    }
    // AfxFormatString1 puts strings into a message, so the limit is first made into text.
    CString number;
    number.Format("%d", nChars);
    CString prompt;
    AfxFormatString1(prompt, AFX_IDP_PARSE_STRING_SIZE, number);
    AfxMessageBox(prompt, MB_ICONEXCLAMATION, AFX_IDP_PARSE_STRING_SIZE);
    return FALSE;
}
