// Framework-internal face of the widget behind a CEditView: the text edit of an editable pane
// or the text view of a read-only one. Positions and lengths count the edit control's units:
// characters of the shown text, 2 for each CR LF.
#pragma once

#include <string>
#include <string_view>

class AfxEditControl {
public:
    virtual ~AfxEditControl() = default;

    virtual void SetLimit(int nMax) = 0;
    virtual int Limit() const = 0;
    virtual int TextLength() const = 0;
    // nStart -1 removes the selection; nEnd -1 means the end of the text.
    virtual void SelectUnits(int nStart, int nEnd, bool bScroll) = 0;
    virtual void SelectionUnits(int& rStart, int& rEnd) const = 0;
    // Replaces the selection with the bytes; true when the text changed.
    virtual bool ReplaceSelection(std::string_view bytes, bool bCanUndo) = 0;
    virtual void SetAllText(std::string_view bytes) = 0;
    // Replaces the whole text with the text of another engine, whose bytes it gives back
    // unchanged until it changes.
    virtual void TakeAllText(std::string_view bytes) = 0;
    // The text with CR LF line ends.
    virtual std::string AllText() const = 0;
    virtual int LineCount() const = 0;
    virtual int LineFromUnit(int nUnit) const = 0;
    virtual int LineStartUnits(int nLine) const = 0;
    // Appends text that arrived, at the end, keeping the user's selection and view; a
    // highlighted append is drawn so that it stands out, where the control can.
    virtual void Append(std::string_view bytes, bool bHighlight) = 0;
    // The default handling of a character message.
    virtual void TypeChar(unsigned int nChar) = 0;
    virtual void Undo() = 0;
    virtual void Cut() = 0;
    virtual void Copy() = 0;
    virtual void Paste() = 0;
};
