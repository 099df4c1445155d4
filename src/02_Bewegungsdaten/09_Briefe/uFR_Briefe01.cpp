/*
 * Builds the letters list page from three parts: a column setup, a query and one shared page
 * holder. The data class fixes document kind 6 and hands the base its unrestricted query on
 * construction, and the frame class passes the column setup to its base as a callback. The free
 * functions at the end all forward to the same holder, so the page and its data module are shared
 * by every caller. They are meant to run in the order prepare, show, close, release.
 */
#include "uFR_Briefe01.h"

#include "documents/model/DocumentKindTraits.h"
#include "platform/richtext/RichTextFormat.h"
#include "platform/ui/grid/GridColumn.h"
#include "platform/ui/grid/GridView.h"

#include <QMenu>

namespace ferolt::letters {

namespace {

// The static is local to the function, so the holder comes into being on the first call and not
// during program start. Going round this function would mean a second holder with its own page and
// data.
ListPageHolder<TFR_BriefeDM, TFR_Briefe01> &seiteBriefe()
{
    static ListPageHolder<TFR_BriefeDM, TFR_Briefe01> h;
    return h;
}

// The order of the calls sets the order of the columns. Lookups by field name come after the
// column in question has been added.
void spaltenBriefe(documenteditors::DocumentListFrame &f, grid::GridView *v)
{
    const auto s = [](const char *t) { return QString::fromUtf8(t); };
    // Field names and captions go through UTF-8, which "Straße" needs to arrive intact. Without a
    // third argument a column is shown.
    const auto spalte = [&](const char *feld, const char *text, ListPageFrame::ColumnMode m = ListPageFrame::Shown) {
        f.addColumn(v, s(feld), s(text), m);
    };
    // Shown by default, in this order.
    spalte("LETTER_DATE", "Datum");
    spalte("USER_NAME1", "SB Nachname");
    spalte("NAME1", "Nachname");
    spalte("NAME2", "Vorname");
    spalte("STREET", "Straße");
    spalte("ZIPCODE", "PLZ");
    spalte("CITY", "Ort");
    spalte("PERSON_NAME1", "AP Nachname");
    spalte("SUBJECT_TEXT_L01", "Betreff");
    spalte("BODY_TEXT_L01", "Inhalt");
    if (grid::GridColumn *c = v->columnByFieldName(s("BODY_TEXT_L01")))
    {
        c->setEditorKind(grid::EditorKind::RichViewBlob);
        // The stored format is ours: the cell shows the body's text, not its markup.
        c->editor().onGetDisplayText = [](const QVariant &v) { return richtext::toPlainText(v.toByteArray()).simplified(); };
    }
    // These columns start hidden and can be switched on by the user.
    const std::pair<const char *, const char *> angeboten[] = {
        {"USER_SALUTATION", "SB Anrede"}, {"USER_TITLE", "SB Titel"}, {"USER_NAME2", "SB Vorname"}, {"CONTACTNO", "Kontakt-Nr."},
        {"SALUTATION", "Anrede"}, {"TITLE", "Titel"}, {"NAME3", "Namenszusatz"}, {"COUNTRY", "Land"},
        {"PERSON_SALUTATION", "AP Anrede"}, {"PERSON_TITLE", "AP Titel"}, {"PERSON_NAME2", "AP Vorname"},
        {"NOTES", "Anmerkungen"}, {"LOCKED", "Ausgegeben"}, {"LETTER_STATE", "Status"}, {"LETTER_CATEGORY", "Kategorie"}};
    for (const auto &[feld, text] : angeboten)
        spalte(feld, text, ListPageFrame::Offered);
    // Grouped by the letter's period up to today, the newest first; a stored layout may say otherwise.
    v->groupByDateRelativeToToday = true;
    // Sorting and grouping both use the date column: descending order puts the newest period on
    // top, and level 0 makes it the outermost group.
    if (grid::GridColumn *datum = v->columnByFieldName(s("LETTER_DATE"))) {
        datum->setSortOrder(grid::soDescending);
        v->groupBy(datum, 0);
    }
    // This depends on the LOCKED entry in the offered list above; change the two together.
    v->columnByFieldName(s("LOCKED"))->setEditorKind(grid::EditorKind::CheckBox);
    // The number is padded to two digits with zeros: 7 gives INDIVIDUAL07, 20 gives INDIVIDUAL20.
    for (int i = 1; i <= 20; ++i)
        f.addColumn(v, QStringLiteral("INDIVIDUAL%1").arg(i, 2, 10, QLatin1Char('0')), QString(), ListPageFrame::Offered);
    for (const char *feld : {"ID", "LASTPRINTTEMPLATEID", "LASTPRINTLAYOUTID"})
        spalte(feld, feld, ListPageFrame::NotOffered);
}

} // namespace

// Called from the constructor, ListenSql resolves to this class's version, even if a further
// derived class overrides it.
TFR_BriefeDM::TFR_BriefeDM() : documenteditors::DocumentListData(*documents::VorgangsArtTraits(6)) { setSql(ListenSql(false)); }

QString BriefAbfrage(bool eingeschraenkt)
{
    // Letters to a typed recipient are listed too: the contact is joined, not required.
    QString sql = QStringLiteral("select\nMOV_LETTERS.*, BAS_CONTACTS.CONTACTNO\nfrom\nMOV_LETTERS\n"
                                 "left join BAS_CONTACTS on MOV_LETTERS.CONTACTID = BAS_CONTACTS.ID\nwhere (MOV_LETTERS.ID > 0)");
    // Both bounds are inclusive, and a caller that restricts must bind both parameters. The where
    // clause above is already there, so conditions can be added with "and".
    if (eingeschraenkt)
        sql += QStringLiteral(" and (LETTER_DATE >= :DATE_FROM) and (LETTER_DATE <= :DATE_TO)");
    return sql;
}

// The order is added last, which leaves BriefAbfrage free for further conditions.
QString TFR_BriefeDM::ListenSql(bool eingeschraenkt) const { return BriefAbfrage(eingeschraenkt) + QStringLiteral("\norder by LETTER_DATE desc"); }

TFR_Briefe01::TFR_Briefe01(TFR_BriefeDM &data, QWidget *parent) : documenteditors::DocumentListFrame(data, parent, spaltenBriefe)
{
    // A letter is not converted into another kind.
    if (ActionUmwandlungsDialogAnzeigen)
        ActionUmwandlungsDialogAnzeigen->setVisible(false);
    if (ActionBearbeitenMitVerknuepfungen)
        ActionBearbeitenMitVerknuepfungen->setVisible(false);
    // The letters' grid menu offers the preview before the print.
    popupMenu()->insertAction(ActionDrucken, ActionVorschau);
}

void BriefeListeVorbereiten() { seiteBriefe().prepare(); }

QWidget *BriefeListeAnzeigen(db::FbTransaction *Transaktion, QWidget *Panel, int StatusFilter)
{
    return documenteditors::documentListAnzeigen(seiteBriefe(), Transaktion, Panel, StatusFilter);
}

void BriefeListeSchliessen() { seiteBriefe().close(); }

void BriefeListeFreigeben() { seiteBriefe().release(); }

TFR_Briefe01 *BriefeFrame() { return seiteBriefe().frame(); }

TFR_BriefeDM *BriefeDaten() { return seiteBriefe().data(); }

} // namespace ferolt::letters
