/*
 * Builds and runs the letter's own part of the document editor: the invoice details, the dunning
 * settings and the subject line below the head fields it shares with other documents. The
 * constructor creates and wires the controls once; extraSetupSteps() then fills from the head
 * record what the binder does not cover. User changes go into that record first, the data module
 * recalculates from it, and the display is read back, so this order of commit, calculate and show
 * has to be kept. Handlers ask handler().detached() before acting, and code that sets controls
 * itself holds a guard scope meanwhile.
 */
#include "uFR_MahnungBearbeitenFrame01.h"

#include "uFR_MahnungBearbeitenFrameDM.h"
#include "uUN_Mahnungen.h"
#include "uUN_MahnungsVorgang.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Konfiguration.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "03_Kleinstammdaten/LookupLists.h"
#include "configuration/Konfiguration.h"
#include "configuration/uUN_IndividuelleFelder.h"
#include "documents/editors/FrameParts.h"
#include "documents/editors/HeadPanels.h"
#include "documents/editors/PickListController.h"
#include "documents/model/DocumentKindTraits.h"
#include "documents/processing/DocumentRemarks.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_TypUmwandlungsroutinen.h"
#include "reporting/richtext/uFO_TextBausteinAuswahlAnzeigen01.h"
#include "platform/db/FbQuery.h"
#include "platform/ui/DecimalSpinBox.h"
#include "platform/ui/FieldBinding.h"
#include "platform/ui/PickListWidgets.h"
#include "platform/format/NumberFormat.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

namespace ferolt::dunning {

using namespace documenteditors;

namespace {

constexpr int SeiteAnmerkungenMahnung = 4;

// Always two decimals with the euro sign, whatever the currency of the document.
QString betragText(double v) { return ferolt::format::formatFixed(v, 2) + QStringLiteral(" €"); }

// A label for a value that is only shown; its text can still be selected with the mouse, for
// instance to copy an invoice number.
QLabel *wertLabel(QWidget *p, const char *name)
{
    auto *l = new QLabel(p);
    l->setObjectName(QLatin1String(name));
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return l;
}

// The subject has one column per language, numbered with two digits: language 1 gives
// DUNNING_NAME_L01, language 12 gives DUNNING_NAME_L12.
QString betreffSpalte(int sprache) { return QStringLiteral("DUNNING_NAME_L%1").arg(sprache, 2, 10, QLatin1Char('0')); }

} // namespace

// The base and m_mahnung refer to the same module; the typed reference gives access to the
// letter's own calculations. The controls are made in the body because aufbauen() uses panels of
// the base, which must be constructed by then.
TFR_MahnungBearbeitenFrame01::TFR_MahnungBearbeitenFrame01(QWidget *host, TFR_MahnungBearbeitenFrameDM &Modul)
    // "dieser Mahnung": the article agrees with the noun.
    : DocumentEditingFrameBase(host, Modul,
                               // "dieser Mahnung": the article agrees with its noun.
                               FrameTexte{QStringLiteral("Mahnung"), QStringLiteral("Der zu dieser Mahnung hinterlegte Kunde ist ein..."),
                                          QStringLiteral("Mahnung:"), {}}),
      m_mahnung(Modul)
{
    aufbauen();
}

void TFR_MahnungBearbeitenFrame01::aufbauen()
{
    // A letter has a date, clerk, number, number range and salutation; the rest of the head
    // fields is the position documents'.
    HeadFieldsPanel &k = *Kopffelder();
    // The letter names its address group, the company's name field and the clerk as its own pages do.
    for (QGroupBox *g : Partner()->findChildren<QGroupBox *>())
        if (g->title() == QLatin1String("Anschrift"))
            g->setTitle(QStringLiteral("Adresse"));
    // Finds the caption through the form layout that holds the field. If the field's parent has
    // another kind of layout, or the row has no label, the caption stays as it is.
    const auto beschriften = [](QWidget *feld, const QString &text) {
        if (auto *form = qobject_cast<QFormLayout *>(feld->parentWidget()->layout()))
            if (auto *l = qobject_cast<QLabel *>(form->labelForField(feld)))
                l->setText(text);
    };
    beschriften(Partner()->cxDBTextEditKontaktname, QStringLiteral("Name:"));
    beschriften(k.cxDBExtLookupComboBoxSachbearbeiter, QStringLiteral("Sachbearbeiter / -in:"));
    // The rows are hidden together with their captions, not removed, so the member pointers of the
    // shared head panel stay valid for code that still uses them.
    for (QWidget *w : std::initializer_list<QWidget *>{k.cxDBDateEditLieferdatum, k.cxDBTextEditUStIdNr, k.cxDBImageComboBoxUmsatzsteuerbefreiung,
                                                       k.cxDBImageComboBoxKategorie, k.cxDBImageComboBoxStatus,
                                                       k.cxDBImageComboBoxStdZahlungskondition, k.cxDBImageComboBoxStdLieferkondition,
                                                       k.cxDBCheckBoxAlwaysValid})
        if (auto *form = qobject_cast<QFormLayout *>(w->parentWidget()->layout()))
            form->setRowVisible(w, false);
    auto *unten = new QHBoxLayout;
    cxGroupBoxRechnungsdetails = new QGroupBox(QStringLiteral("Rechnungsdetails"), this);
    cxGroupBoxRechnungsdetails->setObjectName(QStringLiteral("cxGroupBoxRechnungsdetails"));
    auto *rf = new QFormLayout(cxGroupBoxRechnungsdetails);
    Rechnungsnummer = wertLabel(cxGroupBoxRechnungsdetails, "cxDBLabelRechnungsnummer");
    Rechnungsdatum = wertLabel(cxGroupBoxRechnungsdetails, "cxDBLabelRechnungsdatum");
    Rechnungsbetrag = wertLabel(cxGroupBoxRechnungsdetails, "cxDBLabelRechnungsbetrag");
    NochZuZahlen = wertLabel(cxGroupBoxRechnungsdetails, "cxDBLabelNochZuZahlen");
    Zahlungskondition = wertLabel(cxGroupBoxRechnungsdetails, "cxDBLabelZahlungskondition");
    FaelligAm = wertLabel(cxGroupBoxRechnungsdetails, "cxDBLabelFaelligAm");
    rf->addRow(QStringLiteral("Rechnungsnummer:"), Rechnungsnummer);
    rf->addRow(QStringLiteral("Rechnungsdatum:"), Rechnungsdatum);
    rf->addRow(QStringLiteral("Rechnungsbetrag:"), Rechnungsbetrag);
    rf->addRow(QStringLiteral("Noch zu zahlen:"), NochZuZahlen);
    rf->addRow(QStringLiteral("Zahlungskondition:"), Zahlungskondition);
    rf->addRow(QStringLiteral("Fällig am:"), FaelligAm);
    unten->addWidget(cxGroupBoxRechnungsdetails, 1);

    cxGroupBoxMahnungseinstellungen = new QGroupBox(QStringLiteral("Mahnungseinstellungen"), this);
    cxGroupBoxMahnungseinstellungen->setObjectName(QStringLiteral("cxGroupBoxMahnungseinstellungen"));
    auto *mf = new QFormLayout(cxGroupBoxMahnungseinstellungen);
    cxDBLabelVerzugszinsen = wertLabel(cxGroupBoxMahnungseinstellungen, "cxDBLabelVerzugszinsen");
    // Rate and fee read "7,50", "7.50" and "1.234,50" alike; a plain box lost the English form.
    cxDBCurrencyEditZinssatz = new ferolt::ui::DecimalSpinBox(cxGroupBoxMahnungseinstellungen);
    cxDBCurrencyEditZinssatz->setObjectName(QStringLiteral("cxDBCurrencyEditZinssatz"));
    cxDBCurrencyEditZinssatz->setRange(0, 100);
    cxDBCurrencyEditZinssatz->setDecimals(2);
    cxDBCurrencyEditZinssatz->setSuffix(QStringLiteral(" %"));
    cxDBCheckBoxVerzugszinsen = new QCheckBox(QStringLiteral("Verzugszinsen berechnen"), cxGroupBoxMahnungseinstellungen);
    cxDBCheckBoxVerzugszinsen->setObjectName(QStringLiteral("cxDBCheckBoxVerzugszinsen"));
    cxDBCurrencyEditMahngebuehr = new ferolt::ui::DecimalSpinBox(cxGroupBoxMahnungseinstellungen);
    cxDBCurrencyEditMahngebuehr->setObjectName(QStringLiteral("cxDBCurrencyEditMahngebuehr"));
    // A fee is never negative; it only adds to what is owed.
    cxDBCurrencyEditMahngebuehr->setRange(0, 1e9);
    cxDBCurrencyEditMahngebuehr->setDecimals(2);
    cxDBCurrencyEditMahngebuehr->setSuffix(QStringLiteral(" €"));
    cxDBLabelMahnstufe = wertLabel(cxGroupBoxMahnungseinstellungen, "cxDBLabelMahnstufe");
    cxDBTextEditBetreff = new QLineEdit(cxGroupBoxMahnungseinstellungen);
    cxDBTextEditBetreff->setObjectName(QStringLiteral("cxDBTextEditBetreff"));
    // Limits what can be typed; text set from the record passes through the same limit.
    cxDBTextEditBetreff->setMaxLength(50);
    cxCheckBoxSammelmahnung = new QCheckBox(QStringLiteral("Diese Mahnung gehört zu einer Sammelmahnung"), cxGroupBoxMahnungseinstellungen);
    cxCheckBoxSammelmahnung->setObjectName(QStringLiteral("cxCheckBoxSammelmahnung"));
    // Shows a state only: membership in a collective dunning is worked out in extraSetupSteps()
    // and cannot be changed here.
    cxCheckBoxSammelmahnung->setEnabled(false);
    mf->addRow(QStringLiteral("Betrag der Verzugszinsen:"), cxDBLabelVerzugszinsen);
    mf->addRow(QStringLiteral("Zinssatz:"), cxDBCurrencyEditZinssatz);
    mf->addRow(QString(), cxDBCheckBoxVerzugszinsen);
    mf->addRow(QStringLiteral("Mahngebühren:"), cxDBCurrencyEditMahngebuehr);
    mf->addRow(QStringLiteral("Mahnstufe:"), cxDBLabelMahnstufe);
    mf->addRow(QStringLiteral("Betreff:"), cxDBTextEditBetreff);
    mf->addRow(QString(), cxCheckBoxSammelmahnung);
    unten->addWidget(cxGroupBoxMahnungseinstellungen, 1);
    // Relies on the base having given the frame a QVBoxLayout; the cast is unchecked, so another
    // layout type there would break this line.
    static_cast<QVBoxLayout *>(layout())->addLayout(unten, 2);

    // Only rate and fee are bound to the head record. The interest tick, the subject and the
    // labels are loaded and written by hand in the methods below.
    binder().spinEdit(cxDBCurrencyEditZinssatz, QStringLiteral("DEFAULT_INTEREST_PERCENT"));
    binder().spinEdit(cxDBCurrencyEditMahngebuehr, QStringLiteral("DUNNING_FEE_LC"));

    // clicked fires for the user's action only, not for setChecked(), so loading a letter or
    // putting the tick back does not run the switch again.
    connect(cxDBCheckBoxVerzugszinsen, &QCheckBox::clicked, this, [this](bool ein) {
        if (!handler().detached())
            VerzugszinsenUmschalten(ein);
    });
    // Recalculates once when the entry is finished, not on every digit typed.
    connect(cxDBCurrencyEditZinssatz, &QDoubleSpinBox::editingFinished, this, [this] {
        if (!handler().detached())
            VerzugszinsenNeuBerechnen();
    });
    // A changed fee leaves the interest alone, so only the letter's total is recalculated here.
    connect(cxDBCurrencyEditMahngebuehr, &QDoubleSpinBox::editingFinished, this, [this] {
        if (handler().detached())
            return;
        // The typed fee must be in the record before the total is calculated, otherwise the module
        // would still use the old one.
        binder().commitPending();
        m_mahnung.GesamtBetragDerMahnungNeuBerechnen();
        betraegeAnzeigen();
    });
    // textEdited stays silent on setText(), so showing the subject of another language does not
    // write it back.
    connect(cxDBTextEditBetreff, &QLineEdit::textEdited, this, [this] {
        if (!handler().detached())
            betreffSchreiben();
    });
    // The tab follows the recipient's name.
    for (QLineEdit *e : {Partner()->cxDBTextEditKontaktname, Partner()->cxDBTextEditNachname})
        connect(e, &QLineEdit::textEdited, this, [this](const QString &name) { tabTitelSetzen(name); });
}

// Sets the title on the page and on its tab. A name of blanks only counts as empty and gives "MA
// ..."; otherwise the title is built from the tab text of kind 5, the dunning letter.
void TFR_MahnungBearbeitenFrame01::tabTitelSetzen(const QString &Name)
{
    QWidget *seite = parentWidget();
    if (!seite)
        return;
    const QString titel = Name.trimmed().isEmpty() ? QStringLiteral("MA ...")
                                                   : processing::DokumentTabTitel(documents::VorgangsArtTraits(5)->Texte.TabTitel, Name);
    seite->setWindowTitle(titel);
    // Climbs through the parents because the page's direct parent need not be the tab widget. A
    // tab widget that does not hold this page is passed over, and the search ends at the first one
    // that does.
    for (QWidget *w = seite->parentWidget(); w; w = w->parentWidget())
        if (auto *tabs = qobject_cast<QTabWidget *>(w); tabs && tabs->indexOf(seite) >= 0) {
            tabs->setTabText(tabs->indexOf(seite), titel);
            break;
        }
}

// Loads the controls the binder does not fill. The head record must be open and positioned on the
// letter by now.
void TFR_MahnungBearbeitenFrame01::extraSetupSteps()
{
    db::DataSet *k = m_mahnung.KopfDaten();
    // Keeps the change handlers quiet while the values are set, so loading does not turn into an
    // edit of the record.
    HandlerGuard::Scope aus(handler());
    // Any value other than 0 counts as on; the switch itself stores -1.
    cxDBCheckBoxVerzugszinsen->setChecked(k->field(QStringLiteral("DEFAULT_INTEREST_ACTIVE")).asInteger() != 0);
    zinsFelderFreigeben(cxDBCheckBoxVerzugszinsen->isChecked());
    // A letter belongs to a collective dunning either by pointing to a main letter or by being
    // that main letter. The second test runs only when the first finds no reference.
    cxCheckBoxSammelmahnung->setChecked(k->field(QStringLiteral("MAIN_COLLECTIONID")).asInteger() != 0 ||
                                        IstHauptMahnungEinerSammelMahnung(m_mahnung.ZuVerwendendeTransaktion, m_mahnung.DatensatzID));
    cxDBLabelMahnstufe->setText(QString::number(k->field(QStringLiteral("DUNNING_LEVEL")).asInteger()));
    RechnungsDetailsAnzeigen();
    betraegeAnzeigen();
}

void TFR_MahnungBearbeitenFrame01::setUserEditingEnabled(bool Aktiv)
{
    // The base handles the shared fields first; the two group boxes added by this frame are
    // unknown to it and follow here.
    DocumentEditingFrameBase::setUserEditingEnabled(Aktiv);
    cxGroupBoxMahnungseinstellungen->setEnabled(Aktiv);
    // The invoice's details only show; they grey out with a letter that cannot be changed.
    cxGroupBoxRechnungsdetails->setEnabled(!m_mahnung.SchreibschutzAktiv);
}

void TFR_MahnungBearbeitenFrame01::onHeadPageMade(QWidget &Seite)
{
    // Payment and delivery texts are not part of a dunning letter.
    if (&Seite == Texte()) {
        // Hiding keeps the tab numbers, so index 3 still means the same tab after index 2 has
        // gone; removing the tabs would shift them.
        Texte()->RzPageControlTextbausteine->setTabVisible(2, false);
        Texte()->RzPageControlTextbausteine->setTabVisible(3, false);
    }
    // A letter has no products: its remarks beside its own are the customer's.
    if (&Seite == Anmerkungen())
        for (QLabel *l : Anmerkungen()->findChildren<QLabel *>())
            if (l->text() == QLatin1String("Kunde und Produkte:"))
                l->setText(QStringLiteral("Kunde:"));
}

// Remembers the language as well as showing its subject, since betreffSchreiben() uses it to
// choose the column the next typed text goes to.
void TFR_MahnungBearbeitenFrame01::onLanguageShown(int Sprache)
{
    m_sprache = Sprache;
    HandlerGuard::Scope aus(handler());
    cxDBTextEditBetreff->setText(m_mahnung.KopfDaten()->field(betreffSpalte(m_sprache)).asString());
}

// Runs on each edit of the subject and writes to the column of the language shown last. A
// write-protected letter or a closed record is left untouched.
void TFR_MahnungBearbeitenFrame01::betreffSchreiben()
{
    db::DataSet *k = m_mahnung.KopfDaten();
    if (m_mahnung.SchreibschutzAktiv || !k->isOpen())
        return;
    // The record is put into edit mode only at the first change; further typing continues the same
    // edit.
    if (!k->isEditing())
        k->edit();
    db::Field &f = k->field(betreffSpalte(m_sprache));
    // An empty subject is stored as NULL, not as an empty string.
    if (cxDBTextEditBetreff->text().isEmpty())
        f.clear();
    else
        f.setString(cxDBTextEditBetreff->text());
}

// The rate just typed is committed first so that the module calculates with it; the refresh then
// brings the bound fields up to the record, and the interest label is set separately because it is
// not bound.
void TFR_MahnungBearbeitenFrame01::VerzugszinsenNeuBerechnen()
{
    binder().commitPending();
    m_mahnung.VerzugszinsenNeuBerechnen();
    binder().refresh();
    betraegeAnzeigen();
}

// Switches default interest on or off for this letter. Switching on takes the standard rate for
// the kind of customer and calculates the interest; switching off, after a question, clears rate
// and date and recalculates the total.
void TFR_MahnungBearbeitenFrame01::VerzugszinsenUmschalten(bool Ein)
{
    db::DataSet *k = m_mahnung.KopfDaten();
    if (m_mahnung.SchreibschutzAktiv)
        return;
    // Covers the question and all changes below, so that the handlers of rate, fee and subject do
    // not step in halfway.
    HandlerGuard::Scope aus(handler());
    // Spelled right (the old text read "die Verzugzinsen").
    if (!Ein && FrageJaNein(QStringLiteral("Soll der Betrag für die Verzugszinsen wirklich gelöscht werden?")) != ui::ButtonYes) {
        // The click has already removed the tick before the question is asked, so a refusal has to
        // set it again; the record has not been touched yet.
        cxDBCheckBoxVerzugszinsen->setChecked(true);
        return;
    }
    // Pending input is written before the new rate is set; committed later, a rate still waiting
    // in the box could replace it.
    binder().commitPending();
    if (!k->isEditing())
        k->edit();
    k->field(QStringLiteral("DEFAULT_INTEREST_ACTIVE")).setInteger(Ein ? -1 : 0);
    if (Ein) {
        const TGrundEinstellungen *g = AktiveGrundEinstellungen();
        // Kind 2 takes the business rate and kind 1 the private one. With another kind, or without
        // active basic settings, the rate in the record stays.
        const int art = k->field(QStringLiteral("CONTACT_KIND")).asInteger();
        if (g && art == 2)
            k->field(QStringLiteral("DEFAULT_INTEREST_PERCENT")).setDouble(g->Verzugszinsen.ZinssatzGeschaeftskunden);
        else if (g && art == 1)
            k->field(QStringLiteral("DEFAULT_INTEREST_PERCENT")).setDouble(g->Verzugszinsen.ZinssatzPrivatkunden);
    } else {
        k->field(QStringLiteral("DEFAULT_INTEREST_PERCENT")).setDouble(0);
        // Without interest there is no date to keep, so the field becomes NULL.
        k->field(QStringLiteral("DEFAULT_INTEREST_DATE")).clear();
    }
    // Comes after the record is changed and before the recalculation; a refused switch-off returns
    // earlier and leaves the fields enabled.
    zinsFelderFreigeben(Ein);
    if (Ein)
        m_mahnung.VerzugszinsenNeuBerechnen();
    else
        m_mahnung.GesamtBetragDerMahnungNeuBerechnen();
    // The rate was set in the record and not in the box, so the bound fields must be read again to
    // show it.
    binder().refresh();
    betraegeAnzeigen();
}

void TFR_MahnungBearbeitenFrame01::zinsFelderFreigeben(bool Ein)
{
    // Rate and amount grey out with their captions while no interest is charged.
    for (QWidget *feld : {static_cast<QWidget *>(cxDBCurrencyEditZinssatz), static_cast<QWidget *>(cxDBLabelVerzugszinsen)}) {
        feld->setEnabled(Ein);
        // The caption is found through the form layout, so no separate pointers to the labels are
        // needed.
        if (auto *form = qobject_cast<QFormLayout *>(cxGroupBoxMahnungseinstellungen->layout()))
            if (QWidget *l = form->labelForField(feld))
                l->setEnabled(Ein);
    }
}

// Fills the invoice panel from the module's query. Each label is set in either case, so without an
// invoice row old values are replaced by empty text.
void TFR_MahnungBearbeitenFrame01::RechnungsDetailsAnzeigen()
{
    db::FbQuery &r = m_mahnung.RechnungsDetails();
    // Tested before each field access: a closed query or one without a row has nothing to read.
    const bool da = r.isOpen() && !r.eof();
    const QLocale de(QLocale::German);
    Rechnungsnummer->setText(da ? r.field(QStringLiteral("INVOICENO")).asString() : QString());
    Rechnungsdatum->setText(da ? de.toString(r.field(QStringLiteral("INVOICE_DATE")).asDateTime().date(), QStringLiteral("dd.MM.yyyy")) : QString());
    Rechnungsbetrag->setText(da ? betragText(r.field(QStringLiteral("TOTALGROSS_REDUCED_LC")).asDouble()) : QString());
    // The open amount is calculated by the module, unlike the invoice amount, which comes straight
    // from the query.
    NochZuZahlen->setText(da ? betragText(m_mahnung.RechnungOffen()) : QString());
    QString kondition;
    // The query holds only the ID of the payment condition; its name comes from the lookup lists.
    // Without a row or without loaded lists the label stays empty.
    if (lookups::LookupLists *l = lookups::LookupLists::current(); da && l)
        kondition = l->ksdZahlungskonditionen.NameZuID(r.field(QStringLiteral("PAYMENT_CONDITIONID")).asInteger());
    Zahlungskondition->setText(kondition);
    // The due date has its own validity test, as it comes from the module and not from a field of
    // the query.
    const QDateTime faellig = m_mahnung.RechnungFaelligAm();
    FaelligAm->setText(faellig.isValid() ? de.toString(faellig.date(), QStringLiteral("dd.MM.yyyy")) : QString());
}

// Reads the interest amount from the record, so callers must have finished the recalculation
// before.
void TFR_MahnungBearbeitenFrame01::betraegeAnzeigen()
{
    db::DataSet *k = m_mahnung.KopfDaten();
    cxDBLabelVerzugszinsen->setText(betragText(k->field(QStringLiteral("DEFAULT_INTEREST_AMOUNT_LC")).asDouble()));
}

} // namespace ferolt::dunning
