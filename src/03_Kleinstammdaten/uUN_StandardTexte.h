#pragma once

// The default lead-in and closing texts of every document type and dunning level, and the
// dunning subjects, per document language, as stored rich-text bytes. Document editors and the
// dunning run copy them into a new document.

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyEnums.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>

namespace db { class FbTransaction; }

namespace ferolt::lookups {

// The default texts of one language. Document type codes: 0 quote, 1 order, 2 delivery note,
// 3 invoice, 4 credit note, 6 letter, 7 purchase order, 8 price request; 5 (dunning letter)
// goes by dunning level 1 to 4.
class TStandardText
{
public:
    // 254 without a target; otherwise the target gets a copy of the stored text (empty for a
    // code without texts) and 0.
    std::uint8_t HoleStandardEinleitungsTextZuVorgangsArt(int VorgangsArt, QByteArray *GesuchterEinleitungsText) const;
    std::uint8_t HoleStandardSchlussTextZuVorgangsArt(int VorgangsArt, QByteArray *GesuchterSchlussText) const;
    std::uint8_t HoleStandardEinleitungsTextZuMahnstufe(int Mahnstufe, QByteArray *GesuchterEinleitungsText) const;
    std::uint8_t HoleStandardSchlussTextZuMahnstufe(int Mahnstufe, QByteArray *GesuchterSchlussText) const;
    QString HoleBetreffZuMahnstufe(int Mahnstufe) const;

    // Codes and levels without texts are ignored.
    void SetzeEinleitungsTextZuVorgangsArt(const QByteArray &AktuellerText, int VorgangsArt);
    void SetzeSchlussTextZuVorgangsArt(const QByteArray &AktuellerText, int VorgangsArt);
    void SetzeEinleitungsTextZuMahnstufe(const QByteArray &AktuellerText, int Mahnstufe);
    void SetzeSchlussTextZuMahnstufe(const QByteArray &AktuellerText, int Mahnstufe);
    void SetzeBetreffZuMahnstufe(const QString &AktuellerText, int Mahnstufe);

    // Empties every text, the dunning subjects included.
    void TexteLoeschen();

    QByteArray stEinleitungsTextAngebote, stSchlussTextAngebote;
    QByteArray stEinleitungsTextAuftraege, stSchlussTextAuftraege;
    QByteArray stEinleitungsTextLieferscheine, stSchlussTextLieferscheine;
    QByteArray stEinleitungsTextRechnungen, stSchlussTextRechnungen;
    QByteArray stEinleitungsTextMahnungen_Stufe1, stSchlussTextMahnungen_Stufe1;
    QString stBetreffMahungen_Stufe1;
    QByteArray stEinleitungsTextMahnungen_Stufe2, stSchlussTextMahnungen_Stufe2;
    QString stBetreffMahungen_Stufe2;
    QByteArray stEinleitungsTextMahnungen_Stufe3, stSchlussTextMahnungen_Stufe3;
    QString stBetreffMahungen_Stufe3;
    QByteArray stEinleitungsTextMahnungen_Stufe4, stSchlussTextMahnungen_Stufe4;
    QString stBetreffMahungen_Stufe4;
    QByteArray stEinleitungsTextGutschriften, stSchlussTextGutschriften;
    QByteArray stEinleitungsTextBriefe, stSchlussTextBriefe;
    QByteArray stEinleitungsTextPreisanfragen, stSchlussTextPreisanfragen;
    QByteArray stEinleitungsTextBestellungen, stSchlussTextBestellungen;

private:
    struct Paar
    {
        QByteArray *einleitung = nullptr;
        QByteArray *schluss = nullptr;
        QString *betreff = nullptr;
    };
    Paar zuVorgangsArt(int VorgangsArt);
    Paar zuMahnstufe(int Mahnstufe);
    Paar zuVorgangsArt(int VorgangsArt) const { return const_cast<TStandardText *>(this)->zuVorgangsArt(VorgangsArt); }
    Paar zuMahnstufe(int Mahnstufe) const { return const_cast<TStandardText *>(this)->zuMahnstufe(Mahnstufe); }
};

class TStandardTexte
{
public:
    // Reads the default rows (DEFAULT_TEMPLATE = -1) of the document kinds anew. 0 done, 254 no
    // company database connected; a database error is raised to the caller, and the texts then
    // hold the rows read before it.
    std::uint8_t TexteAktualisieren(db::FbTransaction *Transaktion);

    // 254 without a target, 255 for a language outside spAlle..spItalienisch (all languages
    // read German), else the per-language result.
    std::uint8_t HoleStandardEinleitungsTextZuVorgangsArtUndSprache(int VorgangsArt, int Sprache,
                                                                   QByteArray *GesuchterEinleitungsText) const;
    std::uint8_t HoleStandardSchlussTextZuVorgangsArtUndSprache(int VorgangsArt, int Sprache,
                                                               QByteArray *GesuchterSchlussText) const;
    std::uint8_t HoleStandardEinleitungsTextZuMahnstufeUndSprache(int Mahnstufe, int Sprache,
                                                                 QByteArray *GesuchterEinleitungsText) const;
    std::uint8_t HoleStandardSchlussTextZuMahnstufeUndSprache(int Mahnstufe, int Sprache,
                                                             QByteArray *GesuchterSchlussText) const;
    QString HoleStandardBetreffZuMahnstufeUndSprache(int Mahnstufe, int Sprache) const;

    // The texts of a language (spAlle and spDeutsch: German); null outside the enumeration.
    const TStandardText *Sprache(int Sprache) const;

    TStandardText stDeutsch, stEnglisch, stFranzoesisch, stRussisch, stTuerkisch, stChinesisch, stSpanisch,
        stItalienisch;

private:
    TStandardText *zuSprache(int Sprache);
};

} // namespace ferolt::lookups
