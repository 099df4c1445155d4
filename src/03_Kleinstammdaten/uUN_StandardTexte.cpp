/*
 * Keeps the default texts in one TStandardText per language and fills them from the template
 * table. Two mappings, zuVorgangsArt and zuMahnstufe, turn a document type code or dunning level
 * into pointers to the matching members; reading, writing and clearing all go through them, so a
 * new code or level starts with a case there. TStandardTexte first picks the language object and
 * then passes the call on. TexteAktualisieren has to run before the getters return stored texts;
 * until then they copy empty ones.
 */
#include "uUN_StandardTexte.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/CompanyContext.h"

#include "platform/db/FbQuery.h"

namespace ferolt::lookups {

namespace {

// KIND 6 minus one. zuVorgangsArt has no case for this code, because dunning texts are stored by
// level.
constexpr int MahnungsCode = 5;
// KIND of a template row is the document type code plus one; only the document kinds 1 to 8
// give default texts (KIND 9 holds the pro-forma modules, 10 the address formats).
constexpr int ErsteDokumentArt = 1;
// KIND 8 gives code 7, the purchase orders. Code 8 would need KIND 9, so a load leaves the price
// request texts empty.
constexpr int LetzteDokumentArt = 8;
// Has to match the languages that zuSprache knows, since the load uses its result without a null
// test. The query also selects the column slots 09 and 10, which are not read.
constexpr int AnzahlSprachen = 8;

// Column suffix with two digits: slot(3) is "_L03", so "LEADIN_TEXT" + slot(3) names
// LEADIN_TEXT_L03.
QString slot(int n) { return QStringLiteral("_L%1").arg(n, 2, 10, QLatin1Char('0')); }

} // namespace

// The pointers lead into this object and are valid only while it lives. The subject pointer is
// null for every code, as only dunning letters have a stored subject.
TStandardText::Paar TStandardText::zuVorgangsArt(int VorgangsArt)
{
    switch (VorgangsArt) {
    case 0: return {&stEinleitungsTextAngebote, &stSchlussTextAngebote};
    case 1: return {&stEinleitungsTextAuftraege, &stSchlussTextAuftraege};
    case 2: return {&stEinleitungsTextLieferscheine, &stSchlussTextLieferscheine};
    case 3: return {&stEinleitungsTextRechnungen, &stSchlussTextRechnungen};
    case 4: return {&stEinleitungsTextGutschriften, &stSchlussTextGutschriften};
    case 6: return {&stEinleitungsTextBriefe, &stSchlussTextBriefe};
    case 7: return {&stEinleitungsTextBestellungen, &stSchlussTextBestellungen};
    case 8: return {&stEinleitungsTextPreisanfragen, &stSchlussTextPreisanfragen};
    // Code 5 and unknown codes end here with null pointers, so each user of the pair has to test
    // them or go through kopieren or setzen.
    default: return {};
    }
}

// Levels 1 to 4 set all three pointers; any other level, 0 included, sets none. TexteLoeschen
// relies on the subject being there for 1 to 4.
TStandardText::Paar TStandardText::zuMahnstufe(int Mahnstufe)
{
    switch (Mahnstufe) {
    case 1: return {&stEinleitungsTextMahnungen_Stufe1, &stSchlussTextMahnungen_Stufe1, &stBetreffMahungen_Stufe1};
    case 2: return {&stEinleitungsTextMahnungen_Stufe2, &stSchlussTextMahnungen_Stufe2, &stBetreffMahungen_Stufe2};
    case 3: return {&stEinleitungsTextMahnungen_Stufe3, &stSchlussTextMahnungen_Stufe3, &stBetreffMahungen_Stufe3};
    case 4: return {&stEinleitungsTextMahnungen_Stufe4, &stSchlussTextMahnungen_Stufe4, &stBetreffMahungen_Stufe4};
    default: return {};
    }
}

namespace {

// A missing source still empties the target, so a text the caller held before does not remain. The
// status 0 therefore does not tell whether a text exists.
std::uint8_t kopieren(const QByteArray *quelle, QByteArray *ziel)
{
    if (!ziel)
        return 254;
    *ziel = quelle ? *quelle : QByteArray();
    return 0;
}

// The null test is what makes the setters ignore codes and levels without texts.
void setzen(QByteArray *ziel, const QByteArray &text)
{
    if (ziel)
        *ziel = text;
}

} // namespace

// The const overload of the mapping returns writable pointers; the getters must only read through
// them, as kopieren does with its source.
std::uint8_t TStandardText::HoleStandardEinleitungsTextZuVorgangsArt(int VorgangsArt, QByteArray *GesuchterEinleitungsText) const
{
    return kopieren(zuVorgangsArt(VorgangsArt).einleitung, GesuchterEinleitungsText);
}

std::uint8_t TStandardText::HoleStandardSchlussTextZuVorgangsArt(int VorgangsArt, QByteArray *GesuchterSchlussText) const
{
    return kopieren(zuVorgangsArt(VorgangsArt).schluss, GesuchterSchlussText);
}

std::uint8_t TStandardText::HoleStandardEinleitungsTextZuMahnstufe(int Mahnstufe, QByteArray *GesuchterEinleitungsText) const
{
    return kopieren(zuMahnstufe(Mahnstufe).einleitung, GesuchterEinleitungsText);
}

std::uint8_t TStandardText::HoleStandardSchlussTextZuMahnstufe(int Mahnstufe, QByteArray *GesuchterSchlussText) const
{
    return kopieren(zuMahnstufe(Mahnstufe).schluss, GesuchterSchlussText);
}

QString TStandardText::HoleBetreffZuMahnstufe(int Mahnstufe) const
{
    // The subject comes back directly and not through a status, so an unknown level looks the same
    // as an empty subject.
    const Paar p = zuMahnstufe(Mahnstufe);
    return p.betreff ? *p.betreff : QString();
}

void TStandardText::SetzeEinleitungsTextZuVorgangsArt(const QByteArray &AktuellerText, int VorgangsArt)
{
    setzen(zuVorgangsArt(VorgangsArt).einleitung, AktuellerText);
}

void TStandardText::SetzeSchlussTextZuVorgangsArt(const QByteArray &AktuellerText, int VorgangsArt)
{
    setzen(zuVorgangsArt(VorgangsArt).schluss, AktuellerText);
}

void TStandardText::SetzeEinleitungsTextZuMahnstufe(const QByteArray &AktuellerText, int Mahnstufe)
{
    setzen(zuMahnstufe(Mahnstufe).einleitung, AktuellerText);
}

void TStandardText::SetzeSchlussTextZuMahnstufe(const QByteArray &AktuellerText, int Mahnstufe)
{
    setzen(zuMahnstufe(Mahnstufe).schluss, AktuellerText);
}

void TStandardText::SetzeBetreffZuMahnstufe(const QString &AktuellerText, int Mahnstufe)
{
    // Tests the pointer itself because setzen takes only QByteArray targets.
    if (QString *b = zuMahnstufe(Mahnstufe).betreff)
        *b = AktuellerText;
}

void TStandardText::TexteLoeschen()
{
    // The range includes code 5, whose null pair setzen skips. A document type added above 8 needs
    // a higher bound here, or its old texts survive a reload.
    for (int code = 0; code <= 8; ++code) {
        const Paar p = zuVorgangsArt(code);
        setzen(p.einleitung, {});
        setzen(p.schluss, {});
    }
    // The bound must not pass the last level in zuMahnstufe, since the subject pointer is used
    // below without a test.
    for (int stufe = 1; stufe <= 4; ++stufe) {
        const Paar p = zuMahnstufe(stufe);
        setzen(p.einleitung, {});
        setzen(p.schluss, {});
        p.betreff->clear();
    }
}

TStandardText *TStandardTexte::zuSprache(int Sprache)
{
    switch (Sprache) {
    // Shares the German case: with no particular language chosen, the German texts are used.
    case spAlle:
    case spDeutsch: return &stDeutsch;
    case spEnglisch: return &stEnglisch;
    case spFranzoesisch: return &stFranzoesisch;
    case spRussisch: return &stRussisch;
    case spTuerkisch: return &stTuerkisch;
    case spChinesisch: return &stChinesisch;
    case spSpanisch: return &stSpanisch;
    case spItalienisch: return &stItalienisch;
    default: return nullptr;
    }
}

// Reuses the switch of zuSprache; the const result keeps callers from changing the texts through
// it.
const TStandardText *TStandardTexte::Sprache(int Sprache) const
{
    return const_cast<TStandardTexte *>(this)->zuSprache(Sprache);
}

std::uint8_t TStandardTexte::TexteAktualisieren(db::FbTransaction *Transaktion)
{
    // Clearing comes before the connection test, so after a 254 all texts are empty and none of a
    // previously open company remain. It also removes texts whose default row no longer exists.
    for (int s = spDeutsch; s <= spItalienisch; ++s)
        zuSprache(s)->TexteLoeschen();
    const companycontext::CompanyDatabase d = companycontext::active(Transaktion);
    if (!d)
        return 254;

    // The query sets no order. If several default rows share a kind (and for dunning a level), the
    // row read last overwrites the others.
    db::FbQuery q(d.connection, d.transaction);
    q.sql() << QStringLiteral("select ID, LEADIN_TEXT_L01, LEADOUT_TEXT_L01, LEADIN_TEXT_L02, LEADOUT_TEXT_L02, LEADIN_TEXT_L03, LEADOUT_TEXT_L03,")
            << QStringLiteral("LEADIN_TEXT_L04, LEADOUT_TEXT_L04, LEADIN_TEXT_L05, LEADOUT_TEXT_L05, LEADIN_TEXT_L06, LEADOUT_TEXT_L06, LEADIN_TEXT_L07, LEADOUT_TEXT_L07,")
            << QStringLiteral("LEADIN_TEXT_L08, LEADOUT_TEXT_L08, LEADIN_TEXT_L09, LEADOUT_TEXT_L09, LEADIN_TEXT_L10, LEADOUT_TEXT_L10, KIND, DUNNING_LEVEL,")
            << QStringLiteral("SUBJECT_L01, SUBJECT_L02, SUBJECT_L03, SUBJECT_L04, SUBJECT_L05, SUBJECT_L06, SUBJECT_L07, SUBJECT_L08, SUBJECT_L09, SUBJECT_L10")
            << QStringLiteral("from SUP_TEXT_TEMPLATES")
            << QStringLiteral("where (ID > 0) and (DEFAULT_TEMPLATE = -1)");
    q.open();
    for (; !q.eof(); q.next()) {
        const int kind = q.field(QStringLiteral("KIND")).asInteger();
        // Leaves out templates that are not document texts; without it KIND 9 would become code 8
        // and overwrite the price request texts.
        if (kind < ErsteDokumentArt || kind > LetzteDokumentArt)
            continue;
        // KIND 4 gives code 3, invoices; KIND 6 gives code 5, dunning letters.
        const int code = kind - 1;
        const int stufe = q.field(QStringLiteral("DUNNING_LEVEL")).asInteger();
        for (int n = 1; n <= AnzahlSprachen; ++n) {
            TStandardText *t = zuSprache(n);
            const QByteArray einleitung = q.field(QStringLiteral("LEADIN_TEXT") + slot(n)).asBytes();
            const QByteArray schluss = q.field(QStringLiteral("LEADOUT_TEXT") + slot(n)).asBytes();
            // One row carries all languages of a text. A dunning row with a level outside 1 to 4
            // is read but stored nowhere.
            if (code == MahnungsCode) {
                t->SetzeEinleitungsTextZuMahnstufe(einleitung, stufe);
                t->SetzeSchlussTextZuMahnstufe(schluss, stufe);
                t->SetzeBetreffZuMahnstufe(q.field(QStringLiteral("SUBJECT") + slot(n)).asString(), stufe);
            } else {
                t->SetzeEinleitungsTextZuVorgangsArt(einleitung, code);
                t->SetzeSchlussTextZuVorgangsArt(schluss, code);
            }
        }
    }
    q.close();
    return 0;
}

std::uint8_t TStandardTexte::HoleStandardEinleitungsTextZuVorgangsArtUndSprache(int VorgangsArt, int Sprache,
                                                                               QByteArray *GesuchterEinleitungsText) const
{
    // Tested before the language, so a null target gives 254 even with an unknown language. On 255
    // the target keeps its old content.
    if (!GesuchterEinleitungsText)
        return 254;
    // The parameter hides the method of the same name, hence the call through this.
    const TStandardText *t = this->Sprache(Sprache);
    return t ? t->HoleStandardEinleitungsTextZuVorgangsArt(VorgangsArt, GesuchterEinleitungsText) : 255;
}

std::uint8_t TStandardTexte::HoleStandardSchlussTextZuVorgangsArtUndSprache(int VorgangsArt, int Sprache,
                                                                           QByteArray *GesuchterSchlussText) const
{
    if (!GesuchterSchlussText)
        return 254;
    const TStandardText *t = this->Sprache(Sprache);
    return t ? t->HoleStandardSchlussTextZuVorgangsArt(VorgangsArt, GesuchterSchlussText) : 255;
}

std::uint8_t TStandardTexte::HoleStandardEinleitungsTextZuMahnstufeUndSprache(int Mahnstufe, int Sprache,
                                                                             QByteArray *GesuchterEinleitungsText) const
{
    if (!GesuchterEinleitungsText)
        return 254;
    const TStandardText *t = this->Sprache(Sprache);
    return t ? t->HoleStandardEinleitungsTextZuMahnstufe(Mahnstufe, GesuchterEinleitungsText) : 255;
}

std::uint8_t TStandardTexte::HoleStandardSchlussTextZuMahnstufeUndSprache(int Mahnstufe, int Sprache,
                                                                         QByteArray *GesuchterSchlussText) const
{
    if (!GesuchterSchlussText)
        return 254;
    const TStandardText *t = this->Sprache(Sprache);
    return t ? t->HoleStandardSchlussTextZuMahnstufe(Mahnstufe, GesuchterSchlussText) : 255;
}

QString TStandardTexte::HoleStandardBetreffZuMahnstufeUndSprache(int Mahnstufe, int Sprache) const
{
    // An unknown language, an unknown level and an empty subject all give an empty string.
    const TStandardText *t = this->Sprache(Sprache);
    return t ? t->HoleBetreffZuMahnstufe(Mahnstufe) : QString();
}

} // namespace ferolt::lookups
