// The contact editor's lists of persons, addresses and bank accounts: filled from the window's
// data sets, with new, edit and delete through their own editors.

#include "uFO_KontakteNeuBearbeiten01.h"

#include "AnschriftZuordnung.h"
#include "EditorSupport.h"
#include "uFO_AdresseNeuBearbeiten01.h"
#include "uFO_AnsprechpartnerNeuBearbeiten01.h"
#include "uFO_KontakteNeuBearbeitenDM.h"
#include "uUN_Kontaktverwaltung.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_TypUmwandlungsroutinen.h"
#include "platform/db/FbQuery.h"
#include "platform/ui/FieldBinding.h"
#include "platform/ui/grid/DatasetModel.h"
#include "platform/ui/grid/GridColumn.h"
#include "platform/ui/grid/GridControl.h"
#include "platform/ui/grid/GridView.h"
#include "ui/grids/uUN_GridActionsBereitstellen.h"

#include <QGroupBox>
#include <QItemSelectionModel>
#include <QListWidget>
#include <QMenu>
#include <QTableWidget>

namespace ferolt::contacts {

namespace {

// The row of the list whose item carries the ID becomes the current one; false when none does.
bool zeileWaehlen(QListWidget *Liste, int ID)
{
    for (int i = 0; ID > 0 && i < Liste->count(); ++i)
        if (Liste->item(i)->data(Qt::UserRole).toInt() == ID) {
            Liste->setCurrentRow(i);
            return true;
        }
    return false;
}

} // namespace

void TFO_KontakteNeuBearbeiten01::personenGridAufbauen(QWidget *Eltern)
{
    GridAnsprechpartner = new grid::GridControl(Eltern);
    GridAnsprechpartner->setObjectName(QStringLiteral("cxGridAnsprechpartner"));
    grid::GridView *v = GridAnsprechpartner->addView(grid::ViewKind::DBTable, QStringLiteral("cxGridAnsprechpartnerDBTableView"));
    GridAnsprechpartnerView = v;
    v->setKeyFieldName(QStringLiteral("ID"));
    v->setGroupByBox(false);
    v->setColumnAutoWidth(true);
    m_personenModell = new grid::DatasetModel(this);
    m_personenModell->setKeyFieldName(QStringLiteral("ID"));
    const struct
    {
        const char *feld, *titel;
        bool sichtbar, waehlbar;
    } spalten[] = {{"SALUTATION", "Anrede", true, true},      {"TITLE", "Titel", true, true},
                   {"NAME1", "Nachname", true, true},         {"NAME2", "Vorname", true, true},
                   {"FIRM_POSITION", "Position", true, true}, {"PHONE1", "Telefon 1", true, true},
                   {"MOBILE", "Handy", true, true},           {"FAX", "Fax", true, true},
                   {"EMAIL1", "E-Mail 1", true, true},        {"BIRTHDAY", "Geburtstag", false, true},
                   {"PHONE2", "Telefon 2", false, true},      {"EMAIL2", "E-Mail 2", false, true},
                   {"RESPONSIBILITY", "Zuständigkeit", false, false}, {"ID", "ID", false, false},
                   {"AUTOCREATED", "AUTOCREATED", false, false}};
    for (const auto &s : spalten) {
        grid::GridColumn *c = v->addColumn(v->name() + QLatin1String(s.feld), QLatin1String(s.feld), QString::fromUtf8(s.titel));
        c->setVisible(s.sichtbar);
        c->setVisibleForCustomization(s.waehlbar);
    }
    // The responsibilities by their names, as the person's editor lists them.
    grid::GridColumn *zustaendigkeit = v->columnByFieldName(QStringLiteral("RESPONSIBILITY"));
    zustaendigkeit->setEditorKind(grid::EditorKind::ImageComboBox);
    static const char *const bereiche[] = {"Bereichsübergreifend", "Bereichsübergreifend", "Lieferungen", "Rechnungen", "Mailing / Marketing"};
    for (int z = 0; z <= 4; ++z)
        zustaendigkeit->editor().imageItems << grid::ImageComboItem{z, -1, QString::fromUtf8(bereiche[z])};
    m_personenModell->setDataSet(m_dm.IBOQueryAnsprechpartner.get());
    v->setDataModel(m_personenModell);
    v->groupBy(zustaendigkeit);
    connect(GridAnsprechpartner, &grid::GridControl::rowDoubleClicked, this, [this](int zeile) {
        if (GridAnsprechpartnerView->rowKind(zeile) == grid::RowKind::Data)
            ActionAnsprechpartnerBearbeiten->trigger();
    });
    connect(v, &grid::GridView::focusChanged, this, [this] { personenAktionenAktualisieren(); });
    connect(v->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { personenAktionenAktualisieren(); });
}

void TFO_KontakteNeuBearbeiten01::personenMenueAufbauen()
{
    PopupMenuAnsprechpartner = new QMenu(this);
    GridAnsprechpartner->setPopupMenu(PopupMenuAnsprechpartner);
    m_personenAktionen = std::make_unique<TGridActionsBereitstellen>(GridAnsprechpartner);
    connect(PopupMenuAnsprechpartner, &QMenu::aboutToShow, this, [this] {
        QMenu *m = PopupMenuAnsprechpartner;
        m->clear();
        m->addAction(ActionAnsprechpartnerBearbeiten);
        m->addAction(ActionAnsprechpartnerLoeschen);
        m->addSeparator();
        m->addMenu(QStringLiteral("Ansicht-Optionen"));
        m_personenAktionen->AktualisiereGridZeiger(GridAnsprechpartner,
                                                   QStringLiteral("Ansprechpartner des Kontaktes ") + m_dm.UeberschriftZusatzZusammensetzen(),
                                                   daKeineAngabe);
        EditorGridDruckOptionenSetzen(m_personenAktionen->gabDruckOptionen);
        m_personenAktionen->gabPopupMenu = m;
        TGridActionsAnsichtsOptionen o;
        AnsichtsOptionenAlleAktivieren(o);
        o.FilterZeile = false;
        m_personenAktionen->ErgaenzeMenuEintraege(o);
    });
}

int TFO_KontakteNeuBearbeiten01::fokussiertePerson() const
{
    grid::GridView *v = GridAnsprechpartnerView;
    const int zeile = v ? v->focusedRowIndex() : -1;
    return zeile >= 0 && v->rowKind(zeile) == grid::RowKind::Data ? v->value(zeile, v->columnByFieldName(QStringLiteral("ID"))).toInt() : 0;
}

QVector<int> TFO_KontakteNeuBearbeiten01::ausgewaehltePersonen() const
{
    QVector<int> ids;
    grid::GridView *v = GridAnsprechpartnerView;
    for (int r : v->selectedRecordIndexes())
        if (const int id = v->recordValue(r, v->columnByFieldName(QStringLiteral("ID"))).toInt(); id > 0)
            ids << id;
    if (ids.isEmpty() && fokussiertePerson() > 0)
        ids << fokussiertePerson();
    return ids;
}

bool TFO_KontakteNeuBearbeiten01::personWaehlen(int PersonID)
{
    return PersonID > 0 && GridAnsprechpartnerView->locateKey(PersonID);
}

void TFO_KontakteNeuBearbeiten01::personenAktionenAktualisieren()
{
    if (!ActionAnsprechpartnerLoeschen)
        return;
    const bool zeilen = GridAnsprechpartnerView->recordCount() > 0;
    // Two persons or more selected: edit works on one only.
    ActionAnsprechpartnerBearbeiten->setEnabled(zeilen && ausgewaehltePersonen().size() <= 1);
    ActionAnsprechpartnerLoeschen->setEnabled(zeilen && !m_dm.SchreibschutzAktiv);
}

void TFO_KontakteNeuBearbeiten01::personenFuellen()
{
    const int vorher = fokussiertePerson();
    grid::GridView *v = GridAnsprechpartnerView;
    if (m_dm.IBOQueryAnsprechpartner->isOpen())
        m_personenModell->reread();
    v->expandAll();
    // The person worked on stays the current one; the first only when it is gone.
    if (!personWaehlen(vorher))
        for (int zeile = 0; zeile < v->rowCount(); ++zeile)
            if (v->rowKind(zeile) == grid::RowKind::Data) {
                v->setFocusedRowIndex(zeile);
                break;
            }
    personenAktionenAktualisieren();
}

void TFO_KontakteNeuBearbeiten01::anschriftenFuellen()
{
    const int vorher = ListeAnschriften->currentItem() ? ListeAnschriften->currentItem()->data(Qt::UserRole).toInt() : 0;
    ListeAnschriften->clear();
    db::FbQuery &a = *m_dm.IBOQueryAlleAnschriften;
    if (!a.isOpen())
        return;
    const int haupt = m_dm.IBOQueryKontakte->field(QStringLiteral("MAIN_ADDRESSID")).asInteger();
    const int gruppe = AufgeklappteGruppeErmitteln();
    for (a.first(); !a.eof(); a.next()) {
        const int id = a.field(QStringLiteral("ID")).asInteger();
        // The main address is edited on the base-data tab; an open group shows only its kinds.
        const int art = a.field(QStringLiteral("ADDRESS_KIND")).asInteger();
        if (id == haupt || (gruppe != agKeine && art != 1 && art != gruppe + 1))
            continue;
        QString zeile = spaltenText(a, "COMPANYNAME1");
        for (const char *f : {"STREET", "ZIPCODE", "CITY"})
            if (!spaltenText(a, f).isEmpty())
                zeile += (zeile.isEmpty() ? QString() : QStringLiteral(", ")) + spaltenText(a, f);
        if (id == haupt)
            zeile += QStringLiteral(" (Hauptanschrift)");
        auto *item = new QListWidgetItem(zeile, ListeAnschriften);
        item->setData(Qt::UserRole, id);
        item->setData(Qt::UserRole + 1, a.field(QStringLiteral("ADDRESS_KIND")).asInteger());
        item->setData(Qt::UserRole + 2, a.field(QStringLiteral("PERSONID")).asInteger());
    }
    ActionAdresseBearbeiten->setEnabled(ListeAnschriften->count() > 0);
    // The address worked on stays the current one; the first only when it is gone.
    if (ListeAnschriften->count() > 0 && !zeileWaehlen(ListeAnschriften, vorher))
        ListeAnschriften->setCurrentRow(0);
    GroupBoxAlleAnschriften->setTitle(gruppe == agLieferung   ? QStringLiteral("Alle bereichsübergreifende und Lieferanschriften")
                                      : gruppe == agRechnung  ? QStringLiteral("Alle bereichsübergreifende und Rechnungsanschriften")
                                      : gruppe == agMarketing ? QStringLiteral("Alle bereichsübergreifende und Marketinganschriften")
                                                              : QStringLiteral("Alle verfügbare Anschriften"));
    anschriftenAktionenAktualisieren();
}

void TFO_KontakteNeuBearbeiten01::nachUntereditor()
{
    for (db::FbQuery *q : {m_dm.IBOQueryAnsprechpartner.get(), m_dm.IBOQueryAlleAnschriften.get()})
        if (q->isOpen())
            q->refresh();
    personenFuellen();
    anschriftenFuellen();
    SprachabhaengigeListenAktualisieren();
}

void TFO_KontakteNeuBearbeiten01::hauptansprechpartnerNeuEinlesen()
{
    // The person's editor wrote the row in the transaction: the window's older copy of it would
    // be posted back over it with the next save.
    db::FbQuery &p = *m_dm.IBOQueryHauptansprechpartner;
    if (p.isEditing())
        p.cancel();
    p.refresh();
    db::FbQuery &k = *m_dm.IBOQueryKontakte;
    if (k.field(QStringLiteral("CONTACTKIND")).asInteger() == 1 && !p.isEmpty())
        for (const char *f : {"SALUTATION", "TITLE", "NAME1", "NAME2"}) {
            const QString neu = spaltenText(p, f).trimmed();
            if (neu != spaltenText(k, f).trimmed()) {
                inBearbeitung(k);
                setzeOderLeere(k, f, neu);
            }
        }
    for (ferolt::ui::FieldBinding *b : {m_kontakt.get(), m_person.get()})
        b->refresh();
    anschriftVorschauZeigen(VorschauHauptanschrift, hauptanschriftLesen());
}

void TFO_KontakteNeuBearbeiten01::personNeu()
{
    if (priv_AnsprechpartnerAktionWirdAusgefuehrt || m_dm.SchreibschutzAktiv
        || !rechtFuerAktion("xKunden_Ansprechpartner_Neu", "xLieferanten_Ansprechpartner_Neu", "xInteressenten_Ansprechpartner_Neu",
                            "xAllgemeineKontakte_Ansprechpartner_Neu"))
        return;
    priv_AnsprechpartnerAktionWirdAusgefuehrt = true;
    const int neu = tabVerlassen() ? AnsprechpartnerNeu(m_dm.ZuVerwendendeTransaktion, m_dm.KontaktID(),
                                                        IntZuKontaktArt(m_dm.IBOQueryKontakte->field(QStringLiteral("CONTACTKIND")).asInteger()),
                                                        std::uint8_t(priv_AktuelleSprache), 255)
                                   : -2;
    nachUntereditor();
    if (neu > 0) {
        m_dm.DatenWurdenGeaendert = true;
        personWaehlen(neu);
        StandardAnsprechpartnerListenFuellen();
        StandardAnsprechpartnerVorbelegen(neu);
    }
    priv_AnsprechpartnerAktionWirdAusgefuehrt = false;
}

void TFO_KontakteNeuBearbeiten01::personBearbeiten()
{
    const int id = fokussiertePerson();
    if (priv_AnsprechpartnerAktionWirdAusgefuehrt || id <= 0
        || !rechtFuerAktion("xKunden_Ansprechpartner_Bearbeiten", "xLieferanten_Ansprechpartner_Bearbeiten",
                            "xInteressenten_Ansprechpartner_Bearbeiten", "xAllgemeineKontakte_Ansprechpartner_Bearbeiten"))
        return;
    priv_AnsprechpartnerAktionWirdAusgefuehrt = true;
    // An automatically made person keeps its responsibility.
    bool aenderbar = true;
    int zustaendigkeit = 0;
    db::FbQuery &p = *m_dm.IBOQueryAnsprechpartner;
    if (p.locate(QStringLiteral("ID"), id)) {
        aenderbar = p.field(QStringLiteral("AUTOCREATED")).asInteger() != -1;
        zustaendigkeit = p.field(QStringLiteral("RESPONSIBILITY")).asInteger();
    }
    const bool gespeichert = tabVerlassen()
                             && AnsprechpartnerBearbeiten(m_dm.ZuVerwendendeTransaktion, id,
                                                          IntZuKontaktArt(m_dm.IBOQueryKontakte->field(QStringLiteral("CONTACTKIND")).asInteger()),
                                                          aenderbar, std::uint8_t(priv_AktuelleSprache))
                                    > 0
                             && !m_dm.SchreibschutzAktiv;
    if (gespeichert && id == m_dm.IBOQueryKontakte->field(QStringLiteral("MAIN_PERSONID")).asInteger())
        hauptansprechpartnerNeuEinlesen();
    nachUntereditor();
    if (gespeichert) {
        m_dm.DatenWurdenGeaendert = true;
        if (p.locate(QStringLiteral("ID"), id) && p.field(QStringLiteral("RESPONSIBILITY")).asInteger() != zustaendigkeit)
            standardAnsprechpartnerNachZustaendigkeit(id, p.field(QStringLiteral("RESPONSIBILITY")).asInteger());
        StandardAnsprechpartnerListenFuellen();
        StandardAnsprechpartnerVorbelegen(id);
    }
    priv_AnsprechpartnerAktionWirdAusgefuehrt = false;
}

void TFO_KontakteNeuBearbeiten01::anschriftNeu()
{
    if (priv_AnschriftenAktionWirdAusgefuehrt || m_dm.SchreibschutzAktiv
        || !rechtFuerAktion("xKunden_Adressen_Neu", "xLieferanten_Adressen_Neu", "xInteressenten_Adressen_Neu",
                            "xAllgemeineKontakte_Adressen_Neu"))
        return;
    priv_AnschriftenAktionWirdAusgefuehrt = true;
    int art = VorbelegteArt(AnschriftGruppe(AufgeklappteGruppeErmitteln()));
    const int neu = tabVerlassen() ? AdresseNeu(m_dm.ZuVerwendendeTransaktion, m_dm.KontaktID(),
                                                IntZuKontaktArt(m_dm.IBOQueryKontakte->field(QStringLiteral("CONTACTKIND")).asInteger()),
                                                art, std::uint8_t(priv_AktuelleSprache))
                                   : -2;
    nachUntereditor();
    if (neu > 0) {
        m_dm.DatenWurdenGeaendert = true;
        db::FbQuery &a = *m_dm.IBOQueryAlleAnschriften;
        if (a.locate(QStringLiteral("ID"), neu))
            AnschriftZuordnen(0, neu, a.field(QStringLiteral("ADDRESS_KIND")).asInteger(), a.field(QStringLiteral("PERSONID")).asInteger(),
                              true);
        zeileWaehlen(ListeAnschriften, neu);
    }
    priv_AnschriftenAktionWirdAusgefuehrt = false;
}

void TFO_KontakteNeuBearbeiten01::anschriftBearbeiten()
{
    QListWidgetItem *item = ListeAnschriften->currentItem();
    if (priv_AnschriftenAktionWirdAusgefuehrt || !item
        || !rechtFuerAktion("xKunden_Adressen_Bearbeiten", "xLieferanten_Adressen_Bearbeiten", "xInteressenten_Adressen_Bearbeiten",
                            "xAllgemeineKontakte_Adressen_Bearbeiten"))
        return;
    priv_AnschriftenAktionWirdAusgefuehrt = true;
    const int id = item->data(Qt::UserRole).toInt();
    const int alteArt = item->data(Qt::UserRole + 1).toInt();
    const int altePerson = item->data(Qt::UserRole + 2).toInt();
    const bool haupt = id == m_dm.IBOQueryKontakte->field(QStringLiteral("MAIN_ADDRESSID")).asInteger();
    std::int32_t person = 0;
    const int art = tabVerlassen() ? AdresseBearbeiten(m_dm.ZuVerwendendeTransaktion, id, m_dm.KontaktID(),
                                                       IntZuKontaktArt(m_dm.IBOQueryKontakte->field(QStringLiteral("CONTACTKIND")).asInteger()),
                                                       !haupt, person, std::uint8_t(priv_AktuelleSprache))
                                   : -2;
    const bool gespeichert = art > 0 && !m_dm.SchreibschutzAktiv;
    if (gespeichert) {
        m_dm.DatenWurdenGeaendert = true;
        // The main address row of the window shows what the editor stored.
        if (haupt) {
            m_dm.IBOQueryHauptanschrift->refresh();
            inBearbeitung(*m_dm.IBOQueryHauptanschrift);
        }
    }
    nachUntereditor();
    if (gespeichert) {
        if (art != alteArt && art != 1) {
            // An address of another kind no longer serves the area it stood for.
            if (m_dm.AnschriftVerknuepfungenAktualisieren(id, 0, 0) == 0)
                m_dm.AusgewaehlteAnschriftenEinlesen();
            if (art >= 2 && art <= 4)
                GruppeOeffnen(art - 1);
            AnschriftZuordnen(0, id, art, person, true);
        } else {
            // The address's person reaches the area's person only when the editor changed it.
            AnschriftZuordnen(2, id, art, person, person != altePerson);
        }
        zeileWaehlen(ListeAnschriften, id);
    }
    m_anschrift->refresh();
    priv_AnschriftenAktionWirdAusgefuehrt = false;
}

namespace {

// The account columns the contact row carries of its default account.
const char *const BankSpalten[6] = {"BANKING_ACCOUNTOWNER", "BANKING_ACCOUNTNO", "BANKNAME", "BANKCODE", "BANKING_SWIFT_BIC", "BANKING_IBAN"};

} // namespace

int TFO_KontakteNeuBearbeiten01::BankkontoID(int Zeile) const
{
    const QTableWidgetItem *i = Zeile >= 0 ? GridBankverbindungen->item(Zeile, 0) : nullptr;
    return i ? i->data(Qt::UserRole).toInt() : 0;
}

void TFO_KontakteNeuBearbeiten01::bankverbindungenFuellen()
{
    const bool aus = m_reaktionenAus;
    m_reaktionenAus = true;
    GridBankverbindungen->setRowCount(0);
    db::FbQuery &b = *m_dm.IBOQueryBAS_BANKINGACCOUNTS;
    if (b.isOpen()) {
        for (b.first(); !b.eof(); b.next()) {
            const int zeile = GridBankverbindungen->rowCount();
            GridBankverbindungen->insertRow(zeile);
            auto *marke = new QTableWidgetItem;
            marke->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            marke->setData(Qt::UserRole, b.field(QStringLiteral("ID")).asInteger());
            GridBankverbindungen->setItem(zeile, 0, marke);
            int spalte = 1;
            for (const char *f : {"LABEL", "COUNTRY", "BANKNAME", "BANKING_IBAN"})
                GridBankverbindungen->setItem(zeile, spalte++, new QTableWidgetItem(spaltenText(b, f)));
        }
    }
    const bool zeilen = GridBankverbindungen->rowCount() > 0;
    ActionBankKontoBearbeiten->setEnabled(zeilen);
    ActionBankKontoLoeschen->setEnabled(zeilen && !m_dm.SchreibschutzAktiv);
    if (zeilen)
        GridBankverbindungen->selectRow(0);
    m_reaktionenAus = aus;
    StandardBankverbindungMarkieren();
}

void TFO_KontakteNeuBearbeiten01::StandardBankverbindungMarkieren()
{
    const bool aus = m_reaktionenAus;
    m_reaktionenAus = true;
    const int standard = m_dm.IBOQueryKontakte->field(QStringLiteral("BANKING_ACCOUNTID")).asInteger();
    for (int z = 0; z < GridBankverbindungen->rowCount(); ++z)
        GridBankverbindungen->item(z, 0)->setCheckState(standard > 0 && BankkontoID(z) == standard ? Qt::Checked : Qt::Unchecked);
    m_reaktionenAus = aus;
}

void TFO_KontakteNeuBearbeiten01::standardUebernehmen(bool an)
{
    // The contact row takes the account positioned in the data set, or lets go of it.
    db::FbQuery &k = *m_dm.IBOQueryKontakte;
    db::FbQuery &b = *m_dm.IBOQueryBAS_BANKINGACCOUNTS;
    inBearbeitung(k);
    k.field(QStringLiteral("BANKING_ACCOUNTID")).setInteger(an ? b.field(QStringLiteral("ID")).asInteger() : 0);
    for (const char *f : BankSpalten)
        setzeOderLeere(k, f, an ? spaltenText(b, f) : QString());
}

void TFO_KontakteNeuBearbeiten01::standardGeklickt(int zeile, bool an)
{
    if (m_dm.SchreibschutzAktiv) {
        StandardBankverbindungMarkieren();
        return;
    }
    if (an && !m_dm.IBOQueryBAS_BANKINGACCOUNTS->locate(QStringLiteral("ID"), BankkontoID(zeile)))
        return;
    standardUebernehmen(an);
    StandardBankverbindungMarkieren();
    m_dm.DatenWurdenGeaendert = true;
}

bool TFO_KontakteNeuBearbeiten01::bankAktionBeginnen()
{
    if (priv_BankverbindungAktionWirdAusgefuehrt || !RechtVorhanden(QStringLiteral("xEinstellungen_GlobaleEinstellungenBearbeiten")))
        return false;
    priv_BankverbindungAktionWirdAusgefuehrt = true;
    return true;
}

void TFO_KontakteNeuBearbeiten01::bankkontoEinrichten()
{
    if (m_dm.SchreibschutzAktiv || !bankAktionBeginnen())
        return;
    commitPending();
    db::FbQuery &a = *m_dm.IBOQueryHauptanschrift;
    if (a.isEditing() && DatensatzPostenMitWiederholung(&a, kontaktmeldungen::Hauptanschrift, true) == 0)
        a.edit();
    const auto &dialog = lookupEntryDialogs().BankKontoNeu;
    const int id = dialog ? dialog(m_dm.ZuVerwendendeTransaktion, m_dm.KontaktID()) : 0;
    if (id > 0) {
        db::FbQuery &b = *m_dm.IBOQueryBAS_BANKINGACCOUNTS;
        b.refresh();
        if (b.locate(QStringLiteral("ID"), id) && b.field(QStringLiteral("DEFAULT_ACCOUNT")).asInteger() == -1
            && m_dm.IBOQueryKontakte->field(QStringLiteral("BANKING_ACCOUNTID")).asInteger() != id)
            standardUebernehmen(true);
        bankverbindungenFuellen();
        m_dm.DatenWurdenGeaendert = true;
    }
    priv_BankverbindungAktionWirdAusgefuehrt = false;
}

void TFO_KontakteNeuBearbeiten01::bankkontoBearbeiten()
{
    const int id = BankkontoID(GridBankverbindungen->currentRow());
    if (id <= 0 || !bankAktionBeginnen())
        return;
    commitPending();
    const auto &dialog = lookupEntryDialogs().BankKontoBearbeiten;
    const int ergebnis = dialog ? dialog(m_dm.ZuVerwendendeTransaktion, id, m_dm.KontaktID()) : 0;
    if (ergebnis > 0 && !m_dm.SchreibschutzAktiv) {
        db::FbQuery &b = *m_dm.IBOQueryBAS_BANKINGACCOUNTS;
        b.refresh();
        const bool standardDesKontakts = m_dm.IBOQueryKontakte->field(QStringLiteral("BANKING_ACCOUNTID")).asInteger() == id;
        if (b.locate(QStringLiteral("ID"), id)) {
            const int standard = b.field(QStringLiteral("DEFAULT_ACCOUNT")).asInteger();
            if (standard == -1)
                standardUebernehmen(true);
            else if (standard == 0 && standardDesKontakts)
                standardUebernehmen(false);
        }
        bankverbindungenFuellen();
        SprachabhaengigeListenAktualisieren();
        m_dm.DatenWurdenGeaendert = true;
    }
    priv_BankverbindungAktionWirdAusgefuehrt = false;
}

void TFO_KontakteNeuBearbeiten01::bankkontoLoeschen()
{
    const int id = BankkontoID(GridBankverbindungen->currentRow());
    if (id <= 0 || m_dm.SchreibschutzAktiv || !bankAktionBeginnen())
        return;
    db::FbTransaction *t = m_dm.ZuVerwendendeTransaktion;
    if (AktiveMandateInAufbewahrungsfrist(t, m_dm.KontaktID(), id)) {
        MeldungHinweis(meldungen::AktiveMandate);
    } else if (FrageDatenLoeschen() == ferolt::ui::ButtonYes
               && DatensaetzeAktualisieren(t, QStringLiteral("BAS_BANKINGACCOUNTS"), QStringLiteral("DELETED = -1, DEFAULT_ACCOUNT = 0"),
                                           QStringLiteral("ID=%1").arg(id))) {
        m_dm.IBOQueryBAS_BANKINGACCOUNTS->refresh();
        if (m_dm.IBOQueryKontakte->field(QStringLiteral("BANKING_ACCOUNTID")).asInteger() == id)
            standardUebernehmen(false);
        bankverbindungenFuellen();
        m_dm.DatenWurdenGeaendert = true;
    }
    priv_BankverbindungAktionWirdAusgefuehrt = false;
}

} // namespace ferolt::contacts
