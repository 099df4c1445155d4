/*
 * Prepares grid columns: which may be shown, their captions and widths, and how a stored state
 * value is displayed. Where a column is looked up, it is by its database field name, and a field
 * the view lacks is skipped, so one setup serves views with different columns. State columns
 * become image combos whose items join a stored value, a picture index and a text. Nothing is kept
 * here between calls; the cursor function alone depends on application-wide state.
 */
#include "GridColumnSetup.h"

#include "platform/ui/PickList.h"

#include "platform/ui/grid/GridControl.h"
#include "platform/ui/grid/GridView.h"

#include <QApplication>
#include <QCursor>

using namespace grid;

int individualFieldNumber(const QString &feldName)
{
    const qsizetype at = feldName.indexOf(QStringLiteral("INDIVIDUAL"), 0, Qt::CaseInsensitive);
    if (at < 0)
        return 0;
    // INDIVIDUAL has 10 letters, so the number starts at at + 10. toInt gives 0 unless the whole
    // rest is a number: INDIVIDUAL12 gives 12, INDIVIDUAL12_X gives 0, which the column setup
    // below treats as switched off.
    return feldName.mid(at + 10).toInt();
}

void IndividuelleFelderSpaltenEinrichten(GridView *view, TDatenArt datenArt, const IndividuelleFelderZugriff &felder)
{
    if (!view || (view->kind() != ViewKind::DBTable && view->kind() != ViewKind::DBBandedTable))
        return;
    for (GridColumn *c : view->columns()) {
        if (!c->fieldName().contains(QStringLiteral("INDIVIDUAL"), Qt::CaseInsensitive))
            continue;
        const int n = individualFieldNumber(c->fieldName());
        // The activation callback counts from 0, the caption callback from 1: INDIVIDUAL07 asks
        // for index 6 here and for number 7 below. The test n >= 1 keeps index -1 from being
        // asked, and an unset callback leaves these columns off.
        const bool on = n >= 1 && felder.IstIndividuellesFeldAktiviert && felder.IstIndividuellesFeldAktiviert(n - 1, datenArt);
        if (on) {
            // Only offers the column for customization; whether it is shown at the moment stays as
            // it was. The other branch withdraws both.
            c->setVisibleForCustomization(true);
            const QString label = felder.HoleFeldBeschriftungZuFeldnummerUndDatenart
                                      ? felder.HoleFeldBeschriftungZuFeldnummerUndDatenart(n, datenArt) : QString();
            c->setCaption(QStringLiteral("%1 [if]").arg(label));
        } else {
            c->setVisibleForCustomization(false);
            c->setVisible(false);
        }
    }
}

void MehrsprachigeBeschreibungsSpaltenErmitteln(TSpaltenIndizesMehrsprachigkeit &indizes, GridControl *grid)
{
    indizes.clear();
    GridView *v = grid ? grid->activeView() : nullptr;
    if (!v || v->kind() != ViewKind::DBTable)
        return;
    // Padded to two digits, the names end in L01 to L10. The indexes are collected in the order of
    // that number, not of the columns' places, and an absent column leaves no gap.
    for (int n = 1; n <= 10; ++n)
        if (GridColumn *c = v->columnByFieldName(QStringLiteral("PRODUCT_DESCRIPTION_L%1").arg(n, 2, 10, QLatin1Char('0'))))
            indizes << c->index();
}

void UmwandlungsstatusSpaltenEinrichten(GridView *view, int vorgangsArt, QObject *statusBilder)
{
    if (!view || vorgangsArt == -1)
        return;
    struct StateColumn { const char *field; int art; const char *plural; };
    static const StateColumn columns[] = {
        {"PROCESS_STATE_OFFERS", 0, "Angebote"},        {"PROCESS_STATE_ORDERS", 1, "Aufträge"},
        {"PROCESS_STATE_DELIVERIES", 2, "Lieferscheine"}, {"PROCESS_STATE_INVOICES", 3, "Rechnungen"},
        {"PROCESS_STATE_CREDITS", 4, "Gutschriften"},    {"PROCESS_STATE_PURCHASEORDERS", 7, "Bestellungen"},
        {"PROCESS_STATE_PRICEINQUIRIES", 8, "Preisanfragen"}};
    for (const auto &s : columns) {
        GridColumn *c = view->columnByFieldName(QString::fromLatin1(s.field));
        if (!c)
            continue;
        c->setMinWidth(26);
        c->setWidth(26);
        c->setHorzSizing(false);
        EditorProperties &e = c->editor();
        e.kind = EditorKind::ImageComboBox;
        e.images = statusBilder;
        e.imageItems = {{3, 3, {}}, {4, 4, {}}, {2, 2, {}}};
        c->setHeaderHint(QStringLiteral("Umwandlungsstatus in %1").arg(QString::fromUtf8(s.plural)));
        // The column for the view's own kind goes away: with vorgangsArt 1, PROCESS_STATE_ORDERS
        // is hidden and the other six keep their visibility.
        if (s.art == vorgangsArt) {
            c->setVisible(false);
            c->setVisibleForCustomization(false);
        }
    }
}

void GridHyperlinkCursorSetzen(GridColumn *element, Qt::KeyboardModifiers shift)
{
    const QCursor *current = QApplication::overrideCursor();
    // Override cursors form a stack, and this looks at its top. Pushing only without a hand there
    // and popping only with one keeps repeated calls from piling up hands that a single restore
    // could not remove.
    const bool hand = current && current->shape() == Qt::PointingHandCursor;
    const bool wanted = element && element->editorKind() == EditorKind::HyperLink
                        && (shift & ~Qt::KeypadModifier) == Qt::ControlModifier
                        && QApplication::mouseButtons() == Qt::NoButton;
    if (hand && !wanted)
        QApplication::restoreOverrideCursor();
    if (wanted && !hand)
        QApplication::setOverrideCursor(Qt::PointingHandCursor);
}

QString ZustandsZeichenOffen() { return QStringLiteral("○"); }
QString ZustandsZeichenTeilweise() { return QStringLiteral("◐"); }
QString ZustandsZeichenVollstaendig() { return QStringLiteral("●"); }

void ZustandsZeichenSetzen(grid::GridColumn *spalte, int offen, int teilweise, int vollstaendig)
{
    if (!spalte)
        return;
    spalte->setEditorKind(grid::EditorKind::ImageComboBox);
    // The picture indexes are those of the conversion states (3 open, 4 partly, 2 fully done).
    spalte->editor().imageItems = {{offen, 3, ZustandsZeichenOffen()},
                                   {teilweise, 4, ZustandsZeichenTeilweise()},
                                   {vollstaendig, 2, ZustandsZeichenVollstaendig()}};
    spalte->editor().showDescriptions = true;
    spalte->setHeaderAlignment(Qt::AlignCenter);
}

QString ZustandsZeichenStorniert() { return QStringLiteral("✕"); }

void ZahlungsStatusSpalteEinrichten(grid::GridColumn *spalte)
{
    if (!spalte)
        return;
    ZustandsZeichenSetzen(spalte, 10, 20, 30);
    // The call above sets the editor kind, the descriptions and the alignment. Its items are
    // replaced here, so this must come second or the bare signs would win.
    spalte->editor().imageItems = {{10, 3, ZustandsZeichenOffen() + QStringLiteral(" offen")},
                                   {20, 4, ZustandsZeichenTeilweise() + QStringLiteral(" teilweise bezahlt")},
                                   {30, 2, ZustandsZeichenVollstaendig() + QStringLiteral(" vollständig bezahlt")}};
}

void StornoStatusSpalteEinrichten(grid::GridColumn *spalte)
{
    if (!spalte)
        return;
    spalte->setEditorKind(grid::EditorKind::ImageComboBox);
    spalte->editor().imageItems = {{0, -1, QString()}, {1, 1, ZustandsZeichenStorniert() + QStringLiteral(" storniert")}};
    spalte->editor().showDescriptions = true;
}

void BildListeSetzen(grid::GridColumn *spalte, const ferolt::ui::PickItemList &items)
{
    if (!spalte)
        return;
    spalte->setEditorKind(grid::EditorKind::ImageComboBox);
    // Emptied first, so that a second call does not list the items twice.
    spalte->editor().imageItems.clear();
    for (const ferolt::ui::PickItem &i : items.items())
        spalte->editor().imageItems.push_back({i.value, i.imageIndex, i.description});
}
