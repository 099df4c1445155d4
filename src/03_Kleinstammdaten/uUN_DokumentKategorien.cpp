/*
 * Keeps one flat list of document categories for the kind requested last and turns it into combo
 * and check lists. A load puts three special entries in front and then appends the active database
 * rows; the fillers read only this list, so a load has to come first. The kind is remembered with
 * the list, which lets it be read again without the caller naming the kind.
 */
#include "uUN_DokumentKategorien.h"

#include "LookupListFamily.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/CompanyContext.h"
#include "SingleLanguageChecks.h"

#include "platform/db/FbQuery.h"
#include "platform/ui/PickList.h"

namespace ferolt::lookups {

namespace {

// The ID doubles as the folder number, so the special entries reach the combo box with the values
// 0, -1 and -2.
TDokumentKategorieDaten kategorieSonderEintrag(std::int32_t id, const QString &text) { return {id, text, id}; }

} // namespace

QString KategorieOrdnernummerFormatieren(std::int32_t Ordnernummer)
{
    // Widening to 64 bits keeps qAbs defined for the smallest 32-bit number. The sign is added
    // after the padding: 12 gives "0012", -12 gives "-0012", and 12345 stays uncut.
    const QString ziffern = QString::number(qAbs(qint64(Ordnernummer))).rightJustified(4, QLatin1Char('0'));
    return Ordnernummer < 0 ? QLatin1Char('-') + ziffern : ziffern;
}

std::uint8_t TDokumentKategorien::LetzteArtNeuLaden(db::FbTransaction *Transaktion)
{
    // A kind whose load failed is tried again here too, because it is noted before anything is
    // read.
    return dkGeladeneArt ? DokumentKategorienListeAktualisieren(Transaktion, *dkGeladeneArt) : 0;
}

std::uint8_t TDokumentKategorien::DokumentKategorienListeAktualisieren(db::FbTransaction *Transaktion, TDokumentArt DokumentArt)
{
    dkGeladeneArt = DokumentArt;
    dkDokumentKategorienListe.clear();
    dkDokumentKategorienListe.append(kategorieSonderEintrag(0, QStringLiteral("(Kategorie auswählen)")));
    dkDokumentKategorienListe.append(kategorieSonderEintrag(-1, QStringLiteral("<neue Kategorie anlegen...>")));
    dkDokumentKategorienListe.append(kategorieSonderEintrag(-2, QString(42, QLatin1Char('-'))));
    // The special entries are already in the list at this point, so even without a company
    // database the combo box has something to show.
    const companycontext::CompanyDatabase d = companycontext::active(Transaktion);
    if (!d)
        return 254;
    try {
        db::FbCursor q(d.connection, d.transaction);
        q.sql() << QStringLiteral("select ID, CATEGORY, CATEGORY_FOLDERNO ") << QStringLiteral("from SUP_DOCUMENT_CATEGORIES ")
                << QStringLiteral("where (CATEGORY_TYPE = :CATEGORY_TYPE) and (ISACTIVE = -1) order by CATEGORY_FOLDERNO");
        q.param(QStringLiteral("CATEGORY_TYPE")).setInteger(int(DokumentArt));
        q.open();
        for (; !q.eof(); q.next())
            dkDokumentKategorienListe.append({q.field(QStringLiteral("ID")).asInteger(),
                                              q.field(QStringLiteral("CATEGORY")).asString(),
                                              q.field(QStringLiteral("CATEGORY_FOLDERNO")).asInteger()});
        q.close();
    } catch (const std::exception &) {
        return 254;
    }
    return 0;
}

std::uint8_t TDokumentKategorien::ComboboxFuellen(ui::PickItemList &ImageComboBoxProperties_DokumentKategorien,
                                                  QString &GesuchteDokumentKategorie, std::int32_t GesuchteID,
                                                  std::int32_t &GesuchteOrdnerNummer) const
{
    ui::PickItemList &items = ImageComboBoxProperties_DokumentKategorien;
    return fillFrame(items, dkDokumentKategorienListe.isEmpty(), [&] {
        for (const TDokumentKategorieDaten &k : dkDokumentKategorienListe) {
            // The search does not stop at a hit, and without one both output values stay as the
            // caller set them.
            if (k.dkID == GesuchteID) {
                GesuchteDokumentKategorie = k.dkBezeichnung;
                GesuchteOrdnerNummer = k.dkOrdnernummer;
            }
            const QString text = k.dkID > 0
                ? QLatin1Char('(') + KategorieOrdnernummerFormatieren(k.dkOrdnernummer) + QStringLiteral(") ") + k.dkBezeichnung
                : k.dkBezeichnung;
            // The item's value is the folder number, not the ID, so a selection has to be compared
            // with GesuchteOrdnerNummer.
            items.add(text, QVariant(int(k.dkOrdnernummer)));
        }
    });
}

std::uint8_t TDokumentKategorien::CheckListBoxFuellen(CheckPickList &CheckListbox_DokumentKategorien,
                                                      bool Eintrag_KeineEinschraenkung_Hinzufuegen) const
{
    CheckRows rows;
    // Here the value is the ID, unlike in the combo box, and the special entries are dropped.
    for (const TDokumentKategorieDaten &k : dkDokumentKategorienListe)
        if (k.dkID > 0)
            rows.append({k.dkBezeichnung, k.dkID});
    // The size passed counts the special entries as well: with five categories it is 8, while rows
    // holds 5.
    return fillSingleLanguageCheck(CheckListbox_DokumentKategorien, dkDokumentKategorienListe.size(),
                                   Eintrag_KeineEinschraenkung_Hinzufuegen, rows);
}

std::uint8_t TDokumentKategorien::CheckComboBoxFuellen(CheckPickList &CheckComboBox_DokumentKategorien,
                                                       bool Eintrag_KeineEinschraenkung_Hinzufuegen) const
{
    return CheckListBoxFuellen(CheckComboBox_DokumentKategorien, Eintrag_KeineEinschraenkung_Hinzufuegen);
}

} // namespace ferolt::lookups
