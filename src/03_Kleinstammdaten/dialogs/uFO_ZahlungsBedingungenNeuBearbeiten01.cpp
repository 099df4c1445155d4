/*
 * Edits one set of payment terms: a first page asks for the category of new terms, a second shows
 * name, periods, dunning levels, printed texts and the payment account. TempKategorieIndex in the
 * data module steers this: while it is negative the category page is shown and closing asks
 * nothing, afterwards it selects the detail page and the fields cleared before saving. Most inputs
 * write through the field binding, whose changed signal starts the follow-up work, while m_fuellen
 * silences that signal when code fills the inputs. The text block lists and the "paid" choice
 * write to the row themselves.
 */
#include "uFO_ZahlungsBedingungenNeuBearbeiten01.h"

#include "ConditionTexts.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/EditorProtocol.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyRecords.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen_Stammdatenregeln.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_FormularRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_FormularVerwaltungen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Konfiguration.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "03_Kleinstammdaten/uUN_TextBausteine.h"
#include "configuration/Konfiguration.h"
#include "configuration/uUN_Konfiguration_FirmenAngaben.h"
#include "platform/db/FbQuery.h"
#include "platform/ui/BalloonHint.h"
#include "platform/ui/DecimalSpinBox.h"
#include "platform/ui/FieldBinding.h"
#include "platform/ui/ShownPageRoom.h"
#include "platform/ui/PickListWidgets.h"
#include "platform/ui/SprachauswahlToolBar.h"
#include "reporting/richtext/uFO_RichViewControllerDM.h"
#include "reporting/richtext/uFO_TextbausteinNeuBearbeiten01.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace ferolt::lookupdialogs {

namespace {

const QString Kategorie = QStringLiteral("CATEGORY");
const QString Zahlungsziel = QStringLiteral("PAYDAYS");
const QString SkontoTage = QStringLiteral("CASHDISCOUNT_DAYS");
const QString SkontoProzent = QStringLiteral("CASHDISCOUNT_PERC");
// Stored as -1 for yes and 0 for no, as are the dunning switch below and the DEFAULT_FOR_ columns.
const QString GiltAlsBezahlt = QStringLiteral("SET_AS_PAYED");
const QString MahnwesenAus = QStringLiteral("DUNNING_INACTIVE");
const QString Kontoart = QStringLiteral("BANKING_ACCOUNT_TYPE");
const QString Konto = QStringLiteral("PAYMENT_SOURCEID");

// Joins a column stem and a number: "TEXTID_DUNNING" and 3 give "TEXTID_DUNNING3". Dunning levels
// count from 1 in the columns, while the form's arrays count from 0.
QString stufenSpalte(const char *stamm, int stufe) { return QString::fromLatin1(stamm) + QString::number(stufe); }

// The seven switches in the form's order, with their columns.
struct StandardSchalter
{
    // Read as UTF-8 because of the umlauts, unlike the column name, which is plain Latin-1.
    const char *beschriftung;
    const char *spalte;
};
// The position decides the place in the form's grid, four to a row. The texts and columns are
// paired here, so reordering an entry moves the switch but not its meaning.
constexpr StandardSchalter standardSchalter[7] = {
    {"...Rechnungen", "DEFAULT_FOR_INVOICES"},   {"...Aufträge", "DEFAULT_FOR_ORDERS"},
    {"...Preisanfragen", "DEFAULT_FOR_PRICE_INQUIRIES"}, {"...Angebote", "DEFAULT_FOR_OFFERS"},
    {"...Lieferscheine", "DEFAULT_FOR_DELIVERIES"}, {"...Gutschriften", "DEFAULT_FOR_CREDITS"},
    {"...Bestellungen", "DEFAULT_FOR_PURCHASE_ORDERS"}};

// One column more than the form has switches: DEFAULT_FOR_DUNNINGS has no checkbox and is merely
// set to 0 in a new row.
const char *const alleStandardSpalten[8] = {"DEFAULT_FOR_OFFERS",   "DEFAULT_FOR_ORDERS",         "DEFAULT_FOR_DELIVERIES",
                                            "DEFAULT_FOR_INVOICES", "DEFAULT_FOR_DUNNINGS",       "DEFAULT_FOR_CREDITS",
                                            "DEFAULT_FOR_PRICE_INQUIRIES", "DEFAULT_FOR_PURCHASE_ORDERS"};

// The printed texts, in the order the controller registers them.
const QList<ConditionTextFamily> &textArten()
{
    // Each entry joins a caption, the stem of the language columns and the name of its editor. The
    // list is built on the first call and shared by all later dialogs.
    static const QList<ConditionTextFamily> k{{QStringLiteral("...Angeboten"), QStringLiteral("TEXT_OFFERS_L"), QStringLiteral("DBRichViewEditAngebote")},
                                              {QStringLiteral("...Aufträgen"), QStringLiteral("TEXT_ORDERS_L"), QStringLiteral("DBRichViewEditAuftraege")},
                                              {QStringLiteral("...Lieferscheinen"), QStringLiteral("TEXT_DELIVERIES_L"),
                                               QStringLiteral("DBRichViewEditLieferscheine")},
                                              {QStringLiteral("...Rechnungen"), QStringLiteral("TEXT_INVOICES_L"), QStringLiteral("DBRichViewEditRechnungen")},
                                              {QStringLiteral("...Gutschriften"), QStringLiteral("TEXT_CREDITS_L"), QStringLiteral("DBRichViewEditGutschriften")},
                                              {QStringLiteral("...Preisanfragen"), QStringLiteral("TEXT_PRICE_INQUIRIES_L"),
                                               QStringLiteral("DBRichViewEditPreisanfragen")},
                                              {QStringLiteral("...Bestellungen"), QStringLiteral("TEXT_PURCHASE_ORDERS_L"),
                                               QStringLiteral("DBRichViewEditBestellungen")}};
    return k;
}

// The index is the category number: it becomes the button id on the first page, so the order must
// match the zbk constants.
const char *const kategorieNamen[5] = {"Debitorisch (auf Rechnung)", "Direkter Ausgleich (Zahlung per Check etc.)",
                                       "Lastschriftverfahren", "Kreditkarten", "Sonstiges"};

// True for the categories whose page offers a payment period and a cash discount. The other two,
// direct settlement and credit cards, are the ones whose period fields are cleared before saving.
bool mitZahlungsziel(int kategorie)
{
    return kategorie == zbkDebitorisch || kategorie == zbkLastschrift || kategorie == zbkSonstiges;
}

// Null while there is no global data or configuration; kontenFuellen then offers just the entry
// that asks at payment.
const configuration::TBankKonten *eigeneKonten()
{
    TGlobal *g = Global();
    return g && g->glKonfiguration ? g->glKonfiguration->BankKonten() : nullptr;
}

void wennLeer(db::FbQuery &q, const QString &spalte, int wert)
{
    // Tests for null, not for 0: a stored 0 is a valid value and is kept.
    if (q.field(spalte).isNull())
        q.field(spalte).setInteger(wert);
}

} // namespace

// --- data module

TFO_ZahlungsBedingungenNeuBearbeitenDM::TFO_ZahlungsBedingungenNeuBearbeitenDM(db::FbTransaction *Transaktion)
    : LabelRowModule(paymentTermsMember(), Transaktion), m_textBausteine(std::make_unique<lookups::TTextBausteine>())
{
}

TFO_ZahlungsBedingungenNeuBearbeitenDM::~TFO_ZahlungsBedingungenNeuBearbeitenDM() = default;

void TFO_ZahlungsBedingungenNeuBearbeitenDM::NeuenDatensatzVorbelegen(db::FbQuery &q, const QString &Vorgabe)
{
    // The base comes first, and wennLeer then fills just what is still null, so values set by the
    // base survive. The account and default columns further down are overwritten in any case.
    LabelRowModule::NeuenDatensatzVorbelegen(q, Vorgabe);
    for (int k = 1; k <= 4; ++k)
        wennLeer(q, stufenSpalte("TEXTID_DUNNING", k), 0);
    // Settled at once or by card: nothing is dunned.
    wennLeer(q, MahnwesenAus, TempKategorieIndex == zbkDirekterAusgleich || TempKategorieIndex == zbkKreditkarten ? -1 : 0);
    wennLeer(q, GiltAlsBezahlt, 0);
    // Proposes 2 % discount within 7 days and payment within 7 days. For direct settlement and
    // cards these proposals are removed again by ZahlungsBedingungFelderLeeren.
    wennLeer(q, SkontoTage, 7);
    if (q.field(SkontoProzent).isNull())
        q.field(SkontoProzent).setDouble(2.0);
    wennLeer(q, Zahlungsziel, 7);
    q.field(Konto).setInteger(-1);
    // The -1 marks a kind of account not chosen yet; the form's constructor looks for it and puts
    // in the default for the category.
    q.field(Kontoart).setInteger(-1);
    // New terms start as the default for no kind of document; a switch has to be set by the user,
    // which leads to the question in standardGeaendert.
    for (const char *s : alleStandardSpalten)
        q.field(QString::fromLatin1(s)).setInteger(0);
}

void TFO_ZahlungsBedingungenNeuBearbeitenDM::ZahlungsBedingungFelderLeeren()
{
    // The pages of these two categories have no inputs for the fields, so the user could neither
    // see nor remove the values left in them.
    if (TempKategorieIndex != zbkDirekterAusgleich && TempKategorieIndex != zbkKreditkarten)
        return;
    // Cleared to null rather than 0, since 0 days or 0 % would be a stated condition.
    for (const QString &s : {Zahlungsziel, SkontoTage, SkontoProzent})
        row().field(s).clear();
}

QString TFO_ZahlungsBedingungenNeuBearbeitenDM::check()
{
    // Runs before the base check, so the row is tested in the form in which it will be stored.
    ZahlungsBedingungFelderLeeren();
    db::FbQuery &q = row();
    // Written only when the column is null: an existing row keeps its category even if the caller
    // opened it under another one.
    wennLeer(q, Kategorie, TempKategorieIndex);
    wennLeer(q, GiltAlsBezahlt, 0);
    for (int k = 1; k <= 4; ++k)
        wennLeer(q, stufenSpalte("TEXTID_DUNNING", k), 0);
    return LabelRowModule::check();
}

// Picks the lowest account ID in the list, or -1 when it has none. Entries with the IDs -1, 12 and
// 5 give 5.
int ErstesZahlungsKonto(const ferolt::ui::PickItemList &Konten)
{
    // Any own account counts: the accounts of all contacts share one numbering, so an own
    // account's ID may well lie above 1000.
    int erstes = -1;
    for (const ferolt::ui::PickItem &e : Konten.items()) {
        // Text that is no number becomes 0 and is passed over like the negative special entries,
        // since account IDs start at 1.
        const int id = e.value.toInt();
        if (id >= 1 && (erstes < 0 || id < erstes))
            erstes = id;
    }
    return erstes;
}

// --- form

TFO_ZahlungsBedingungenNeuBearbeiten01::TFO_ZahlungsBedingungenNeuBearbeiten01(TFO_ZahlungsBedingungenNeuBearbeitenDM &dm,
                                                                               QWidget *parent)
    : LookupRowWindow(dm, parent), m_dm(dm)
{
    setObjectName(QStringLiteral("FO_ZahlungsBedingungenNeuBearbeiten01"));
    setWindowTitle(QStringLiteral("Zahlungsbedingungen"));
    setProperty("HelpContext", dm.labelMember().helpContext);
    const products::LabelRowMember &member = dm.labelMember();
    // After the next test a negative index is left for a new row alone, and that is what brings up
    // the category page at the end of the constructor.
    db::FbQuery &q = dm.row();
    // An existing row opened without a category shows the one it has.
    if (dm.TempKategorieIndex < 0 && q.state() != db::DataSetState::Insert)
        dm.TempKategorieIndex = std::clamp(q.field(Kategorie).asInteger(), 0, 4);

    // The two pages have the sizes of the form, not of their contents' hints.
    layout()->setSizeConstraint(QLayout::SetNoConstraint);
    cxPageControlHaupt = new QStackedWidget(this);
    contentLayout()->addWidget(cxPageControlHaupt, 1);

    // Page 1: the category of new terms.
    cxTabSheetKategorieauswahl = new QWidget(cxPageControlHaupt);
    {
        auto *l = new QVBoxLayout(cxTabSheetKategorieauswahl);
        auto *gruppe = new QGroupBox(QStringLiteral("Anlegen einer neuen Zahlungsbedingung"), cxTabSheetKategorieauswahl);
        auto *gl = new QVBoxLayout(gruppe);
        auto *text = new QLabel(QStringLiteral("Sie möchten eine neue Zahlungsbedingung anlegen. Damit die Zahlungsbedingung in der "
                                               "richtigen Kategorie gespeichert werden kann, wählen Sie diese bitte vorher aus.\n\n"
                                               "Zahlungsbedingungen müssen einer der folgenden Kategorien angehören."),
                                gruppe);
        text->setWordWrap(true);
        gl->addWidget(text);
        // The long caption wraps inside the box: a group title would be cut at the page's width.
        auto *auswahl = new QGroupBox(gruppe);
        auto *al = new QVBoxLayout(auswahl);
        auto *frage = new QLabel(QStringLiteral(" Wählen Sie die gewünschte Kategorie aus und klicken Sie auf weiter "), auswahl);
        frage->setWordWrap(true);
        al->addWidget(frage);
        cxRadioGroupKategorie = new QButtonGroup(this);
        for (int k = 0; k < 5; ++k) {
            auto *r = new QRadioButton(QString::fromUtf8(kategorieNamen[k]), auswahl);
            // The button id is the category number, so checkedId() can be stored as it is.
            cxRadioGroupKategorie->addButton(r, k);
            al->addWidget(r);
        }
        // One button is checked from the start, so checkedId() cannot return -1, which would mean
        // "no category yet".
        cxRadioGroupKategorie->button(0)->setChecked(true);
        gl->addWidget(auswahl);
        gl->addStretch(1);
        l->addWidget(gruppe, 1);
        auto *unten = new QHBoxLayout;
        unten->addStretch(1);
        ButtonWeiter = new QPushButton(QStringLiteral("Weiter >>"), cxTabSheetKategorieauswahl);
        unten->addWidget(ButtonWeiter);
        l->addLayout(unten);
        // The way from the first page to the second. The index has to be set here, because done()
        // and the clearing before the save depend on it; the detail page exists already and is
        // merely shown.
        connect(ButtonWeiter, &QPushButton::clicked, this, [this] {
            groesseSetzen(740, 1024);
            m_dm.TempKategorieIndex = cxRadioGroupKategorie->checkedId();
            KategorieAnzeigen(m_dm.TempKategorieIndex);
        });
    }
    cxPageControlHaupt->addWidget(cxTabSheetKategorieauswahl);

    // Page 2: the details.
    cxTabSheetAngaben = new QWidget(cxPageControlHaupt);
    auto *angaben = new QVBoxLayout(cxTabSheetAngaben);
    angaben->setContentsMargins(0, 0, 0, 0);
    auto *oben = new QHBoxLayout;
    auto *allgemein = new QGroupBox(QStringLiteral("Allgemeine Angaben"), cxTabSheetAngaben);
    auto *al = new QVBoxLayout(allgemein);
    ToolBarSprachAuswahl = ferolt::ui::BeschriftungMitSprachLeiste(al, allgemein, QStringLiteral("Sprachauswahl für Textangaben:"));
    cxPageControlKategorien = new QStackedWidget(allgemein);
    static const char *const seitenNamen[5] = {"Debitorisch", "direkter Ausgleich", "Lastschrift", "Kreditkarten", "Sonstiges"};
    // Builds a page for each category. Each has its own name input, but all of them are bound to
    // the same column, so whichever page is shown edits the same label.
    for (int k = 0; k < 5; ++k) {
        KategorieSeite &s = Kategorien[size_t(k)];
        s.seite = new QWidget(cxPageControlKategorien);
        s.seite->setObjectName(QString::fromLatin1(seitenNamen[k]));
        auto *f = new QGridLayout(s.seite);
        f->addWidget(new QLabel(QStringLiteral("Bezeichnung der Zahlungsbedingung / -art"), s.seite), 0, 0, 1, 6);
        s.name = new QLineEdit(s.seite);
        s.name->setMaxLength(50);
        s.name->setToolTip(k == zbkDebitorisch ? member.nameHint
                                               : QStringLiteral("Bitte geben Sie hier die Bezeichnung der Zahlungsart ein. "));
        f->addWidget(s.name, 1, 0, 1, 6);
        binding().bindLineEdit(s.name, QStringLiteral("LABEL_L01"));
        if (mitZahlungsziel(k)) {
            // Whole days from 0, a discount from 0 to 100 %: no negative period reaches a document.
            s.zahlungsziel = new QSpinBox(s.seite);
            s.zahlungsziel->setRange(0, 9999);
            // "2.5" and "2,5" alike: the German reading took "2.5" for 25.
            s.skonto = new ferolt::ui::DecimalSpinBox(s.seite);
            s.skonto->setLocale(QLocale(QLocale::German, QLocale::Germany));
            s.skonto->setDecimals(2);
            s.skonto->setRange(0, 100);
            s.skontoTage = new QSpinBox(s.seite);
            s.skontoTage->setRange(0, 9999);
            f->addWidget(new QLabel(QStringLiteral("Zahlungsziel"), s.seite), 2, 0);
            f->addWidget(s.zahlungsziel, 2, 1);
            f->addWidget(new QLabel(QStringLiteral("Tage"), s.seite), 2, 2);
            f->addWidget(new QLabel(QStringLiteral("Skonto"), s.seite), 3, 0);
            f->addWidget(s.skonto, 3, 1);
            f->addWidget(new QLabel(QStringLiteral("% bei Zahlung innerhalb von"), s.seite), 3, 2);
            f->addWidget(s.skontoTage, 3, 3);
            f->addWidget(new QLabel(QStringLiteral("Tagen"), s.seite), 3, 4);
            binding().bindSpinEdit(s.zahlungsziel, Zahlungsziel);
            binding().bindSpinEdit(s.skonto, SkontoProzent);
            binding().bindSpinEdit(s.skontoTage, SkontoTage);
        } else if (k == zbkDirekterAusgleich) {
            auto *frage = new QLabel(QStringLiteral("Soll der Zahlungsstatus der Rechnungen mit dieser Zahlungsbedingung/-art beim "
                                                    "Abrechnen automatisch auf \"vollständig bezahlt\" gesetzt werden?"),
                                     s.seite);
            frage->setWordWrap(true);
            f->addWidget(frage, 2, 0, 1, 6);
            cxDBRadioGroupGiltAlsBezahlt = new QButtonGroup(this);
            auto *ja = new QRadioButton(QStringLiteral("ja"), s.seite);
            auto *nein = new QRadioButton(QStringLiteral("nein"), s.seite);
            // -1 is the group's "no id": the buttons carry 1 and 0 and write -1 and 0.
            cxDBRadioGroupGiltAlsBezahlt->addButton(ja, 1);
            cxDBRadioGroupGiltAlsBezahlt->addButton(nein, 0);
            f->addWidget(ja, 3, 0);
            f->addWidget(nein, 3, 1);
            (q.field(GiltAlsBezahlt).asInteger() == -1 ? ja : nein)->setChecked(true);
            // idClicked reports clicks by the user, not the setChecked above. The buttons are not
            // bound to the column, so the handler itself writes the value and marks the change;
            // clicking the answer already stored changes nothing.
            connect(cxDBRadioGroupGiltAlsBezahlt, &QButtonGroup::idClicked, this, [this](int id) {
                db::FbQuery &r = m_dm.row();
                const int wert = id == 1 ? -1 : 0;
                if (m_dm.SchreibschutzAktiv || r.field(GiltAlsBezahlt).asInteger() == wert)
                    return;
                if (!r.isEditing())
                    r.edit();
                r.field(GiltAlsBezahlt).setInteger(wert);
                m_dm.DatenWurdenGeaendert = true;
            });
        }
        f->setRowStretch(4, 1);
        f->setColumnStretch(5, 1);
        cxPageControlKategorien->addWidget(s.seite);
    }
    // Connected after the loop, so adding the first page, which makes it current, does not call
    // this handler.
    connect(cxPageControlKategorien, &QStackedWidget::currentChanged, this, [this] {
        if (QLineEdit *e = nameEdit(); e && e->isEnabled() && !m_dm.SchreibschutzAktiv)
            e->setFocus();
    });
    al->addWidget(cxPageControlKategorien);
    auto *standard = new QGroupBox(QStringLiteral("Als Standard festlegen für..."), allgemein);
    auto *sl = new QGridLayout(standard);
    for (int i = 0; i < 7; ++i) {
        Standards[size_t(i)] = new QCheckBox(QString::fromUtf8(standardSchalter[i].beschriftung), standard);
        sl->addWidget(Standards[size_t(i)], i / 4, i % 4);
        binding().bindCheckBox(Standards[size_t(i)], QString::fromLatin1(standardSchalter[i].spalte));
    }
    al->addWidget(standard);
    oben->addWidget(allgemein, 3);

    auto *mahnung = new QGroupBox(QStringLiteral("Mahnoptionen"), cxTabSheetAngaben);
    auto *ml = new QGridLayout(mahnung);
    for (int k = 1; k <= 4; ++k) {
        const size_t i = size_t(k - 1);
        MahnstufeLabels[i] = new QLabel(QStringLiteral("Mahnstufe %1 nach ").arg(k), mahnung);
        MahnstufeTage[i] = new QSpinBox(mahnung);
        MahnstufeTage[i]->setRange(0, 9999);
        MahnstufeTextLabels[i] = new QLabel(QStringLiteral("Tagen mit Textbaustein"), mahnung);
        MahnstufeTextbausteine[i] = new ferolt::ui::ImageComboBox(mahnung);
        ml->addWidget(MahnstufeLabels[i], k - 1, 0);
        ml->addWidget(MahnstufeTage[i], k - 1, 1);
        ml->addWidget(MahnstufeTextLabels[i], k - 1, 2);
        ml->addWidget(MahnstufeTextbausteine[i], k - 1, 3);
        binding().bindSpinEdit(MahnstufeTage[i], stufenSpalte("DAYS_DUNNING", k));
        // The list is not bound to its column because some of its entries are commands rather than
        // text block IDs. activated comes from a choice by the user, so filling the list from code
        // does not call the handler.
        connect(MahnstufeTextbausteine[i], &QComboBox::activated, this, [this, k] { textbausteinGewaehlt(k); });
    }
    ml->setColumnStretch(3, 1);
    cxDBCheckBoxMahnwesenDeaktivieren = new QCheckBox(QStringLiteral("Das Mahnwesen für diese Zahlungsbedingung deaktivieren"), mahnung);
    ml->addWidget(cxDBCheckBoxMahnwesenDeaktivieren, 4, 0, 1, 4);
    ml->setRowStretch(5, 1);
    binding().bindCheckBox(cxDBCheckBoxMahnwesenDeaktivieren, MahnwesenAus);
    oben->addWidget(mahnung, 2);
    angaben->addLayout(oben);

    auto *textGruppe = new QGroupBox(QStringLiteral("Anzuzeigender Text auf..."), cxTabSheetAngaben);
    auto *tl = new QVBoxLayout(textGruppe);
    Texte = new ConditionTexts(textArten(), textGruppe);
    tl->addWidget(Texte);
    RichViewController = new ferolt::reporting::TFO_RichViewControllerDM(this);
    Texte->registerWith(*RichViewController);
    // Starts with language 1, matching LABEL_L01, to which the name inputs were bound above;
    // SpracheWechseln later moves both together.
    Texte->bind(&q, 1);
    angaben->addWidget(textGruppe, 1);

    auto *herkunft = new QGroupBox(QStringLiteral("Standardzahlungsherkunft"), cxTabSheetAngaben);
    auto *hl = new QGridLayout(herkunft);
    hl->addWidget(new QLabel(QStringLiteral("Die Herkunft / das Ziel für eingehende Zahlungen mit dieser Zahlungsart:"), herkunft), 0, 0, 1, 4);
    hl->addWidget(new QLabel(QStringLiteral("Kontoart:"), herkunft), 1, 0);
    cxDBImageComboBoxKontoart = new ferolt::ui::ImageComboBox(herkunft);
    hl->addWidget(cxDBImageComboBoxKontoart, 1, 1);
    hl->addWidget(new QLabel(QStringLiteral("Kontoauswahl:"), herkunft), 1, 2);
    cxDBImageComboBoxKonto = new ferolt::ui::ImageComboBox(herkunft);
    hl->addWidget(cxDBImageComboBoxKonto, 1, 3);
    hl->setColumnStretch(3, 1);
    angaben->addWidget(herkunft);
    cxPageControlHaupt->addWidget(cxTabSheetAngaben);
    // The page not shown takes no room, so the small first page keeps its small size.
    ferolt::ui::onlyShownPageTakesRoom(cxPageControlHaupt);

    // Sends a changed column to its follow-up work. The early return keeps values set by code from
    // being taken for a choice of the user, which would replace the stored account while the
    // dialog is being filled.
    connect(&binding(), &ferolt::ui::FieldBinding::changed, this, [this](const QString &feld) {
        if (m_fuellen)
            return;
        if (feld.startsWith(QLatin1String("DEFAULT_FOR_")))
            standardGeaendert(feld);
        else if (feld == MahnwesenAus)
            MahnstufenSteuerelementeAktualisieren();
        else if (feld == Kontoart)
            kontoartGeaendert();
    });
    connect(Texte, &ConditionTexts::changed, this, [this] { m_dm.DatenWurdenGeaendert = true; });

    SprachauswahlToolBar = new ferolt::ui::TSprachauswahlToolBar(
        ToolBarSprachAuswahl, [this](QAbstractButton *b, int n) {
            if (b)
                SpracheWechseln(n);
        },
        this);

    // The dunning text blocks, each level's list with the blocks of its level. They come from the
    // dialog's own cache: no query is opened for them, so showing the dialog is no change to save.
    dm.TextBausteine().TextBausteineAktualisieren(dm.transaction(), tbaMahnungen);
    for (int k = 1; k <= 4; ++k)
        textbausteineFuellen(k);

    // The kind of account: a new row gets "Bankkonten", direct settlement the cash books.
    m_fuellen = true;
    {
        ferolt::ui::PickItemList arten;
        BankkontoTypAuswahlFuellen(&arten, true);
        cxDBImageComboBoxKontoart->setItems(arten);
    }
    // Applies to an existing row with -1 as well, but never to a read-only one, which must not go
    // into edit state.
    if (q.field(Kontoart).asInteger() == -1 && !dm.SchreibschutzAktiv) {
        if (!q.isEditing())
            q.edit();
        q.field(Kontoart).setInteger(dm.TempKategorieIndex == zbkDirekterAusgleich ? int(bktKassenbuch) : int(bktOfflinekonto));
    }
    // The accounts depend on the kind, so they are listed after the kind is settled and before the
    // binding is refreshed; a stored account can be shown only if the list already contains it.
    kontenFuellen(q.field(Kontoart).asInteger());
    if (q.field(Kontoart).asInteger() == bktKeineAngabe && !dm.SchreibschutzAktiv)
        q.field(Konto).setInteger(-1);
    binding().bindComboBox(cxDBImageComboBoxKontoart, Kontoart);
    binding().bindComboBox(cxDBImageComboBoxKonto, Konto);
    binding().refresh();
    m_fuellen = false;

    // Save and Cancel stay hidden until a category is chosen, and the disabled detail page cannot
    // take the keyboard focus. KategorieAnzeigen undoes all of this.
    if (dm.TempKategorieIndex < 0) {
        groesseSetzen(475, 460);
        cxPageControlHaupt->setCurrentWidget(cxTabSheetKategorieauswahl);
        cxTabSheetAngaben->setEnabled(false);
        speichernButton()->hide();
        abbrechenButton()->hide();
    } else {
        groesseSetzen(740, 1024);
        KategorieAnzeigen(dm.TempKategorieIndex);
    }
    MahnstufenSteuerelementeAktualisieren();

    if (dm.SchreibschutzAktiv) {
        binding().setReadOnly(true);
        // The language bar is left out of the lock, so that the other languages of a read-only row
        // can still be read.
        editors::makeInputsReadOnly(this, {abbrechenButton(), ToolBarSprachAuswahl});
        for (KategorieSeite &s : Kategorien)
            s.seite->setEnabled(false);
        Texte->setReadOnly(true);
        // Set after the inputs were locked: leaving has to remain possible, saving must not.
        abbrechenAction()->setEnabled(true);
        speichernAction()->setEnabled(false);
    }
    // Last step of the set-up, since defaults such as the kind of account were written to the row
    // above and are no change made by the user.
    dm.DatenWurdenGeaendert = false;
}

TFO_ZahlungsBedingungenNeuBearbeiten01::~TFO_ZahlungsBedingungenNeuBearbeiten01() = default;

// The name input of the category page now shown; null when no page is current.
QLineEdit *TFO_ZahlungsBedingungenNeuBearbeiten01::nameEdit() const
{
    const int k = cxPageControlKategorien->currentIndex();
    return k >= 0 && k < 5 ? Kategorien[size_t(k)].name : nullptr;
}

// Takes the height first, then the width, both unscaled; the global scaling is applied here, so
// callers must not scale them beforehand.
void TFO_ZahlungsBedingungenNeuBearbeiten01::groesseSetzen(int hoehe, int breite)
{
    if (TGlobal *g = Global(); g && g->glControlSkalierung) {
        hoehe = g->glControlSkalierung->VerrechneWertMitDemSkalierungsfaktor(hoehe, true);
        breite = g->glControlSkalierung->VerrechneWertMitDemSkalierungsfaktor(breite, true);
    }
    // Before it is shown the dialog places itself.
    if (!isVisible()) {
        resize(breite, hoehe);
        return;
    }
    const QRect alt = geometry();
    // The centre stays: top and left move by half the growth, rounded toward zero.
    const int x = alt.x() - (breite - alt.width()) / 2;
    const int y = alt.y() - (hoehe - alt.height()) / 2;
    setGeometry(x, y, breite, hoehe);
}

// Opens the detail page for a category and disables the category page, so there is no way back to
// it in this dialog.
void TFO_ZahlungsBedingungenNeuBearbeiten01::KategorieAnzeigen(int Kategorie)
{
    cxPageControlHaupt->setCurrentWidget(cxTabSheetAngaben);
    cxTabSheetAngaben->setEnabled(true);
    cxTabSheetKategorieauswahl->setEnabled(false);
    speichernButton()->show();
    abbrechenButton()->show();
    // Clamped so that nameEdit() below finds a page for whatever number comes in.
    cxPageControlKategorien->setCurrentIndex(std::clamp(Kategorie, 0, 4));
    QLineEdit *name = nameEdit();
    // The first page is current already, so choosing it emits no currentChanged and the focus has
    // to be set here. The other pages get it through that signal.
    if (Kategorie == zbkDebitorisch && !m_dm.SchreibschutzAktiv)
        name->setFocus();
    // The error key of the label is tied to the visible page's input; a hint on the input of a
    // hidden page could not be seen.
    m_dm.SteuerElementZuordnung().Add(name, m_dm.columnKey(QStringLiteral("LABEL_L01")));
}

// Enables the inputs of each dunning level. It depends on the row's switch, the basic settings and
// the write protection, and is called once at the end of the set-up and again whenever the switch
// changes.
void TFO_ZahlungsBedingungenNeuBearbeiten01::MahnstufenSteuerelementeAktualisieren()
{
    const bool an = m_dm.row().field(MahnwesenAus).asInteger() == 0;
    const TGrundEinstellungen *grund = AktiveGrundEinstellungen();
    for (int k = 1; k <= 4; ++k) {
        const size_t i = size_t(k - 1);
        // Without basic settings every level counts as active. With them, a level switched off
        // there stays disabled even if dunning is on for these terms.
        const bool stufeAn = an && (!grund || grund->HoleMahnStufeZuNummer(k).Aktiv) && !m_dm.SchreibschutzAktiv;
        for (QWidget *w : std::initializer_list<QWidget *>{MahnstufeLabels[i], MahnstufeTage[i], MahnstufeTextLabels[i],
                                                           MahnstufeTextbausteine[i]})
            w->setEnabled(stufeAn);
    }
}

// Replaces the account list by the accounts of one kind: at most one of the four comparisons is
// true. Without a kind or without configured accounts the list has a single entry with the value
// -1, which asks at payment.
void TFO_ZahlungsBedingungenNeuBearbeiten01::kontenFuellen(int kontoart)
{
    ferolt::ui::PickItemList konten;
    if (const configuration::TBankKonten *b = eigeneKonten(); b && kontoart != bktKeineAngabe)
        b->ComboboxFuellen_EigeneKonten(&konten, false, true, kontoart == bktOfflinekonto, kontoart == bktOnlinekonto,
                                        kontoart == bktKassenbuch, kontoart == bktZwischenkonto, false);
    else
        konten.add(QStringLiteral("Bei Zahlung abfragen"), QVariant(-1));
    cxDBImageComboBoxKonto->setItems(konten);
}

void TFO_ZahlungsBedingungenNeuBearbeiten01::kontoartGeaendert()
{
    db::FbQuery &q = m_dm.row();
    // Set for the whole method, because the refresh below would otherwise come back here through
    // the changed signal.
    m_fuellen = true;
    kontenFuellen(q.field(Kontoart).asInteger());
    // The account of the former kind does not fit the new list, so another is chosen: -1 if there
    // is just one entry, otherwise the lowest account ID. The entries -1, 8 and 3 give 3.
    const int konto = cxDBImageComboBoxKonto->count() == 1 ? -1 : ErstesZahlungsKonto(cxDBImageComboBoxKonto->items());
    if (!q.isEditing())
        q.edit();
    q.field(Konto).setInteger(konto);
    binding().refresh();
    m_fuellen = false;
}

// Fills the list of one level, counted from 1, from the dialog's cache and selects the block
// stored in the row. It changes nothing in the row, so it can also be called after the cache was
// renewed.
void TFO_ZahlungsBedingungenNeuBearbeiten01::textbausteineFuellen(int stufe)
{
    ferolt::ui::PickItemList liste;
    QString gesucht;
    const int id = m_dm.row().field(stufenSpalte("TEXTID_DUNNING", stufe)).asInteger();
    m_dm.TextBausteine().ComboboxFuellen(liste, gesucht, id, false, std::int8_t(stufe));
    ferolt::ui::ImageComboBox *box = MahnstufeTextbausteine[size_t(stufe - 1)];
    box->setItems(liste);
    box->setValue(id);
}

// Handles a choice in the list of one level: -2 is turned down, -1 creates a new text block, and
// another value is taken as the ID to store. Whenever no ID comes out of it, the row keeps its
// value and the list returns to it.
void TFO_ZahlungsBedingungenNeuBearbeiten01::textbausteinGewaehlt(int stufe)
{
    ferolt::ui::ImageComboBox *box = MahnstufeTextbausteine[size_t(stufe - 1)];
    db::FbQuery &q = m_dm.row();
    const QString spalte = stufenSpalte("TEXTID_DUNNING", stufe);
    const int gewaehlt = box->value().toInt();
    // The row decides what the list shows, so a refused choice is undone by reading the column
    // again.
    const auto zuruecksetzen = [&] { box->setValue(q.field(spalte).asInteger()); };
    if (gewaehlt == -2) {
        zuruecksetzen();
        return;
    }
    int neu = gewaehlt;
    if (gewaehlt == -1) {
        neu = ferolt::reporting::TextbausteinNeuAnzeigen(m_dm.transaction(), 5);
        // A result below 1 is no ID of a new block, so nothing was created that could be stored.
        if (neu < 1) {
            zuruecksetzen();
            return;
        }
        // The list offers the blocks of its level: a block made for another level is not its value.
        m_dm.TextBausteine().TextBausteineAktualisieren(m_dm.transaction(), tbaMahnungen);
        // Refilling selects the stored block again, not the new one; the new one is selected at
        // the end, after it has been written.
        textbausteineFuellen(stufe);
        if (box->items().indexOfValue(neu) < 0) {
            zuruecksetzen();
            return;
        }
    }
    // Choosing the stored block again neither puts the row into edit state nor marks it as
    // changed.
    if (q.field(spalte).asInteger() == neu)
        return;
    if (!q.isEditing())
        q.edit();
    q.field(spalte).setInteger(neu);
    box->setValue(neu);
    m_dm.DatenWurdenGeaendert = true;
}

void TFO_ZahlungsBedingungenNeuBearbeiten01::standardGeaendert(const QString &spalte)
{
    // The two callbacks below capture these locals by reference, so they are valid during the call
    // to confirmNewDefault and must not be kept beyond it.
    db::FbTransaction *t = m_dm.transaction();
    const int id = m_dm.rowId();
    products::confirmNewDefault(
        *this, spalte,
        QStringLiteral("Es gibt bereits eine andere Standardzahlungsbedingung für diese Vorgangsart.%sMöchten Sie diese "
                       "Zahlungsbedingung wirklich als neuen Standard setzen?"),
        [&] { return AndereStandardZahlungsBedingungVorhanden(t, id, spalte); },
        [&] { return AndereStandardZahlungsBedingungenZuruecksetzen(t, id, spalte); });
}

void TFO_ZahlungsBedingungenNeuBearbeiten01::SpracheWechseln(int Sprache)
{
    // What was typed belongs to the language being left. It has to reach the row before name and
    // texts are bound to the other columns, or it would be lost or end up under the wrong
    // language.
    binding().commitPending();
    Texte->write();
    db::FbQuery &q = m_dm.row();
    if (q.isEditing()) {
        // Posts what was entered so far, then puts the row back into edit state, so that typing
        // can go on in the new language.
        DatensatzPostenMitWiederholung(&q, m_dm.labelMember().switchPostMessage, true);
        if (!q.isEditing())
            q.edit();
    }
    QLineEdit *name = nameEdit();
    // The number is padded to two digits: language 2 gives LABEL_L02. The input of the visible
    // page alone is moved, as the others cannot be reached.
    if (name)
        binding().rebind(name, QStringLiteral("LABEL_L%1").arg(Sprache, 2, 10, QLatin1Char('0')));
    Texte->bind(&q, Sprache);
    if (name) {
        // The flags take no focus: what is typed next is the name in the chosen language.
        name->setFocus();
        name->selectAll();
    }
}

void TFO_ZahlungsBedingungenNeuBearbeiten01::beforeShowingErrors()
{
    // The name that is checked is the German one.
    SprachauswahlToolBar->SpracheAktivieren(1);
}

void TFO_ZahlungsBedingungenNeuBearbeiten01::done(int result)
{
    // On the category page nothing was entered yet: the close box closes without a question.
    if (m_dm.TempKategorieIndex < 0) {
        balloon().hideBalloon();
        // Accepting, for instance with the Enter key, would report success without a row, so it is
        // turned into a rejection. The call goes past LookupRowWindow::done, which is meant for a
        // row with entries.
        FeroltForm::done(result == QDialog::Accepted ? int(QDialog::Rejected) : result);
        return;
    }
    // The editors' contents have to be in the row before the base class deals with it; this holds
    // for cancelling as well as for saving.
    Texte->write();
    LookupRowWindow::done(result);
}

// --- entries

namespace {
// Runs the dialog for both entries. ID counts only when editing and Vorgabe only for a new row.
// The window is built through a function, because its constructor reads the row, which has to be
// open by then.
int zeigen(TFO_ZahlungsBedingungenNeuBearbeitenDM &dm, bool neu, std::int32_t ID, const QString &Vorgabe)
{
    const auto fenster = [&]() -> std::unique_ptr<products::LookupRowWindow> {
        return std::make_unique<TFO_ZahlungsBedingungenNeuBearbeiten01>(dm);
    };
    if (neu)
        return products::runLookupRowNew(dm, [&](db::FbQuery &q) { dm.NeuenDatensatzVorbelegen(q, Vorgabe); }, fenster);
    return products::runLookupRowEdit(dm, ID, fenster, true);
}
} // namespace

int ZahlungsBedingungNeuAnlegen(db::FbTransaction *Transaktion, int Kategorie, const QString &Vorgabe)
{
    if (!products::lookupEditRight(QStringLiteral("xKleintammdaten_Neu"))) {
        MeldungFehlendeRechte();
        return -1;
    }
    TFO_ZahlungsBedingungenNeuBearbeitenDM dm(Transaktion);
    // Set before the dialog runs, because the row's defaults and the form's constructor both read
    // it. A category of 2 opens the details at once; a number outside 0 to 4, such as 7, becomes
    // -1 and leads to the category page.
    dm.TempKategorieIndex = Kategorie >= 0 && Kategorie <= 4 ? Kategorie : -1;
    return zeigen(dm, true, 0, Vorgabe);
}

int ZahlungsBedingungBearbeiten(db::FbTransaction *Transaktion, std::int32_t ID, int Kategorie)
{
    if (!products::lookupEditRight(QStringLiteral("xKleintammdaten_Bearbeiten"))) {
        MeldungFehlendeRechte();
        return -1;
    }
    // The module lives until the dialog has ended; the form keeps just a reference to it and to
    // its row.
    TFO_ZahlungsBedingungenNeuBearbeitenDM dm(Transaktion);
    // Without a valid category the row's own is shown.
    dm.TempKategorieIndex = Kategorie >= 0 && Kategorie <= 4 ? Kategorie : -1;
    return zeigen(dm, false, ID, QString());
}

} // namespace ferolt::lookupdialogs
