/*
 * Runs the dialog for entering or changing one payment, with one entry function for a new record
 * and one for an existing record. The window writes edits straight into the head record of the
 * data module, which also holds the open documents, the assigned lines and the derived sums, and
 * the display methods redraw the widgets from there. A change of type or category first resets
 * existing lines, then reloads the open documents and redraws. The entry functions must load or
 * create the head, compute the sums and clear the change flag before the window is built, because
 * its constructor reads the data module at once. The head is posted after the dialog has closed as
 * accepted, and the transaction ends once the window is gone.
 */
#include "uFO_ZahlungseingangNeuBearbeiten01.h"
#include "platform/ui/DateEdit.h"
#include "ZahlungsDienste.h"

#include "ZahlungsTexte.h"
#include "uFO_ZahlungsZuordnungsOptionen01.h"
#include "uFR_ZahlungenZuVorgangVerwalten01.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Konfiguration.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_TypUmwandlungsroutinen.h"
#include "01_Stammdaten/01_Kontaktverwaltung/uFO_KontakteAuswahlAnzeigenDM.h"
#include "03_Kleinstammdaten/LookupLists.h"
#include "configuration/Konfiguration.h"
#include "configuration/uUN_Konfiguration_FirmenAngaben.h"
#include "platform/db/FbTransaction.h"
#include "platform/ui/BalloonHint.h"
#include "platform/ui/EnterAsTab.h"
#include "platform/ui/PickListWidgets.h"
#include "platform/ui/SaveCancelRow.h"
#include "platform/ui/grid/GridColumn.h"
#include "platform/ui/grid/GridControl.h"
#include "platform/ui/grid/GridView.h"
#include "platform/ui/grid/UnboundTableModel.h"
#include "ui/grids/GridColumnSetup.h"
#include "ui/grids/GridLayoutFiles.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace ferolt::payments {

namespace {

// Goes to the footer and to done() as the cancel result. It must differ from QDialog::Accepted;
// done() turns it into Rejected, so exec() does not return 3.
constexpr int AbbrechenErgebnisZahlungseingangNeuBearbeiten = 3;
// Key under which the constructor registers the amount input, so that the mapping asked in
// EingabenPruefen can lead back to that widget.
const QString FeldBetrag = QStringLiteral("MOV_PAYMENTS.AMOUNT_LC");

// Dereferences the instance without a check, so the main data module has to exist before a payment
// is opened for editing.
TFO_HauptdatenModulDM &hdmZahlungseingangNeuBearbeiten() { return *TFO_HauptdatenModulDM::instance(); }

// An invalid date becomes a null variant, which gives the cell no value instead of an invalid
// date.
QVariant datum(const QDate &d) { return d.isValid() ? QVariant(d) : QVariant(); }

// One column of a list: field, caption and how it shows its value.
struct Spalte
{
    // Not owned. The string must outlive the Spalte, which the literals used below do.
    const char *feld;
    QString titel;
    // Decides both the value type in the model and how the column draws. The default lets plain
    // text columns leave out the third initializer.
    enum Art { Text, Datum, Betrag, Zahlungsstatus, Gutschriftsstatus, Zahlungsbedingung } art = Text;
};

// A read-only view of one selected row on its own rows; amounts are shown only with the right.
grid::GridView *ansichtAnlegen(grid::GridControl *g, const QString &name, const QVector<Spalte> &spalten,
                               grid::UnboundTableModel *&model, std::function<bool()> betraegeSichtbar)
{
    // Two parallel lists: entry i of both belongs to column i. Rows given to the model later must
    // carry their values in this same order, since nothing matches them by name.
    QStringList felder, typen;
    for (const Spalte &s : spalten) {
        felder << QString::fromLatin1(s.feld);
        // States and payment conditions are stored as plain integers; the switch below turns them
        // into signs or names.
        typen << (s.art == Spalte::Betrag ? QStringLiteral("Currency")
                  : s.art == Spalte::Datum ? QStringLiteral("DateTime")
                  : s.art == Spalte::Text  ? QStringLiteral("String")
                                           : QStringLiteral("Integer"));
    }
    // Handed back through the reference parameter, because the window replaces the rows through
    // the model on each redraw.
    model = new grid::UnboundTableModel(felder, g);
    model->setValueTypes(typen);
    grid::GridView *v = g->addView(grid::ViewKind::Table, name);
    for (const Spalte &s : spalten) {
        // The view's name is part of the column name, since fields such as DOCUMENTNO occur in
        // both views of the same grid control.
        grid::GridColumn *c = v->addColumn(name + QString::fromLatin1(s.feld), QString::fromLatin1(s.feld), s.titel);
        // A state column has no heading: never the field's name.
        if (s.titel.isEmpty())
            c->setCaption(QString());
        switch (s.art) {
        case Spalte::Datum: c->setEditorKind(grid::EditorKind::Date); break;
        case Spalte::Betrag:
            c->setEditorKind(grid::EditorKind::Currency);
            // The right is asked whenever a text is produced, not once at creation. The amount
            // itself stays in the model; only the displayed text becomes "---". The function is
            // captured by value because the parameter ends with this call.
            c->editor().onGetDisplayText = [betraegeSichtbar](const QVariant &w) {
                return betraegeSichtbar() ? BetragAnzeigen(w.toDouble()) : QStringLiteral("---");
            };
            break;
        case Spalte::Zahlungsstatus: ZustandsZeichenSetzen(c, psOffen, psTeilweiseBezahlt, psVollstaendigBezahlt); break;
        // Same order as the line above: open, partial, complete. vorgaengeAnzeigen puts only 2, 3
        // or 4 into this column, so each row has a sign.
        case Spalte::Gutschriftsstatus: ZustandsZeichenSetzen(c, 3, 4, 2); break;
        case Spalte::Zahlungsbedingung:
            // The line keeps the condition's ID; the list shows its name.
            c->editor().onGetDisplayText = [](const QVariant &w) {
                // Looked up anew for each text, since there may be no current lists. Without
                // lists, or with an ID of 0 or less, the cell stays empty.
                const lookups::LookupLists *l = lookups::LookupLists::current();
                return l && w.toInt() > 0 ? l->ksdZahlungskonditionen.NameZuID(w.toInt()) : QString();
            };
            break;
        case Spalte::Text: break;
        }
    }
    v->setDataModel(model);
    v->setGroupByBox(false);
    return v;
}

} // namespace

// ---------------------------------------------------------------- window

TFO_ZahlungseingangNeuBearbeiten01::TFO_ZahlungseingangNeuBearbeiten01(TFO_ZahlungseingangNeuBearbeitenDM *DatenModul,
                                                                       QWidget *parent)
    : FeroltForm(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowContextHelpButtonHint)
    , dm(DatenModul)
{
    setObjectName(QStringLiteral("FO_ZahlungseingangNeuBearbeiten01"));
    setWindowTitle(texte::FensterTitel);
    // Only the return value 1 counts as a choice. The ID is local and dropped, so a caller has
    // just the record k to work with.
    KundenAuswahl = [](db::FbTransaction *t, TKunde &k) {
        qint32 id = 0;
        return ferolt::contacts::KundeAuswaehlen(t, id, k, false, QString()) == 1;
    };
    priv_KundenDatensatz.Initialisieren();
    auto *layout = new QVBoxLayout(this);

    // Kind and amount.
    auto *art = new QGroupBox(texte::EditorArtUndHoehe, this);
    auto *artForm = new QFormLayout(art);
    auto *radios = new QWidget(art);
    auto *r = new QHBoxLayout(radios);
    r->setContentsMargins(0, 0, 0, 0);
    RadioEinnahme = new QRadioButton(texte::EditorEinnahme, radios);
    RadioAusgabe = new QRadioButton(texte::EditorAusgabe, radios);
    r->addWidget(RadioEinnahme);
    r->addWidget(RadioAusgabe);
    m_typGruppe = new QButtonGroup(this);
    // The button IDs are the payment type values themselves. idClicked therefore delivers the new
    // type directly, and kopfAnzeigen finds the button to check by the type in the head.
    m_typGruppe->addButton(RadioEinnahme, ztEinnahme);
    m_typGruppe->addButton(RadioAusgabe, ztAusgabe);
    artForm->addRow(texte::EditorArtFrage, radios);
    EditBetrag = new BetragsEdit(art);
    // Also used as balloon text when an amount is refused, so a change here changes that message
    // too.
    EditBetrag->setToolTip(texte::ZuordnungBetragHinweis);
    artForm->addRow(texte::ZuordnungBetrag, EditBetrag);
    LabelNichtZugeordnet = new QLabel(art);
    artForm->addRow(texte::EditorNichtZugeordnet, LabelNichtZugeordnet);
    ComboKategorie = new ferolt::ui::ImageComboBox(art);
    artForm->addRow(texte::EditorKategorie, ComboKategorie);
    // Kind and amount beside the further data, so the whole window fits a common screen.
    auto *oben = new QHBoxLayout;
    oben->addWidget(art, 1);
    layout->addLayout(oben);

    // Assignment pages and the lines.
    auto *zuordnung = new QGroupBox(texte::EditorZuordnung, this);
    auto *z = new QVBoxLayout(zuordnung);
    auto *teiler = new QSplitter(Qt::Vertical, zuordnung);
    // The page index equals the category: 0 explanation, 1 invoices, 2 credit notes, 3 other
    // income, 4 other expense, 5 customer credit. seiteAnzeigen relies on this, so the order of
    // the addWidget calls below must not change.
    Seiten = new QStackedWidget(teiler);
    LabelErklaerung = new QLabel(texte::EditorErklaerung, Seiten);
    LabelErklaerung->setTextFormat(Qt::RichText);
    LabelErklaerung->setWordWrap(true);
    LabelErklaerung->setStyleSheet(QStringLiteral("color: red"));
    Seiten->addWidget(LabelErklaerung);
    auto *seite1 = new QWidget(Seiten);
    m_seite1 = new QVBoxLayout(seite1);
    auto *seite2 = new QWidget(Seiten);
    m_seite2 = new QVBoxLayout(seite2);
    Seiten->addWidget(seite1);
    Seiten->addWidget(seite2);
    // One group with one grid serves pages 1 and 2. It starts on page 1 and seiteAnzeigen moves it
    // to whichever page is shown; the other page is empty meanwhile.
    GruppeVorgaenge = new QGroupBox(seite1);
    auto *g = new QVBoxLayout(GruppeVorgaenge);
    ListeVorgaenge = new grid::GridControl(GruppeVorgaenge);
    ListeVorgaenge->setObjectName(QStringLiteral("cxGridOffeneVorgaenge"));
    ListeVorgaenge->setMinimumHeight(130);
    // Invoices and credit notes have separate rights, so the amounts of one kind can be hidden
    // while those of the other are readable.
    const auto rechnungsBetraege = [] { return ZahlungsRechtPruefen(QStringLiteral("xRechnungen_BetraegeEinsehen"), false); };
    const auto gutschriftsBetraege = [] { return ZahlungsRechtPruefen(QStringLiteral("xGutschriften_BetraegeEinsehen"), false); };
    // These twelve columns must stay in the order in which vorgaengeAnzeigen builds an invoice
    // row.
    ViewRechnungen = ansichtAnlegen(ListeVorgaenge, QStringLiteral("cxGridOffeneRechnungenDBTableView"),
                                    {{"PAYMENT_STATE", QString(), Spalte::Zahlungsstatus},
                                     {"PROCESS_STATE_CREDITS", QStringLiteral("GU"), Spalte::Gutschriftsstatus},
                                     {"DOCUMENTNO", texte::SpalteNr},
                                     {"DOCUMENTDATE", texte::SpalteDatum, Spalte::Datum},
                                     {"NAME1", texte::SpalteName},
                                     {"NAME2", texte::SpalteVorname},
                                     {"DUEDATE", texte::SpalteFaellig, Spalte::Datum},
                                     {"TOTALGROSS_REDUCED_LC", texte::SpalteBrutto, Spalte::Betrag},
                                     {"SKONTO_AMOUNT_LC", texte::SpalteSkontobetrag, Spalte::Betrag},
                                     {"SKONTO_DATE", texte::SpalteSkontoBis, Spalte::Datum},
                                     {"PAID_AMOUNT_LC", texte::SpalteBereitsBezahlt, Spalte::Betrag},
                                     {"OPEN_AMOUNT_LC", texte::SpalteNochOffen, Spalte::Betrag}},
                                    m_rechnungen, rechnungsBetraege);
    // Eight columns: a credit note row leaves out the credit state, the due date and the two
    // discount values. vorgaengeAnzeigen skips the same four.
    ViewGutschriften = ansichtAnlegen(ListeVorgaenge, QStringLiteral("cxGridOffeneGutschriftenDBTableView"),
                                      {{"PAYMENT_STATE", QStringLiteral("Z"), Spalte::Zahlungsstatus},
                                       {"DOCUMENTNO", texte::SpalteNr},
                                       {"DOCUMENTDATE", texte::SpalteDatum, Spalte::Datum},
                                       {"NAME1", texte::SpalteName},
                                       {"NAME2", texte::SpalteVorname},
                                       {"TOTALGROSS_REDUCED_LC", texte::SpalteBrutto, Spalte::Betrag},
                                       {"PAID_AMOUNT_LC", texte::SpalteBereitsBezahlt, Spalte::Betrag},
                                       {"OPEN_AMOUNT_LC", texte::SpalteNochOffen, Spalte::Betrag}},
                                      m_gutschriften, gutschriftsBetraege);
    // With a filter, a row number in the view can differ from the index in dm->OffeneVorgaenge,
    // which is why fokussierterDatensatz translates it.
    for (grid::GridView *v : {ViewRechnungen, ViewGutschriften})
        v->setFilterRowVisible(true);
    ListeVorgaenge->setActiveView(ViewRechnungen);
    g->addWidget(ListeVorgaenge);
    auto *fuss = new QHBoxLayout;
    fuss->addWidget(new QLabel(texte::EditorLegende + QStringLiteral("  ") + ZustandsZeichenOffen() + QLatin1Char(' ') + texte::EditorOffen
                                   + QStringLiteral("  ") + ZustandsZeichenTeilweise() + QLatin1Char(' ') + texte::EditorTeilweise
                                   + QStringLiteral("  ") + ZustandsZeichenVollstaendig() + QLatin1Char(' ')
                                   + texte::EditorVollstaendig,
                               GruppeVorgaenge));
    fuss->addStretch(1);
    ButtonZuordnungDurchfuehren = new QPushButton(texte::EditorZuordnungDurchfuehren, GruppeVorgaenge);
    fuss->addWidget(ButtonZuordnungDurchfuehren);
    g->addLayout(fuss);
    m_seite1->addWidget(GruppeVorgaenge);
    // Adds pages 3 and 4, so income has to come before expense.
    for (const QString &t : {texte::KategorieSonstigeEinnahme, texte::KategorieSonstigeAusgabe}) {
        auto *l = new QLabel(texte::EditorSonstigeSeite.arg(t), Seiten);
        l->setWordWrap(true);
        Seiten->addWidget(l);
    }
    auto *seite5 = new QWidget(Seiten);
    auto *s5 = new QVBoxLayout(seite5);
    LabelKundenguthaben = new QLabel(texte::EditorKundenguthabenSeite, seite5);
    LabelKundenguthaben->setWordWrap(true);
    s5->addWidget(LabelKundenguthaben);
    auto *kunde = new QHBoxLayout;
    EditKunde = new QLineEdit(seite5);
    // The text comes from a contact record, so it cannot be typed; the button beside it opens the
    // choice.
    EditKunde->setReadOnly(true);
    EditKunde->setToolTip(texte::EditorKundeHinweis);
    ButtonKundeWaehlen = new QToolButton(seite5);
    ButtonKundeWaehlen->setText(QStringLiteral("🔍"));
    kunde->addWidget(EditKunde, 1);
    kunde->addWidget(ButtonKundeWaehlen);
    s5->addLayout(kunde);
    s5->addStretch(1);
    Seiten->addWidget(seite5);

    auto *positionen = new QGroupBox(texte::FrameZahlungspositionen, teiler);
    auto *p = new QVBoxLayout(positionen);
    ListePositionen = new grid::GridControl(positionen);
    ListePositionen->setObjectName(QStringLiteral("cxGridZahlungspositionen"));
    // The amounts of the payment's own lines are shown without asking for a right.
    const auto immer = [] { return true; };
    // Seven columns for income and nine for expense, in the order of the two row layouts in
    // positionenAnzeigen.
    ViewEinnahmen = ansichtAnlegen(ListePositionen, QStringLiteral("cxGridZahlungspositionenEinnahmenDBTableView"),
                                   {{"AMOUNT_KIND", texte::SpalteArt},
                                    {"AMOUNT_LC", texte::SpalteBetrag, Spalte::Betrag},
                                    {"PAYMENT_DATE", texte::SpalteZahlungsdatum, Spalte::Datum},
                                    {"USERNAME", texte::SpalteSBName},
                                    {"INVOICENO", texte::SpalteRechnungNr},
                                    {"NAME1", texte::SpalteName},
                                    {"NAME2", texte::SpalteVorname}},
                                   m_einnahmen, immer);
    ViewAusgaben = ansichtAnlegen(ListePositionen, QStringLiteral("cxGridZahlungspositionenAusgabenDBTableView"),
                                  {{"PAYMENT_CONDITION", texte::SpalteZahlungsbedingung, Spalte::Zahlungsbedingung},
                                   {"USERNAME", texte::SpalteSBName},
                                   {"PAYMENT_DATE", texte::SpalteZahlungsdatum, Spalte::Datum},
                                   {"AMOUNT_LC", texte::SpalteBetrag, Spalte::Betrag},
                                   {"AMOUNT_KIND", texte::SpalteArt},
                                   {"CREDITNO", texte::SpalteGutschriftNr},
                                   {"NAME1", texte::SpalteName},
                                   {"NAME2", texte::SpalteVorname},
                                   {"NOTES", texte::SpalteAnmerkungen}},
                                  m_ausgaben, immer);
    ListePositionen->setActiveView(ViewEinnahmen);
    // Applied once both grids have their views and columns, so a stored layout finds the columns
    // it refers to. The destructor saves the same two grids.
    for (grid::GridControl *l : {ListeVorgaenge, ListePositionen})
        FormGridLayoutLaden(this, l);
    p->addWidget(ListePositionen);
    auto *knoepfe = new QHBoxLayout;
    ButtonZuordnungZuruecksetzen = new QPushButton(texte::EditorZuordnungZuruecksetzen, positionen);
    ButtonPositionLoeschen = new QPushButton(texte::FrameGruppeLoeschen, positionen);
    knoepfe->addWidget(ButtonZuordnungZuruecksetzen);
    knoepfe->addWidget(ButtonPositionLoeschen);
    knoepfe->addStretch(1);
    p->addLayout(knoepfe);
    teiler->setStretchFactor(0, 3);
    teiler->setStretchFactor(1, 2);
    z->addWidget(teiler);
    layout->addWidget(zuordnung, 1);

    // Further data.
    auto *weitere = new QGroupBox(texte::EditorWeitereDaten, this);
    auto *w = new QVBoxLayout(weitere);
    auto *tabs = new QTabWidget(weitere);
    auto *details = new QWidget(tabs);
    auto *d = new QFormLayout(details);
    EditBeleg = new QLineEdit(details);
    // QLineEdit also cuts text set by the program at this length. That cut does not reach the
    // head, because textEdited reports typing only.
    EditBeleg->setMaxLength(BelegNummerLaenge);
    EditBeleg->setToolTip(texte::EditorBelegHinweis);
    EditDatum = new ferolt::ui::DateEdit(details);
    EditDatum->setCalendarPopup(true);
    ComboKonto = new ferolt::ui::ImageComboBox(details);
    EditEmpfaenger = new QLineEdit(details);
    EditEmpfaenger->setMaxLength(EmpfaengerLaenge);
    ComboSachbearbeiter = new ferolt::ui::ImageComboBox(details);
    ComboSachbearbeiter->setToolTip(texte::EditorSachbearbeiterHinweis);
    d->addRow(texte::ZuordnungBeleg, EditBeleg);
    d->addRow(texte::ZuordnungDatum, EditDatum);
    d->addRow(texte::EditorKonto, ComboKonto);
    d->addRow(texte::ZuordnungEmpfaenger, EditEmpfaenger);
    d->addRow(texte::ZuordnungSachbearbeiter, ComboSachbearbeiter);
    tabs->addTab(details, texte::EditorZahlungsdetails);
    MemoText = new QPlainTextEdit(tabs);
    // Tab goes on to the next field: a tab typed into the payment text would be stored with it.
    MemoText->setTabChangesFocus(true);
    tabs->addTab(MemoText, texte::EditorZahlungstext);
    w->addWidget(tabs);
    MemoText->setMinimumHeight(40);
    oben->addWidget(weitere, 1);
    const ZahlungsFensterFuss unten = ZahlungsFensterFussEinrichten(this, layout, AbbrechenErgebnisZahlungseingangNeuBearbeiten);
    ButtonSpeichern = unten.Speichern;
    ButtonAbbrechen = unten.Abbrechen;
    Balloon = unten.Balloon;

    // Lists of the details: clerks, and the own accounts of the payment's account kind only.
    ferolt::ui::PickItemList benutzer;
    SachbearbeiterFuellen(benutzer);
    ComboSachbearbeiter->setItems(benutzer);
    ferolt::ui::PickItemList konten;
    const TBankkontoTyp typ = dm->pub_BankkontoTyp;
    // The list stays empty without a configuration or without a known account kind. Otherwise at
    // most one of the four comparisons is true: for bktKassenbuch they give false, false, true,
    // false, so only accounts of that kind are requested.
    if (const configuration::TBankKonten *k = eigeneBankKonten(); k && typ != bktKeineAngabe)
        k->ComboboxFuellen_EigeneKonten(&konten, false, false, typ == bktOfflinekonto, typ == bktOnlinekonto, typ == bktKassenbuch,
                                        typ == bktZwischenkonto, false);
    ComboKonto->setItems(konten);

    // The first display runs before any signal is connected, so opening the window cannot mark the
    // payment as changed. The methods called here restore the flag to the value they found, so it
    // stays set until the end of the block.
    m_fuellen = true;
    kopfAnzeigen();
    KategorienFuellen();
    ComboKategorie->setValue(dm->Kopf.Kategorie);
    m_fuellen = false;
    dm->SteuerElementZuordnung.Add(EditBetrag, FeldBetrag);

    // Wiring.
    connect(m_typGruppe, &QButtonGroup::idClicked, this, [this](int id) { ZahlungsTypGeaendert(id); });
    // editingFinished also comes when the field merely loses focus, so the modified flag picks out
    // real typing. It is cleared before the handler runs, because the handler can move the focus
    // and the same input must not be taken over twice.
    connect(EditBetrag, &QLineEdit::editingFinished, this, [this] {
        if (EditBetrag->isModified()) {
            EditBetrag->setModified(false);
            BetragGeaendert();
        }
    });
    // activated reports only choices made by the user, so a setValue from the program does not
    // start a category change.
    connect(ComboKategorie, qOverload<int>(&QComboBox::activated), this, [this] { KategorieGeaendert(); });
    // textEdited is silent when kopfAnzeigen calls setText, so this handler needs no check of
    // m_fuellen.
    connect(EditBeleg, &QLineEdit::textEdited, this, [this](const QString &t) {
        dm->Kopf.Belegnummer = t;
        dm->KopfGeaendert();
    });
    connect(EditEmpfaenger, &QLineEdit::textEdited, this, [this](const QString &t) {
        dm->Kopf.Empfaenger = t;
        dm->KopfGeaendert();
    });
    // This signal also follows a setDate from the program, so without the flag a redraw would mark
    // the payment as changed.
    connect(EditDatum, &QDateEdit::userDateChanged, this, [this](const QDate &t) {
        if (m_fuellen)
            return;
        // The editor shows a date only, so the stored time of day is carried over: a head at 14:30
        // on the 5th becomes 14:30 on the 7th. Without a valid old value the time is midnight.
        dm->Kopf.Datum = QDateTime(t, dm->Kopf.Datum.isValid() ? dm->Kopf.Datum.time() : QTime(0, 0));
        dm->KopfGeaendert();
    });
    connect(ComboKonto, qOverload<int>(&QComboBox::activated), this, [this] {
        dm->Kopf.KontoID = ComboKonto->value().toInt();
        dm->KopfGeaendert();
    });
    connect(ComboSachbearbeiter, qOverload<int>(&QComboBox::activated), this, [this] {
        dm->Kopf.BenutzerID = ComboSachbearbeiter->value().toInt();
        dm->KopfGeaendert();
    });
    // Also sent when the program sets the text. The comparison with the head additionally drops
    // signals that bring no new text.
    connect(MemoText, &QPlainTextEdit::textChanged, this, [this] {
        if (m_fuellen || MemoText->toPlainText() == dm->Kopf.Text)
            return;
        dm->Kopf.Text = MemoText->toPlainText();
        dm->KopfGeaendert();
    });
    connect(ButtonZuordnungDurchfuehren, &QPushButton::clicked, this, [this] { ZuordnungDurchfuehren(); });
    // A filter that hides every open document leaves nothing to assign; clearing it brings a
    // current row back.
    for (grid::GridView *v : {ViewRechnungen, ViewGutschriften})
        connect(v, &grid::GridView::filterChanged, this, [this, v] {
            // The button belongs to the visible list, so a filter change in the hidden view must
            // not touch it.
            if (ListeVorgaenge->activeView() == v)
                zuordnungsZeileAktualisieren();
        });
    connect(ListeVorgaenge, &grid::GridControl::rowDoubleClicked, this, [this](int zeile) {
        // Rows of another kind stand for no document, so a double click there has nothing to
        // assign.
        if (ListeVorgaenge->activeView()->rowKind(zeile) == grid::RowKind::Data)
            ZuordnungDurchfuehren();
    });
    connect(ButtonKundeWaehlen, &QToolButton::clicked, this, [this] { KundeWaehlen(); });
    connect(ButtonPositionLoeschen, &QPushButton::clicked, this, [this] { ZahlungspositionLoeschen(); });
    connect(ButtonZuordnungZuruecksetzen, &QPushButton::clicked, this, [this] { ZuordnungZuruecksetzen(); });

    // As shown: the page of the category, the inputs off when nothing is left to assign.
    KategorieWechseln(false);
    // KategorieWechseln leaves the inputs on for a payment without lines, even if its rest is 0.
    // This turns them off again until an amount entered in BetragGeaendert gives a rest above 0.
    if (dm->pub_NichtZugeordneterBetragDerZahlung == 0)
        ZuordnungsEingabenFreigeben(false);
    // Comes after the page is set up, so that write protection overrides the enabled states set
    // above.
    schreibschutzAnwenden();
    EditBetrag->setFocus();
    resize(1100, 760);
}

// The grids still exist here, because Qt deletes child widgets in the base destructor, after this
// body. The layouts are saved however the dialog was closed.
TFO_ZahlungseingangNeuBearbeiten01::~TFO_ZahlungseingangNeuBearbeiten01()
{
    for (grid::GridControl *l : {ListeVorgaenge, ListePositionen})
        FormGridLayoutSpeichern(this, l);
}

namespace {
// The rows are the data module's list in its order, so the focused record is its index.
int fokussierterDatensatz(const grid::GridControl *liste, qsizetype anzahl)
{
    const grid::GridView *v = liste->activeView();
    const int zeile = v->focusedRowIndex();
    // No focus or a row that is not a data row gives -1. Otherwise the view's row is translated
    // into the record's index, which a filter does not shift.
    const int index = zeile < 0 || v->rowKind(zeile) != grid::RowKind::Data ? -1 : v->rowRecordIndex(zeile);
    // Guards against a view that still shows more rows than the list holds: index 4 with three
    // entries left gives -1. An index of -1 passes through unchanged.
    return index < anzahl ? index : -1;
}
} // namespace

// Like positionsIndex, returns -1 when nothing usable is focused, which has to be ruled out before
// indexing the list.
int TFO_ZahlungseingangNeuBearbeiten01::vorgangsIndex() const { return fokussierterDatensatz(ListeVorgaenge, dm->OffeneVorgaenge.size()); }
int TFO_ZahlungseingangNeuBearbeiten01::positionsIndex() const { return fokussierterDatensatz(ListePositionen, dm->Positionen.size()); }

void TFO_ZahlungseingangNeuBearbeiten01::kopfAnzeigen()
{
    // The old value is put back at the end instead of false, because a caller such as the
    // constructor may still be filling and needs its guard.
    const bool vorher = m_fuellen;
    m_fuellen = true;
    const TZahlungseingangKopf &k = dm->Kopf;
    // A type without a radio button gives null, and the selection then stays as it is.
    if (QAbstractButton *b = m_typGruppe->button(k.Typ))
        b->setChecked(true);
    // An amount not yet entered shows as an empty field, which keeps it apart from an entered 0.
    if (k.BetragGesetzt)
        EditBetrag->setWert(k.Betrag);
    else
        EditBetrag->leeren();
    LabelNichtZugeordnet->setText(BetragAnzeigen(k.NichtZugeordnet));
    EditBeleg->setText(k.Belegnummer);
    EditEmpfaenger->setText(k.Empfaenger);
    EditDatum->setDate(k.Datum.date());
    ComboKonto->setValue(k.KontoID);
    ComboSachbearbeiter->setValue(k.BenutzerID);
    // setPlainText resets the cursor and the undo history, so an unchanged text is left alone.
    if (MemoText->toPlainText() != k.Text)
        MemoText->setPlainText(k.Text);
    m_fuellen = vorher;
}

void TFO_ZahlungseingangNeuBearbeiten01::KategorienFuellen()
{
    ferolt::ui::PickItemList l;
    l.add(texte::KategorieKeineAngabe, 0);
    // The payment type decides the choice: 1, 3 and 5 for income, 2 and 4 for expense, and only 0
    // for an unknown type. The values are the ones stored in the head and used as page numbers.
    switch (IntZuZahlungsTyp(qint16(dm->Kopf.Typ))) {
    case ztEinnahme:
        l.add(texte::KategorieRechnungen, 1);
        l.add(texte::KategorieSonstigeEinnahme, 3);
        l.add(texte::KategorieKundenguthaben, 5);
        break;
    case ztAusgabe:
        l.add(texte::KategorieGutschriften, 2);
        l.add(texte::KategorieSonstigeAusgabe, 4);
        break;
    default: break;
    }
    const bool vorher = m_fuellen;
    m_fuellen = true;
    ComboKategorie->setItems(l);
    // A category that does not belong to the type, such as 2 on an income, is shown as 0. The head
    // keeps its value until KategorieWechseln reads the box.
    if (!ComboKategorie->setValue(dm->Kopf.Kategorie))
        ComboKategorie->setValue(0);
    m_fuellen = vorher;
}

void TFO_ZahlungseingangNeuBearbeiten01::positionenAnzeigen()
{
    // Income: the invoice's view of a line; expense: the credit note's.
    const bool ausgabe = dm->Kopf.Kategorie == 2 || dm->Kopf.Kategorie == 4
                         || (dm->Kopf.Kategorie == 0 && dm->Kopf.Typ == ztAusgabe);
    QVector<QVector<QVariant>> zeilen;
    for (const TZahlungseingangPosition &p : dm->Positionen) {
        const QVariant datumWert = datum(p.Datum.date());
        zeilen.push_back(ausgabe ? QVector<QVariant>{p.Zahlungsbedingung, p.BenutzerName, datumWert, p.Betrag,
                                                     BetragsArtZuText(p.BetragArt), p.GutschriftsNummer, p.GutschriftName1,
                                                     p.GutschriftName2, p.Anmerkungen}
                                 : QVector<QVariant>{BetragsArtZuText(p.BetragArt), p.Betrag, datumWert, p.BenutzerName,
                                                     p.RechnungsNummer, p.RechnungName1, p.RechnungName2});
    }
    // Only the chosen view gets new rows. The other one keeps its old rows, but it is not visible
    // and is filled again before it is shown.
    grid::GridView *v = ausgabe ? ViewAusgaben : ViewEinnahmen;
    (ausgabe ? m_ausgaben : m_einnahmen)->setRows(std::move(zeilen));
    // The row count and the search for the last record below have to refer to the new rows, so the
    // refresh comes first.
    v->refreshRows();
    ListePositionen->setActiveView(v);
    // The newest line is the current one.
    if (v->rowCount() > 0)
        v->setFocusedRowIndex(v->recordRowIndex(int(dm->Positionen.size()) - 1) >= 0
                                  ? v->recordRowIndex(int(dm->Positionen.size()) - 1)
                                  : v->rowCount() - 1);
    // Deleting and resetting need at least one line and a payment that may be changed.
    const bool vorhanden = !dm->Positionen.isEmpty() && !dm->SchreibschutzAktiv;
    ButtonPositionLoeschen->setEnabled(vorhanden);
    ButtonZuordnungZuruecksetzen->setEnabled(vorhanden);
}

void TFO_ZahlungseingangNeuBearbeiten01::vorgaengeAnzeigen()
{
    // The kind of the loaded list decides, not the category, so the row layout follows the
    // documents that are really in dm->OffeneVorgaenge.
    const bool rechnung = dm->OffeneVorgaengeArt == VorgangsArtRechnung;
    QVector<QVector<QVariant>> zeilen;
    for (const TOffenerZahlungsVorgang &o : dm->OffeneVorgaenge) {
        const TZuordnungsvorgangFuerZahlungen &v = o.Vorgang;
        QVector<QVariant> z{v.Zahlungsstatus};
        // Only 2 and 4 are kept; any other state becomes 3, the sign for open. A stored 0 or 1
        // therefore shows as 3, while 4 stays partial.
        if (rechnung)
            z << (o.UmwandlungsStatus == 2 || o.UmwandlungsStatus == 4 ? o.UmwandlungsStatus : 3);
        z << v.Nummer << datum(v.Datum.date()) << o.Name1 << o.Name2;
        if (rechnung)
            z << datum(o.Faellig);
        z << v.BruttoZahlbetragEigenwaehrung;
        if (rechnung)
            z << v.SkontobetragEigenwaehrung << datum(o.SkontoBis);
        z << v.BereitsBezahlterBetrag << v.OffenerBetrag;
        zeilen.push_back(z);
    }
    grid::GridView *ansicht = rechnung ? ViewRechnungen : ViewGutschriften;
    (rechnung ? m_rechnungen : m_gutschriften)->setRows(std::move(zeilen));
    ansicht->refreshRows();
    ListeVorgaenge->setActiveView(ansicht);
    // Must follow setActiveView, because it works on whichever view is active.
    zuordnungsZeileAktualisieren();
}

void TFO_ZahlungseingangNeuBearbeiten01::zuordnungsZeileAktualisieren()
{
    grid::GridView *ansicht = ListeVorgaenge->activeView();
    // Rows without a focused one would leave the assign button on with no document behind it, so
    // the first row becomes current.
    if (ansicht->rowCount() > 0 && ansicht->focusedRowIndex() < 0)
        ansicht->setFocusedRowIndex(0);
    // The grid's own enabled state carries the last decision of ZuordnungsEingabenFreigeben. A
    // filter change can thus switch the button off, but cannot switch it on while the grid is
    // locked.
    ButtonZuordnungDurchfuehren->setEnabled(ListeVorgaenge->isEnabled() && ansicht->rowCount() > 0);
}

void TFO_ZahlungseingangNeuBearbeiten01::OffeneVorgaengeAktualisieren()
{
    // The other categories have no list of open documents, so the call does nothing for them and
    // needs no check beforehand.
    if (dm->Kopf.Kategorie == 1 || dm->Kopf.Kategorie == 2) {
        dm->OffeneVorgaengeAktualisieren();
        vorgaengeAnzeigen();
    }
}

void TFO_ZahlungseingangNeuBearbeiten01::seiteAnzeigen(int Kategorie)
{
    // Adding the group to a page's layout gives it a new parent, which takes it off the other
    // page.
    if (Kategorie == 1 || Kategorie == 2) {
        (Kategorie == 1 ? m_seite1 : m_seite2)->addWidget(GruppeVorgaenge);
        GruppeVorgaenge->setTitle(
            texte::EditorOffeneVorgaenge.arg(Kategorie == 1 ? texte::EditorAusgangsrechnungen : texte::EditorGutschriften));
        vorgaengeAnzeigen();
    } else if (Kategorie == 5) {
        if (!m_kundenSeiteGefuellt) {
            LabelKundenguthaben->setText(texte::EditorKundenguthabenSeite.arg(texte::KategorieRechnungen));
            m_kundenSeiteGefuellt = true;
        }
        // Cleared first, so that a failed lookup leaves no customer from an earlier display
        // behind.
        priv_KundenDatensatz.Initialisieren();
        // A customer is named only if the payment has exactly one line and that line has a
        // contact. The size is tested first, since first() needs an entry. With two lines, a
        // contact ID of 0 or a failed lookup, the field is emptied.
        if (dm->Positionen.size() == 1 && dm->Positionen.first().KontaktID > 0
            && ferolt::contacts::HoleKundendatenZuKontaktID(dm->Transaktion, dm->Positionen.first().KontaktID, priv_KundenDatensatz, false))
            EditKunde->setText(TFO_ZahlungseingangNeuBearbeitenDM::pub_ReferenzBezeichnungAusKundenrecordZusammensetzen(
                priv_KundenDatensatz, true));
        else
            EditKunde->clear();
    }
    // A category outside 0 to 5 shows the explanation page.
    Seiten->setCurrentIndex(Kategorie >= 0 && Kategorie <= 5 ? Kategorie : 0);
}

void TFO_ZahlungseingangNeuBearbeiten01::KategorieWechseln(bool ZuordnungPruefen)
{
    // True for a change made by the user, where the box already holds the new category and the
    // head still the old one. The constructor and ZahlungsTypGeaendert pass false, as there are no
    // lines to give up at opening or they have just been reset.
    if (ZuordnungPruefen) {
        dm->pub_RelevanteBetraegeDerZahlungErmitteln();
        if (dm->pub_SummeDerZahlungspositionen > 0) {
            const QVariant gewaehlt = ComboKategorie->value();
            // Anything but 0 means the lines were not reset. The head still has the old category
            // then, so refilling the box from it is enough to undo the choice.
            if (ZahlungszuordnungZuruecksetzen(true, false) != 0) {
                KategorienFuellen(); // takes the user's change back
                return;
            }
            // The reset refilled the box from the head: the confirmed choice is the one kept.
            m_fuellen = true;
            ComboKategorie->setValue(gewaehlt);
            m_fuellen = false;
        }
    }
    // The head takes the new category only here, after any reset has succeeded.
    dm->Kopf.Kategorie = IntZuZahlungsKategorie(ComboKategorie->value().toInt());
    switch (dm->Kopf.Kategorie) {
    case 1: dm->pub_AusgangsrechnungenHolen(); break;
    case 2: dm->pub_GutschriftenHolen(); break;
    // Matches neither document kind, so no list counts as loaded for the categories without one.
    default: dm->OffeneVorgaengeArt = -1; break;
    }
    // The order matters: the page shows the documents loaded above, and releasing the inputs reads
    // both the category in the head and the row count of the view the page made active.
    positionenAnzeigen();
    seiteAnzeigen(dm->Kopf.Kategorie);
    // A payment without lines stays open for assignment even if its rest is 0.
    ZuordnungsEingabenFreigeben(dm->pub_NichtZugeordneterBetragDerZahlung > 0 || dm->Positionen.isEmpty());
    kopfAnzeigen();
}

void TFO_ZahlungseingangNeuBearbeiten01::KategorieGeaendert()
{
    // The reset inside KategorieWechseln can refill the box, so a nested call must not start a
    // second change.
    if (m_fuellen || priv_KategorieWirdGeaendert)
        return;
    // activated also comes when the same entry is picked again, which must not reset any lines.
    if (ComboKategorie->value().toInt() == dm->Kopf.Kategorie)
        return;
    priv_KategorieWirdGeaendert = true;
    const int vorher = dm->Kopf.Kategorie;
    KategorieWechseln(true);
    // Compared afterwards, because a refused reset leaves the old category in place and must not
    // count as a change.
    if (dm->Kopf.Kategorie != vorher)
        dm->KopfGeaendert();
    priv_KategorieWirdGeaendert = false;
}

void TFO_ZahlungseingangNeuBearbeiten01::ZuordnungsEingabenFreigeben(bool An)
{
    // Write protection outranks the request, so callers need not check it themselves.
    const bool an = An && !dm->SchreibschutzAktiv;
    const int k = dm->Kopf.Kategorie;
    // Touches only the inputs of the current category's page; 0, 3 and 4 have none. The head must
    // therefore already hold the new category.
    if (k == 1 || k == 2) {
        ListeVorgaenge->setEnabled(an);
        ButtonZuordnungDurchfuehren->setEnabled(an && ListeVorgaenge->activeView()->rowCount() > 0);
    } else if (k == 5) {
        EditKunde->setEnabled(an);
        ButtonKundeWaehlen->setEnabled(an);
    }
}

void TFO_ZahlungseingangNeuBearbeiten01::balloon(QWidget *at, const QString &text)
{
    at->setFocus();
    // The display time is derived from the length of the text.
    Balloon->showAt(at, text, BalloonHintAnzeigeDauer(int(text.size())));
}

void TFO_ZahlungseingangNeuBearbeiten01::BetragGeaendert()
{
    if (dm->SchreibschutzAktiv)
        return;
    // An amount the column cannot hold stays as typed, for the save's check to refuse.
    if (!EditBetrag->gueltig())
        return;
    const double alt = dm->Kopf.Betrag;
    // With 50 assigned and an old amount of 80, typing 60 sets 60, while 40 or -5 keeps 80 and
    // shows the smallest amount possible. With nothing assigned, -5 becomes 0. An emptied field
    // gives 0 with BetragGesetzt false.
    if (!EditBetrag->leer()) {
        const double neu = EditBetrag->wert();
        dm->Kopf.BetragGesetzt = true;
        // A negative amount becomes 0 only where 0 is not below the assigned sum (that would
        // leave a negative rest); otherwise the old amount stays, as for any amount below it.
        if (neu < 0 && dm->pub_SummeDerZahlungspositionen <= 0) {
            dm->Kopf.Betrag = 0;
            balloon(EditBetrag, EditBetrag->toolTip());
        } else if (neu < dm->pub_SummeDerZahlungspositionen) {
            dm->Kopf.Betrag = alt;
            balloon(EditBetrag, texte::EditorBetragZuKlein.arg(BetragAnzeigen(dm->pub_SummeDerZahlungspositionen)));
        } else {
            dm->Kopf.Betrag = neu;
        }
    } else {
        dm->Kopf.BetragGesetzt = false;
        dm->Kopf.Betrag = 0;
    }
    // Exact comparison is enough here: a refused amount is written back from alt itself, so it is
    // identical and does not count as a change.
    if (dm->Kopf.Betrag != alt)
        dm->KopfGeaendert();
    // The sums come first, because both the release of the inputs and the rest shown by
    // kopfAnzeigen depend on them.
    dm->pub_RelevanteBetraegeDerZahlungErmitteln();
    ZuordnungsEingabenFreigeben(dm->pub_NichtZugeordneterBetragDerZahlung > 0);
    // Also replaces a refused entry in the field with the amount the head kept.
    kopfAnzeigen();
}

void TFO_ZahlungseingangNeuBearbeiten01::ZahlungsTypGeaendert(int Typ)
{
    if (m_fuellen || Typ == dm->Kopf.Typ)
        return;
    const int vorher = dm->Kopf.Typ;
    // The radio button already shows the new type while the head still has the old one. If the
    // reset does not go through, kopfAnzeigen puts the button back.
    if (ZahlungszuordnungZuruecksetzen(true, true) != 0) {
        dm->Kopf.Typ = vorher;
        kopfAnzeigen();
        return;
    }
    dm->Kopf.Typ = Typ;
    // Income and expense share no category except 0, so the old one cannot be kept.
    dm->Kopf.Kategorie = 0;
    dm->KopfGeaendert();
    // The box has to be refilled first, since KategorieWechseln takes the category from it and not
    // from the head.
    KategorienFuellen();
    KategorieWechseln(false);
}

bool TFO_ZahlungseingangNeuBearbeiten01::EingabenPruefen()
{
    // Refused as it stands, never cut to fit: what the amount column cannot hold.
    if (!dm->SchreibschutzAktiv && !EditBetrag->isReadOnly() && !EditBetrag->gueltig()) {
        EditBetrag->setFocus();
        MeldungEingabeUnvollstaendig(QString(texte::ZuordnungBetrag).remove(QLatin1Char(':')));
        return false;
    }
    // Saving can start while the typed amount has not been taken over yet. It is applied here so
    // that the check below sees the new amount and not the old one.
    if (!dm->SchreibschutzAktiv && !EditBetrag->isReadOnly() && EditBetrag->isModified()) {
        EditBetrag->setModified(false);
        BetragGeaendert();
    }
    const QString fehler = dm->DatensatzPruefung();
    if (!fehler.isEmpty()) {
        // The mapping names the input at fault. If it has a tooltip, that text appears in a
        // balloon beside it; otherwise the message uses the text returned by the check.
        QWidget *feld = dm->SteuerElementZuordnung.SetzeFokusBeiSteuerElement();
        if (feld && !feld->toolTip().isEmpty())
            Balloon->showAt(feld, feld->toolTip(), BalloonHintAnzeigeDauer(int(feld->toolTip().size())));
        else
            MeldungEingabeUnvollstaendig(fehler);
        return false;
    }
    // These categories have no open document to assign, so their line is entered only now, after
    // the other checks have passed. A result other than 0 keeps the window open.
    if (dm->Kopf.Kategorie == 3 || dm->Kopf.Kategorie == 4)
        return SonstigePositionEintragen() == 0;
    return true;
}

void TFO_ZahlungseingangNeuBearbeiten01::schreibschutzAnwenden()
{
    // Only takes inputs away and does nothing for an editable payment, so it cannot enable
    // something by mistake.
    if (!dm->SchreibschutzAktiv)
        return;
    ButtonSpeichern->setEnabled(false);
    // Cancel has to stay usable, as it is the way out of a protected payment.
    ButtonAbbrechen->setEnabled(true);
    for (QWidget *w : std::initializer_list<QWidget *>{RadioEinnahme, RadioAusgabe, EditBetrag, ComboKategorie, EditEmpfaenger, EditBeleg,
                                                       EditDatum, ComboKonto, ComboSachbearbeiter, MemoText, ListeVorgaenge,
                                                       ButtonZuordnungDurchfuehren, EditKunde, ButtonKundeWaehlen, ListePositionen,
                                                       ButtonZuordnungZuruecksetzen, ButtonPositionLoeschen})
        w->setEnabled(false);
}

void TFO_ZahlungseingangNeuBearbeiten01::done(int result)
{
    Balloon->hideBalloon();
    // Save and the Yes answer in reject() both come through here, so neither gets past the check.
    // Returning without the base call is what keeps the dialog open.
    if (result == QDialog::Accepted && (dm->SchreibschutzAktiv || !EingabenPruefen()))
        return; // stays open
    // Results other than Accepted become Rejected, so callers of exec() need to test for Accepted
    // only.
    FeroltForm::done(result == QDialog::Accepted ? QDialog::Accepted : QDialog::Rejected);
}

void TFO_ZahlungseingangNeuBearbeiten01::reject()
{
    Balloon->hideBalloon();
    // Without changes, or with write protection, there is nothing to save and no question is
    // asked. QDialog also calls reject() for Escape and for the title bar's close button.
    if (!dm->DatenWurdenGeaendert || dm->SchreibschutzAktiv) {
        done(AbbrechenErgebnisZahlungseingangNeuBearbeiten);
        return;
    }
    switch (FrageAenderungenSpeichern()) {
    // Goes through the full check in done(), so the window can still stay open after Yes.
    case ferolt::ui::ButtonYes: done(QDialog::Accepted); break;
    case ferolt::ui::ButtonNo: done(AbbrechenErgebnisZahlungseingangNeuBearbeiten); break;
    default: break; // stays open
    }
}

// ---------------------------------------------------------------- entries

namespace {

std::int32_t editorZeigen(TFO_ZahlungseingangNeuBearbeitenDM &modul, TZahlungsTransaktion &t)
{
    // Stays -2 when the user cancels.
    std::int32_t ergebnis = -2;
    {
        // The inner block destroys the window, which holds a pointer to the module, before the
        // transaction is ended.
        TFO_ZahlungseingangNeuBearbeiten01 fenster(&modul, QApplication::activeWindow());
        // Takes back the wait cursor set by the entry function. Building the window still runs
        // under it, while the dialog itself must not.
        QApplication::restoreOverrideCursor();
        if (fenster.exec() == QDialog::Accepted) {
            // The head is posted before its ID is read, and that ID is the result of the call.
            modul.KopfPosten();
            ergebnis = modul.Kopf.ID;
        }
    }
    // Reports success to the wrapper only for an ID above 0, so a cancelled edit ends with false.
    t.Beenden(ergebnis > 0);
    return ergebnis;
}

} // namespace

std::int32_t ZahlungseingangNeu(db::FbTransaction *Transaktion, std::int32_t KontoID, TBankkontoTyp KontoTyp)
{
    // Tested before the wait cursor is set, so returning here leaves no override behind.
    if (!ZahlungsRechtPruefen(QStringLiteral("xZahlungen_Neu")))
        return -2;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    TZahlungsTransaktion t(Transaktion, QStringLiteral("ZahlungseingangNeu"));
    TFO_ZahlungseingangNeuBearbeitenDM modul(t.get());
    modul.NeuAnlegen(KontoID, KontoTyp);
    modul.pub_RelevanteBetraegeDerZahlungErmitteln();
    // Cleared after the head is set up, so that closing an untouched new payment does not ask
    // about saving.
    modul.DatenWurdenGeaendert = false;
    return editorZeigen(modul, t);
}

std::int32_t ZahlungseingangBearbeiten(db::FbTransaction *Transaktion, std::int32_t ZahlungsID)
{
    if (!ZahlungsRechtPruefen(QStringLiteral("xZahlungen_Bearbeiten")))
        return -2;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QString tabelle = QStringLiteral("MOV_PAYMENTS");
    // A read-only transaction opens the payment protected and requests no lock. A null transaction
    // is allowed and counts as writable here.
    bool schreibschutz = Transaktion && Transaktion->options().readOnly;
    bool sperreFreigeben = false;
    if (!schreibschutz) {
        // The wait cursor is lifted for the lock request and set again only if the editor goes on,
        // so the early return below leaves none behind.
        QApplication::restoreOverrideCursor();
        const std::int8_t sperre = hdmZahlungseingangNeuBearbeiten().DatenSatzInBearbeitung(Transaktion, tabelle, ZahlungsID, true, true);
        // Both results end the call with 0 before a transaction wrapper exists. The caller can
        // tell this from -2, which stands for a missing right, a cancelled edit or a record that
        // could not be opened.
        if (sperre == 2 || sperre == -1)
            return 0;
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // Read-only keeps the other user's lock; otherwise the lock is the editor's own.
        schreibschutz = sperre == 1;
        sperreFreigeben = sperre == 0;
    }
    TZahlungsTransaktion t(Transaktion, QStringLiteral("ZahlungseingangBearbeiten"));
    TFO_ZahlungseingangNeuBearbeitenDM modul(t.get());
    // Has to be set before the window is built, because the constructor already decides by it
    // which inputs are usable.
    modul.SchreibschutzAktiv = schreibschutz;
    std::int32_t ergebnis = -2;
    try {
        if (!modul.Oeffnen(ZahlungsID)) {
            // editorZeigen is not reached on this path, so the wait cursor must be taken back
            // here.
            QApplication::restoreOverrideCursor();
            t.Beenden(false);
        } else {
            if (const configuration::TBankKonten *k = eigeneBankKonten()) {
                const configuration::TBankKonto konto = k->bkHoleBankKontoZuID(modul.Kopf.KontoID);
                // The account kind counts only if the configuration returned the very account
                // asked for. With another ID the kind stays unspecified, and the constructor then
                // leaves the account list empty.
                modul.pub_BankkontoTyp = konto.Id == modul.Kopf.KontoID ? konto.Typ : bktKeineAngabe;
            }
            modul.pub_BankkontoID = modul.Kopf.KontoID;
            modul.pub_RelevanteBetraegeDerZahlungErmitteln();
            modul.DatenWurdenGeaendert = false;
            ergebnis = editorZeigen(modul, t);
        }
    } catch (...) {
        // Without this an exception would leave the payment locked. A lock held by another user is
        // not touched, since the flag is set only for a lock of this call's own.
        if (sperreFreigeben)
            hdmZahlungseingangNeuBearbeiten().LoescheSperrDatensatz(tabelle, ZahlungsID);
        throw;
    }
    // editorZeigen or the failed opening has already ended the transaction here, so the lock
    // outlasts the write it protects.
    if (sperreFreigeben)
        hdmZahlungseingangNeuBearbeiten().LoescheSperrDatensatz(tabelle, ZahlungsID);
    return ergebnis;
}

} // namespace ferolt::payments
