/*
 * Runs two option pages of the import wizard: how duplicates are found and treated, and which
 * number range supplies new numbers. Both follow the same path. A method ending in Vorbereiten
 * shows the stored options for the page's data kind, a user's change calls the one ending in
 * Uebernehmen, and that writes the controls back to the TVerarbeitungsVorgang and reports to the
 * window whether the step is complete. Without a processing object or a data kind these methods
 * return and leave the options alone. Flags and signal blocking keep the program's own changes to
 * the controls from being stored as the user's.
 */
#include "uFR_DatenimportDublettenNummernkreis.h"

#include "uFO_DatenimportNeuBearbeiten01.h"
#include "uFO_DatenimportNeuBearbeitenDM.h"
#include "uUN_Datenimport.h"
#include "uUN_Datenverarbeitung.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_FormularVerwaltungen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_TypUmwandlungsroutinen.h"
#include "03_Kleinstammdaten/uUN_NummernKreise.h"
#include "documents/model/uUN_NummernKreisRoutinen.h"
#include "platform/db/FbQuery.h"
#include "platform/ui/PickListWidgets.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QVBoxLayout>

// The source of today's date for the number preview. It is asked anew for each preview, and the
// returned reference allows it to be replaced by a fixed date.
std::function<QDate()> &datenimportHeute()
{
    static std::function<QDate()> heute = [] { return QDate::currentDate(); };
    return heute;
}

const QString DublettenUeberschreibWarnung = QStringLiteral(
    "Achtung, diese Option bedeutet, dass ALLE Felder des jeweiligen Duplikates verändert werden!\n"
    "D.h. eingelesene Felder ohne Inhalt oder gar nicht erst eingelesene Felder überschreiben evtl. gefüllte Felder des "
    "Duplikates mit \"leerem Inhalt\", sprich löschen die evtl. gespeicherte Inhalte.");

namespace {

// Fetches the options object both pages read and write. Callers test the result for null, but
// pub_Datenimport() itself must already give an object.
TVerarbeitungsVorgang *verarbeitung(const TFO_DatenimportNeuBearbeiten01 &f)
{
    return f.DM().pub_Datenimport()->dimpVerarbeitungsVorgang();
}

// The label has no parent yet; adding it to a page's layout gives it one, and with it an owner.
QLabel *umbrechend(const QString &text)
{
    auto *l = new QLabel(text);
    l->setWordWrap(true);
    return l;
}

} // namespace

// ---- duplicates -------------------------------------------------------------------------

TDublettenoptionenSeite::TDublettenoptionenSeite(TFO_DatenimportNeuBearbeiten01 &Fenster) : m_fenster(Fenster)
{
    // The selection is kept as a string with one digit per field, in list order: "101" means the
    // first and third field are ticked.
    Dublettenfelder.format = ferolt::lookups::CheckValueFormat::StatesString;
    QWidget *seite = Fenster.RzTabSheetVerarbeitungsschritt[0];
    auto *l = new QGridLayout(seite);
    RzLabelDublettenoptionen = umbrechend(QStringLiteral(
        "Wählen Sie hier die Felder aus, anhand derer doppelte Datensätze innerhalb der Importdatei und gegenüber den "
        "bereits gespeicherten Datensätzen erkannt werden sollen, und legen Sie fest, wie mit gefundenen Duplikaten "
        "verfahren werden soll."));
    RzLabelDublettenoptionen->setObjectName(QStringLiteral("RzLabelDublettenoptionen"));
    l->addWidget(RzLabelDublettenoptionen, 0, 0, 1, 2);
    cxCheckListBoxDublettensuche = new ferolt::ui::CheckListBox;
    cxCheckListBoxDublettensuche->setObjectName(QStringLiteral("cxCheckListBoxDublettensuche"));
    // Items run top to bottom and wrap into the columns DublettenfelderSpaltenSetzen gives.
    cxCheckListBoxDublettensuche->setFlow(QListView::TopToBottom);
    cxCheckListBoxDublettensuche->setWrapping(true);
    cxCheckListBoxDublettensuche->setResizeMode(QListView::Adjust);
    cxCheckListBoxDublettensuche->setUniformItemSizes(true);
    // The list spans rows 1 to 5 on the left. The check box, the label and the three mode buttons
    // occupy the same rows on the right.
    l->addWidget(cxCheckListBoxDublettensuche, 1, 0, 5, 1);
    l->setColumnStretch(0, 1);
    cxCheckBoxDublettensucheNichtDurchfuehren = new QCheckBox(QStringLiteral("Ohne Dublettensuche fortfahren"));
    cxCheckBoxDublettensucheNichtDurchfuehren->setObjectName(QStringLiteral("cxCheckBoxDublettensucheNichtDurchfuehren"));
    l->addWidget(cxCheckBoxDublettensucheNichtDurchfuehren, 1, 1);
    RzLabelGefundeneDuplikate = new QLabel(QStringLiteral("Gefundene Duplikate..."));
    RzLabelGefundeneDuplikate->setObjectName(QStringLiteral("RzLabelGefundeneDuplikate"));
    l->addWidget(RzLabelGefundeneDuplikate, 2, 1);
    cxRadioButtonGefundeneDuplikateBeibehalten = new QRadioButton(QStringLiteral("...beibehalten"));
    cxRadioButtonGefundeneDuplikateAktualisierenKomplett = new QRadioButton(QStringLiteral("...aktualisieren (komplett)"));
    cxRadioButtonGefundeneDuplikateAktualisierenTeilweise =
        new QRadioButton(QStringLiteral("...aktualisieren (nur eingelesene Felder)"));
    // The buttons take rows 3, 4 and 5, which leaves 6 in the counter; that empty row then
    // receives the stretch and pushes the others up.
    int zeile = 3;
    for (QRadioButton *r : {cxRadioButtonGefundeneDuplikateBeibehalten, cxRadioButtonGefundeneDuplikateAktualisierenKomplett,
                            cxRadioButtonGefundeneDuplikateAktualisierenTeilweise}) {
        // No mode is a state of its own: the buttons exclude each other by hand.
        r->setAutoExclusive(false);
        l->addWidget(r, zeile++, 1);
        QObject::connect(r, &QRadioButton::clicked, seite, [this, r](bool gewaehlt) { modusGeklickt(r, gewaehlt); });
    }
    l->setRowStretch(zeile, 1);

    // A change by the user only (clicked); the program's own setChecked does nothing.
    QObject::connect(cxCheckBoxDublettensucheNichtDurchfuehren, &QCheckBox::clicked, seite, [this](bool ohne) {
        // Going on without a search clears all field ticks. Taking the tick away again does not
        // bring them back, so the step is then incomplete until a field and a mode are chosen.
        if (ohne && !Zustaende().isEmpty()) {
            QString keine = Zustaende();
            keine.replace(QLatin1Char('1'), QLatin1Char('0'));
            ZustaendeSetzen(keine);
        }
        cxCheckListBoxDublettensuche->setEnabled(!ohne);
        if (ohne)
            DublettenfelderAuswahlAufheben();
        DublettenoptionenUebernehmen();
    });
    // The flag in the window stops a nested call when storing the options changes an item again.
    // The guard resets it on every way out; left set, it would make the page ignore further ticks.
    QObject::connect(cxCheckListBoxDublettensuche, &QListWidget::itemChanged, seite, [this] {
        if (m_fenster.priv_DublettenoptionenWerdenGeaendert)
            return;
        m_fenster.priv_DublettenoptionenWerdenGeaendert = true;
        const auto frei = qScopeGuard([this] { m_fenster.priv_DublettenoptionenWerdenGeaendert = false; });
        DublettenoptionenUebernehmen();
    });
}

QString TDublettenoptionenSeite::Zustaende() const
{
    return ferolt::lookups::statesString(cxCheckListBoxDublettensuche->items());
}

// Ticks the items by position. A string shorter than the list leaves the rest unticked, so "10" on
// four fields ticks only the first, and surplus digits are ignored. Signals are blocked so that
// itemChanged does not store half-set states; a caller that wants the new state stored has to call
// DublettenoptionenUebernehmen itself.
void TDublettenoptionenSeite::ZustaendeSetzen(const QString &Zustaende)
{
    const QSignalBlocker still(cxCheckListBoxDublettensuche);
    for (int i = 0; i < cxCheckListBoxDublettensuche->count(); ++i)
        cxCheckListBoxDublettensuche->item(i)->setCheckState(i < Zustaende.size() && Zustaende[i] == QLatin1Char('1')
                                                                 ? Qt::Checked
                                                                 : Qt::Unchecked);
    cxCheckListBoxDublettensuche->viewport()->update();
}

// Removes only the highlight of selected rows. The ticks stay, as they are the business of
// ZustaendeSetzen.
void TDublettenoptionenSeite::DublettenfelderAuswahlAufheben() { cxCheckListBoxDublettensuche->clearSelection(); }

// Divides the list's width evenly into as many columns of about 300 scaled pixels as fit. At a
// width of 1000 and no scaling that is 1000 / 300 = 3 columns of 333 pixels each. A list narrower
// than 300 still gets one column, and the lower bounds of 1 prevent a division by zero. The result
// fits the width at the time of the call.
void TDublettenoptionenSeite::DublettenfelderSpaltenSetzen()
{
    int spalte = 300;
    if (TGlobal *g = Global(); g && g->glControlSkalierung)
        spalte = g->glControlSkalierung->VerrechneWertMitDemSkalierungsfaktor(spalte, true);
    const int breite = cxCheckListBoxDublettensuche->viewport()->width();
    const int spalten = qMax(1, breite / qMax(1, spalte));
    const int hoehe = cxCheckListBoxDublettensuche->fontMetrics().height() + 6;
    cxCheckListBoxDublettensuche->setGridSize(QSize(qMax(1, breite / spalten), hoehe));
}

// Shows the stored options of the current kind without writing anything back. Enabling the mode
// buttons and reporting the page's status is left to DublettenoptionenUebernehmen.
void TDublettenoptionenSeite::DublettenoptionenVorbereiten()
{
    TVerarbeitungsVorgang *p = verarbeitung(m_fenster);
    const TImportDatenArt art = m_fenster.ImportDatenArtDerSeite();
    if (!p || art == idaKeineAngabe)
        return;
    // The items have to be in place before ZustaendeSetzen, which walks through the items present.
    cxCheckListBoxDublettensuche->setItems(Dublettenfelder.items);
    DublettenfelderSpaltenSetzen();
    ZustaendeSetzen(p->HoleAusgewaehlteDublettenFelder(art));
    cxCheckBoxDublettensucheNichtDurchfuehren->setChecked(!p->HoleDurchzufuehrungskennzeichenDublettensuche(art));
    // With imKeineAngabe none of the three comparisons holds, and all buttons stay off.
    const TImportModus modus = p->HoleImportmodusFuerGefundeneDuplikate(art);
    cxRadioButtonGefundeneDuplikateBeibehalten->setChecked(modus == imVerwerfen);
    cxRadioButtonGefundeneDuplikateAktualisierenKomplett->setChecked(modus == imAktualisierenKomplett);
    cxRadioButtonGefundeneDuplikateAktualisierenTeilweise->setChecked(modus == imAktualisierenNurEingeleseneFelder);
    cxCheckListBoxDublettensuche->setEnabled(!cxCheckBoxDublettensucheNichtDurchfuehren->isChecked());
    if (!cxCheckListBoxDublettensuche->isEnabled())
        DublettenfelderAuswahlAufheben();
}

// Turns the controls into options and decides whether the step is complete. With "0100" and the
// partial mode it is. With "0000" the mode buttons are switched off and it is not, unless the
// search is skipped altogether, in which case neither fields nor a mode are needed.
void TDublettenoptionenSeite::DublettenoptionenUebernehmen()
{
    TVerarbeitungsVorgang *p = verarbeitung(m_fenster);
    const TImportDatenArt art = m_fenster.ImportDatenArtDerSeite();
    if (!p || art == idaKeineAngabe)
        return;
    const bool ohne = cxCheckBoxDublettensucheNichtDurchfuehren->isChecked();
    const QString zustaende = Zustaende();
    const bool felder = !ohne && zustaende.contains(QLatin1Char('1'));
    RzLabelGefundeneDuplikate->setEnabled(felder);
    const std::pair<QRadioButton *, TImportModus> modi[] = {
        {cxRadioButtonGefundeneDuplikateBeibehalten, imVerwerfen},
        {cxRadioButtonGefundeneDuplikateAktualisierenKomplett, imAktualisierenKomplett},
        {cxRadioButtonGefundeneDuplikateAktualisierenTeilweise, imAktualisierenNurEingeleseneFelder}};
    TImportModus modus = imKeineAngabe;
    for (const auto &[knopf, m] : modi) {
        knopf->setEnabled(felder);
        // Unchecked before the button is read below, so a mode left from an earlier choice is not
        // stored for a search without fields. This works because the buttons are not
        // auto-exclusive; Qt refuses to uncheck the checked button of an exclusive set.
        if (!felder)
            knopf->setChecked(false);
        if (knopf->isChecked())
            modus = m;
    }
    p->SetzeAusgewaehlteDublettenFelder(art, zustaende);
    p->SetzeDurchzufuehrungskennzeichenDublettensuche(art, !ohne);
    p->SetzeImportmodusFuerGefundeneDuplikate(art, modus);
    // Fields without a mode are not enough: the user has to say what happens to the duplicates
    // found.
    const bool komplett = ohne || (felder && modus != imKeineAngabe);
    // Every kind's step 0, as the page is one for all of them.
    for (auto &schritte : p->vervVerarbeitungsOptionen.voVerarbeitungsSchritte)
        schritte[0].vsDurchfuehren = komplett;
    m_fenster.SeitenstatusSetzen(0, komplett);
}

// Does the work of a radio group by hand. As the buttons are not exclusive, a click on the checked
// one has already switched it off when this runs and arrives with NeuGewaehlt false.
void TDublettenoptionenSeite::modusGeklickt(QRadioButton *Knopf, bool NeuGewaehlt)
{
    // A click on the selected button keeps it selected, as radio buttons do.
    Knopf->setChecked(true);
    for (QRadioButton *r : {cxRadioButtonGefundeneDuplikateBeibehalten, cxRadioButtonGefundeneDuplikateAktualisierenKomplett,
                            cxRadioButtonGefundeneDuplikateAktualisierenTeilweise})
        if (r != Knopf)
            r->setChecked(false);
    // The warning appears only on a change to the complete update, not on another click on it. It
    // does not ask anything: the mode is stored afterwards in any case.
    if (NeuGewaehlt && Knopf == cxRadioButtonGefundeneDuplikateAktualisierenKomplett)
        MeldungWarnung(DublettenUeberschreibWarnung);
    DublettenoptionenUebernehmen();
}

// ---- number range -----------------------------------------------------------------------

TNummernkreisoptionenSeite::TNummernkreisoptionenSeite(TFO_DatenimportNeuBearbeiten01 &Fenster) : m_fenster(Fenster)
{
    QWidget *seite = Fenster.RzTabSheetVerarbeitungsschritt[1];
    auto *l = new QVBoxLayout(seite);
    l->addWidget(umbrechend(QStringLiteral("Datensätze, deren eingelesene Nummer noch frei ist, behalten ihre Nummer.")));
    l->addWidget(umbrechend(QStringLiteral(
        "Ist die eingelesene Nummer bereits vergeben oder fehlt sie, wird aus dem hier gewählten Nummernkreis mit "
        "dessen laufendem Zähler eine neue Nummer vergeben.")));
    auto *zeile = new QHBoxLayout;
    zeile->addWidget(new QLabel(QStringLiteral("Zu verwendender Nummernkreis:")));
    cxImageComboBoxNummernKreisNeuvergabe = new ferolt::ui::ImageComboBox;
    cxImageComboBoxNummernKreisNeuvergabe->setObjectName(QStringLiteral("cxImageComboBoxNummernKreisNeuvergabe"));
    cxImageComboBoxNummernKreisNeuvergabe->setMaxVisibleItems(20);
    zeile->addWidget(cxImageComboBoxNummernKreisNeuvergabe, 1);
    l->addLayout(zeile);
    auto *vorschau = new QHBoxLayout;
    vorschau->addWidget(new QLabel(QStringLiteral("Erste neue Nummer:")));
    RzLabelVorschau = new QLabel(QStringLiteral("( keine Vorschau möglich )"));
    RzLabelVorschau->setObjectName(QStringLiteral("RzLabelVorschau"));
    vorschau->addWidget(RzLabelVorschau, 1);
    l->addLayout(vorschau);
    l->addStretch(1);
    // Reacts to every change of the index, including those made by the program, which is why
    // m_laedt has to be set while the box is being filled.
    QObject::connect(cxImageComboBoxNummernKreisNeuvergabe, &QComboBox::currentIndexChanged, seite, [this] {
        if (m_laedt)
            return;
        NummernVorschauAnzeigen();
        NummernkreisoptionenUebernehmen();
    });
}

// Rebuilds the choice of ranges for the current kind and preselects one. The preselection is only
// displayed; it enters the options through NummernkreisoptionenUebernehmen.
void TNummernkreisoptionenSeite::NummernkreisoptionenVorbereiten()
{
    TVerarbeitungsVorgang *p = verarbeitung(m_fenster);
    const TImportDatenArt art = m_fenster.ImportDatenArtDerSeite();
    if (!p || art == idaKeineAngabe)
        return;
    const TNummernKreisArt nkArt = ImportDatenArtZuNummernKreisArt(art);
    ferolt::lookups::TNummernKreise kreise;
    kreise.NummernkreisListeAktualisieren(m_fenster.DM().ZuVerwendendeTransaktion, nkArt);
    ferolt::ui::PickItemList liste;
    QString gesucht;
    kreise.ComboboxFuellen(liste, gesucht, -1000, false);
    // Only the user's own rules: not the entry for a new range, its separator or the built-in rule.
    ferolt::ui::PickItemList eigene;
    const int eingebaut = ferolt::documents::SystemNummernKreisIDZuNummernKreisArt(nkArt);
    bool eingebautEntfernt = false;
    // Starting at 2 skips the entry for a new range and the separator, so this depends on the
    // order in which ComboboxFuellen builds the list. If the built-in rule and the ranges 7 and 9
    // follow, only 7 and 9 are kept.
    for (int i = 2; i < liste.count(); ++i) {
        if (!eingebautEntfernt && liste.at(i).value.toInt() == eingebaut) {
            eingebautEntfernt = true;
            continue;
        }
        eigene.add(liste.at(i));
    }
    {
        // Holds m_laedt true just for this block and restores it even if an exception is thrown.
        // Without it, filling the box would store intermediate values as the user's choice.
        const QScopedValueRollback<bool> laedt(m_laedt, true);
        cxImageComboBoxNummernKreisNeuvergabe->setItems(eigene);
        // Nothing chosen yet: the kind's standard range, the one its new records take anyway.
        const int gewaehlt = p->HoleAusgewaehlteNummernkreisID(art);
        const int vorgabe = gewaehlt > 0 ? gewaehlt
                                         : ferolt::lookups::TNummernKreise::StandardNummernKreisIDZuNummernKreisArt(
                                               m_fenster.DM().ZuVerwendendeTransaktion, nkArt);
        // A stored or standard range that is not in the list, such as the built-in one removed
        // above, leaves the box without a choice.
        if (!cxImageComboBoxNummernKreisNeuvergabe->setValue(vorgabe))
            cxImageComboBoxNummernKreisNeuvergabe->setCurrentIndex(-1);
    }
    // Called directly, because the signal that normally updates the preview was suppressed during
    // loading.
    NummernVorschauAnzeigen();
}

// Stores the chosen range and decides whether the step is complete. Without a choice the value
// converts to 0. That is incomplete while the list offers ranges, but complete when the list is
// empty.
void TNummernkreisoptionenSeite::NummernkreisoptionenUebernehmen()
{
    TVerarbeitungsVorgang *p = verarbeitung(m_fenster);
    const TImportDatenArt art = m_fenster.ImportDatenArtDerSeite();
    if (!p || art == idaKeineAngabe)
        return;
    const int id = cxImageComboBoxNummernKreisNeuvergabe->value().toInt();
    // A firm without a range of its own has nothing to choose: rows that keep their number go in,
    // a row that needs a new one is left out by the run and named in its log.
    const bool komplett = id > 0 || cxImageComboBoxNummernKreisNeuvergabe->count() == 0;
    p->SetzeAusgewaehlteNummernkreisID(art, id);
    // Sets step 1 for every data kind and not just the current one, as the duplicates page does
    // with step 0.
    for (auto &schritte : p->vervVerarbeitungsOptionen.voVerarbeitungsSchritte)
        schritte[1].vsDurchfuehren = komplett;
    m_fenster.SeitenstatusSetzen(1, komplett);
}

// Composes the next number from the chosen rule, its template and the running counter. The label
// is cleared first, so every early return leaves it empty and not showing the number of an earlier
// choice.
void TNummernkreisoptionenSeite::NummernVorschauAnzeigen()
{
    TVerarbeitungsVorgang *p = verarbeitung(m_fenster);
    const TImportDatenArt art = m_fenster.ImportDatenArtDerSeite();
    RzLabelVorschau->clear();
    const QVariant wert = cxImageComboBoxNummernKreisNeuvergabe->value();
    if (!p || art == idaKeineAngabe || !wert.isValid() || wert.isNull())
        return;
    const TNummernKreisArt nkArt = ImportDatenArtZuNummernKreisArt(art);
    TFO_DatenimportNeuBearbeitenDM &dm = m_fenster.DM();
    db::FbQuery &regel = dm.IBOQueryNummernKreis;
    db::FbQuery &vorlage = dm.IBOQuerySUP_NUMERATION_TEMPLATES;
    regel.close();
    regel.param(QStringLiteral("ID")).setInteger(wert.toInt());
    regel.open();
    vorlage.close();
    // The rule names its template. If the rule was not found, the template is looked up with ID 0.
    vorlage.param(QStringLiteral("ID")).setInteger(regel.eof() ? 0 : regel.field(QStringLiteral("TEMPLATEID")).asInteger());
    vorlage.param(QStringLiteral("ASSIGNED_TO")).setInteger(int(nkArt));
    vorlage.open();
    std::array<QString, 5> anPosition;
    // NummernkreisTeilZuPosition reads the two queries just opened, so they must stay open and on
    // these rows until the loop is done. Positions count from 1, the array from 0.
    for (int n = 1; n <= 5; ++n)
        anPosition[size_t(n - 1)] = NummernkreisTeilZuPosition(n);
    std::array<QString, 4> trenner;
    // Four separators stand between five positions. Without a template row they all stay empty.
    for (int n = 1; n <= 4 && !vorlage.eof(); ++n)
        trenner[size_t(n - 1)] = vorlage.field(QStringLiteral("SEPERATOR%1").arg(n)).asString();
    const qint64 naechste = p->HoleAktuelleLaufendeNummer(wert.toInt(), nkArt);
    RzLabelVorschau->setText(
        ferolt::documents::NummerZusammensetzen(anPosition, trenner, QString::number(naechste), datenimportHeute()()));
}

// Finds the text for one position by asking each template part where it belongs. If PART2_POSITION
// is 1, position 1 gets the rule's PART3. If PART5_POSITION is 2, position 2 gets the marker
// "<NUMMER>", while the number itself is passed separately to NummerZusammensetzen. A position no
// part claims gives an empty text.
QString TNummernkreisoptionenSeite::NummernkreisTeilZuPosition(int Position) const
{
    db::FbQuery &regel = m_fenster.DM().IBOQueryNummernKreis;
    db::FbQuery &vorlage = m_fenster.DM().IBOQuerySUP_NUMERATION_TEMPLATES;
    QString text;
    if (!vorlage.isOpen() || vorlage.eof())
        return text;
    // Without a rule row the text parts are empty, but the marker for the running number still
    // appears at its place.
    const bool mitRegel = regel.isOpen() && !regel.eof();
    // Template parts 1 to 4 take the rule's PART2 to PART5; part 5 is the running number. A later
    // part at the same place wins.
    for (int n = 1; n <= 5; ++n) {
        const db::Field &platz = vorlage.field(QStringLiteral("PART%1_POSITION").arg(n));
        if (platz.isNull() || platz.asInteger() != Position)
            continue;
        if (n == 5)
            text = QStringLiteral("<NUMMER>");
        else
            text = mitRegel ? regel.field(QStringLiteral("PART%1").arg(n + 1)).asString() : QString();
    }
    return text;
}

// Creates both pages and hands them to the window, which owns them while they keep a reference
// back to it. The tab sheets must exist already, as the constructors fill them. The indexes 0 and
// 1 are the same ones used for the tab sheets, the processing steps and SeitenstatusSetzen, so
// they can only be changed together.
void DublettenUndNummernkreisSeitenEinrichten(TFO_DatenimportNeuBearbeiten01 &Fenster)
{
    Fenster.Optionsseiten[0] = std::make_unique<TDublettenoptionenSeite>(Fenster);
    Fenster.Optionsseiten[1] = std::make_unique<TNummernkreisoptionenSeite>(Fenster);
}
