#include "uFO_DatensatzSperrungenAnzeigen01.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/HourglassCursor.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_BenutzerDatensatzSperrung.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen_SpeicherTabellen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"

#include "platform/core/FeroltException.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/memtable/MemTable.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

struct Beschreibung
{
    const char *tabelle;
    const char *name;
    const char *nummer;
    const char *art;
};

// clang-format off
const Beschreibung Beschreibungen[] = {
    {"BAS_BANKINGACCOUNTS", "BANKING_ACCOUNTNO", "BANKING_ACCOUNTNO", "Bankkonto"},
    {"BAS_COMPANY", "NAME1", "", "Firma"},
    {"BAS_CONTACT_ADDRESSES", "COMPANYNAME1", "", "Adresse"},
    {"BAS_CONTACT_DOCUMENTS", "FILENAME", "", "Kundendokument"},
    {"BAS_CONTACT_PERSONS", "NAME1", "", "Ansprechpartner"},
    {"BAS_CONTACTS", "NAME1", "CONTACTNO", "Kunde"},
    {"BAS_CONTACTS_NUMERATIONS", "PART1_VALUE", "", "Kundennummernkreis"},
    {"BAS_PRODUCT_DOCUMENTS", "FILENAME", "", "Produktdokument"},
    {"BAS_PRODUCTS", "BRIEF_DESCRIPTION_L01", "PRODUCTNO", "Produkt"},
    {"BAS_PRODUCTS_NUMERATIONS", "PART1_VALUE", "", "Produktnummernkreis"},
    {"BAS_PRODUCTS_PRICES", "PRICE_GROSS", "", "Produktpreis"},
    {"BAS_REPORTING_LAYOUTS", "LAYOUT_NAME", "LAYOUT_VERSION", "Briefpapiervorlage"},
    {"BAS_REPORTING_LISTS", "LIST_NAME", "LIST_VERSION", "Listenvorlage"},
    {"BAS_REPORTING_PRINTTEMPLATES", "TEMPLATE_NAME", "TEMPLATE_VERSION", "Druckvorlage"},
    {"BAS_USERS", "NAME1", "USERKEY", "Benutzer"},
    {"MOV_CALENDAR_ENTRIES", "S_MESSAGE", "", "Termin"},
    {"MOV_CREDITS", "NAME1", "CREDITNO", "Gutschrift"},
    {"MOV_CREDITS_DOCUMENTS", "FILENAME", "", "Gutschriftsdokument"},
    {"MOV_CREDITS_NUMERATIONS", "PART1_VALUE", "", "Gutschriftsnummernkreis"},
    {"MOV_CREDITS_POSITIONS", "PRODUCT_BRIEF_DESCRIPTION_L01", "POSNO", "Gutschriftsposition"},
    {"MOV_DELIVERIES", "NAME1", "DELIVERYNO", "Lieferschein"},
    {"MOV_DELIVERIES_DOCUMENTS", "FILENAME", "", "Lieferscheindokument"},
    {"MOV_DELIVERIES_NUMERATIONS", "PART1_VALUE", "", "Lieferscheinnummernkreis"},
    {"MOV_DELIVERIES_POSITIONS", "PRODUCT_BRIEF_DESCRIPTION_L01", "POSNO", "Lieferscheinposition"},
    {"MOV_DUNNINGS", "NAME1", "DUNNINGNO", "Mahnung"},
    {"MOV_DUNNINGS_DOCUMENTS", "FILENAME", "", "Mahnungdokument"},
    {"MOV_DUNNINGS_NUMERATIONS", "PART1_VALUE", "", "Mahnungsnummernkreis"},
    {"MOV_INVOICES", "NAME1", "INVOICENO", "Rechnung"},
    {"MOV_INVOICES_DOCUMENTS", "FILENAME", "", "Rechnungsdokument"},
    {"MOV_INVOICES_NUMERATIONS", "PART1_VALUE", "", "Rechnungsnummernkreis"},
    {"MOV_INVOICES_POSITIONS", "PRODUCT_BRIEF_DESCRIPTION_L01", "POSNO", "Rechnungsposition"},
    {"MOV_LETTERS", "SUBJECT_TEXT_L01", "", "Brief"},
    {"MOV_LETTERS_DOCUMENTS", "FILENAME", "", "Briefdokument"},
    {"MOV_OFFERS", "NAME1", "OFFERNO", "Angebot"},
    {"MOV_OFFERS_DOCUMENTS", "FILENAME", "", "Angebotsdokument"},
    {"MOV_OFFERS_NUMERATIONS", "PART1_VALUE", "", "Angebotsnummernkreis"},
    {"MOV_OFFERS_POSITIONS", "PRODUCT_BRIEF_DESCRIPTION_L01", "POSNO", "Angebotsposition"},
    {"MOV_ORDERS", "NAME1", "ORDERNO", "Auftrag"},
    {"MOV_ORDERS_DOCUMENTS", "FILENAME", "", "Auftragsdokument"},
    {"MOV_ORDERS_NUMERATIONS", "PART1_VALUE", "", "Auftragsnummernkreis"},
    {"MOV_ORDERS_POSITIONS", "PRODUCT_BRIEF_DESCRIPTION_L01", "POSNO", "Auftragsposition"},
    {"MOV_PAYMENT_POSITIONS", "USERNAME", "AMOUNT", "Zahlungsposition"},
    {"MOV_PAYMENTS", "PAYMENT_TEXT", "AMOUNT_LC", "Zahlung"},
    {"SUP_ADDRESS_FORMATS", "LABEL", "", "Adressformat"},
    {"SUP_BACKUP_TASKS", "TASK_NAME", "", "Datensicherungsaufgabe"},
    {"SUP_BACKUP_TEMPLATES", "TEMPLATE_NAME", "", "Datensicherungsvorlage"},
    {"SUP_CALENDAR_LABELS", "USERLABEL", "", "Kalenderbeschriftung"},
    {"SUP_CONTACT_CATEGORIES", "LABEL_L01", "", "Kundenkategorie"},
    {"SUP_COUNTRIES", "COUNTRY_L01", "", "Land"},
    {"SUP_CREDIT_CATEGORIES", "LABEL_L01", "", "Gutschriftskategorie"},
    {"SUP_CURRENCIES", "CURRENCY", "", "Währung"},
    {"SUP_DELIVERY_CATEGORIES", "LABEL_L01", "", "Lieferscheinkategorie"},
    {"SUP_DELIVERY_CONDITIONS", "LABEL_L01", "", "Lieferbedingung"},
    {"SUP_DELIVERY_STATES", "LABEL_L01", "", "Lieferscheinstatus"},
    {"SUP_DOCUMENT_CATEGORIES", "CATEGORY", "CATEGORY_FOLDERNO", "Dokumentenkategorie"},
    {"SUP_FILETYPE_ICONS", "FILETYPENAME", "", "Dateiicon"},
    {"SUP_GRANTED_USERRIGHTS", "RIGHTID", "", "Gewährtes Benutzerrecht"},
    {"SUP_INVOICE_CATEGORIES", "LABEL_L01", "", "Rechnungskategorie"},
    {"SUP_NUMERATION_RULES", "RULE_LABEL", "", "Nummernkreis"},
    {"SUP_NUMERATION_TEMPLATE_POS", "PART_VALUE", "", "Nummernkreisvorlagenposition"},
    {"SUP_NUMERATION_TEMPLATES", "PART1_LABEL", "", "Nummernkreisvorlage"},
    {"SUP_OFFER_CATEGORIES", "LABEL_L01", "", "Angebotskategorie"},
    {"SUP_OFFER_STATES", "LABEL_L01", "", "Angebotsstatus"},
    {"SUP_ORDER_CATEGORIES", "LABEL_L01", "", "Auftragskategorie"},
    {"SUP_ORDER_STATES", "LABEL_L01", "", "Auftragsstatus"},
    {"SUP_PAYMENT_CONDITIONS", "LABEL_L01", "", "Zahlungsbedingung"},
    {"SUP_PRICELISTS", "LABEL", "", "Preisliste"},
    {"SUP_PRODUCT_CATEGORIES", "LABEL_L01", "", "Produktkategorie"},
    {"SUP_PRODUCT_ENTITIES", "LABEL_L01", "", "Produkteinheit"},
    {"SUP_SALUTATIONS", "LABEL_L01", "", "Anrede"},
    {"SUP_TEXT_TEMPLATES", "LABEL_L01", "", "Textbaustein"},
    {"SUP_TITLES", "LABEL_L01", "", "Titel"},
    {"SUP_USER_GROUPS", "LABEL", "", "Benutzergruppe"},
    {"SUP_VATCODES", "VAT1_PERCENT", "", "Mehrwertsteuersatz"},
    {"SYS_BANKCODES", "BANKNAME", "BANKCODE", "Bankleitzahl"},
    {"SYS_COUNTRY_REGIONS", "REGIONNAME_L01", "REGIONCODE", "Bundesland"},
    {"SYS_INDIVIDUAL_FIELDS", "LABEL", "", "Individuelles Feld"},
    {"SYS_INVOICE_PAYSTATES", "LABEL", "", "Rechnungszahlungsstatus"},
    {"SYS_MONTHS", "DESCRIPTION_LONG01", "", "Monat"},
    {"SYS_POSTALCODES", "CITY", "ZIPCODE", "Postleitzahl"},
    {"SYS_SETTINGS_GLOBAL", "SETTING_LABEL", "", "Globale Einstellung"},
    {"SYS_SETTINGS_LOCAL", "SETTING_LABEL", "", "Lokale Einstellung"},
    {"SYS_TAXOFFICES", "FINANZAMTSNAME", "BUFA_NR", "Finanzamt"},
    {"SYS_USER_LOCKINGS", "USERNAME", "", "Benutzersperre"},
    {"SYS_USER_RIGHTS", "LABEL", "", "Benutzerrecht"},
    {"SYS_YEARS", "ID", "", "Jahr"},
};
// clang-format on

const Beschreibung *beschreibung(const QString &tabelle)
{
    const QString name = tabelle.trimmed().toUpper();
    for (const Beschreibung &b : Beschreibungen)
        if (name == QLatin1String(b.tabelle))
            return &b;
    return nullptr;
}

// The in-memory table's columns; those with a heading are shown, in the grid's order.
struct SperrSpalte
{
    const char *name;
    db::FieldType typ;
    int groesse;
};
const SperrSpalte Spalten[] = {
    {"ID", db::FieldType::Integer, 0},          {"TABLENAME", db::FieldType::String, 31},
    {"RECORDID", db::FieldType::Integer, 0},    {"USERID", db::FieldType::Integer, 0},
    {"USERNAME", db::FieldType::String, 100},   {"COMPUTER_NAME", db::FieldType::String, 100},
    {"COMPUTER_ADDRESS", db::FieldType::String, 50}, {"NAME1", db::FieldType::String, 150},
    {"NAME2", db::FieldType::String, 150},      {"PHONE", db::FieldType::String, 50},
    {"MOBILE", db::FieldType::String, 50},      {"EMAIL", db::FieldType::String, 100},
    {"DEPARTMENT", db::FieldType::String, 50},  {"FIRM_POSITION", db::FieldType::String, 50},
    {"REFERENCE_NAME", db::FieldType::String, 255}, {"REFERENCE_NO", db::FieldType::String, 255},
    {"REFERENCE_TYPE", db::FieldType::String, 150},
};
const std::pair<const char *, const char *> Sichtbar[] = {
    {"REFERENCE_TYPE", "Datenart"}, {"REFERENCE_NO", "Nummer"}, {"REFERENCE_NAME", "Name"},
    {"COMPUTER_NAME", "Computer"},  {"NAME2", "Vorname"},       {"NAME1", "Nachname"},
    {"PHONE", "Telefon"},           {"MOBILE", "Handy"},        {"EMAIL", "Email"},
};

const char *const Kopiert[] = {"COMPUTER_ADDRESS", "COMPUTER_NAME", "DEPARTMENT", "EMAIL", "FIRM_POSITION", "MOBILE",
                               "NAME1", "NAME2", "PHONE", "RECORDID", "TABLENAME", "USERID"};

} // namespace

TFO_DatensatzSperrungenAnzeigenDM::TFO_DatensatzSperrungenAnzeigenDM(QObject *parent) : QObject(parent)
{
    if (!TFO_HauptdatenModulDM::instance())
        new TFO_HauptdatenModulDM(QString(), this);
    db::TransactionOptions o;
    o.isolation = db::Isolation::Snapshot;
    o.readOnly = true;
    IB_TransactionDatensatzSperrungen =
        std::make_unique<db::FbTransaction>(&TFO_HauptdatenModulDM::instance()->IB_ConnectionMain, o);
    SQLMemTableFremdSchluesselSperrungen = std::make_unique<memtable::MemTable>(QStringLiteral("FOREINGKEY_LOCKINGS"));
    for (const SperrSpalte &s : Spalten)
        SQLMemTableFremdSchluesselSperrungen->addFieldDef(QString::fromLatin1(s.name), s.typ, s.groesse);
    SQLMemTableFremdSchluesselSperrungen->createTable();
    SQLMemTableFremdSchluesselSperrungen->open();
}

TFO_DatensatzSperrungenAnzeigenDM::~TFO_DatensatzSperrungenAnzeigenDM()
{
    if (IB_TransactionDatensatzSperrungen && IB_TransactionDatensatzSperrungen->isActive())
        IB_TransactionDatensatzSperrungen->rollback();
}

db::FbTransaction *TFO_DatensatzSperrungenAnzeigenDM::Transaktion() const
{
    return m_fremdeTransaktion ? m_fremdeTransaktion : IB_TransactionDatensatzSperrungen.get();
}

QString TFO_DatensatzSperrungenAnzeigenDM::NamensFeldZuTabelle(const QString &Tabelle)
{
    const Beschreibung *b = beschreibung(Tabelle);
    return b ? QString::fromLatin1(b->name) : QString();
}

QString TFO_DatensatzSperrungenAnzeigenDM::NummernFeldZuTabelle(const QString &Tabelle)
{
    const Beschreibung *b = beschreibung(Tabelle);
    return b ? QString::fromLatin1(b->nummer) : QString();
}

QString TFO_DatensatzSperrungenAnzeigenDM::DatenartZuTabelle(const QString &Tabelle)
{
    const Beschreibung *b = beschreibung(Tabelle);
    return b ? QString::fromUtf8(b->art) : QString();
}

bool TFO_DatensatzSperrungenAnzeigenDM::FuelleMemTable(const TGesperrteDatensaetze &ListeMitGesperrtenDatensaetzen)
{
    memtable::MemTable &m = *SQLMemTableFremdSchluesselSperrungen;
    SpeicherTabelleLeeren(&m);
    m.open();
    if (ListeMitGesperrtenDatensaetzen.empty())
        return true;
    // A fresh view of the lock rows on every fill.
    if (!m_fremdeTransaktion && IB_TransactionDatensatzSperrungen->isActive())
        IB_TransactionDatensatzSperrungen->commit();
    db::FbQuery q(&TFO_HauptdatenModulDM::instance()->IB_ConnectionMain, Transaktion());
    q.setReadOnly(true);
    q.sql() << QStringLiteral("select *") << QStringLiteral("from SYS_USER_LOCKINGS");
    QStringList bedingungen;
    for (size_t i = 0; i < ListeMitGesperrtenDatensaetzen.size(); ++i)
        bedingungen << QStringLiteral("((TABLENAME = :T%1) and (RECORDID = :R%1))").arg(i);
    q.sql() << QStringLiteral("where ") + bedingungen.join(QStringLiteral(" or ")) << QStringLiteral("order by ID");
    for (size_t i = 0; i < ListeMitGesperrtenDatensaetzen.size(); ++i) {
        q.param(QStringLiteral("T%1").arg(i)).setString(datensatzsperre::tabellenName(ListeMitGesperrtenDatensaetzen[i].TabellenName));
        q.param(QStringLiteral("R%1").arg(i)).setInteger(ListeMitGesperrtenDatensaetzen[i].ID);
    }
    q.open();
    int id = 0;
    for (; !q.eof(); q.next()) {
        m.append();
        m.field(QStringLiteral("ID")).setInteger(++id);
        for (const char *f : Kopiert) {
            const QString name = QString::fromLatin1(f);
            m.field(name).setValue(q.field(name).value());
        }
        // Only described tables are read, so the names pasted below are the program's own.
        const QString tabelle = q.field(QStringLiteral("TABLENAME")).asString().trimmed().toUpper();
        const int recordID = q.field(QStringLiteral("RECORDID")).asInteger();
        const QString bedingung = QStringLiteral("ID=%1").arg(recordID);
        const QString nameFeld = NamensFeldZuTabelle(tabelle);
        const QString nummerFeld = NummernFeldZuTabelle(tabelle);
        if (!nameFeld.isEmpty())
            m.field(QStringLiteral("REFERENCE_NAME")).setString(FeldwertLesen(Transaktion(), nameFeld, tabelle, bedingung));
        if (!nummerFeld.isEmpty())
            m.field(QStringLiteral("REFERENCE_NO")).setString(FeldwertLesen(Transaktion(), nummerFeld, tabelle, bedingung));
        m.field(QStringLiteral("REFERENCE_TYPE")).setString(DatenartZuTabelle(tabelle));
        m.post();
    }
    q.close();
    m.first();
    return true;
}

TFO_DatensatzSperrungenAnzeigen01::TFO_DatensatzSperrungenAnzeigen01(TFO_DatensatzSperrungenAnzeigenDM &dm, QWidget *parent)
    : FeroltForm(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("FO_DatensatzSperrungenAnzeigen01"));
    setWindowTitle(QStringLiteral("Datensatzsperrungen"));
    auto *layout = new QVBoxLayout(this);
    auto *gruppe = new QGroupBox(QStringLiteral("Folgende Datensätze sind in Bearbeitung"), this);
    auto *gruppenLayout = new QVBoxLayout(gruppe);
    cxLabelErklaerung = new QLabel(gruppe);
    cxLabelErklaerung->setObjectName(QStringLiteral("cxLabelErklaerung"));
    cxLabelErklaerung->setWordWrap(true);
    gruppenLayout->addWidget(cxLabelErklaerung);
    cxGridSperrungen = new QTableWidget(gruppe);
    cxGridSperrungen->setObjectName(QStringLiteral("cxGridSperrungen"));
    cxGridSperrungen->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxGridSperrungen->setSelectionBehavior(QAbstractItemView::SelectRows);
    cxGridSperrungen->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    cxGridSperrungen->verticalHeader()->hide();
    cxGridSperrungen->setColumnCount(int(std::size(Sichtbar)));
    QStringList koepfe;
    for (const auto &[feld, kopf] : Sichtbar)
        koepfe << QString::fromUtf8(kopf);
    cxGridSperrungen->setHorizontalHeaderLabels(koepfe);
    gruppenLayout->addWidget(cxGridSperrungen);
    layout->addWidget(gruppe);
    auto *unten = new QHBoxLayout;
    unten->addStretch();
    auto *schliessen = new QPushButton(QStringLiteral("Schließen"), this);
    schliessen->setObjectName(QStringLiteral("ButtonSchliessen"));
    connect(schliessen, &QPushButton::clicked, this, &TFO_DatensatzSperrungenAnzeigen01::ActionSchliessenExecute);
    unten->addWidget(schliessen);
    layout->addLayout(unten);
    JvThreadTimerSperrPruefung = new QTimer(this);
    JvThreadTimerSperrPruefung->setInterval(10000);
    connect(JvThreadTimerSperrPruefung, &QTimer::timeout, this, &TFO_DatensatzSperrungenAnzeigen01::JvThreadTimerSperrPruefungTimer);
    resize(800, 400);
    ZeilenAnzeigen();
}

TFO_DatensatzSperrungenAnzeigen01::~TFO_DatensatzSperrungenAnzeigen01() = default;

void TFO_DatensatzSperrungenAnzeigen01::ZeilenAnzeigen()
{
    memtable::MemTable &m = *m_dm.SQLMemTableFremdSchluesselSperrungen;
    cxGridSperrungen->setUpdatesEnabled(false);
    cxGridSperrungen->setRowCount(0);
    if (m.isOpen()) {
        for (m.first(); !m.eof(); m.next()) {
            const int zeile = cxGridSperrungen->rowCount();
            cxGridSperrungen->insertRow(zeile);
            int spalte = 0;
            for (const auto &[feld, kopf] : Sichtbar)
                cxGridSperrungen->setItem(zeile, spalte++, new QTableWidgetItem(m.field(QString::fromLatin1(feld)).asString()));
        }
        m.first();
    }
    cxGridSperrungen->setUpdatesEnabled(true);
}

void TFO_DatensatzSperrungenAnzeigen01::showEvent(QShowEvent *event)
{
    FeroltForm::showEvent(event);
    if (Global())
        Global()->LayoutSetzen(this, false);
    JvThreadTimerSperrPruefung->start();
    cxLabelErklaerung->setText(QStringLiteral("%1 kann nicht gespeichert werden, weil %2 Datensätze referenziert, die im "
                                              "Netzwerk bereits von anderen Benutzern bearbeitet werden. Diese Liste zeigt "
                                              "die gesperrten Datensätze und die Benutzer an.")
                                   .arg(m_dm.TextFuerErklaerungTeil1, m_dm.TextFuerErklaerungTeil2));
}

void TFO_DatensatzSperrungenAnzeigen01::JvThreadTimerSperrPruefungTimer()
{
    JvThreadTimerSperrPruefung->stop();
    struct Neustart
    {
        QTimer *t;
        ~Neustart() { t->start(); }
    } neustart{JvThreadTimerSperrPruefung};
    if (!m_dm.ZeigerAufFremdSchluesselSperrObjekt)
        return;
    try {
        TGesperrteDatensaetze liste;
        m_dm.ZeigerAufFremdSchluesselSperrObjekt->ErmittleAlleFremdSchluesselSperrungen(m_dm.Transaktion(), -1, liste);
        // Locks that ended leave the list; an empty list shows that everything is free now.
        m_dm.FuelleMemTable(liste);
        ZeilenAnzeigen();
    } catch (const FeroltException &) {
        // A failed refresh keeps the rows shown; the next tick tries again.
    }
}

void TFO_DatensatzSperrungenAnzeigen01::ActionSchliessenExecute()
{
    JvThreadTimerSperrPruefung->stop();
    accept();
}

void TFO_DatensatzSperrungenAnzeigen01::closeEvent(QCloseEvent *event)
{
    JvThreadTimerSperrPruefung->stop();
    FeroltForm::closeEvent(event);
}

void TFO_DatensatzSperrungenAnzeigen01::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F12) {
        ActionSchliessenExecute();
        return;
    }
    FeroltForm::keyPressEvent(event);
}

int DatensatzSperrungenAnzeigen(db::FbTransaction *Transaktion, const TGesperrteDatensaetze &Liste,
                                TFremdSchluesselSperrungen *Objekt, const QString &BeschreibungsText1,
                                const QString &Beschreibungstext2)
{
    HourglassCursor sanduhr;
    try {
        TFO_DatensatzSperrungenAnzeigenDM dm;
        if (Transaktion)
            dm.setTransaktion(Transaktion);
        dm.ZeigerAufFremdSchluesselSperrObjekt = Objekt;
        dm.TextFuerErklaerungTeil1 = BeschreibungsText1;
        dm.TextFuerErklaerungTeil2 = Beschreibungstext2;
        dm.FuelleMemTable(Liste);
        TFO_DatensatzSperrungenAnzeigen01 fenster(dm, QApplication::activeWindow());
        sanduhr.ende();
        return fenster.exec() == QDialog::Accepted ? 1 : 2;
    } catch (...) {
        sanduhr.ende();
        throw;
    }
}

void DatensatzSperrungenAnzeigenInstallieren() { fremdschluesselsperren::setAnzeige(&DatensatzSperrungenAnzeigen); }
