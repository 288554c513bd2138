#include "framework/dialogs/DDX.h"

#include <algorithm>
#include <climits>

#include "framework/base/AfxRes.h"
#include "framework/ui/AfxMessageBox.h"

namespace {

constexpr int kMaxNumberText = 31;  // characters of a number field that are read

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

CString Decimal(int value) {
    CString text;
    text.Format("%d", value);
    return text;
}

}  // namespace

BOOL AfxParseInt(const CString& text, int& rValue) {
    const int length = text.GetLength();
    int i = 0;
    while (i < length && IsBlank(text[i])) {
        ++i;
    }
    const bool negative = i < length && text[i] == '-';
    if (i < length && (text[i] == '-' || text[i] == '+')) {
        ++i;
    }
    if (i == length || !IsDigit(text[i])) {
        return FALSE;
    }
    long long magnitude = 0;
    for (; i < length && IsDigit(text[i]); ++i) {
        magnitude = std::min(magnitude * 10 + (text[i] - '0'), static_cast<long long>(INT_MAX) + 1);
    }
    while (i < length && IsBlank(text[i])) {
        ++i;
    }
    if (i != length) {
        return FALSE;
    }
    const long long signedValue = negative ? -magnitude : magnitude;
    rValue = static_cast<int>(std::clamp<long long>(signedValue, INT_MIN, INT_MAX));
    return TRUE;
}

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value) {
    if (pDX->HasFailed()) {
        return;
    }
    CWnd* control = pDX->PrepareEditCtrl(nIDC);
    if (control == nullptr) {
        return;
    }
    if (pDX->m_bSaveAndValidate) {
        control->GetWindowText(value);
    } else {
        control->SetWindowText(value);
    }
}

void DDX_Text(CDataExchange* pDX, int nIDC, int& value) {
    if (pDX->HasFailed()) {
        return;
    }
    CWnd* control = pDX->PrepareEditCtrl(nIDC);
    if (control == nullptr) {
        return;
    }
    if (!pDX->m_bSaveAndValidate) {
        control->SetWindowText(Decimal(value));
        return;
    }
    CString text;
    control->GetWindowText(text);
    int parsed = 0;
    if (!AfxParseInt(text.Left(kMaxNumberText), parsed)) {
        AfxMessageBox(AFX_IDP_PARSE_INT, MB_OK);
        pDX->Fail();
        return;
    }
    value = parsed;
}

void DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars) {
    if (pDX->HasFailed() || !pDX->m_bSaveAndValidate || value.GetLength() <= nChars) {
        return;
    }
    CString prompt;
    AfxFormatString1(prompt, AFX_IDP_PARSE_STRING_SIZE, Decimal(nChars));
    AfxMessageBox(prompt, MB_ICONEXCLAMATION, AFX_IDP_PARSE_STRING_SIZE);
    pDX->Fail();
}

void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal) {
    if (pDX->HasFailed() || !pDX->m_bSaveAndValidate || (value >= minVal && value <= maxVal)) {
        return;
    }
    CString prompt;
    AfxFormatString2(prompt, AFX_IDP_PARSE_INT_RANGE, Decimal(minVal), Decimal(maxVal));
    AfxMessageBox(prompt, MB_ICONEXCLAMATION, AFX_IDP_PARSE_INT_RANGE);
    pDX->Fail();
}
