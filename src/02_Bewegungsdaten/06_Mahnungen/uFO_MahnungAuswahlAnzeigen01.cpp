/*
 * Supplies the pick of one dunning letter with its query, its grid columns and its entry function.
 * MahnungAuswaehlen gives the shared documentSelection two factories, one for the data object and
 * one for the dialog built on it. The fields named in EigeneSpalten come from the select list in
 * AuswahlSql, so a change to one needs the matching change in the other.
 */
#include "uFO_MahnungAuswahlAnzeigen01.h"

#include "documents/model/DocumentKindTraits.h"
#include "platform/ui/grid/GridView.h"

namespace ferolt::dunning {

TFO_MahnungAuswahlAnzeigenDM::TFO_MahnungAuswahlAnzeigenDM() : DocumentSelectionData(*documents::VorgangsArtTraits(5))
{
    // Inside this constructor the virtual call reaches this class's own AuswahlSql, even when a
    // MahnungsAuswahlDaten is being built.
    setSql(AuswahlSql(false));
}

QString TFO_MahnungAuswahlAnzeigenDM::AuswahlSql(bool eingeschraenkt) const
{
    // The number is padded to two digits, so i = 3 gives INDIVIDUAL03 and i = 20 gives
    // INDIVIDUAL20. EigeneSpalten builds the same names.
    QStringList individuell;
    for (int i = 1; i <= 20; ++i)
        individuell << QStringLiteral("MOV_DUNNINGS.INDIVIDUAL%1").arg(i, 2, 10, QLatin1Char('0'));
    // Letters to free customers are offered too: the contact is joined, not required.
    QString sql = QStringLiteral("select MOV_DUNNINGS.ID, DUNNINGNO, DUNNING_DATE, DUNNING_LEVEL, DUNNING_NAME_L01, USER_NAME1, "
                                 "USER_NAME2, USER_SALUTATION,\nMOV_DUNNINGS.NAME1, MOV_DUNNINGS.NAME2, MOV_DUNNINGS.NAME3, STREET, "
                                 "COUNTRY, ZIPCODE, CITY, CURRENCY, TOTALGROSS_REDUCED_LC, TOTALGROSS_REDUCED_FC,\nTOTALNET_LC, "
                                 "TOTALNET_FC, MOV_DUNNINGS.NOTES, MOV_DUNNINGS.DEBITORNO,\n%1, BAS_CONTACTS.CONTACTNO\n"
                                 "from MOV_DUNNINGS left join BAS_CONTACTS on MOV_DUNNINGS.CONTACTID = BAS_CONTACTS.ID\n"
                                 "where (MOV_DUNNINGS.ID > 0) and (MOV_DUNNINGS.ARCHIV <> -1)")
                      .arg(individuell.join(QStringLiteral(", ")));
    // Both bounds are inclusive, and whoever asks for the restricted text must fill DATE_FROM and
    // DATE_TO. Appending works because the text ends inside its where clause.
    if (eingeschraenkt)
        sql += QStringLiteral(" and (DUNNING_DATE >= :DATE_FROM) and (DUNNING_DATE <= :DATE_TO)");
    return sql;
}

namespace {

class MahnungsAuswahlDaten final : public TFO_MahnungAuswahlAnzeigenDM
{
public:
    bool EigeneSpalten(ListPageFrame &f, grid::GridView *v) const override
    {
        // Captions such as "Straße" are UTF-8 in the source, so they are converted with fromUtf8
        // and not as Latin-1.
        const auto spalte = [&](const char *feld, const char *text, ListPageFrame::ColumnMode m = ListPageFrame::Shown) {
            f.addColumn(v, QString::fromUtf8(feld), QString::fromUtf8(text), m);
        };
        spalte("DUNNINGNO", "Nr.");
        spalte("DUNNING_DATE", "Datum");
        spalte("DUNNING_LEVEL", "Mahnstufe");
        spalte("NAME1", "Nachname");
        spalte("ZIPCODE", "PLZ");
        spalte("CITY", "Ort");
        spalte("STREET", "Straße");
        spalte("USER_NAME1", "SB Nachname");
        spalte("TOTALGROSS_REDUCED_LC", "Bruttobetrag");
        const std::pair<const char *, const char *> angeboten[] = {
            {"DUNNING_NAME_L01", "Mahnstufenbezeichnung"}, {"USER_NAME2", "SB Vorname"}, {"USER_SALUTATION", "SB Anrede"},
            {"NAME2", "Vorname"}, {"NAME3", "Namenszusatz"}, {"COUNTRY", "Land"}, {"CURRENCY", "Fremdwährung"},
            {"TOTALGROSS_REDUCED_FC", "Bruttobetrag (FW)"}, {"TOTALNET_LC", "Nettobetrag"}, {"TOTALNET_FC", "Nettobetrag (FW)"},
            {"NOTES", "Anmerkungen"}, {"DEBITORNO", "Debitoren-Nr."}, {"CONTACTNO", "Kunden-Nr."}};
        for (const auto &[feld, text] : angeboten)
            spalte(feld, text, ListPageFrame::Offered);
        for (int i = 1; i <= 20; ++i)
            f.addColumn(v, QStringLiteral("INDIVIDUAL%1").arg(i, 2, 10, QLatin1Char('0')), QString(), ListPageFrame::Offered);
        spalte("ID", "ID", ListPageFrame::NotOffered);
        return true;
    }
};

} // namespace

TFO_MahnungAuswahlAnzeigen01::TFO_MahnungAuswahlAnzeigen01(TFO_MahnungAuswahlAnzeigenDM &dm, QWidget *parent)
    : DocumentSelectionDialog(dm, parent)
{
}

int MahnungAuswaehlen(db::FbTransaction *, TAusgewaehlterVorgang &AusgewaehlterVorgang)
{
    // The static_cast in the second factory holds because the first one makes a
    // MahnungsAuswahlDaten, which derives from TFO_MahnungAuswahlAnzeigenDM. Change the two
    // factories together.
    return documenteditors::documentSelection(
        [] { return std::make_unique<MahnungsAuswahlDaten>(); },
        [](documenteditors::DocumentSelectionData &dm) {
            return std::make_unique<TFO_MahnungAuswahlAnzeigen01>(static_cast<TFO_MahnungAuswahlAnzeigenDM &>(dm));
        },
        AusgewaehlterVorgang);
}

} // namespace ferolt::dunning
