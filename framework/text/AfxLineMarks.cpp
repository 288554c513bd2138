/*
 * Keeps the hidden units and the highlight of lines by number, in an ordered map that SetHidden
 * and SetHighlighted fill only for lines with something to note. A running total of hidden units
 * is adjusted with every change, so it must never be bypassed.
 */
#include "framework/text/AfxLineMarks.h"

void AfxLineMarks::Clear() {
    m_marks.clear();
    m_nHiddenTotal = 0;
}

void AfxLineMarks::DropBefore(std::uint64_t nFirst) {
    // The map is sorted by line, so the loop can stop at the first line that stays.
    while (!m_marks.empty() && m_marks.begin()->first < nFirst) {
        m_nHiddenTotal -= m_marks.begin()->second.nHidden;
        m_marks.erase(m_marks.begin());
    }
}

void AfxLineMarks::Forget(std::map<std::uint64_t, Mark>::iterator it) {
    if (it->second.nHidden == 0 && !it->second.bHighlighted) {
        m_marks.erase(it);
    }
}

void AfxLineMarks::SetHidden(std::uint64_t nLine, int nUnits) {
    auto it = m_marks.find(nLine);
    if (it == m_marks.end()) {
        if (nUnits == 0) {
            return;
        }
        it = m_marks.emplace(nLine, Mark()).first;
    }
    // Adds only the difference: going from 3 to 5 raises the total by 2.
    m_nHiddenTotal += nUnits - it->second.nHidden;
    it->second.nHidden = nUnits;
    // Setting 0 removes the entry, unless a highlight still needs it.
    Forget(it);
}

void AfxLineMarks::SetHighlighted(std::uint64_t nLine) {
    m_marks[nLine].bHighlighted = true;
}

int AfxLineMarks::Hidden(std::uint64_t nLine) const {
    const auto it = m_marks.find(nLine);
    return it != m_marks.end() ? it->second.nHidden : 0;
}

bool AfxLineMarks::IsHighlighted(std::uint64_t nLine) const {
    const auto it = m_marks.find(nLine);
    return it != m_marks.end() && it->second.bHighlighted;
}

int AfxLineMarks::HiddenBefore(std::uint64_t nLine) const {
    int units = 0;
    for (auto it = m_marks.begin(); it != m_marks.end() && it->first < nLine; ++it) {
        units += it->second.nHidden;
    }
    return units;
}
