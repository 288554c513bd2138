/*
 * Picks the label of an edit field by geometry alone. AfxFindDialogLabel scans the template twice
 * through Nearest, first with DistanceLeft and then with DistanceAbove, and returns a pointer into
 * the template's own item array.
 */
#include "framework/dialogs/DialogLabels.h"

#include <climits>

namespace {

bool IsTextLabel(const AFX_DLGITEM& item) {
    return item.nClass == AFX_CTRL_STATIC && (item.dwStyle & 0x0F) != SS_ICON &&
           item.pszText != nullptr && *item.pszText != '\0';
}

// Both ranges are half-open, so edges that merely touch do not count: 10 to 18 and 18 to 30 do not
// overlap.
bool Overlap(int a, int aSize, int b, int bSize) {
    return a < b + bSize && b < a + aSize;
}

// How far the label is from the field on the side it stands; INT_MAX when it stands elsewhere.
int DistanceLeft(const AFX_DLGITEM& label, const AFX_DLGITEM& field) {
    // A label at x 7, 40 wide, before a field at x 50 gives 50 - 47 = 3; a negative gap means it
    // reaches into the field.
    const int gap = field.x - (label.x + label.cx);
    return gap >= 0 && Overlap(label.y, label.cy, field.y, field.cy) ? gap : INT_MAX;
}

int DistanceAbove(const AFX_DLGITEM& label, const AFX_DLGITEM& field) {
    const int gap = field.y - (label.y + label.cy);
    return gap >= 0 && Overlap(label.x, label.cx, field.x, field.cx) ? gap : INT_MAX;
}

const AFX_DLGITEM* Nearest(const AFX_DLGTEMPLATE& t, const AFX_DLGITEM& field,
                           int (*distance)(const AFX_DLGITEM&, const AFX_DLGITEM&)) {
    const AFX_DLGITEM* best = nullptr;
    int bestDistance = INT_MAX;
    for (size_t i = 0; i < t.nItems; ++i) {
        if (!IsTextLabel(t.pItems[i])) {
            continue;
        }
        const int d = distance(t.pItems[i], field);
        // The strict comparison rejects INT_MAX and lets the earlier item win a tie.
        if (d < bestDistance) {
            best = &t.pItems[i];
            bestDistance = d;
        }
    }
    return best;
}

}  // namespace

const AFX_DLGITEM* AfxFindDialogLabel(const AFX_DLGTEMPLATE& t, size_t nItem) {
    if (nItem >= t.nItems || t.pItems[nItem].nClass != AFX_CTRL_EDIT) {
        return nullptr;
    }
    const AFX_DLGITEM& field = t.pItems[nItem];
    const AFX_DLGITEM* left = Nearest(t, field, DistanceLeft);
    return left != nullptr ? left : Nearest(t, field, DistanceAbove);
}
