/*
 * Creates or edits one row of BAS_CONTACT_PERSONS in a modal window, under a savepoint in the
 * caller's transaction. AnsprechpartnerNeu appends a prefilled row, AnsprechpartnerBearbeiten
 * locks and opens an existing one, and both end in personZeigen. The widgets write through a field
 * binding into the query, and the data module derives dependent fields from that row. Handlers
 * therefore commit pending input before they call the module and refresh the widgets afterwards.
 * Write protection has to be set before the window is built, since its constructor decides what is
 * enabled.
 */
#include "uFO_AnsprechpartnerNeuBearbeiten01.h"
#include "platform/ui/DateEdit.h"

#include "AnredeRegeln.h"
#include "EditorSupport.h"
#include "LinkFelder.h"
#include "PickerWindowParts.h"
#include "uUN_GeoDatenRoutinen.h"
#include "uFO_OrteUndPLZListeAnzeigen01.h"
#include "uUN_Kontaktverwaltung.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/CompanyContext.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/EditorProtocol.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyRecords.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Kleinstammdaten.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "03_Kleinstammdaten/LookupLists.h"
#include "platform/db/EditorScopes.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/ui/BalloonHint.h"
#include "platform/ui/FieldBinding.h"
#include "platform/ui/PickListWidgets.h"
#include "platform/ui/SaveCancelRow.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace ferolt::contacts {

namespace {

// Can be null, so callers check it before use.
const lookups::LookupLists *listenAnsprechpartnerNeuBearbeiten() { return lookups::LookupLists::current(); }

// The columns whose content must be a phone number. The window looks its edits up under the same
// names, so an entry here needs an edit of that name there.
const char *const Nummern[8] = {"PHONE1", "PHONE2", "MOBILE", "FAX", "PRIV_PHONE1", "PRIV_PHONE2", "PRIV_MOBILE", "PRIV_FAX"};

} // namespace

TFO_AnsprechpartnerNeuBearbeitenDM::TFO_AnsprechpartnerNeuBearbeitenDM(db::FbTransaction *Transaktion, QObject *parent)
    : QObject(parent)
{
    setObjectName(QStringLiteral("FO_AnsprechpartnerNeuBearbeitenDM"));
    m_transaktion = makeEditorTransaction(Transaktion);
    m_query = std::make_unique<db::FbQuery>(&editorMainModule().IB_ConnectionMain, m_transaktion->get());
    m_query->sql() << QStringLiteral("select * from BAS_CONTACT_PERSONS where ID = :ID");
    // The query has to be live so that the edited row can be posted, and the generator link
    // supplies the ID of an appended one.
    m_query->setLive(true);
    m_query->addGeneratorLink(QStringLiteral("ID"), QStringLiteral("BAS_CONT_PERS_PRIMARYKEY"));
    // Counts every field change, including those made by the program. That is why personZeigen
    // takes the flag back after a new row was prefilled.
    connect(m_query.get(), &db::DataSet::fieldChanged, this, [this] {
        if (!SchreibschutzAktiv)
            DatenWurdenGeaendert = true;
    });
}

// The query goes before the transaction it runs in, whatever the order of the members.
TFO_AnsprechpartnerNeuBearbeitenDM::~TFO_AnsprechpartnerNeuBearbeitenDM() { m_query.reset(); }

db::FbTransaction *TFO_AnsprechpartnerNeuBearbeitenDM::ZuVerwendendeTransaktion() const { return m_transaktion->get(); }

void TFO_AnsprechpartnerNeuBearbeitenDM::SchreibschutzSetzen()
{
    SchreibschutzAktiv = true;
    m_query->setReadOnly(true);
}

// Tidies the row and checks it. Returns an empty string if it may be posted, otherwise the name of
// the last failing column, while every failing one is recorded for marking its control. With an
// empty surname and a bad fax number it returns BAS_CONTACT_PERSONS.FAX and both are recorded. It
// writes to the row, so the row is put into edit state first.
QString TFO_AnsprechpartnerNeuBearbeitenDM::DatensatzPruefung()
{
    SteuerElementZuordnung.FehlerEintraegeLoeschen();
    db::FbQuery &p = *m_query;
    inBearbeitung(p);
    companycontext::stampAudit(p, false);
    QString ergebnis;
    // An empty salutation or title is stored as NULL, not as an empty string.
    for (const char *f : {"SALUTATION", "TITLE"})
        if (spaltenText(p, f).isEmpty())
            p.field(QLatin1String(f)).clear();
    // Trimmed before the check, so a surname of blanks only counts as missing.
    const QString name = spaltenText(p, "NAME1").trimmed();
    setzeOderLeere(p, "NAME1", name);
    if (name.isEmpty()) {
        ergebnis = QStringLiteral("BAS_CONTACT_PERSONS.NAME1");
        SteuerElementZuordnung.AddFehler(ergebnis);
    }
    for (const char *f : Nummern) {
        const QString t = spaltenText(p, f).trimmed();
        // Written back only if trimming changed something, so an unchanged number doesn't count as
        // an edit.
        if (t != spaltenText(p, f))
            setzeOderLeere(p, f, t);
        // A number is refused, not corrected, if cleaning would change it. Empty numbers pass.
        if (!t.isEmpty() && TelefonnummerBereinigen(t) != t) {
            ergebnis = QStringLiteral("BAS_CONTACT_PERSONS.") + QLatin1String(f);
            SteuerElementZuordnung.AddFehler(ergebnis);
        }
    }
    return ergebnis;
}

// Nothing is posted unless the check came back empty; a post result of 0 means success.
bool TFO_AnsprechpartnerNeuBearbeitenDM::EingabenUebernehmen()
{
    return DatensatzPruefung().isEmpty() && DatensatzPostenMitWiederholung(m_query.get(), MeldungAnsprechpartnerSpeichern, true) == 0;
}

// Returns 0 if a place was written into the private address of the row and 1 if not. The window
// refreshes its edits only on 0, so that otherwise the typed text stays.
std::uint8_t TFO_AnsprechpartnerNeuBearbeitenDM::GeoDatenSetzen(TPLZOrtSuchmodus Suchmodus, const QString &Land,
                                                                const QString &PLZ, const QString &Ort, std::int32_t RegionID)
{
    return ortInZeileSetzen(ZuVerwendendeTransaktion(), Suchmodus, Land, PLZ, Ort, RegionID, *m_query, "PRIV_COUNTRY",
                            "PRIV_ZIPCODE", "PRIV_CITY")
               ? 0
               : 1;
}

// Salutation to gender, the opposite direction to GeschlechtGesetzt. Neither calls the other, so
// the two can't chase each other. Both derive the letter salutation last, from the salutation the
// row then holds.
void TFO_AnsprechpartnerNeuBearbeitenDM::AnredeGesetzt()
{
    db::FbQuery &p = *m_query;
    inBearbeitung(p);
    p.field(QStringLiteral("GENDER")).setInteger(GeschlechtZurAnrede(spaltenText(p, "SALUTATION")));
    BriefanredeAusAnredeSetzen(p, DeutscheAnrede(spaltenText(p, "SALUTATION")), pub_SpracheFuerLookupDatenmengen);
}

void TFO_AnsprechpartnerNeuBearbeitenDM::GeschlechtGesetzt()
{
    db::FbQuery &p = *m_query;
    inBearbeitung(p);
    const int geschlecht = p.field(QStringLiteral("GENDER")).asInteger();
    const lookups::LookupLists *l = listenAnsprechpartnerNeuBearbeiten();
    // Gives an empty string without lookup lists, which the callers below treat like a missing
    // translation.
    const auto inSprache = [&](const char *deutsch) {
        return l ? l->ksdAnreden.HoleAnredeZurDeutschenAnredeUndSprache(QLatin1String(deutsch), pub_SpracheFuerLookupDatenmengen)
                 : QString();
    };
    // 1 leads to the translation of "Herr" and 2 to that of "Frau". Without a translation the user
    // gets a hint and the salutation is cleared, so that it can't contradict the gender.
    if (geschlecht == 1 || geschlecht == 2) {
        const QString anrede = inSprache(geschlecht == 1 ? "Herr" : "Frau");
        if (anrede.trimmed().isEmpty()) {
            MeldungHinweis(meldungen::AnredeOhneUebersetzung + QStringLiteral("\n\r") + meldungen::KleinstammdatenPruefen);
            p.field(QStringLiteral("SALUTATION")).clear();
        } else {
            p.field(QStringLiteral("SALUTATION")).setString(anrede);
        }
    } else {
        const QString anrede = spaltenText(p, "SALUTATION");
        // With no gender given, only a salutation that names one is removed. Any other salutation
        // stays.
        if (!anrede.isEmpty() && (anrede == inSprache("Herr") || anrede == inSprache("Frau")))
            p.field(QStringLiteral("SALUTATION")).clear();
    }
    BriefanredeAusAnredeSetzen(p, DeutscheAnrede(spaltenText(p, "SALUTATION")), pub_SpracheFuerLookupDatenmengen);
}

// Takes the person off those addresses that no longer fit the new responsibility. Changing it to 3
// sets PERSONID to 0 on this person's addresses of every kind but 3; values outside 2 to 4, such
// as 1, leave the addresses alone. This runs at once in the editor's transaction, not on saving.
void TFO_AnsprechpartnerNeuBearbeitenDM::ZustaendigkeitGeaendert()
{
    // Read from the row, so the binding must have written the user's choice there before this is
    // called.
    const int neu = m_query->field(QStringLiteral("RESPONSIBILITY")).asInteger();
    if (neu < 2 || neu > 4)
        return;
    // The person's own ID and the kind are program integers.
    DatensaetzeAktualisieren(ZuVerwendendeTransaktion(), QStringLiteral("BAS_CONTACT_ADDRESSES"), QStringLiteral("PERSONID = 0"),
                             QStringLiteral("(PERSONID = %1) and (ADDRESS_KIND <> %2)")
                                 .arg(m_query->field(QStringLiteral("ID")).asInteger())
                                 .arg(neu));
}

TFO_AnsprechpartnerNeuBearbeiten01::TFO_AnsprechpartnerNeuBearbeiten01(TFO_AnsprechpartnerNeuBearbeitenDM &dm, QWidget *parent)
    : FeroltForm(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("FO_AnsprechpartnerNeuBearbeiten01"));
    setWindowTitle(QStringLiteral("Ansprechpartner anlegen / bearbeiten") + (dm.SchreibschutzAktiv ? QStringLiteral(" (* schreibgeschützt *)") : QString()));
    setProperty("HelpContext", 101010200);
    m_bindung = std::make_unique<ferolt::ui::FieldBinding>(&dm.IBOQueryAnsprechpartner());
    m_bindung->setReadOnly(dm.SchreibschutzAktiv);
    auto *layout = new QVBoxLayout(this);
    // Adds each edit to m_felder, where Feld later finds it by its column name. The boxes from the
    // next helper are only named and placed here; they are bound further down, once they have
    // items.
    const auto feld = [this](QWidget *eltern, QFormLayout *form, const char *titel, const char *spalte) {
        QLineEdit *e = gebundenesFeld(*m_bindung, eltern, form, titel, spalte);
        m_felder << e;
        return e;
    };
    const auto liste = [this](QWidget *eltern, QFormLayout *form, const char *titel, const char *spalte) {
        auto *c = new ferolt::ui::ImageComboBox(eltern);
        c->setObjectName(QLatin1String(spalte));
        form->addRow(QString::fromUtf8(titel), c);
        return c;
    };

    auto *persoenlich = new QGroupBox(QStringLiteral("Persönliche Daten"), this);
    auto *pf = new QFormLayout(persoenlich);
    auto *geschlechtBox = new QGroupBox(QStringLiteral(" Geschlecht des Ansprechpartners "), persoenlich);
    auto *gl = new QHBoxLayout(geschlechtBox);
    m_geschlecht = new QButtonGroup(this);
    int wert = 0;
    // The button IDs are the values stored in GENDER: 0 for no answer, 1 for male, 2 for female.
    // GeschlechtGesetzt relies on these numbers, so the order of the texts must not change.
    for (const char *t : {"(keine Angabe)", "männlich", "weiblich"}) {
        auto *r = new QRadioButton(QString::fromUtf8(t), geschlechtBox);
        gl->addWidget(r);
        m_geschlecht->addButton(r, wert++);
    }
    pf->addRow(geschlechtBox);
    m_anrede = liste(persoenlich, pf, "Anrede:", "SALUTATION");
    m_titel = liste(persoenlich, pf, "Titel:", "TITLE");
    feld(persoenlich, pf, "Vorname:", "NAME2");
    QLineEdit *nachname = feld(persoenlich, pf, "Nachname:", "NAME1");
    nachname->setToolTip(QStringLiteral("Bitte geben Sie den Nachnamen des Ansprechpartners ein."));
    // The one required text: its label stands out.
    if (auto *beschriftung = qobject_cast<QLabel *>(pf->labelForField(nachname))) {
        QFont schrift = beschriftung->font();
        schrift.setBold(true);
        beschriftung->setFont(schrift);
    }
    m_briefanrede = liste(persoenlich, pf, "Briefanrede:", "SALUTATORY_ADDRESS");
    auto *geburtstag = new ferolt::ui::DateEdit(persoenlich);
    geburtstag->setMinimumDate(QDate(1800, 1, 1));
    // Qt shows this text in place of the minimum date, so that date appears as a blank field.
    geburtstag->setSpecialValueText(QStringLiteral(" "));
    pf->addRow(QStringLiteral("Geburtsdatum:"), geburtstag);
    layout->addWidget(persoenlich);

    auto *geschaeft = new QGroupBox(QStringLiteral("Geschäftsdaten"), this);
    auto *gf = new QFormLayout(geschaeft);
    feld(geschaeft, gf, "Position im Unternehmen:", "FIRM_POSITION");
    m_zustaendigkeit = liste(geschaeft, gf, "Zuständigkeitsbereich im Unternehmen:", "RESPONSIBILITY");
    layout->addWidget(geschaeft);

    auto *kommunikation = new QGroupBox(QStringLiteral("Kommunikationsdaten"), this);
    auto *kl = new QVBoxLayout(kommunikation);
    m_seiten = new QTabWidget(kommunikation);
    m_seiten->setTabPosition(QTabWidget::South);
    auto *geschaeftlich = new QWidget(m_seiten);
    auto *gsf = new QFormLayout(geschaeftlich);
    auto *privat = new QWidget(m_seiten);
    auto *prf = new QFormLayout(privat);
    feld(privat, prf, "Straße:", "PRIV_STREET");
    m_land = liste(privat, prf, "Land:", "PRIV_COUNTRY");
    QPushButton *plzSuchen = nullptr, *ortSuchen = nullptr;
    QLineEdit *plz = gebundenesFeldMitSuche(*m_bindung, privat, prf, "PLZ:", "PRIV_ZIPCODE", plzSuchen);
    QLineEdit *ort = gebundenesFeldMitSuche(*m_bindung, privat, prf, "Ort:", "PRIV_CITY", ortSuchen);
    // These two don't come from the helper above and would otherwise be missing when Feld
    // searches.
    m_felder << plz << ort;
    // Both pages have the same six fields, told apart by the prefix: "PRIV_" and "PHONE1" give the
    // column PRIV_PHONE1. The names have to match the columns in Nummern.
    for (const auto &[seite, form, praefix] : {std::tuple{geschaeftlich, gsf, ""}, std::tuple{privat, prf, "PRIV_"}}) {
        for (const auto &[titel, spalte] : {std::pair{"Telefon 1:", "PHONE1"}, {"Telefon 2:", "PHONE2"}, {"Handy:", "MOBILE"},
                                             {"Fax:", "FAX"}, {"E-Mail 1:", "EMAIL1"}, {"E-Mail 2:", "EMAIL2"}}) {
            const QByteArray name = QByteArray(praefix) + spalte;
            QLineEdit *e = feld(seite, form, titel, name.constData());
            const bool nummer = name.contains("PHONE") || name.contains("MOBILE") || name.contains("FAX");
            if (nummer)
                e->setToolTip(ErlaubteZeichenHinweis(1));
            else
                linkFeldEinrichten(e, QKeySequence(Qt::CTRL | Qt::Key_S), [this](const QString &adresse) {
                    EmailAnKontaktSenden(m_dm.ZuVerwendendeTransaktion(), adresse,
                                         m_dm.IBOQueryAnsprechpartner().field(QStringLiteral("CONTACTID")).asInteger());
                });
            // Mobile and fax numbers are cleaned when left; the phones are checked on saving.
            if (name.contains("MOBILE") || name.contains("FAX"))
                connect(e, &QLineEdit::editingFinished, this, [this, e] {
                    const QString sauber = TelefonnummerBereinigen(e->text());
                    if (sauber != e->text()) {
                        e->setText(sauber);
                        // Qt doesn't send textEdited for setText, so it is sent by hand to let the
                        // binding notice the cleaned number before it is committed.
                        emit e->textEdited(sauber);
                        m_bindung->commitPending();
                    }
                });
        }
    }
    m_seiten->addTab(geschaeftlich, QStringLiteral("Geschäftlich"));
    m_seiten->addTab(privat, QStringLiteral("Privat"));
    kl->addWidget(m_seiten);
    layout->addWidget(kommunikation);
    ferolt::ui::SaveCancelRow knoepfe = ferolt::ui::addSaveCancelRow(this, layout, editors::ResultAbort);
    m_speichern = knoepfe.saveAction;
    m_balloon = new ferolt::ui::BalloonHint(this);
    BalloonHintFehlerEinrichten(*m_balloon);
    ferolt::ui::hideBalloonsOnAnyKey(this);

    // A private contact has no private page.
    if (dm.ZuVerwendendeKotaktArt == kaPrivat) {
        m_seiten->tabBar()->hide();
        // Index 1 is the private page because it was added second.
        m_seiten->setTabEnabled(1, false);
    }
    // The two pages are disabled one by one and not the tab widget, so a reader can still switch
    // between them.
    if (dm.SchreibschutzAktiv) {
        persoenlich->setEnabled(false);
        geschaeft->setEnabled(false);
        geschaeftlich->setEnabled(false);
        privat->setEnabled(false);
        m_speichern->setEnabled(false);
        knoepfe.saveButton->setEnabled(false);
    }
    // Filled before the boxes are bound, so the items already exist when the row's values are
    // shown. It can also change the letter salutation in the row.
    listenFuellen();
    m_bindung->bindRadioGroup(m_geschlecht, QStringLiteral("GENDER"));
    m_bindung->bindDateEdit(geburtstag, QStringLiteral("BIRTHDAY"));
    m_bindung->bindComboBox(m_zustaendigkeit, QStringLiteral("RESPONSIBILITY"));
    // Set after binding. The box is open only if the caller allows the change and the row isn't
    // write-protected.
    m_zustaendigkeit->setEnabled(dm.IstZustaendigkeitsBereichAenderungErlaubt && !dm.SchreibschutzAktiv);
    for (const auto &[box, spalte] : {std::pair{m_anrede, "SALUTATION"}, {m_titel, "TITLE"}, {m_briefanrede, "SALUTATORY_ADDRESS"},
                                      {m_land, "PRIV_COUNTRY"}}) {
        m_bindung->bindComboBox(box, QLatin1String(spalte));
        // activated is sent only for a choice made by the user, so the refresh at the end of
        // AuswahlGetroffen doesn't lead back into it. The structured bindings are captured by
        // initializer because C++17 doesn't allow capturing them directly.
        connect(box, &QComboBox::activated, this, [this, box = box, spalte = spalte] { AuswahlGetroffen(box, QLatin1String(spalte)); });
    }
    connect(m_geschlecht, &QButtonGroup::idClicked, this, [this] {
        m_bindung->commitPending();
        m_dm.GeschlechtGesetzt();
        m_bindung->refresh();
    });
    connect(m_zustaendigkeit, &QComboBox::activated, this, [this] { m_dm.ZustaendigkeitGeaendert(); });
    // The place completion of the private address when the postcode or city was changed.
    const auto ortSetzen = [this, plz, ort](TPLZOrtSuchmodus modus) {
        m_bindung->commitPending();
        if (m_dm.GeoDatenSetzen(modus, m_land->value().toString().trimmed(), plz->text().trimmed(), ort->text().trimmed(), 0) == 0)
            m_bindung->refresh();
    };
    for (QLineEdit *e : {plz, ort})
        connect(e, &QLineEdit::editingFinished, this, [this, e, ortSetzen] {
            // editingFinished also comes when the edit is merely left. Only changed, non-empty
            // text starts a search, and the modified mark is taken back so that leaving the edit
            // again doesn't repeat it.
            if (!e->isModified() || e->text().trimmed().isEmpty() || m_dm.SchreibschutzAktiv)
                return;
            e->setModified(false);
            ortSetzen(smSuchmodusGezielt);
        });
    for (QPushButton *b : {plzSuchen, ortSuchen})
        connect(b, &QPushButton::clicked, this, [ortSetzen] { ortSetzen(smSuchmodusVollstaendig); });
    // Ties each control to the name DatensatzPruefung reports, which is how a failing column finds
    // the control to mark. The edits must exist by now.
    for (const char *f : Nummern)
        m_dm.SteuerElementZuordnung.Add(Feld(QLatin1String(f)), QStringLiteral("BAS_CONTACT_PERSONS.") + QLatin1String(f));
    m_dm.SteuerElementZuordnung.Add(nachname, QStringLiteral("BAS_CONTACT_PERSONS.NAME1"));
    // Switching the page checks and posts the row; a failed check keeps the page.
    connect(m_seiten, &QTabWidget::currentChanged, this, [this](int neu) {
        // The handler's own setCurrentIndex calls send the same signal again; the flag keeps them
        // from starting another check.
        if (m_seitenWechselAus || m_dm.SchreibschutzAktiv) {
            m_letzteSeite = neu;
            return;
        }
        m_seitenWechselAus = true;
        m_seiten->setCurrentIndex(m_letzteSeite);
        const bool darf = EingabenPruefen();
        if (darf) {
            db::FbQuery &q = m_dm.IBOQueryAnsprechpartner();
            // Posting ends the edit state, so the row is put back into it for further input.
            if (DatensatzPostenMitWiederholung(&q, MeldungAnsprechpartnerSpeichern, true) == 0)
                q.edit();
            m_seiten->setCurrentIndex(neu);
            m_letzteSeite = neu;
        }
        m_seitenWechselAus = false;
    });
}

TFO_AnsprechpartnerNeuBearbeiten01::~TFO_AnsprechpartnerNeuBearbeiten01() = default;

// Returns null if no edit carries the column name. It relies on the edits having that name as
// their object name.
QLineEdit *TFO_AnsprechpartnerNeuBearbeiten01::Feld(const QString &spalte) const
{
    for (QLineEdit *e : m_felder)
        if (e->objectName() == spalte)
            return e;
    return nullptr;
}

// Runs in the constructor and again after a new lookup entry was created. Without lookup lists it
// changes neither the boxes nor the row.
void TFO_AnsprechpartnerNeuBearbeiten01::listenFuellen()
{
    const lookups::LookupLists *l = listenAnsprechpartnerNeuBearbeiten();
    if (!l)
        return;
    const int sprache = m_dm.pub_SpracheFuerLookupDatenmengen;
    ferolt::ui::PickItemList items;
    QString gesucht;
    l->ksdAnreden.ComboboxFuellen(items, gesucht, 0, sprache);
    m_anrede->setItems(items);
    items.clear();
    l->ksdTitel.ComboboxFuellen(items, gesucht, 0, sprache);
    m_titel->setItems(items);
    items.clear();
    l->ksdBriefanreden.ComboboxFuellen(items, gesucht, 0, false, sprache);
    m_briefanrede->setItems(items);
    items.clear();
    l->ksdLaender.ComboboxFuellen(items, gesucht, 0, false, false);
    m_land->setItems(items);
    items.clear();
    ZustaendigkeitenComboBoxFuellen(&items);
    m_zustaendigkeit->setItems(items);
    // A stored letter salutation the list does not offer is derived anew from the salutation.
    db::FbQuery &q = m_dm.IBOQueryAnsprechpartner();
    const QString briefanrede = spaltenText(q, "SALUTATORY_ADDRESS");
    // Has to follow setItems, since the stored text is looked up among the new items. A
    // write-protected row keeps its text even if the list doesn't offer it.
    if (!m_dm.SchreibschutzAktiv && !briefanrede.isEmpty() && m_briefanrede->items().indexOfValue(briefanrede) < 0) {
        inBearbeitung(q);
        q.field(QStringLiteral("SALUTATORY_ADDRESS")).clear();
        BriefanredeAusAnredeSetzen(q, DeutscheAnrede(spaltenText(q, "SALUTATION")), sprache);
    }
}

// Handles a choice in one of the four lookup boxes. The values "-t-" and "-n-" are commands, not
// data: the first empties the column, the second opens the dialog for a new entry. A chosen
// salutation is then followed by gender and letter salutation.
void TFO_AnsprechpartnerNeuBearbeiten01::AuswahlGetroffen(ferolt::ui::ImageComboBox *box, const QString &spalte)
{
    db::FbQuery &q = m_dm.IBOQueryAnsprechpartner();
    if (m_dm.SchreibschutzAktiv)
        return;
    // Input still pending in other fields has to reach the row first, because the refresh at the
    // end shows the row's values again.
    m_bindung->commitPending();
    inBearbeitung(q);
    const QVariant v = box->value();
    const QString wert = v.toString();
    const bool anrede = spalte == QLatin1String("SALUTATION");
    // Only a salutation has consequences for other fields. They are dropped when the column is
    // emptied by command or no new entry came about.
    bool folgen = anrede;
    if (wert == QLatin1String("-t-")) {
        q.field(spalte).clear();
        folgen = false;
    } else if (wert == QLatin1String("-n-")) {
        const LookupEntryDialogs &d = lookupEntryDialogs();
        db::FbTransaction *t = m_dm.ZuVerwendendeTransaktion();
        // Stays -1 if no dialog is registered for the column, and the result is then treated like
        // no new entry.
        int id = -1;
        if (anrede && d.AnredeNeuAnlegen)
            id = d.AnredeNeuAnlegen(t, QString());
        else if (spalte == QLatin1String("TITLE") && d.TitelNeuAnlegen)
            id = d.TitelNeuAnlegen(t, QString());
        else if (spalte == QLatin1String("SALUTATORY_ADDRESS") && d.BriefanredeNeuAnlegen)
            id = d.BriefanredeNeuAnlegen(t, 0, QString());
        else if (spalte == QLatin1String("PRIV_COUNTRY") && d.LandNeuAnlegen)
            id = d.LandNeuAnlegen(t, QString());
        QString neu;
        if (id >= 1) {
            // The lookup data is reloaded before the boxes are refilled; otherwise the new entry
            // wouldn't be among the items searched below.
            if (TGlobal *g = Global(); g && g->glKleinstammdaten)
                g->glKleinstammdaten->GeaenderteKleinstammDatenAktualisieren(t);
            listenFuellen();
            for (const auto &i : box->items().items())
                if (i.tag == id || (i.value.toInt() == id && !i.value.toString().isEmpty()))
                    neu = i.value.toString();
        }
        // Without a usable entry the column becomes NULL, so that the command text "-n-" doesn't
        // remain in the row.
        if (neu.isEmpty()) {
            q.field(spalte).clear();
            folgen = false;
        } else {
            q.field(spalte).setString(neu);
        }
    } else if (!v.isNull() && wert.trimmed().isEmpty()) {
        q.field(spalte).clear();
    }
    if (folgen)
        m_dm.AnredeGesetzt();
    m_bindung->refresh();
}

bool TFO_AnsprechpartnerNeuBearbeiten01::EingabenPruefen()
{
    // Without this the text still being typed would escape the check.
    m_bindung->commitPending();
    const QString fehler = m_dm.DatensatzPruefung();
    if (fehler.isEmpty())
        return true;
    showValidationErrors(m_dm.SteuerElementZuordnung, *m_balloon, fehler);
    return false;
}

// A write-protected window closes as rejected whatever the result was, without checking or
// posting.
void TFO_AnsprechpartnerNeuBearbeiten01::done(int result)
{
    m_balloon->hideBalloon();
    if (m_dm.SchreibschutzAktiv) {
        FeroltForm::done(QDialog::Rejected);
        return;
    }
    // Comes before the decision because committing can set DatenWurdenGeaendert, which the
    // decision depends on.
    m_bindung->commitPending();
    // The function passed in checks and posts the row. A negative decision keeps the window open,
    // for example to let the user correct an input.
    const int entscheidung = editors::closingDecision(result, m_dm.DatenWurdenGeaendert, [this] {
        return EingabenPruefen()
               && DatensatzPostenMitWiederholung(&m_dm.IBOQueryAnsprechpartner(), MeldungAnsprechpartnerSpeichern, true) == 0;
    });
    if (entscheidung >= 0)
        FeroltForm::done(entscheidung);
}

namespace {

int personZeigen(TFO_AnsprechpartnerNeuBearbeitenDM &dm, db::SavepointScope &savepoint)
{
    // Drops the changes from prefilling a new row, so closing it untouched isn't taken for an
    // edit. It must come before the window is built: a letter salutation derived anew in its
    // constructor does count as a change.
    dm.DatenWurdenGeaendert = false;
    TFO_AnsprechpartnerNeuBearbeiten01 fenster(dm, QApplication::activeWindow());
    db::FbQuery &q = dm.IBOQueryAnsprechpartner();
    // The ID is read after the window has finished; anything but a successful end gives -2.
    return editorAusfuehren(fenster, q, dm.Transaktion(), savepoint, dm.SchreibschutzAktiv) ? q.field(QStringLiteral("ID")).asInteger() : -2;
}

} // namespace

int AnsprechpartnerNeu(db::FbTransaction *Transaktion, std::int32_t KontaktID, TKontaktArt KontaktArt, std::uint8_t Sprache,
                       std::uint8_t AdressArt)
{
    // The order of these objects matters. They are destroyed in reverse, so the data module
    // outlasts the savepoint and the reloading object, which was given the module's transaction.
    TFO_AnsprechpartnerNeuBearbeitenDM dm(Transaktion);
    db::SavepointScope savepoint(Transaktion, QStringLiteral("AnsprechpartnerNeu"));
    GeaenderteListenNeuLaden neuLaden(dm.ZuVerwendendeTransaktion());
    dm.ZuVerwendendeKotaktID = KontaktID;
    dm.ZuVerwendendeKotaktArt = KontaktArt;
    dm.ZuVerwendendeAdressArt = AdressArt;
    dm.pub_SpracheFuerLookupDatenmengen = Sprache < 1 ? 1 : Sprache;
    // 255 means that no address kind is prescribed: responsibility starts at 1 and can be changed.
    // With an AdressArt of 3 it is set to 3 and the box is locked.
    dm.IstZustaendigkeitsBereichAenderungErlaubt = AdressArt == 255;
    db::FbQuery &q = dm.IBOQueryAnsprechpartner();
    // No row is expected under this ID; the query is opened only so that a row can be appended.
    q.param(QStringLiteral("ID")).setInteger(-10000);
    q.open();
    q.append();
    companycontext::stampAudit(q, true);
    q.field(QStringLiteral("CONTACTID")).setInteger(KontaktID);
    q.field(QStringLiteral("GENDER")).setInteger(0);
    q.field(QStringLiteral("RESPONSIBILITY")).setInteger(AdressArt == 255 ? 1 : AdressArt);
    if (const lookups::LookupLists *l = listenAnsprechpartnerNeuBearbeiten()) {
        const QString standard = l->ksdBriefanreden.StandardBriefanrede().banrBezeichnung;
        if (!standard.isEmpty()) {
            const QString inSprache = l->ksdBriefanreden.HoleBriefanredeZurDeutschenBriefanredeUndSprache(standard, dm.pub_SpracheFuerLookupDatenmengen);
            // The default is held in German and stored in the contact's language if a translation
            // exists, otherwise in German.
            q.field(QStringLiteral("SALUTATORY_ADDRESS")).setString(inSprache.isEmpty() ? standard : inSprache);
        }
        if (!l->ksdLaender.StandardLand().lISOCodeAlpha2.isEmpty())
            q.field(QStringLiteral("PRIV_COUNTRY")).setString(l->ksdLaender.StandardLand().lISOCodeAlpha2);
    }
    q.field(QStringLiteral("IMPORTED")).setInteger(0);
    return personZeigen(dm, savepoint);
}

// Returns the person's ID after saving, 0 if the row couldn't be opened under the lock, and -2 if
// it no longer exists or the editor ended without success.
int AnsprechpartnerBearbeiten(db::FbTransaction *Transaktion, std::int32_t PersonID, TKontaktArt KontaktArt,
                              bool ZustaendigkeitAenderbar, std::uint8_t Sprache)
{
    TFO_AnsprechpartnerNeuBearbeitenDM dm(Transaktion);
    // Declared at function level so that the lock lasts for as long as the window is open.
    db::RecordLockScope sperre;
    if (!editors::openUnderLock(dm.ZuVerwendendeTransaktion(), QStringLiteral("BAS_CONTACT_PERSONS"), PersonID, sperre,
                                [&] { dm.SchreibschutzSetzen(); }, editors::Unanswered::Refuses))
        return 0;
    db::SavepointScope savepoint(Transaktion, QStringLiteral("AnsprechpartnerBearbeiten"));
    GeaenderteListenNeuLaden neuLaden(dm.ZuVerwendendeTransaktion());
    dm.ZuVerwendendeKotaktArt = KontaktArt;
    dm.IstZustaendigkeitsBereichAenderungErlaubt = ZustaendigkeitAenderbar;
    db::FbQuery &q = dm.IBOQueryAnsprechpartner();
    q.param(QStringLiteral("ID")).setInteger(PersonID);
    q.open();
    if (q.isEmpty())
        return -2;
    // A write-protected row is only shown and must not enter the edit state.
    if (!dm.SchreibschutzAktiv)
        q.edit();
    dm.ZuVerwendendeKotaktID = q.field(QStringLiteral("CONTACTID")).asInteger();
    // Language numbers start at 1, so a 0 is raised to 1.
    dm.pub_SpracheFuerLookupDatenmengen = Sprache < 1 ? 1 : Sprache;
    return personZeigen(dm, savepoint);
}

} // namespace ferolt::contacts
