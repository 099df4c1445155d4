/*
 * Edits one bank account with its IBAN and SEPA mandates, and opens the window for a new or an
 * existing account. The two entry functions check rights, load the row into the data module under
 * a savepoint and pass it to kontoZeigen, which runs the window. Some fields are bound to the
 * query; account number, bank code, bank name, BIC and IBAN have handlers that write through the
 * data module and copy the results back, with priv_AenderungFindetStatt set meanwhile.
 * IBANStatusAnzeigen then redraws the IBAN state, and closing goes through done, which checks and
 * posts.
 */
#include "uFO_BankKontoNeuBearbeiten01.h"

#include "uFO_BankKontoNeuBearbeitenDM.h"
#include "uFO_BankingMandateNeuBearbeitenDM.h"
#include "BankFormularTeile.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/EditorProtocol.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/HourglassCursor.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen_Loeschen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen_Stammdatenregeln.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_FormularRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "01_Stammdaten/01_Kontaktverwaltung/EditorSupport.h"
#include "01_Stammdaten/01_Kontaktverwaltung/uUN_Kontaktverwaltung.h"
#include "01_Stammdaten/02_Artikelverwaltung/LookupRowEditor.h"
#include "03_Kleinstammdaten/LookupLists.h"
#include "configuration/Konfiguration.h"
#include "platform/db/EditorScopes.h"
#include "platform/db/FbConnection.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/ui/BalloonHint.h"
#include "platform/ui/DialogSeam.h"
#include "platform/ui/FeroltButton.h"
#include "platform/ui/FieldBinding.h"
#include "platform/ui/PickListWidgets.h"
#include "platform/ui/SaveCancelRow.h"

#include <QApplication>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace ferolt::bankaccounts {

namespace {

// The order is that of ButtonIBANStatus and of the icons in the constructor: valid, invalid,
// country not supported, recalculate. A new state has to go into all three and into the loops over
// them.
const char *const kStatusHinweise[4] = {
    "Die Struktur und das Format der IBAN sind korrekt.\n\rDie Echtheit der Bestandteile (BLZ, Kontonummer)\n\rwird nicht geprüft.",
    "Die eingegebene IBAN ist ungültig.",
    "Die Prüfung / Generierung von IBAN-Nummern\n\rfür das Land aus der eingegebenen IBAN\n\rwird derzeit nicht unterstützt.",
    "Klicken Sie hier, um die IBAN neu zu berechnen"};

const QString kLaengenHinweis = QStringLiteral("Evtl. sind die Voraussetzungen für die Länge der BLZ bzw. der Kontonummer nicht erfüllt.");

// A value without an entry gives empty text, so an unknown code leaves its grid cell blank instead
// of showing a wrong word.
QString auswahlText(int wert, std::initializer_list<std::pair<int, const char *>> texte)
{
    for (const auto &[w, t] : texte)
        if (w == wert)
            return QString::fromUtf8(t);
    return {};
}

} // namespace

// The window keeps a reference to the data module and reads the account row straight away, so the
// row must be loaded before and the module must outlive the window. Both entry functions below
// keep to this order.
TFO_BankKontoNeuBearbeiten01::TFO_BankKontoNeuBearbeiten01(TFO_BankKontoNeuBearbeitenDM &dm, QWidget *parent)
    : FeroltForm(parent), m_dm(dm), m_binding(std::make_unique<ferolt::ui::FieldBinding>(&dm.IBOQueryBankKonto()))
{
    setObjectName(QStringLiteral("FO_BankKontoNeuBearbeiten01"));
    setWindowTitle(QStringLiteral("Einstellungen für Bankkonto "));
    m_balloon = new ferolt::ui::BalloonHint(this);
    BalloonHintFehlerEinrichten(*m_balloon);
    auto *haupt = new QVBoxLayout(this);
    // A fixed dialog, as the mandate's: dragged wider its fields only stretched apart.
    haupt->setSizeConstraint(QLayout::SetFixedSize);
    auto *details = new QGroupBox(QStringLiteral("Bankkonto-Details"), this);
    auto *f = new QFormLayout(details);
    cxDBImageComboBoxLand = new ferolt::ui::ImageComboBox(details);
    cxDBImageComboBoxLand->setToolTip(QStringLiteral("Wählen Sie hier das Land aus, in\ndem das Bankkonto geführt wird."));
    cxDBImageComboBoxLand->setMaxVisibleItems(20);
    cxDBImageComboBoxLand->setItems(LaenderEintraege());
    f->addRow(QStringLiteral("Land:"), cxDBImageComboBoxLand);
    // With knopf given, the field also gets a "..." button, handed back through that pointer. All
    // three such buttons start the same BankSuchen, which looks at the three bank fields together.
    auto feld = [&](QLabel *label, const char *hinweis, int laenge, QToolButton **knopf = nullptr) {
        auto *e = new QLineEdit(details);
        e->setToolTip(QString::fromUtf8(hinweis));
        e->setMaxLength(laenge);
        e->setMinimumWidth(300);
        if (!knopf) {
            f->addRow(label, e);
            return e;
        }
        auto *zeile = new QHBoxLayout;
        zeile->addWidget(e);
        *knopf = new QToolButton(details);
        (*knopf)->setText(QStringLiteral("..."));
        // Click only: a tab stop that comes and goes with the country would move every later field.
        (*knopf)->setFocusPolicy(Qt::NoFocus);
        connect(*knopf, &QToolButton::clicked, this, &TFO_BankKontoNeuBearbeiten01::BankSuchen);
        zeile->addWidget(*knopf);
        f->addRow(label, zeile);
        return e;
    };
    cxDBTextEditKontoname = feld(new QLabel(QStringLiteral("Kontoname:")), "Bitte geben Sie hier eine eindeutige\nBezeichnung für das Bankkonto ein.", 30);
    cxDBTextEditKontoinhaber = feld(new QLabel(QStringLiteral("Kontoinhaber:")), "Bitte geben Sie hier den Kontoinhaber des Bankkontos ein.", 27);
    LabelKontonummer = new QLabel(QStringLiteral("Konto-Nr.:"));
    cxDBTextEditKontonummer = feld(LabelKontonummer, "Geben Sie hier die Kontonummer des Bankkontos ein.", 20);
    LabelBLZ = new QLabel(QStringLiteral("BLZ:"));
    cxDBTextEditBLZ = feld(LabelBLZ, "Bitte geben Sie hier die BLZ der Bank ein.", 15, &ButtonBLZ);
    cxDBTextEditBankname = feld(new QLabel(QStringLiteral("Kreditinstitut:")), "Bitte geben Sie hier den Namen der Bank ein.", 60, &ButtonBankname);
    cxDBTextEditBIC = feld(new QLabel(QStringLiteral("BIC (bei grenzüberschreitende Zahlungen in die Staaten des EWR):")),
                           "Bitte geben Sie hier die SWIFT-Adresse / BIC der Bank ein.", 11, &ButtonBIC);
    auto *ibanZeile = new QHBoxLayout;
    cxDBTextEditIBAN = new QLineEdit(details);
    cxDBTextEditIBAN->setToolTip(QStringLiteral("Geben Sie hier die IBAN des Bankkontos ein."));
    // Room for an IBAN of the greatest length, 34 characters, typed in groups of four with 8
    // blanks between them.
    cxDBTextEditIBAN->setMaxLength(42);
    cxDBTextEditIBAN->setMinimumWidth(300);
    ibanZeile->addWidget(cxDBTextEditIBAN);
    const QStyle::StandardPixmap bilder[4] = {QStyle::SP_DialogApplyButton, QStyle::SP_MessageBoxCritical, QStyle::SP_MessageBoxWarning,
                                              QStyle::SP_BrowserReload};
    for (int i = 0; i < 4; ++i) {
        ButtonIBANStatus[i] = new QToolButton(details);
        ButtonIBANStatus[i]->setIcon(style()->standardIcon(bilder[i]));
        ButtonIBANStatus[i]->setToolTip(QString::fromUtf8(kStatusHinweise[i]).replace(QStringLiteral("\n\r"), QStringLiteral("\n")));
        ibanZeile->addWidget(ButtonIBANStatus[i]);
    }
    connect(ButtonIBANStatus[3], &QToolButton::clicked, this, [this] {
        priv_AenderungFindetStatt = true;
        // Works on the query, not on the widgets, so the fields are filled from the row only after
        // this call.
        m_dm.pub_IBANGenerierenUndEintragen();
        m_binding->refresh();
        // The field is no binding's: without this it kept the old IBAN, which the save then took back.
        cxDBTextEditIBAN->setText(m_dm.IBOQueryBankKonto().field(QStringLiteral("BANKING_IBAN")).asString());
        priv_AenderungFindetStatt = false;
        IBANStatusAnzeigen();
    });
    f->addRow(QStringLiteral("IBAN:"), ibanZeile);
    cxTextEditIBANPapierformat = new QLineEdit(details);
    cxTextEditIBANPapierformat->setReadOnly(true);
    cxTextEditIBANPapierformat->setMinimumWidth(300);
    f->addRow(QStringLiteral("IBAN (Papierformat):"), cxTextEditIBANPapierformat);
    cxDBCheckBoxAktiv = new QCheckBox(QStringLiteral("Aktiv"), details);
    f->addRow(QStringLiteral("Kontostatus:"), cxDBCheckBoxAktiv);
    cxDBCheckBoxStandard = new QCheckBox(QStringLiteral("dieses Bankkonto als Standardkonto des Kontakts verwenden"), details);
    f->addRow(cxDBCheckBoxStandard);
    haupt->addWidget(details);

    GroupBoxMandate = new QGroupBox(QStringLiteral("SEPA-Lastschriftmandate"), this);
    auto *mv = new QVBoxLayout(GroupBoxMandate);
    // "Wichtig" with one capital (once "WIchtig").
    auto *notiz = new QLabel(QStringLiteral("Pro Bankkonto können beliebig viele Lastschriftmandate erfasst werden. Wichtig ist dabei, dass die "
                                            "vergebene Mandatsreferenz eindeutig sein muss."),
                             GroupBoxMandate);
    notiz->setWordWrap(true);
    mv->addWidget(notiz);
    cxGridMandate = new QTableWidget(0, 6, GroupBoxMandate);
    cxGridMandate->setHorizontalHeaderLabels({QStringLiteral("Typ"), QStringLiteral("Mandatsreferenz"), QStringLiteral("Art der Zahlung"),
                                             QStringLiteral("Status"), QStringLiteral("Erteilt am"), QStringLiteral("Widerrufen am")});
    // mandateFuellen fills this column all the same, so it can be shown by dropping this one call.
    cxGridMandate->setColumnHidden(5, true);
    cxGridMandate->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxGridMandate->setSelectionBehavior(QAbstractItemView::SelectRows);
    cxGridMandate->setSelectionMode(QAbstractItemView::SingleSelection);
    cxGridMandate->verticalHeader()->hide();
    cxGridMandate->horizontalHeader()->setStretchLastSection(true);
    cxGridMandate->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    cxGridMandate->setToolTip(QStringLiteral("Hier sehen Sie alle SEPA-Lastschriftmandate\ndes aktuellen Bankkontos."));
    cxGridMandate->setMinimumHeight(110);
    mv->addWidget(cxGridMandate);
    auto *mk = new QHBoxLayout;
    // The program's buttons: Return in a field must not press "Neu..." as a dialog's default.
    ButtonMandatNeu = new ferolt::ui::FeroltButton(QStringLiteral("Neu..."), GroupBoxMandate);
    ButtonMandatBearbeiten = new ferolt::ui::FeroltButton(QStringLiteral("Bearbeiten..."), GroupBoxMandate);
    ButtonMandatLoeschen = new ferolt::ui::FeroltButton(QStringLiteral("Löschen"), GroupBoxMandate);
    for (QPushButton *b : {ButtonMandatNeu, ButtonMandatBearbeiten, ButtonMandatLoeschen})
        mk->addWidget(b);
    mk->addStretch();
    mv->addLayout(mk);
    haupt->addWidget(GroupBoxMandate);
    m_buttons = std::make_unique<ferolt::ui::SaveCancelRow>(ferolt::ui::addSaveCancelRow(this, haupt, editors::ResultAbort));

    m_binding->bindComboBox(cxDBImageComboBoxLand, QStringLiteral("COUNTRY"));
    m_binding->bindLineEdit(cxDBTextEditKontoname, QStringLiteral("LABEL"));
    m_binding->bindLineEdit(cxDBTextEditKontoinhaber, QStringLiteral("BANKING_ACCOUNTOWNER"));
    m_binding->bindCheckBox(cxDBCheckBoxAktiv, QStringLiteral("STATE"));
    m_binding->bindCheckBox(cxDBCheckBoxStandard, QStringLiteral("DEFAULT_ACCOUNT"));
    m_binding->refresh();
    // These five have no binding, because a change in one can alter the others. They are filled by
    // hand here, and each handler that changes them copies the values back itself.
    for (auto [e, s] : {std::pair{cxDBTextEditKontonummer, "BANKING_ACCOUNTNO"}, std::pair{cxDBTextEditBLZ, "BANKCODE"},
                        std::pair{cxDBTextEditBankname, "BANKNAME"}, std::pair{cxDBTextEditBIC, "BANKING_SWIFT_BIC"},
                        std::pair{cxDBTextEditIBAN, "BANKING_IBAN"}})
        e->setText(m_dm.IBOQueryBankKonto().field(QLatin1String(s)).asString());

    // Links controls to field names: EingabePruefen passes this map on together with the name that
    // DatensatzPruefung returns, so that the control concerned can be marked. A newly checked
    // field needs its entry here.
    TSteuerElementFeldNamenZuOrdnung &z = m_dm.SteuerElementZuordnung();
    z.Add(cxDBImageComboBoxLand, QStringLiteral("BAS_BANKINGACCOUNTS.COUNTRY"));
    z.Add(cxDBTextEditKontoname, QStringLiteral("BAS_BANKINGACCOUNTS.LABEL"));
    z.Add(cxDBTextEditKontoinhaber, QStringLiteral("BAS_BANKINGACCOUNTS.BANKING_ACCOUNTOWNER"));
    z.Add(cxDBTextEditIBAN, QStringLiteral("BAS_BANKINGACCOUNTS.BANKING_IBAN"));

    // activated comes from the user's choice alone, so setItems and refresh do not run this
    // handler. It is also sent when the same country is picked again, and the bank fields are then
    // emptied as well.
    connect(cxDBImageComboBoxLand, &QComboBox::activated, this, [this] {
        if (priv_AenderungFindetStatt)
            return;
        QString code = cxDBImageComboBoxLand->value().toString();
        if (code == QLatin1String("-t-"))
            code.clear();
        // The new country is missing from the box until the list is filled again, and refresh
        // could not show it before that. If none was made, the code is empty and goes the same way
        // as "-t-".
        if (code == QLatin1String("-n-")) {
            code = NeuesLandAnlegen(m_dm.ZuVerwendendeTransaktion());
            cxDBImageComboBoxLand->setItems(LaenderEintraege());
        }
        m_dm.LandGewaehlt(code);
        priv_AenderungFindetStatt = true;
        m_binding->refresh();
        // How account number, bank code and IBAN are made up differs by country, so what was typed
        // for the previous one is not carried over.
        for (QLineEdit *e : {cxDBTextEditKontonummer, cxDBTextEditBLZ, cxDBTextEditBankname, cxDBTextEditBIC, cxDBTextEditIBAN})
            e->clear();
        priv_AenderungFindetStatt = false;
        IBANStatusAnzeigen();
    });
    connect(cxDBTextEditIBAN, &QLineEdit::textEdited, this, [this](const QString &t) {
        if (t != t.toUpper()) {
            // setText puts the cursor at the end; the person goes on typing where he was.
            const int stelle = cxDBTextEditIBAN->cursorPosition();
            // setText does not send textEdited, so the handler does not call itself. It does clear
            // the modified flag, which is why the IBAN is elsewhere compared with the query
            // instead of being asked for isModified.
            cxDBTextEditIBAN->setText(t.toUpper());
            cxDBTextEditIBAN->setCursorPosition(stelle);
        }
    });
    // Also sent when the field is left without a change; the comparison with the stored IBAN ends
    // that case before anything is written.
    connect(cxDBTextEditIBAN, &QLineEdit::editingFinished, this, [this] {
        if (priv_AenderungFindetStatt || m_dm.SchreibschutzAktiv
            || cxDBTextEditIBAN->text() == m_dm.IBOQueryBankKonto().field(QStringLiteral("BANKING_IBAN")).asString())
            return;
        priv_AenderungFindetStatt = true;
        m_dm.IBANUebernehmen(cxDBTextEditIBAN->text());
        m_binding->refresh();
        db::FbQuery &k = m_dm.IBOQueryBankKonto();
        // Taking over an IBAN can change the other bank fields as well, so all five are read back,
        // the IBAN included in case it was stored in another form than typed.
        for (auto [e, s] : {std::pair{cxDBTextEditKontonummer, "BANKING_ACCOUNTNO"}, std::pair{cxDBTextEditBLZ, "BANKCODE"},
                            std::pair{cxDBTextEditBankname, "BANKNAME"}, std::pair{cxDBTextEditBIC, "BANKING_SWIFT_BIC"},
                            std::pair{cxDBTextEditIBAN, "BANKING_IBAN"}})
            e->setText(k.field(QLatin1String(s)).asString());
        priv_AenderungFindetStatt = false;
        IBANStatusAnzeigen();
    });
    connect(cxDBTextEditKontonummer, &QLineEdit::editingFinished, this, &TFO_BankKontoNeuBearbeiten01::kontoFeldGeaendert);
    connect(cxDBTextEditBLZ, &QLineEdit::editingFinished, this, [this] { bankFeldUebernehmen(cxDBTextEditBLZ, "BANKCODE"); });
    connect(cxDBTextEditBankname, &QLineEdit::editingFinished, this, [this] { bankFeldUebernehmen(cxDBTextEditBankname, "BANKNAME"); });
    connect(cxDBTextEditBIC, &QLineEdit::editingFinished, this, [this] { bankFeldUebernehmen(cxDBTextEditBIC, "BANKING_SWIFT_BIC"); });
    connect(cxDBCheckBoxStandard, &QCheckBox::clicked, this, &TFO_BankKontoNeuBearbeiten01::StandardkontoGeaendert);
    connect(ButtonMandatNeu, &QPushButton::clicked, this, &TFO_BankKontoNeuBearbeiten01::MandatNeu);
    connect(ButtonMandatBearbeiten, &QPushButton::clicked, this, &TFO_BankKontoNeuBearbeiten01::MandatBearbeiten);
    connect(ButtonMandatLoeschen, &QPushButton::clicked, this, &TFO_BankKontoNeuBearbeiten01::MandatLoeschen);
    connect(cxGridMandate, &QTableWidget::cellDoubleClicked, this, [this] {
        if (ButtonMandatBearbeiten->isEnabled())
            MandatBearbeiten();
    });

    // Mandates belong to the accounts of contacts; for other accounts the group stays hidden and
    // mandateFuellen returns at once.
    GroupBoxMandate->setVisible(m_dm.IstKontaktKonto());
    mandateFuellen();
    // Cancel, the grid and the edit button are left out, so that someone with read access can
    // close the window and still look at a mandate.
    if (m_dm.SchreibschutzAktiv)
        editors::makeInputsReadOnly(this, {m_buttons->cancelButton, cxGridMandate, ButtonMandatBearbeiten});
    // Sets the mandate buttons last, after makeInputsReadOnly has gone over the inputs: under
    // write protection, editing stays possible while there are rows, new and delete stay off.
    mandateFuellen();
    IBANStatusAnzeigen();
}

// Defined here, where the types held by the unique_ptr members are complete, as their deletion
// requires.
TFO_BankKontoNeuBearbeiten01::~TFO_BankKontoNeuBearbeiten01() = default;

QPushButton *TFO_BankKontoNeuBearbeiten01::abbrechenButton() const { return m_buttons->cancelButton; }
QPushButton *TFO_BankKontoNeuBearbeiten01::speichernButton() const { return m_buttons->saveButton; }

// Reads the state back from the buttons: 0 valid, 1 invalid, 2 country not supported, -1 when none
// of them shows, as with an empty IBAN. The recalculate button is not counted. isHidden asks for
// the button's own flag and so gives the right answer before the window is shown, when isVisible
// would still be false.
int TFO_BankKontoNeuBearbeiten01::IBANStatus() const
{
    for (int i = 0; i < 3; ++i)
        if (!ButtonIBANStatus[i]->isHidden())
            return i;
    return -1;
}

// Rebuilds the whole IBAN display, starting with all buttons hidden, so it can be called after any
// change and as often as needed. It takes the IBAN, bank code and account number from the fields
// but the country from the query, so a new country must have reached the query before.
void TFO_BankKontoNeuBearbeiten01::IBANStatusAnzeigen()
{
    for (QToolButton *b : ButtonIBANStatus)
        b->hide();
    LabelBLZ->setText(QStringLiteral("BLZ:"));
    LabelKontonummer->setText(QStringLiteral("Konto-Nr.:"));
    TIBAN &i = m_dm.pub_IBANVerwaltung;
    const QString iban = cxDBTextEditIBAN->text().trimmed();
    TIBANGueltigkeitsPruefung status = igpKeineAngabe;
    const bool unterstuetzt = m_dm.pub_WirdLandUnterstuetzt();
    // The IBAN object is the data module's and keeps what was set last, so it gets the present
    // country before its lengths are read below.
    if (unterstuetzt)
        i.SetCountry(m_dm.IBOQueryBankKonto().field(QStringLiteral("COUNTRY")).asString().trimmed());
    const bool blzOk = m_dm.pub_WirdMetricsVoraussetzungFuerBLZErfuellt(), ktoOk = m_dm.pub_WirdMetricsVoraussetzungFuerKontonummerErfuellt();
    if (iban.isEmpty()) {
        cxTextEditIBANPapierformat->clear();
    } else {
        i.SetIBAN(iban);
        status = m_dm.pub_PruefeIBAN();
        if (status == igpIBANGueltig) {
            ButtonIBANStatus[0]->show();
            cxTextEditIBANPapierformat->setText(i.GetIBANPaperFormat());
        } else if (status == igpIBANUngueltig) {
            ButtonIBANStatus[1]->show();
            // Begins with the plain text each time; otherwise the addition about the lengths would
            // pile up or outlive its cause.
            QString hinweis = QString::fromUtf8(kStatusHinweise[1]);
            if (unterstuetzt && (!blzOk || !ktoOk))
                hinweis += QStringLiteral("\n\r") + kLaengenHinweis;
            ButtonIBANStatus[1]->setToolTip(hinweis);
            cxTextEditIBANPapierformat->clear();
        } else {
            // The number could not be checked here, which does not make it wrong, so it is still
            // shown in its paper format; only an invalid IBAN leaves that field empty.
            ButtonIBANStatus[2]->show();
            cxTextEditIBANPapierformat->setText(i.GetIBANPaperFormat());
        }
    }
    // Both mean "filled in" at first; where the country is supported they also require the length
    // to fit, since an IBAN can be calculated only from usable parts.
    bool blz = !cxDBTextEditBLZ->text().trimmed().isEmpty(), konto = !cxDBTextEditKontonummer->text().trimmed().isEmpty();
    if (unterstuetzt) {
        blz = blz && blzOk;
        konto = konto && ktoOk;
        // A length of 0 adds nothing to the caption. Lengths of 8 and 10 give "BLZ: (= 8 Zeichen)"
        // and "Konto-Nr.: (<= 10 Zeichen)": the bank code must match exactly, the account number
        // may be shorter.
        if (i.Metrics().nLenBLZ > 0)
            LabelBLZ->setText(QStringLiteral("BLZ:") + QStringLiteral(" (= %1 Zeichen)").arg(i.Metrics().nLenBLZ));
        if (i.Metrics().nLenKTO > 0)
            LabelKontonummer->setText(QStringLiteral("Konto-Nr.:") + QStringLiteral(" (<= %1 Zeichen)").arg(i.Metrics().nLenKTO));
    }
    // Offered while bank code and account number are usable and there is no valid IBAN yet. An
    // empty IBAN keeps igpKeineAngabe as its status and therefore counts here like an invalid one.
    ButtonIBANStatus[3]->setVisible(unterstuetzt && blz && konto && status != igpIBANLandNichtUnterstuetzt
                                    && (status != igpIBANGueltig || iban.isEmpty()) && !m_dm.SchreibschutzAktiv);
    const bool de = m_dm.IBOQueryBankKonto().field(QStringLiteral("COUNTRY")).asString().compare(QLatin1String("DE"), Qt::CaseInsensitive) == 0;
    // They stand for every country, so the form keeps its shape; the lookup is the German directory's.
    for (QToolButton *b : {ButtonBLZ, ButtonBankname, ButtonBIC}) {
        b->setVisible(!m_dm.SchreibschutzAktiv);
        b->setEnabled(de);
    }
}

// Takes a typed account number into the query and has the IBAN calculated again. isModified is
// true only after typing, so passing through the field, or a text set by the program, does not
// replace an IBAN that is already there.
void TFO_BankKontoNeuBearbeiten01::kontoFeldGeaendert()
{
    if (priv_AenderungFindetStatt || m_dm.SchreibschutzAktiv || !cxDBTextEditKontonummer->isModified())
        return;
    cxDBTextEditKontonummer->setModified(false);
    db::FbQuery &k = m_dm.IBOQueryBankKonto();
    contacts::inBearbeitung(k);
    // Blanks as printed in "0648 489 890" are no part of the number: they went into the IBAN built from it.
    const QString konto = cxDBTextEditKontonummer->text().remove(QLatin1Char(' '));
    contacts::setzeOderLeere(k, "BANKING_ACCOUNTNO", konto);
    priv_AenderungFindetStatt = true;
    cxDBTextEditKontonummer->setText(konto);
    m_dm.pub_IBANGenerierenUndEintragen();
    cxDBTextEditIBAN->setText(k.field(QStringLiteral("BANKING_IBAN")).asString());
    priv_AenderungFindetStatt = false;
    IBANStatusAnzeigen();
}

// Handles bank code, bank name and BIC alike. Only the typed value goes to BankDatenSetzen, the
// other two as empty text, so that old contents do not narrow the search; afterwards all three
// fields are read back, since the lookup may have changed each of them.
void TFO_BankKontoNeuBearbeiten01::bankFeldUebernehmen(QLineEdit *feld, const char *spalte)
{
    if (priv_AenderungFindetStatt || m_dm.SchreibschutzAktiv || !feld->isModified())
        return;
    feld->setModified(false);
    db::FbQuery &k = m_dm.IBOQueryBankKonto();
    QString wert = feld->text().trimmed();
    // A bank name needs its inner blanks; code and BIC lose theirs, so "123 456 78" is looked up
    // and stored as "12345678".
    if (feld != cxDBTextEditBankname)
        wert.remove(QLatin1Char(' '));
    priv_AenderungFindetStatt = true;
    const QString vorher = k.field(QLatin1String(spalte)).asString();
    bool behalten = true;
    // An emptied field starts no lookup. behalten stays true and the column still has its old
    // value, so the last branch below stores the empty text.
    if (!wert.isEmpty()) {
        behalten = feld == cxDBTextEditBankname ? m_dm.BankDatenSetzen(wert, QString(), QString(), false)
                   : feld == cxDBTextEditBLZ    ? m_dm.BankDatenSetzen(QString(), wert, QString(), false)
                                                : m_dm.BankDatenSetzen(QString(), QString(), wert, false);
    }
    contacts::inBearbeitung(k);
    if (!behalten) {
        // A cancelled list keeps the value the field had.
        contacts::setzeOderLeere(k, spalte, vorher);
    } else if (k.field(QLatin1String(spalte)).asString() == vorher) {
        // The column is as it was before, so the lookup put nothing into it and the typed value is
        // stored itself. If the lookup did write a value, that one stands.
        contacts::setzeOderLeere(k, spalte, wert);
    }
    for (auto [e, s] : {std::pair{cxDBTextEditBLZ, "BANKCODE"}, std::pair{cxDBTextEditBankname, "BANKNAME"},
                        std::pair{cxDBTextEditBIC, "BANKING_SWIFT_BIC"}})
        e->setText(k.field(QLatin1String(s)).asString());
    if (feld == cxDBTextEditBLZ) {
        m_dm.pub_IBANGenerierenUndEintragen();
        cxDBTextEditIBAN->setText(k.field(QStringLiteral("BANKING_IBAN")).asString());
    }
    priv_AenderungFindetStatt = false;
    IBANStatusAnzeigen();
}

// Searches with the texts of all three fields as they stand, so a half-typed name can serve as the
// search term. If BankDatenSetzen returns false, nothing is copied and the fields keep what was
// typed.
void TFO_BankKontoNeuBearbeiten01::BankSuchen()
{
    if (m_dm.SchreibschutzAktiv)
        return;
    db::FbQuery &k = m_dm.IBOQueryBankKonto();
    if (m_dm.BankDatenSetzen(cxDBTextEditBankname->text(), cxDBTextEditBLZ->text(), cxDBTextEditBIC->text(), true)) {
        priv_AenderungFindetStatt = true;
        for (auto [e, s] : {std::pair{cxDBTextEditBLZ, "BANKCODE"}, std::pair{cxDBTextEditBankname, "BANKNAME"},
                            std::pair{cxDBTextEditBIC, "BANKING_SWIFT_BIC"}})
            e->setText(k.field(QLatin1String(s)).asString());
        m_dm.pub_IBANGenerierenUndEintragen();
        cxDBTextEditIBAN->setText(k.field(QStringLiteral("BANKING_IBAN")).asString());
        priv_AenderungFindetStatt = false;
    }
    IBANStatusAnzeigen();
}

void TFO_BankKontoNeuBearbeiten01::StandardkontoGeaendert()
{
    // The click may not have reached the query yet; the question about the new default has to work
    // on the box's present state.
    m_binding->commitPending();
    db::FbQuery &k = m_dm.IBOQueryBankKonto();
    const int id = k.field(QStringLiteral("ID")).asInteger(), art = k.field(QStringLiteral("KIND")).asInteger();
    // The first function tells whether another default exists for this kind and contact, the
    // second resets those others. Both leave out this account by its ID and run in the transaction
    // the account is edited in, so the reset is kept or undone together with it.
    ferolt::products::confirmNewDefault(
        k, *m_binding, QStringLiteral("DEFAULT_ACCOUNT"),
        QStringLiteral("Es gibt bereits ein anderes Standardbankkonto.%sMöchten Sie das aktuelle Bankkonto trotzdem als neues "
                       "Standardbankkonto definieren?"),
        [&] { return AnderesStandardBankKontoVorhanden(m_dm.ZuVerwendendeTransaktion(), id, art, m_dm.TempKontaktID); },
        [&] { return AndereStandardBankKontenZuruecksetzen(m_dm.ZuVerwendendeTransaktion(), id, art, m_dm.TempKontaktID); });
}

// Reads the mandates again and fills the grid, then sets the buttons to match. auswahl is the ID
// of the mandate to select; if it is not among the rows, the first row is selected.
void TFO_BankKontoNeuBearbeiten01::mandateFuellen(int auswahl)
{
    if (!m_dm.IstKontaktKonto())
        return;
    m_dm.MandateOeffnen();
    db::FbQuery &m = m_dm.IBOQueryBankingMandate();
    cxGridMandate->setRowCount(0);
    for (; !m.eof(); m.next()) {
        const int r = cxGridMandate->rowCount();
        cxGridMandate->insertRow(r);
        const QStringList werte = {auswahlText(m.field(QStringLiteral("MANDATE_TYPE")).asInteger(), {{1, "Basis"}, {2, "Firmen"}}),
                                   m.field(QStringLiteral("MANDATE_REFERENCE")).asString(),
                                   auswahlText(m.field(QStringLiteral("MANDATE_KIND")).asInteger(), {{1, "einmalig"}, {2, "wiederkehrend"}}),
                                   auswahlText(m.field(QStringLiteral("MANDATE_STATE")).asInteger(), {{0, "aktiv"}, {1, "widerrufen"}, {2, "abgelaufen"}}),
                                   m.field(QStringLiteral("ISSUED_AT")).asDate().toString(QStringLiteral("dd.MM.yyyy")),
                                   m.field(QStringLiteral("REVOKED_AT")).asDate().toString(QStringLiteral("dd.MM.yyyy"))};
        for (int c = 0; c < werte.size(); ++c) {
            auto *item = new QTableWidgetItem(werte.at(c));
            // The grid shows no ID, so each cell carries it; editing and deleting read it from
            // column 0 of the current row.
            item->setData(Qt::UserRole, m.field(QStringLiteral("ID")).asInteger());
            cxGridMandate->setItem(r, c, item);
        }
        // The first row is selected as soon as it exists, and a later match takes its place: with
        // the IDs 5, 8 and 9 and auswahl 8, row 0 is selected and then row 1.
        if (m.field(QStringLiteral("ID")).asInteger() == auswahl || r == 0)
            cxGridMandate->selectRow(r);
    }
    const bool zeilen = cxGridMandate->rowCount() > 0;
    // Not tied to write protection, unlike the other two buttons, because the mandate may still be
    // looked at.
    ButtonMandatBearbeiten->setEnabled(zeilen);
    ButtonMandatLoeschen->setEnabled(zeilen && !m_dm.SchreibschutzAktiv);
    ButtonMandatNeu->setEnabled(!m_dm.SchreibschutzAktiv);
}

void TFO_BankKontoNeuBearbeiten01::MandatNeu()
{
    // The account is posted below, before the mandate window opens, so its input has to pass the
    // check first.
    if (!EingabePruefen())
        return;
    db::FbQuery &k = m_dm.IBOQueryBankKonto();
    // The mandate refers to the account: it goes to the database first (inside the savepoint).
    if (k.isEditing()) {
        if (!m_dm.KontoPosten())
            return;
        // Posting ends the edit state, but the account window stays open and goes on changing the
        // row.
        k.edit();
    }
    bool ausgabe = false;
    const int id = BankingMandateNeu(m_dm.ZuVerwendendeTransaktion(), k.field(QStringLiteral("ID")).asInteger(), spDeutsch, &ausgabe);
    // Once set, the flag stays set for the life of the window, whatever later mandates report;
    // done relies on it.
    m_ausgabeErfolgt = m_ausgabeErfolgt || ausgabe;
    // A mandate that was handed out counts as a change even if its window returned no ID.
    if (id > 0 || ausgabe) {
        mandateFuellen(id);
        cxGridMandate->setFocus();
        m_dm.DatenWurdenGeaendert = true;
    }
}

void TFO_BankKontoNeuBearbeiten01::MandatBearbeiten()
{
    const int zeile = cxGridMandate->currentRow();
    if (zeile < 0)
        return;
    db::FbQuery &k = m_dm.IBOQueryBankKonto();
    // Under write protection the row was never put into edit state, so nothing is posted and the
    // mandate opens straight away.
    if (k.isEditing()) {
        if (!m_dm.KontoPosten())
            return;
        if (!m_dm.SchreibschutzAktiv)
            k.edit();
    }
    const int mandat = cxGridMandate->item(zeile, 0)->data(Qt::UserRole).toInt();
    bool ausgabe = false;
    const int id = BankingMandateBearbeiten(m_dm.ZuVerwendendeTransaktion(), mandat, spDeutsch, &ausgabe);
    m_ausgabeErfolgt = m_ausgabeErfolgt || ausgabe;
    if (id > 0 || ausgabe) {
        // Selects by the ID known beforehand and not by the returned one, which need not be
        // positive when the mandate was only handed out.
        mandateFuellen(mandat);
        cxGridMandate->setFocus();
        // Looking at a mandate, or handing it out, under write protection must not mark the
        // account as changed.
        if (!m_dm.SchreibschutzAktiv)
            m_dm.DatenWurdenGeaendert = true;
    }
}

void TFO_BankKontoNeuBearbeiten01::MandatLoeschen()
{
    const int zeile = cxGridMandate->currentRow();
    if (zeile < 0 || m_dm.SchreibschutzAktiv)
        return;
    const int mandat = cxGridMandate->item(zeile, 0)->data(Qt::UserRole).toInt();
    db::FbQuery &m = m_dm.IBOQueryBankingMandate();
    // mandateFuellen leaves the query behind its last row. The lock and the date tested next are
    // read from the current row, so the query must first be moved to the selected mandate.
    if (!m.locate(QStringLiteral("ID"), mandat))
        return;
    // Tested before the user is asked, so that nobody confirms a deletion that is then refused.
    if (contacts::MandatInAufbewahrungsfrist(m.field(QStringLiteral("LOCKED")).asInteger(), m.field(QStringLiteral("REQUESTED_AT")).asDate(),
                                             QDate::currentDate())) {
        MeldungHinweis(QStringLiteral("Das aktuelle Mandat befindet sich innerhalb der gesetzlich vorgeschriebenen Aufbewahrungspflicht von 14 "
                                      "Monaten.\n\r\n\rDie Löschung ist aus diesem Grund nicht möglich."));
        return;
    }
    if (FrageDatenLoeschen() != ferolt::ui::ButtonYes)
        return;
    TLoeschOptionen o;
    LoeschOptionenSetzen(o, false, false, true, false, false);
    // The ID picks a single row, so 1 means that it was deleted; any other result leaves the grid
    // and the change mark as they were.
    if (DatensaetzeLoeschen(m_dm.ZuVerwendendeTransaktion(), QStringLiteral("BAS_CONTACT_BANKING_MANDATES"), QStringLiteral("ID=%1").arg(mandat), o) == 1) {
        mandateFuellen();
        cxGridMandate->setFocus();
        m_dm.DatenWurdenGeaendert = true;
    }
}

// Brings text still waiting in the fields into the query and then checks the row. Returns true
// when saving or opening a mandate may go ahead; otherwise the control concerned has been marked.
bool TFO_BankKontoNeuBearbeiten01::EingabePruefen()
{
    m_binding->commitPending();
    // This can run while a field still has unsaved text, for example after Return. Sending
    // editingFinished runs the usual handlers, and these clear the modified flag, so the same text
    // is not taken over twice.
    for (QLineEdit *e : {cxDBTextEditKontonummer, cxDBTextEditBLZ, cxDBTextEditBankname, cxDBTextEditBIC})
        if (e->isModified())
            emit e->editingFinished();
    // Comes after the four fields above, because a new account number or bank code writes the IBAN
    // anew into both field and query.
    if (cxDBTextEditIBAN->text() != m_dm.IBOQueryBankKonto().field(QStringLiteral("BANKING_IBAN")).asString())
        emit cxDBTextEditIBAN->editingFinished();
    // A protected row cannot have been changed here, so old data that would fail the check do not
    // block the user.
    if (m_dm.SchreibschutzAktiv)
        return true;
    const QString feld = m_dm.DatensatzPruefung();
    return PruefungAnzeigen(m_dm.SteuerElementZuordnung(), *m_balloon, feld);
}

// Decides whether the window may close and with which result. closingDecision gets the wanted
// result, whether anything has changed and a function that checks and posts; a negative answer
// keeps the window open.
void TFO_BankKontoNeuBearbeiten01::done(int result)
{
    m_balloon->hideBalloon();
    if (m_dm.SchreibschutzAktiv) {
        // Nothing is asked or posted under write protection, and Accepted becomes ResultAbort, so
        // the caller cannot take the close for a save.
        FeroltForm::done(result == QDialog::Rejected ? result : editors::ResultAbort);
        return;
    }
    // A handed-out mandate must not be rolled back with the account: every close saves.
    if (m_ausgabeErfolgt)
        result = QDialog::Accepted;
    // Taking the focus from a line edit makes it send editingFinished, so the text being typed
    // reaches the query before it is checked.
    if (result == QDialog::Accepted)
        m_buttons->cancelButton->setFocus();
    // Text still in its field counts as a change, so that Escape or the close box asks instead of losing it.
    m_binding->commitPending();
    bool getippt = cxDBTextEditIBAN->text() != m_dm.IBOQueryBankKonto().field(QStringLiteral("BANKING_IBAN")).asString();
    for (QLineEdit *e : {cxDBTextEditKontonummer, cxDBTextEditBLZ, cxDBTextEditBankname, cxDBTextEditBIC})
        getippt = getippt || e->isModified();
    // The row is posted only if the check passes, since && stops at a failed EingabePruefen.
    const int ende = editors::closingDecision(result, m_dm.DatenWurdenGeaendert || getippt,
                                              [this] { return EingabePruefen() && m_dm.KontoPosten(); });
    if (ende >= 0)
        FeroltForm::done(ende);
}

void TFO_BankKontoNeuBearbeiten01::keyPressEvent(QKeyEvent *event)
{
    // The hint of a failed check goes away as soon as the user begins to type.
    m_balloon->hideBalloon();
    FeroltForm::keyPressEvent(event);
}

// --- entries

namespace {

const QString kRechtEinstellungen = QStringLiteral("xEinstellungen_GlobaleEinstellungenBearbeiten");

// A company made where no bank-code directory was found has no bank codes: the user hears once
// per company that name and BIC must be typed, rather than wondering why nothing is filled in.
void fehlendeBankleitzahlenMelden(TFO_BankKontoNeuBearbeitenDM &dm)
{
    // Static, so that the message comes once per company for the whole run of the program and not
    // once per window. The company is told apart by its database.
    static QSet<QString> gemeldet;
    db::FbTransaction *t = dm.ZuVerwendendeTransaktion();
    if (!t || !t->connection())
        return;
    const QString firma = t->connection()->params().database;
    if (gemeldet.contains(firma))
        return;
    db::FbQuery q(t->connection(), t);
    q.sql() << QStringLiteral("select count(*) from SYS_BANKCODES");
    q.open();
    if (q.fieldByIndex(0).asInteger() > 0)
        return;
    // Noted only when the table was found empty; a company that has bank codes is counted again
    // each time the window opens.
    gemeldet.insert(firma);
    MeldungHinweis(QStringLiteral("Für diese Firma ist kein Bankleitzahlenverzeichnis vorhanden (es wird beim Anlegen der Firma "
                                  "aus dem Paket \"libktoblzcheck1v5\" gelesen).\r\n\r\nBitte geben Sie den Namen der Bank und "
                                  "die BIC selbst ein."));
}

// The common last step of both entry functions: shows the window for the loaded row and ends the
// savepoint through editorAusfuehren. Returns the account's ID, or -2 if it was not saved.
int kontoZeigen(TFO_BankKontoNeuBearbeitenDM &dm, db::SavepointScope &savepoint)
{
    // Loading or creating the row may already have set this mark; from here on only the user's
    // changes count, so an untouched window can close without a question.
    dm.DatenWurdenGeaendert = false;
    if (!dm.SchreibschutzAktiv)
        fehlendeBankleitzahlenMelden(dm);
    // The inner block ends the window, and with it the binding to the query, before the query is
    // read for the result.
    bool gespeichert;
    {
        TFO_BankKontoNeuBearbeiten01 fenster(dm, QApplication::activeWindow());
        gespeichert = contacts::editorAusfuehren(fenster, dm.IBOQueryBankKonto(), dm.Transaktion(), savepoint, dm.SchreibschutzAktiv);
    }
    if (!gespeichert)
        return -2;
    // Without the global object or its configuration the change is not registered, and the ID is
    // returned all the same.
    if (TKonfiguration *k = Global() ? Global()->glKonfiguration.get() : nullptr)
        k->AenderungRegistrieren(kfaBankdatenAktualisieren);
    return dm.IBOQueryBankKonto().field(QStringLiteral("ID")).asInteger();
}

} // namespace

// Returns the new account's ID, -1 if either right is missing and -2 if the window was left
// without saving. Land goes to NeuesKontoAnlegen as it is.
int BankKontoNeu(db::FbTransaction *Transaktion, int KontaktID, const QString &Land)
{
    if (!contacts::RechtVorhanden(QStringLiteral("xKleintammdaten_Neu")) || !contacts::RechtVorhanden(kRechtEinstellungen))
        return -1;
    HourglassCursor sanduhr;
    TFO_BankKontoNeuBearbeitenDM dm(Transaktion);
    // Opened before the new row is created, so that leaving without saving can undo everything
    // written since, mandates included. Being declared after dm, it is destroyed before it.
    db::SavepointScope savepoint(dm.AufruferTransaktion(), QStringLiteral("BankKontoNeu"));
    dm.TempKontaktID = KontaktID;
    dm.NeuesKontoAnlegen(Land);
    if (dm.IstKontaktKonto())
        dm.MandateOeffnen();
    // Loading is over; without this the wait cursor would last as long as the window.
    sanduhr.ende();
    return kontoZeigen(dm, savepoint);
}

// Returns the account's ID after saving, -1 without the right, 0 if the row could not be opened
// under its lock, and -2 if it no longer exists or was not saved.
int BankKontoBearbeiten(db::FbTransaction *Transaktion, int ID, int KontaktID)
{
    if (!contacts::RechtVorhanden(kRechtEinstellungen))
        return -1;
    HourglassCursor sanduhr;
    TFO_BankKontoNeuBearbeitenDM dm(Transaktion);
    // Declared at this level so that the lock lasts until the function returns, that is, for as
    // long as the window is open.
    db::RecordLockScope sperre;
    // The function handed over turns this call into a read-only view; it has to run before the row
    // is loaded, because the edit state below depends on it. A false result ends the call with
    // nothing loaded.
    if (!editors::openUnderLock(dm.ZuVerwendendeTransaktion(), QStringLiteral("BAS_BANKINGACCOUNTS"), ID, sperre,
                                [&] { dm.SchreibschutzAktiv = true; }, editors::Unanswered::Refuses))
        return 0;
    db::SavepointScope savepoint(dm.AufruferTransaktion(), QStringLiteral("BankKontoBearbeiten"));
    dm.TempKontaktID = KontaktID;
    db::FbQuery &k = dm.IBOQueryBankKonto();
    k.param(QStringLiteral("ID")).setInteger(ID);
    k.open();
    if (k.isEmpty())
        return -2;
    // A protected row stays out of edit state, which MandatBearbeiten relies on when it decides
    // whether to post.
    if (!dm.SchreibschutzAktiv)
        k.edit();
    // Must come before the window, whose constructor already asks whether the country is
    // supported.
    dm.pub_LaenderCodeFuerIBANBerechnungErmitteln();
    sanduhr.ende();
    return kontoZeigen(dm, savepoint);
}

} // namespace ferolt::bankaccounts
