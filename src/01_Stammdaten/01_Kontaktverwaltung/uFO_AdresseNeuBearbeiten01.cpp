/*
 * Edits one address of a contact in a modal window and hands the result back as an id or a
 * category. AdresseNeu and AdresseBearbeiten create the data module, prepare its row inside a
 * savepoint and run the window through adresseZeigen. The module holds the live address row and
 * the read-only list of persons; the window binds its controls to that row and calls the module
 * for place search, category filter, check and preview. Both share the module's flags for write
 * protection and changed data. Contact id and flags have to be set before the window is built,
 * because its constructor uses them.
 */
#include "uFO_AdresseNeuBearbeiten01.h"

#include "ContactOutputServices.h"
#include "EditorSupport.h"
#include "LinkFelder.h"
#include "PickerWindowParts.h"
#include "uFO_AnsprechpartnerNeuBearbeiten01.h"
#include "uFO_OrteUndPLZListeAnzeigen01.h"
#include "uUN_AdressRoutinen.h"
#include "uUN_GeoDatenRoutinen.h"
#include "uUN_Kontaktverwaltung.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/CompanyContext.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/EditorProtocol.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyRecords.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Kleinstammdaten.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_TypUmwandlungsroutinen.h"
#include "03_Kleinstammdaten/LookupLists.h"
#include "platform/db/EditorScopes.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/ui/BalloonHint.h"
#include "platform/ui/FieldBinding.h"
#include "platform/ui/PickListWidgets.h"
#include "platform/ui/SaveCancelRow.h"

#include <QApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>

#include <utility>

namespace ferolt::contacts {

namespace {

// What a category changes in the window: the SQL condition for the list of persons and the caption
// of the link below it.
struct KategorieFilter
{
    const char *filter;
    const char *link;
};
// The index is ADDRESS_KIND - 1, so the order is fixed by the stored values. Category 3 lists
// persons with RESPONSIBILITY up to 1 or equal to 3; category 1 only those up to 1. A row whose
// AUTOCREATED is NULL drops out, since the comparison is then not true in SQL.
const KategorieFilter kategorien[4] = {
    {"(((RESPONSIBILITY<=1) or (ID=0)) and (AUTOCREATED <> -1))", "Neuen Ansprechpartner anlegen..."},
    {"(((RESPONSIBILITY<=1) or (RESPONSIBILITY=2) or (ID=0)) and (AUTOCREATED <> -1))", "Neuen Ansprechpartner für Lieferungen anlegen..."},
    {"(((RESPONSIBILITY<=1) or (RESPONSIBILITY=3) or (ID=0)) and (AUTOCREATED <> -1))", "Neuen Ansprechpartner für Rechnungen anlegen..."},
    {"(((RESPONSIBILITY<=1) or (RESPONSIBILITY=4) or (ID=0)) and (AUTOCREATED <> -1))",
     "Neuen Ansprechpartner für Mailing / Marketing anlegen..."},
};

} // namespace

TFO_AdresseNeuBearbeitenDM::TFO_AdresseNeuBearbeitenDM(db::FbTransaction *Transaktion, QObject *parent) : QObject(parent)
{
    setObjectName(QStringLiteral("FO_AdresseNeuBearbeitenDM"));
    m_transaktion = makeEditorTransaction(Transaktion);
    db::FbConnection *c = &editorMainModule().IB_ConnectionMain;
    // Both queries run in the same transaction, so the list of persons also sees what was written
    // there but not yet committed.
    m_anschrift = std::make_unique<db::FbQuery>(c, m_transaktion->get());
    m_anschrift->sql() << QStringLiteral("select * from BAS_CONTACT_ADDRESSES where ID = :ID");
    m_anschrift->setLive(true);
    // An appended row takes its ID from this generator; AdresseNeu sets none itself and returns
    // the one found in the row.
    m_anschrift->addGeneratorLink(QStringLiteral("ID"), QStringLiteral("BAS_CONT_ADDR_PRIMARYKEY"));
    m_personen = std::make_unique<db::FbQuery>(c, m_transaktion->get());
    m_personen->setReadOnly(true);
    AnsprechpartnerlisteFiltern(QString());
    // The changed flag goes into the closing decision of the window. Values set by the program
    // raise it as well, which is why adresseZeigen clears it before the window opens.
    connect(m_anschrift.get(), &db::DataSet::fieldChanged, this, [this] {
        if (!SchreibschutzAktiv)
            DatenWurdenGeaendert = true;
    });
}

// The queries were built on the transaction object, so they are released by hand before the
// members are destroyed.
TFO_AdresseNeuBearbeitenDM::~TFO_AdresseNeuBearbeitenDM()
{
    m_anschrift.reset();
    m_personen.reset();
}

db::FbTransaction *TFO_AdresseNeuBearbeitenDM::ZuVerwendendeTransaktion() const { return m_transaktion->get(); }

// Has to run before the window is built: the constructor reads the flag once to disable the
// groups, the link and the save button.
void TFO_AdresseNeuBearbeitenDM::SchreibschutzSetzen()
{
    SchreibschutzAktiv = true;
    m_anschrift->setReadOnly(true);
}

// Rebuilds the text of the person query from scratch, as the condition is part of the SQL. The row
// with ID 0 is offered for every contact, unless the condition excludes it.
void TFO_AdresseNeuBearbeitenDM::AnsprechpartnerlisteFiltern(const QString &Filterbedingung)
{
    m_personenFilter = Filterbedingung;
    db::FbQuery &p = *m_personen;
    const bool offen = p.isOpen();
    p.close();
    p.sql().clear();
    p.sql() << QStringLiteral("select * from BAS_CONTACT_PERSONS where (CONTACTID = :CONTACTID or ID = 0)");
    // The conditions are the program's own (the table of the categories).
    if (!Filterbedingung.isEmpty())
        p.sql() << QStringLiteral("and ") + Filterbedingung;
    p.sql() << QStringLiteral("order by NAME1");
    p.param(QStringLiteral("CONTACTID")).setInteger(ZuVerwendendeKotaktID);
    // A query that was open is opened again with the new condition. With contact id 0 and a closed
    // query only the text is prepared.
    if (offen || ZuVerwendendeKotaktID != 0)
        p.open();
}

// Does two things: it reloads the list of persons for the row's category and returns the caption
// for the link. Callers that show the list have to refill their combo box afterwards. A category
// outside 1 to 4 leaves the list as it is and returns an empty caption.
QString TFO_AdresseNeuBearbeitenDM::AnsprechpartnerlisteZurKategorieFiltern()
{
    const int kategorie = m_anschrift->field(QStringLiteral("ADDRESS_KIND")).asInteger();
    if (kategorie < 1 || kategorie > 4)
        return {};
    AnsprechpartnerlisteFiltern(QLatin1String(kategorien[kategorie - 1].filter));
    return QString::fromUtf8(kategorien[kategorie - 1].link);
}

// Takes the person out of the address when the responsibility does not suit the new category, then
// filters the list. With category 3 a person with responsibility 2 is replaced by 0, while one
// with 0, 1 or 3 stays.
void TFO_AdresseNeuBearbeitenDM::AnsprechpartnerZurKategoriePruefen()
{
    db::FbQuery &a = *m_anschrift;
    const int person = a.field(QStringLiteral("PERSONID")).asInteger();
    const int kategorie = a.field(QStringLiteral("ADDRESS_KIND")).asInteger();
    if (person > 0 && kategorie >= 1 && kategorie <= 4) {
        // The person's responsibility, read in the transaction in use.
        TempCursor c = editorMainModule().HoleFreienTEMPCursor(ZuVerwendendeTransaktion());
        c->sql() << QStringLiteral("select RESPONSIBILITY from BAS_CONTACT_PERSONS where ID = :ID");
        c->param(QStringLiteral("ID")).setInteger(person);
        c->open();
        // A person that is not found counts as responsibility 0 and therefore stays in the row.
        const int z = c->eof() ? 0 : c->field(QStringLiteral("RESPONSIBILITY")).asInteger();
        c.giveBack();
        if (z != 0 && z != 1 && z != kategorie) {
            inBearbeitung(a);
            a.field(QStringLiteral("PERSONID")).setInteger(0);
        }
    }
    AnsprechpartnerlisteZurKategorieFiltern();
}

// Trims the text columns checked here, writes them back and collects the errors. Each failing
// column is registered in SteuerElementZuordnung, but the result names only the last one: with
// COUNTRY and CITY empty and valid phone numbers it is "BAS_CONTACT_ADDRESSES.CITY". An empty
// result means the row may be posted.
QString TFO_AdresseNeuBearbeitenDM::DatensatzPruefung()
{
    SteuerElementZuordnung.FehlerEintraegeLoeschen();
    db::FbQuery &a = *m_anschrift;
    // The row must be in edit state before the audit stamp and the trimmed values are written.
    inBearbeitung(a);
    companycontext::stampAudit(a, false);
    QString ergebnis;
    const auto fehler = [&](const QString &f) {
        ergebnis = QStringLiteral("BAS_CONTACT_ADDRESSES.") + f;
        SteuerElementZuordnung.AddFehler(ergebnis);
    };
    const QString zusatz = spaltenText(a, "COMPANYNAME2").trimmed();
    setzeOderLeere(a, "COMPANYNAME2", zusatz);
    const QString firma = spaltenText(a, "COMPANYNAME1").trimmed();
    setzeOderLeere(a, "COMPANYNAME1", firma);
    // An addition without a company name is reported at the company name, the field the user has
    // to fill.
    if (!zusatz.isEmpty() && firma.isEmpty())
        fehler(QStringLiteral("COMPANYNAME1"));
    setzeOderLeere(a, "STREET", spaltenText(a, "STREET").trimmed());
    // These three are required; blanks alone count as missing.
    for (const char *f : {"COUNTRY", "ZIPCODE", "CITY"}) {
        const QString t = spaltenText(a, f).trimmed();
        setzeOderLeere(a, f, t);
        if (t.isEmpty())
            fehler(QLatin1String(f));
    }
    for (const char *f : {"PHONE1", "PHONE2", "MOBILE", "FAX"}) {
        const QString t = spaltenText(a, f).trimmed();
        setzeOderLeere(a, f, t);
        // The number is not corrected, only compared: if cleaning would change the trimmed text,
        // the field is reported. An empty number is accepted.
        if (!t.isEmpty() && TelefonnummerBereinigen(t) != t)
            fehler(QLatin1String(f));
    }
    return ergebnis;
}

// Returns 1 when no place was set in the row and 0 when one was; the window refreshes its fields
// only on 0.
std::uint8_t TFO_AdresseNeuBearbeitenDM::GeoDatenSetzen(TPLZOrtSuchmodus Suchmodus, const QString &Land, const QString &PLZ,
                                                        const QString &Ort, std::int32_t RegionID)
{
    if (!ortInZeileSetzen(ZuVerwendendeTransaktion(), Suchmodus, Land, PLZ, Ort, RegionID, *m_anschrift, "COUNTRY", "ZIPCODE", "CITY"))
        return 1;
    db::FbQuery &a = *m_anschrift;
    // Posting ends the edit state, so the row is put back into it for further input. If the post
    // fails, edit() is not called.
    if (DatensatzPostenMitWiederholung(&a, QStringLiteral("Fehler in der Funktion \"GeoDatenSetzen\" aufgetreten. [%s]"), false) == 0)
        a.edit();
    return 0;
}

// Posts the row if needed and builds the preview from it. With Meldungen set any open edit is
// posted and errors are shown; without it only a modified row is posted. If no block results, the
// text about missing data is returned instead.
QString TFO_AdresseNeuBearbeitenDM::AnschriftVorschauAktualisieren(bool Meldungen)
{
    db::FbQuery &a = *m_anschrift;
    // Following the input, only a changed row is posted, and silently.
    if (a.isEditing() && (Meldungen || a.isModified())
        && DatensatzPostenMitWiederholung(&a, MeldungAnschriftFormatieren, Meldungen) == 0)
        a.edit();
    // The block is asked for by the address ID within the transaction, so the input has to be
    // posted before this call.
    const QString block = AnschriftBlock();
    return block.isEmpty() ? meldungen::AnschriftVorschauDatenFehlen : block;
}

// Reads without posting or changing the row. The result is empty when the global object, its
// address routines or an open row is missing.
QString TFO_AdresseNeuBearbeitenDM::AnschriftBlock() const
{
    db::FbQuery &a = *m_anschrift;
    TGlobal *g = Global();
    if (!g || !g->glAdresse || !a.isOpen())
        return QString();
    return g->glAdresse
        ->DokumentenAnschriftZuAnschriftIDUndAnsprechpartnerID(
            ZuVerwendendeTransaktion(), a.field(QStringLiteral("ID")).asInteger(), a.field(QStringLiteral("PERSONID")).asInteger(),
            IntZuDokumentenAnschriftsFormat(a.field(QStringLiteral("ADDRESSFORMATID")).asInteger()))
        .trimmed();
}

// The order matters: controls are created first, then filled and bound, and the signals are
// connected last, after the first refresh.
TFO_AdresseNeuBearbeiten01::TFO_AdresseNeuBearbeiten01(TFO_AdresseNeuBearbeitenDM &dm, QWidget *parent)
    : FeroltForm(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("FO_AdresseNeuBearbeiten01"));
    setWindowTitle(QStringLiteral("Adresse anlegen / bearbeiten") + (dm.SchreibschutzAktiv ? QStringLiteral(" (* schreibgeschützt *)") : QString()));
    setProperty("HelpContext", 100);
    m_bindung = std::make_unique<ferolt::ui::FieldBinding>(&dm.IBOQueryAnschrift());
    m_bindung->setReadOnly(dm.SchreibschutzAktiv);
    auto *layout = new QVBoxLayout(this);
    // Edits gathered in m_felder can be found later by Feld() through their object name, the
    // column.
    const auto feld = [this](QWidget *eltern, QFormLayout *form, const char *titel, const char *spalte) {
        QLineEdit *e = gebundenesFeld(*m_bindung, eltern, form, titel, spalte);
        m_felder << e;
        return e;
    };
    auto *adresse = new QGroupBox(QStringLiteral("Adressdaten"), this);
    auto *af = new QFormLayout(adresse);
    QLineEdit *firma = feld(adresse, af, "Firmenname:", "COMPANYNAME1");
    firma->setToolTip(QStringLiteral("Zu einem Namenszusatz gehört ein Firmenname."));
    feld(adresse, af, "Namenszusatz:", "COMPANYNAME2");
    feld(adresse, af, "Straße:", "STREET");
    m_land = new ferolt::ui::ImageComboBox(adresse);
    af->addRow(QStringLiteral("Land:"), m_land);
    // Both pointers are set by gebundenesFeldMitSuche below and get their click handlers further
    // down.
    QPushButton *plzSuchen = nullptr, *ortSuchen = nullptr;
    QLineEdit *plz = gebundenesFeldMitSuche(*m_bindung, adresse, af, "PLZ:", "ZIPCODE", plzSuchen);
    QLineEdit *ort = gebundenesFeldMitSuche(*m_bindung, adresse, af, "Ort:", "CITY", ortSuchen);
    m_felder << plz << ort;
    layout->addWidget(adresse);

    auto *format = new QGroupBox(QStringLiteral("Anschriftenformat"), this);
    auto *ff = new QVBoxLayout(format);
    m_format = new ferolt::ui::ImageComboBox(format);
    ferolt::ui::PickItemList formate;
    // The position in this list, counted from 1, is the value bound to ADDRESSFORMATID. New
    // formats belong at the end, or stored addresses would show another one.
    int n = 1;
    for (const char *t : {"DIN5008", "DIN5008 ohne Land", "DIN5008 2005", "DIN5008 A1", "DIN5008 A1 Persönlich"})
        formate.add(QString::fromUtf8(t), n++);
    m_format->setItems(formate);
    ff->addWidget(m_format);
    m_vorschau = anschriftVorschauFeld(format);
    m_vorschau->installEventFilter(this);
    ff->addWidget(m_vorschau);
    layout->addWidget(format);

    auto *sonstiges = new QGroupBox(QStringLiteral("Sonstiges"), this);
    auto *sf = new QFormLayout(sonstiges);
    m_kategorie = new ferolt::ui::ImageComboBox(sonstiges);
    ferolt::ui::PickItemList arten;
    // Counted from 1 as well: the values go into ADDRESS_KIND and select the entry of kategorien,
    // so both lists must keep the same order.
    n = 1;
    // "Rechnungsanschriften" spelled right, as everywhere else in the contact windows.
    for (const char *t : {"Bereichsübergreifend", "Lieferanschriften", "Rechnungsanschriften", "Mailing- und Marketinganschriften"})
        arten.add(QString::fromUtf8(t), n++);
    m_kategorie->setItems(arten);
    sf->addRow(QStringLiteral("Kategorie:"), m_kategorie);
    m_person = new ferolt::ui::ImageComboBox(sonstiges);
    sf->addRow(QStringLiteral("Ansprechpartner:"), m_person);
    m_link = new QLabel(sonstiges);
    // The link's caption follows the category; room for the longest keeps the window and its
    // buttons where they stand when it changes.
    int breiteste = 0;
    for (const KategorieFilter &k : kategorien)
        breiteste = std::max(breiteste, m_link->fontMetrics().horizontalAdvance(QString::fromUtf8(k.link)));
    m_link->setMinimumWidth(breiteste + m_link->fontMetrics().averageCharWidth());
    sf->addRow(QString(), m_link);
    layout->addWidget(sonstiges);

    auto *kommunikation = new QGroupBox(QStringLiteral("Kommunikationsdaten"), this);
    auto *kf = new QFormLayout(kommunikation);
    // Only the first pair names its type; the other braces take theirs from it. The column name
    // then decides the extras: numbers get the hint on allowed characters, EMAIL columns and the
    // website become link fields.
    for (const auto &[titel, spalte] : {std::pair{"Telefon 1:", "PHONE1"}, {"Telefon 2:", "PHONE2"}, {"Handy:", "MOBILE"},
                                         {"Fax:", "FAX"}, {"E-Mail 1:", "EMAIL1"}, {"E-Mail 2:", "EMAIL2"}, {"Webseite:", "WEBSITE"}}) {
        QLineEdit *e = feld(kommunikation, kf, titel, spalte);
        if (QByteArray(spalte).startsWith("PHONE") || QByteArray(spalte) == "MOBILE" || QByteArray(spalte) == "FAX")
            e->setToolTip(ErlaubteZeichenHinweis(1));
        else if (QByteArray(spalte).startsWith("EMAIL"))
            linkFeldEinrichten(e, QKeySequence(Qt::CTRL | Qt::Key_S), [this](const QString &adresse) {
                // Transaction and contact are read when the link starts, not when the window is
                // built.
                EmailAnKontaktSenden(m_dm.ZuVerwendendeTransaktion(), adresse,
                                     m_dm.IBOQueryAnschrift().field(QStringLiteral("CONTACTID")).asInteger());
            });
        else
            linkFeldEinrichten(e, QKeySequence(Qt::CTRL | Qt::Key_O), [](const QString &adresse) { WebadresseOeffnen(adresse); });
    }
    layout->addWidget(kommunikation);
    ferolt::ui::SaveCancelRow knoepfe = ferolt::ui::addSaveCancelRow(this, layout, editors::ResultAbort);
    m_speichern = knoepfe.saveAction;
    m_balloon = new ferolt::ui::BalloonHint(this);
    BalloonHintFehlerEinrichten(*m_balloon);
    ferolt::ui::hideBalloonsOnAnyKey(this);
    m_vorschauBalloon = new ferolt::ui::BalloonHint(this);
    m_vorschauBalloon->setDefaultHeader(QStringLiteral("Vorschau"));

    // Without loaded lookup lists the country box stays without entries, but it is bound all the
    // same.
    if (const lookups::LookupLists *l = lookups::LookupLists::current()) {
        ferolt::ui::PickItemList items;
        QString gesucht;
        l->ksdLaender.ComboboxFuellen(items, gesucht, 0, false, false);
        m_land->setItems(items);
    }
    m_bindung->bindComboBox(m_land, QStringLiteral("COUNTRY"));
    m_bindung->bindComboBox(m_format, QStringLiteral("ADDRESSFORMATID"));
    m_bindung->bindComboBox(m_kategorie, QStringLiteral("ADDRESS_KIND"));
    personenFuellen();
    m_bindung->bindComboBox(m_person, QStringLiteral("PERSONID"));
    m_kategorie->setEnabled(dm.IstKategorieAenderungErlaubt && !dm.SchreibschutzAktiv);
    // Asking for the caption also filters the person query, so the combo box has to be filled
    // again right after it.
    m_link->setText(QStringLiteral("<a href=\"#\">%1</a>").arg(dm.AnsprechpartnerlisteZurKategorieFiltern()));
    personenFuellen();
    m_bindung->refresh();
    // activated comes only from a choice by the user, so a refresh of the binding does not run the
    // handler.
    connect(m_kategorie, &QComboBox::activated, this, &TFO_AdresseNeuBearbeiten01::KategorieGeaendert);
    connect(m_link, &QLabel::linkActivated, this, &TFO_AdresseNeuBearbeiten01::NeuenAnsprechpartnerAnlegen);
    connect(m_land, &QComboBox::activated, this, [this] {
        const QString wert = m_land->value().toString();
        db::FbQuery &a = m_dm.IBOQueryAnschrift();
        // These two entries are commands, not country codes. After "-n-" the dialog may create a
        // country, whose ISO code is then stored; if it returns an id below 1, or for "-t-", the
        // code is empty and COUNTRY is written without one.
        if (wert == QLatin1String("-t-") || wert == QLatin1String("-n-")) {
            int id = -1;
            if (wert == QLatin1String("-n-") && lookupEntryDialogs().LandNeuAnlegen)
                id = lookupEntryDialogs().LandNeuAnlegen(m_dm.ZuVerwendendeTransaktion(), QString());
            const lookups::LookupLists *l = lookups::LookupLists::current();
            const QString code = id >= 1 && l ? l->ksdLaender.ISOCodeZuIDHolen(id, spDeutsch) : QString();
            inBearbeitung(a);
            setzeOderLeere(a, "COUNTRY", code);
            m_bindung->refresh();
            VorschauNachfuehren();
        }
    });
    // Pending input is committed first, as the search writes into the same row. The lambda is
    // copied into the handlers below, which outlive the constructor, so it captures the two edits
    // by value.
    const auto ortSetzen = [this, plz, ort](TPLZOrtSuchmodus modus) {
        m_bindung->commitPending();
        if (m_dm.GeoDatenSetzen(modus, m_land->value().toString().trimmed(), plz->text().trimmed(), ort->text().trimmed(), 0) == 0)
            m_bindung->refresh();
        VorschauNachfuehren();
    };
    for (QLineEdit *e : {plz, ort})
        connect(e, &QLineEdit::editingFinished, this, [this, e, ortSetzen] {
            // editingFinished also comes when focus leaves an unchanged field; only text typed by
            // the user starts a search.
            if (!e->isModified() || e->text().trimmed().isEmpty() || m_dm.SchreibschutzAktiv)
                return;
            // Cleared before the search: Enter followed by leaving the field, or a focus change
            // during the search, does not start a second one.
            e->setModified(false);
            ortSetzen(smSuchmodusGezielt);
        });
    for (QPushButton *b : {plzSuchen, ortSuchen})
        connect(b, &QPushButton::clicked, this, [ortSetzen] { ortSetzen(smSuchmodusVollstaendig); });
    // The preview follows the input and the chosen format.
    connect(m_bindung.get(), &ferolt::ui::FieldBinding::changed, this, &TFO_AdresseNeuBearbeiten01::VorschauNachfuehren);
    // The first preview uses AnschriftBlock directly, so opening the window does not post the row.
    anschriftVorschauZeigen(m_vorschau, m_dm.AnschriftBlock());
    // The names must equal those DatensatzPruefung builds, or an error finds no control to point
    // at. A new check there needs its entry here.
    for (const char *f : {"COMPANYNAME1", "ZIPCODE", "CITY", "PHONE1", "PHONE2", "MOBILE", "FAX"})
        m_dm.SteuerElementZuordnung.Add(Feld(QLatin1String(f)), QStringLiteral("BAS_CONTACT_ADDRESSES.") + QLatin1String(f));
    m_dm.SteuerElementZuordnung.Add(m_land, QStringLiteral("BAS_CONTACT_ADDRESSES.COUNTRY"));
    // Write protection locks the input groups and saving; the cancel button is left as it is.
    if (dm.SchreibschutzAktiv) {
        for (QGroupBox *g : {adresse, format, sonstiges, kommunikation})
            g->setEnabled(false);
        m_speichern->setEnabled(false);
        knoepfe.saveButton->setEnabled(false);
        m_link->setEnabled(false);
    }
}

TFO_AdresseNeuBearbeiten01::~TFO_AdresseNeuBearbeiten01() = default;

// Compares with the object name and returns null if no gathered edit belongs to the column.
QLineEdit *TFO_AdresseNeuBearbeiten01::Feld(const QString &spalte) const
{
    for (QLineEdit *e : m_felder)
        if (e->objectName() == spalte)
            return e;
    return nullptr;
}

// Copies the open person query into the combo box; a closed query leaves it empty. NAME1 "A" and
// NAME2 "B" give "A, B", a single name stands without the comma. The refresh at the end lets the
// box show the row's person again after its items were replaced.
void TFO_AdresseNeuBearbeiten01::personenFuellen()
{
    ferolt::ui::PickItemList items;
    db::FbQuery &p = m_dm.IBOQueryAnsprechpartner();
    if (p.isOpen())
        for (p.first(); !p.eof(); p.next()) {
            const QString name1 = spaltenText(p, "NAME1"), name2 = spaltenText(p, "NAME2");
            items.add(name1.isEmpty() || name2.isEmpty() ? name1 + name2 : name1 + QStringLiteral(", ") + name2,
                      p.field(QStringLiteral("ID")).asInteger());
        }
    m_person->setItems(items);
    m_bindung->refresh();
}

// The commit comes first, because the module reads the new category from the row and not from the
// combo box.
void TFO_AdresseNeuBearbeiten01::KategorieGeaendert()
{
    m_bindung->commitPending();
    m_dm.AnsprechpartnerZurKategoriePruefen();
    m_link->setText(QStringLiteral("<a href=\"#\">%1</a>").arg(m_dm.AnsprechpartnerlisteZurKategorieFiltern()));
    personenFuellen();
}

void TFO_AdresseNeuBearbeiten01::NeuenAnsprechpartnerAnlegen()
{
    db::FbQuery &a = m_dm.IBOQueryAnschrift();
    const int id = AnsprechpartnerNeu(m_dm.ZuVerwendendeTransaktion(), m_dm.ZuVerwendendeKotaktID, m_dm.ZuVerwendendeKotaktArt,
                                      m_dm.pub_SpracheFuerLookupDatenmengen,
                                      std::uint8_t(a.field(QStringLiteral("ADDRESS_KIND")).asInteger()));
    if (id < 1)
        return;
    // The list is read again so that it can contain the new person before PERSONID points to it;
    // personenFuellen then brings both into the combo box.
    m_dm.AnsprechpartnerlisteZurKategorieFiltern();
    inBearbeitung(a);
    a.field(QStringLiteral("PERSONID")).setInteger(id);
    personenFuellen();
}

QString TFO_AdresseNeuBearbeiten01::VorschauZeigen()
{
    m_bindung->commitPending();
    const QString text = anschriftVorschauZeigen(m_vorschau, m_dm.AnschriftVorschauAktualisieren(true));
    // The last argument grows with the text: a block of 30 characters gives 3000.
    m_vorschauBalloon->showAt(m_vorschau, text, 100 * int(text.size()));
    return text;
}

// Several changes before the next turn of the event loop lead to one update: the first call sets
// the flag and queues the work, the others find it set and return.
void TFO_AdresseNeuBearbeiten01::VorschauNachfuehren()
{
    // After the event that changed a field: the binding has written it by then.
    if (std::exchange(m_vorschauVorgemerkt, true))
        return;
    QMetaObject::invokeMethod(this, [this] {
        // Cleared before the work, so a change that arises during the update queues a new one.
        m_vorschauVorgemerkt = false;
        anschriftVorschauZeigen(m_vorschau, m_dm.AnschriftVorschauAktualisieren(false));
    }, Qt::QueuedConnection);
}

bool TFO_AdresseNeuBearbeiten01::eventFilter(QObject *watched, QEvent *event)
{
    // Moving over the preview shows the block in its balloon as well.
    if (watched == m_vorschau && event->type() == QEvent::MouseMove && !m_vorschauBalloon->isShowing())
        VorschauZeigen();
    return FeroltForm::eventFilter(watched, event);
}

// Every dialog result passes through here. A write-protected window closes as rejected without
// check or post; otherwise pending input is committed first, so the changed flag and the check see
// the last field too.
void TFO_AdresseNeuBearbeiten01::done(int result)
{
    m_balloon->hideBalloon();
    m_vorschauBalloon->hideBalloon();
    if (m_dm.SchreibschutzAktiv) {
        FeroltForm::done(QDialog::Rejected);
        return;
    }
    m_bindung->commitPending();
    // The lambda is the saving step: it posts only a row that passed the check and returns false
    // if either fails. A negative decision keeps the window open.
    const int entscheidung = editors::closingDecision(result, m_dm.DatenWurdenGeaendert, [this] {
        const QString fehler = m_dm.DatensatzPruefung();
        if (!fehler.isEmpty()) {
            showValidationErrors(m_dm.SteuerElementZuordnung, *m_balloon, fehler);
            return false;
        }
        return DatensatzPostenMitWiederholung(&m_dm.IBOQueryAnschrift(), MeldungAnschriftSpeichern, true) == 0;
    });
    if (entscheidung >= 0)
        FeroltForm::done(entscheidung);
}

namespace {

// Clearing the flag keeps the values prefilled by AdresseNeu from counting as input. Returns 0
// when the editor run succeeds and -2 otherwise.
int adresseZeigen(TFO_AdresseNeuBearbeitenDM &dm, db::SavepointScope &savepoint)
{
    dm.DatenWurdenGeaendert = false;
    TFO_AdresseNeuBearbeiten01 fenster(dm, QApplication::activeWindow());
    return editorAusfuehren(fenster, dm.IBOQueryAnschrift(), dm.Transaktion(), savepoint, dm.SchreibschutzAktiv) ? 0 : -2;
}

} // namespace

// Returns the ID of the new address, or -2 if the window did not end with success. AdressArt goes
// in as the suggested category and comes back as the chosen one; on -2 it stays unchanged.
int AdresseNeu(db::FbTransaction *Transaktion, std::int32_t KontaktID, TKontaktArt KontaktArt, int &AdressArt,
               std::uint8_t Sprache)
{
    TFO_AdresseNeuBearbeitenDM dm(Transaktion);
    // Declared after the module, so the savepoint and the reload helper are destroyed before the
    // queries and the transaction they work with.
    db::SavepointScope savepoint(Transaktion, QStringLiteral("AdresseNeu"));
    GeaenderteListenNeuLaden neuLaden(dm.ZuVerwendendeTransaktion());
    dm.ZuVerwendendeKotaktID = KontaktID;
    dm.ZuVerwendendeKotaktArt = KontaktArt;
    dm.ZuVerwendendeAdressArt = AdressArt;
    dm.pub_SpracheFuerLookupDatenmengen = Sprache < 1 ? 1 : Sprache;
    // Repeated here because the constructor filtered before the contact id was set.
    dm.AnsprechpartnerlisteFiltern(QString());
    db::FbQuery &a = dm.IBOQueryAnschrift();
    a.param(QStringLiteral("ID")).setInteger(-10000);
    a.open();
    a.append();
    dm.IstKategorieAenderungErlaubt = true;
    companycontext::stampAudit(a, true);
    a.field(QStringLiteral("CONTACTID")).setInteger(KontaktID);
    a.field(QStringLiteral("PERSONID")).setInteger(0);
    a.field(QStringLiteral("ADDRESS_KIND")).setInteger(AdressArt);
    // 3 is the third entry of the format list in the window, "DIN5008 2005".
    a.field(QStringLiteral("ADDRESSFORMATID")).setInteger(3);
    // The country is prefilled only if the lookup lists are loaded and name a standard country
    // with a code.
    if (const lookups::LookupLists *l = lookups::LookupLists::current(); l && !l->ksdLaender.StandardLand().lISOCodeAlpha2.isEmpty())
        a.field(QStringLiteral("COUNTRY")).setString(l->ksdLaender.StandardLand().lISOCodeAlpha2);
    a.field(QStringLiteral("IMPORTED")).setInteger(0);
    if (adresseZeigen(dm, savepoint) != 0)
        return -2;
    AdressArt = a.field(QStringLiteral("ADDRESS_KIND")).asInteger();
    return a.field(QStringLiteral("ID")).asInteger();
}

// Returns the category of the address after editing, 0 if openUnderLock refuses, and -2 if the row
// is gone or the window did not end with success. PersonID is written only on success, so the
// caller's value survives the other cases.
int AdresseBearbeiten(db::FbTransaction *Transaktion, std::int32_t AdressID, std::int32_t KontaktID, TKontaktArt KontaktArt,
                      bool KategorieAenderbar, std::int32_t &PersonID, std::uint8_t Sprache)
{
    TFO_AdresseNeuBearbeitenDM dm(Transaktion);
    // Declared before the savepoint and therefore destroyed after it, so the lock object outlives
    // the work on the row.
    db::RecordLockScope sperre;
    // The callback can switch the module to write protection; the address is then still opened,
    // but only for viewing.
    if (!editors::openUnderLock(dm.ZuVerwendendeTransaktion(), QStringLiteral("BAS_CONTACT_ADDRESSES"), AdressID, sperre,
                                [&] { dm.SchreibschutzSetzen(); }, editors::Unanswered::Refuses))
        return 0;
    db::SavepointScope savepoint(Transaktion, QStringLiteral("AdresseBearbeiten"));
    GeaenderteListenNeuLaden neuLaden(dm.ZuVerwendendeTransaktion());
    dm.ZuVerwendendeKotaktID = KontaktID;
    dm.ZuVerwendendeKotaktArt = KontaktArt;
    dm.IstKategorieAenderungErlaubt = KategorieAenderbar;
    dm.pub_SpracheFuerLookupDatenmengen = Sprache < 1 ? 1 : Sprache;
    dm.AnsprechpartnerlisteFiltern(QString());
    db::FbQuery &a = dm.IBOQueryAnschrift();
    a.param(QStringLiteral("ID")).setInteger(AdressID);
    a.open();
    if (a.isEmpty())
        return -2;
    // The query is read-only under write protection, so the edit state is entered only without it.
    if (!dm.SchreibschutzAktiv)
        a.edit();
    if (adresseZeigen(dm, savepoint) != 0)
        return -2;
    PersonID = a.field(QStringLiteral("PERSONID")).asInteger();
    return a.field(QStringLiteral("ADDRESS_KIND")).asInteger();
}

} // namespace ferolt::contacts
