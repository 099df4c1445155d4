#pragma once

// The card-view style sheets of the address cards: one per address kind, each with a
// highlighted variant (named ...Standard) for the contact's current address of that kind, and
// an unscaled copy of every sheet for windows that are not scaled.

#include <QColor>
#include <QString>
#include <array>

struct TCardViewStyleSheet
{
    QString Name;
    QString Caption;     // the colour set
    QColor CaptionRow;   // the card's caption row
    QColor CardBorder;
    QColor CategoryRow;
    QColor Content;      // the card's background
    QColor RowCaption;   // the caption of each row
    QColor Text;
    bool Unscaled = false;
};

class TCardViewStyleRepository
{
public:
    // The eight sheets in the order of the repository: the four kinds, then their variants.
    explicit TCardViewStyleRepository(bool unscaled = false);
    const std::array<TCardViewStyleSheet, 8> &sheets() const { return m_sheets; }
    const TCardViewStyleSheet &at(int index) const { return m_sheets.at(size_t(index)); }

private:
    std::array<TCardViewStyleSheet, 8> m_sheets;
};

// Index in the repository of the sheet for an address kind (1 cross-area, 2 delivery, 3 invoice,
// 4 marketing) and its highlighted variant; -1 for any other kind.
int cardViewStyleSheetIndex(int adressArt, bool hervorgehoben);
