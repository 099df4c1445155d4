/*
 * Lets the user pick an existing letter from a grid and returns it in the shared selection record.
 * The data class supplies statement and columns, the dialog class gives them a form, and the entry
 * function checks the right before handing factories for both to the common selection routine.
 */
#include "uFO_BriefAuswahlAnzeigen01.h"

#include "uFR_Briefe01.h"

#include "documents/model/DocumentKindTraits.h"
#include "platform/richtext/RichTextFormat.h"
#include "platform/ui/grid/GridColumn.h"
#include "platform/ui/grid/GridView.h"

namespace ferolt::letters {

TFO_BriefAuswahlAnzeigenDM::TFO_BriefAuswahlAnzeigenDM() : DocumentSelectionData(*documents::VorgangsArtTraits(6))
{
    setSql(AuswahlSql(false));
}

// The list page's statement: a letter to a typed recipient can be picked too (an inner join on
// the contacts would hide it here while the editor lets the user write it).
QString TFO_BriefAuswahlAnzeigenDM::AuswahlSql(bool eingeschraenkt) const
{
    // The condition is appended as text, so the statement from BriefAbfrage has to end inside its
    // where clause.
    return BriefAbfrage(eingeschraenkt) + QStringLiteral(" and (MOV_LETTERS.ARCHIV <> -1)");
}

bool TFO_BriefAuswahlAnzeigenDM::EigeneSpalten(ListPageFrame &f, grid::GridView *v) const
{
    const auto spalte = [&](const char *feld, const char *text, ListPageFrame::ColumnMode m = ListPageFrame::Shown) {
        f.addColumn(v, QString::fromUtf8(feld), QString::fromUtf8(text), m);
    };
    // The ID is loaded as a column but not offered to the user.
    spalte("ID", "ID", ListPageFrame::NotOffered);
    spalte("LETTER_DATE", "Datum");
    spalte("CONTACTNO", "Kontakt-Nr.", ListPageFrame::Offered);
    spalte("NAME1", "Nachname");
    spalte("USER_NAME2", "SB Vorname", ListPageFrame::Offered);
    spalte("USER_SALUTATION", "SB Anrede", ListPageFrame::Offered);
    spalte("NAME2", "Vorname", ListPageFrame::Offered);
    spalte("NAME3", "Namenszusatz", ListPageFrame::Offered);
    spalte("COUNTRY", "Land", ListPageFrame::Offered);
    spalte("ZIPCODE", "PLZ");
    spalte("CITY", "Ort");
    spalte("STREET", "Straße");
    spalte("LETTER_CATEGORY", "Kategorie");
    spalte("USER_NAME1", "SB Nachname");
    spalte("NOTES", "Anmerkungen", ListPageFrame::Offered);
    spalte("LETTER_STATE", "Status");
    spalte("SUBJECT_TEXT_L01", "Betreff");
    spalte("BODY_TEXT_L01", "Inhalt", ListPageFrame::Offered);
    if (grid::GridColumn *c = v->columnByFieldName(QStringLiteral("BODY_TEXT_L01"))) {
        // The body is stored as rich text bytes; the cell shows it as plain text with line breaks
        // and repeated blanks collapsed, so that a letter fits one grid line.
        c->setEditorKind(grid::EditorKind::RichViewBlob);
        c->editor().onGetDisplayText = [](const QVariant &w) { return richtext::toPlainText(w.toByteArray()).simplified(); };
    }
    // Two digits with a leading zero give the column names INDIVIDUAL01 to INDIVIDUAL20.
    for (int i = 1; i <= 20; ++i)
        f.addColumn(v, QStringLiteral("INDIVIDUAL%1").arg(i, 2, 10, QLatin1Char('0')), QString(), ListPageFrame::Offered);
    return true;
}

TFO_BriefAuswahlAnzeigen01::TFO_BriefAuswahlAnzeigen01(TFO_BriefAuswahlAnzeigenDM &dm, QWidget *parent)
    : DocumentSelectionDialog(dm, parent)
{
}

int BriefAuswahlAnzeigen(db::FbTransaction *, TAusgewaehlterVorgang &AusgewaehlterVorgang)
{
    // A missing right gives the same -2 as a cancelled dialog, so callers need no extra case for
    // it.
    if (!documenteditors::selectionListRightGranted(6))
        return -2;
    return documenteditors::documentSelection(
        [] { return std::make_unique<TFO_BriefAuswahlAnzeigenDM>(); },
        [](documenteditors::DocumentSelectionData &dm) {
            // The cast holds because the factory above makes exactly this type.
            return std::make_unique<TFO_BriefAuswahlAnzeigen01>(static_cast<TFO_BriefAuswahlAnzeigenDM &>(dm));
        },
        AusgewaehlterVorgang);
}

} // namespace ferolt::letters
