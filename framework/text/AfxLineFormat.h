// Framework-internal reading of the formatting codes in one line of a read-only pane: bold
// (0x02), italic (0x1D), underline (0x1F), strike-through (0x1E), monospace (0x11), reverse
// (0x16), reset (0x0F), colours by number (0x03 fg[,bg], 0 to 98, 99 the pane's own) and by
// hex (0x04 RRGGBB[,RRGGBB]). Formatting ends at the end of the line. The codes and their
// parameters stay characters of the line but are not shown: they take no room, and Copy and
// the screen reader get the line without them.
#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QTextLayout>
#include <string_view>
#include <utility>
#include <vector>

class QPalette;

class AfxLineFormat {
public:
    struct Style {
        bool bBold = false;
        bool bItalic = false;
        bool bUnderline = false;
        bool bStrike = false;
        bool bMono = false;
        bool bReverse = false;
        QColor fg;  // invalid: the pane's own
        QColor bg;
        bool operator==(const Style&) const = default;
    };
    // Columns of the line with one style; together the runs cover the line.
    struct Run {
        int nStart;
        int nEnd;
        Style style;
    };

    // A line without codes: one plain run.
    explicit AfxLineFormat(int nLength = 0);
    // Reads the codes of a line as decoded, before any character is replaced by a symbol.
    explicit AfxLineFormat(QStringView line);

    static bool IsCode(char16_t ch);
    // Whether the bytes hold a formatting code at all; lines without one need no reading.
    static bool HasCode(std::string_view bytes);

    // The columns of the codes and their parameters, as [start, end) pairs in order.
    const std::vector<std::pair<int, int>>& Hidden() const { return m_hidden; }
    int HiddenUnits() const;
    const std::vector<Run>& Runs() const { return m_runs; }
    // The characters of the shown line between two columns, without the codes.
    QString Visible(QStringView shown, int nFrom, int nTo) const;
    // Visible characters before a column, and the column before which n are visible.
    int VisibleBefore(int nColumn) const;
    int ColumnOfVisible(int nVisible) const;
    // The colours and fonts of the runs on a pane with this palette; a highlighted line is
    // bold on the highlight colour made light. Empty for a plain line.
    QList<QTextLayout::FormatRange> Formats(const QPalette& palette, bool bHighlighted) const;
    // The style of a run as drawn: reverse applied, and text whose colour equals its
    // background in the pane's text colour.
    static QTextCharFormat Drawn(const Style& style, const QPalette& palette, bool bHighlighted);
    // The highlight colour made light: the background of a highlighted line.
    static QColor LightHighlight(const QPalette& palette);

private:
    void Read(QStringView line);
    void AddRun(int nStart, int nEnd, const Style& style);

    std::vector<std::pair<int, int>> m_hidden;
    std::vector<Run> m_runs;
};
