// Framework-internal marks of the lines of a read-only pane, kept only for the lines that have
// one: the units their formatting codes take, and whether the application highlighted them.
// Lines are numbered from the first line the pane ever held, so a mark stays with its line
// when older lines are dropped.
#pragma once

#include <cstdint>
#include <map>

class AfxLineMarks {
public:
    void Clear();
    // Forgets the lines before nFirst.
    void DropBefore(std::uint64_t nFirst);
    // Units of a line's codes; 0 forgets them.
    void SetHidden(std::uint64_t nLine, int nUnits);
    void SetHighlighted(std::uint64_t nLine);
    int Hidden(std::uint64_t nLine) const;
    bool IsHighlighted(std::uint64_t nLine) const;
    int HiddenTotal() const { return m_nHiddenTotal; }
    // Units of the codes of the lines before nLine.
    int HiddenBefore(std::uint64_t nLine) const;

    struct Mark {
        int nHidden = 0;
        bool bHighlighted = false;
    };
    const std::map<std::uint64_t, Mark>& All() const { return m_marks; }

private:
    void Forget(std::map<std::uint64_t, Mark>::iterator it);

    std::map<std::uint64_t, Mark> m_marks;
    int m_nHiddenTotal = 0;
};
