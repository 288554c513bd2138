// Framework-internal: the toolkit dialog behind a CDialog, built from a dialog template.
// Buttons send their id as a command to the dialog's window; Escape and the close box send
// IDCANCEL, so the dialog's own OnCancel decides. Enter presses the default button, also in
// a multi-line field, where Ctrl+Enter types the line break.
#pragma once

#include <QDialog>

#include "framework/dialogs/DialogResource.h"

class AfxDialogWidget : public QDialog {
public:
    AfxDialogWidget(const AFX_DLGTEMPLATE& dialogTemplate, QWidget* parent);

    // Gives the focus to the first control that is a tab stop.
    void FocusFirstTabStop();

    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Build(const AFX_DLGTEMPLATE& dialogTemplate);
    QWidget* MakeControl(const AFX_DLGITEM& item);
    QRect Scale(int x, int y, int cx, int cy) const;
    void PressDefaultButton();
    // Sends the command to the dialog window attached to this widget.
    void SendCommand(int nID);

    int m_baseX = 6;   // pixels per 4 dialog units across
    int m_baseY = 13;  // pixels per 8 dialog units down
    QWidget* m_firstTabStop = nullptr;
};
