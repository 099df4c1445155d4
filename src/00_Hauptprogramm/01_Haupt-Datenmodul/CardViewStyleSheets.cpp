#include "CardViewStyleSheets.h"

namespace {

struct Set
{
    const char *name;
    const char *caption;
    QRgb captionRow, border, category, content, rowCaption, text;
};

// Plain sheets mark a card's kind softly; the highlighted variants carry the full colour set.
// Row captions are painted on the card's body (content), so they are dark on every sheet.
constexpr Set kSets[8] = {
    {"cxGridCardViewStyleSheetAnschriftenBereichsUebergreifend", "Brick", 0xE8D4CF, 0xB9A09A, 0xF2E6E3, 0xFBF7F6, 0x7A4B42, 0x202020},
    {"cxGridCardViewStyleSheetAnschriftenLieferschein", "Spruce", 0xD2E3DC, 0x9CB5AA, 0xE5EFEB, 0xF6FAF8, 0x3F6656, 0x202020},
    {"cxGridCardViewStyleSheetAnschriftenMarketing", "Wheat", 0xEFE6CC, 0xC5B88F, 0xF6F0E0, 0xFCFAF3, 0x7A6A35, 0x202020},
    {"cxGridCardViewStyleSheetAnschriftenRechnung", "Desert", 0xEBDCC8, 0xC0A887, 0xF4EADD, 0xFBF7F1, 0x7D5F36, 0x202020},
    {"cxGridCardViewStyleSheetAnschriftenBereichsUebergreifendStandar", "Brick", 0xA4473A, 0x7E3328, 0xC9776B, 0xF3DDD8, 0x7E3328, 0x1A0C0A},
    {"cxGridCardViewStyleSheetAnschriftenLieferscheinStandard", "Spruce", 0x3C7A62, 0x285A47, 0x6FA38F, 0xD8EBE3, 0x285A47, 0x0C1A14},
    {"cxGridCardViewStyleSheetAnschriftenMarketingStandard", "Wheat", 0xC9A94E, 0x9C8133, 0xE0C983, 0xF7EED3, 0x2A2208, 0x1E1806},
    {"cxGridCardViewStyleSheetAnschriftenRechnungStandard", "Desert", 0xB7864A, 0x8C6532, 0xD3AC7B, 0xF3E4CF, 0x6E4C22, 0x1E140A},
};

} // namespace

TCardViewStyleRepository::TCardViewStyleRepository(bool unscaled)
{
    for (int i = 0; i < 8; ++i) {
        const Set &s = kSets[i];
        m_sheets[size_t(i)] = {QString::fromLatin1(s.name), QString::fromLatin1(s.caption), QColor(s.captionRow),
                               QColor(s.border), QColor(s.category), QColor(s.content), QColor(s.rowCaption),
                               QColor(s.text), unscaled};
    }
}

int cardViewStyleSheetIndex(int adressArt, bool hervorgehoben)
{
    // Repository order: cross-area, delivery, marketing, invoice.
    int i = -1;
    switch (adressArt) {
    case 1: i = 0; break;
    case 2: i = 1; break;
    case 3: i = 3; break;
    case 4: i = 2; break;
    default: return -1;
    }
    return hervorgehoben ? i + 4 : i;
}
