// The contact editor's persons and addresses tabs beyond their lists: deleting persons, the
// three standard persons, the area groups of the standard addresses and the assignment of an
// address to them.

#include "AnschriftZuordnung.h"
#include "EditorSupport.h"
#include "uFO_KontakteNeuBearbeiten01.h"
#include "uFO_KontakteNeuBearbeitenDM.h"
#include "uUN_Kontaktverwaltung.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/HourglassCursor.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen_Loeschen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "platform/core/FeroltException.h"
#include "platform/db/FbQuery.h"
#include "platform/ui/BalloonHint.h"
#include "platform/ui/DialogSeam.h"
#include "platform/ui/PickListWidgets.h"

#include <QAction>
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace ferolt::contacts {

namespace {

// The order ties in with the responsibility numbers: responsibility 2, 3 or 4 uses index 1, 2 or
// 3. Responsibility 3 thus leads to INV_PERSONID. Index 0 is the main person, which takes part
// only when links are saved and restored during a delete.
const char *const PersonenSpalten[4] = {"MAIN_PERSONID", "DEL_PERSONID", "INV_PERSONID", "MARKETING_PERSONID"};
// Per area group: the contact's address and person column.
const char *const GruppenSpalten[3][2] = {{"DEL_ADDRESSID", "DEL_PERSONID"}, {"INV_ADDRESSID", "INV_PERSONID"},
                                          {"MARKETING_ADDRESSID", "MARKETING_PERSONID"}};

// The button passes clicks to the action and copies its enabled state whenever the action reports
// a change. The text is copied only once, here; an action whose text changes later needs its
// button set separately, as ZuordnenKnopfAktualisieren does.
QPushButton *knopf(QAction *a, QWidget *eltern, QBoxLayout *zeile)
{
    auto *b = new QPushButton(a->text(), eltern);
    QObject::connect(b, &QPushButton::clicked, a, &QAction::trigger);
    QObject::connect(a, &QAction::changed, b, [a, b] { b->setEnabled(a->isEnabled()); });
    zeile->addWidget(b);
    return b;
}

} // namespace

// Needs the group boxes, tab sheets and the address list to exist already, with a vertical layout
// in both boxes, since the casts below do not check for it. The refresh methods for the buttons
// return early until the actions have been made here.
void TFO_KontakteNeuBearbeiten01::personenAnschriftenErgaenzen()
{
    // ---- persons: delete and the standard persons
    m_ActionAnsprechpartnerLoeschen = new QAction(QStringLiteral("Löschen"), this);
    addAction(m_ActionAnsprechpartnerLoeschen);
    auto *pk = new QHBoxLayout;
    knopf(m_ActionAnsprechpartnerLoeschen, m_GroupBoxAnsprechpartner, pk);
    pk->addStretch(1);
    static_cast<QVBoxLayout *>(m_GroupBoxAnsprechpartner->layout())->addLayout(pk);
    connect(m_ActionAnsprechpartnerLoeschen, &QAction::triggered, this, &TFO_KontakteNeuBearbeiten01::AnsprechpartnerLoeschen);
    auto *abweichend = new QGroupBox(QStringLiteral("Abweichende Ansprechpartner (optional)"), m_TabSheetAnsprechpartner);
    auto *af = new QFormLayout(abweichend);
    // The box comes in by reference because the lambda creates it and stores it in the member. The
    // inner handler then keeps a copy of the finished pointer. QComboBox sends activated only for
    // a choice by the user, so filling the lists by code does not mark the contact as changed.
    const auto liste = [&](ui::ImageComboBox *&box, const char *titel, const char *spalte) {
        box = new ui::ImageComboBox(abweichend);
        af->addRow(QString::fromUtf8(titel), box);
        connect(box, &QComboBox::activated, this, [this, box, spalte] {
            if (m_dm.SchreibschutzAktiv)
                return;
            db::FbQuery &k = *m_dm.IBOQueryKontakte;
            inBearbeitung(k);
            // Negative values become 0, the stored form of "no person": -1 gives 0, while 17 stays
            // 17.
            k.field(QLatin1String(spalte)).setInteger(std::max(0, box->value().toInt()));
            m_dm.DatenWurdenGeaendert = true;
        });
    };
    liste(m_StandardAnsprechpartnerLieferungen, "Standard-Ansprechpartner für Lieferungen:", "DEL_PERSONID");
    liste(m_StandardAnsprechpartnerRechnungen, "Standard-Ansprechpartner für Rechnungen:", "INV_PERSONID");
    liste(m_StandardAnsprechpartnerMarketing, "Standard-Ansprechpartner für Marketing:", "MARKETING_PERSONID");
    m_TabSheetAnsprechpartner->layout()->addWidget(abweichend);

    // ---- addresses: delete, assign, and the bar of the area groups
    m_ActionAdresseLoeschen = new QAction(QStringLiteral("Löschen"), this);
    m_ActionAnschriftZuordnen = new QAction(QStringLiteral("Zuordnen als..."), this);
    m_ActionAnschriftzuordnungAufheben = new QAction(QStringLiteral("Zuordnung aufheben"), this);
    // Its F4 works only on an action of the window.
    addAction(m_ActionAdresseLoeschen);
    auto *ak = new QHBoxLayout;
    knopf(m_ActionAdresseLoeschen, m_GroupBoxAlleAnschriften, ak);
    m_ButtonZuordnen = knopf(m_ActionAnschriftZuordnen, m_GroupBoxAlleAnschriften, ak);
    ak->addStretch(1);
    static_cast<QVBoxLayout *>(m_GroupBoxAlleAnschriften->layout())->addLayout(ak);
    m_MenuZuordnen = new QMenu(m_ButtonZuordnen);
    // The numbers are address kinds, one higher than the area group: 2 deliveries, 3 invoices, 4
    // marketing. A menu entry assigns by its own kind and not by that of the address, which lets
    // an address of kind 1 be put into one chosen area.
    const struct
    {
        const char *titel;
        int art;
    } eintraege[] = {{"...Standard-Anschrift für Lieferscheine", 2}, {"...Standard-Anschrift für Rechnungen", 3},
                     {"...Standard-Anschrift für Marketing", 4}};
    for (const auto &e : eintraege)
        connect(m_MenuZuordnen->addAction(QString::fromUtf8(e.titel)), &QAction::triggered, this, [this, art = e.art] {
            if (QListWidgetItem *it = m_ListeAnschriften->currentItem())
                AnschriftZuordnen(1, it->data(Qt::UserRole).toInt(), art, it->data(Qt::UserRole + 2).toInt(), true);
        });
    // The same action either opens the menu or assigns at once. ZuordnenKnopfFuer decides by the
    // kind of the address and the open group; without the menu, the address's own kind is passed
    // on.
    connect(m_ActionAnschriftZuordnen, &QAction::triggered, this, [this] {
        QListWidgetItem *it = m_ListeAnschriften->currentItem();
        if (!it)
            return;
        if (ZuordnenKnopfFuer(it->data(Qt::UserRole + 1).toInt(), AnschriftGruppe(AufgeklappteGruppeErmitteln())).MitMenue)
            m_MenuZuordnen->popup(m_ButtonZuordnen->mapToGlobal(QPoint(0, m_ButtonZuordnen->height())));
        else
            AnschriftZuordnen(1, it->data(Qt::UserRole).toInt(), it->data(Qt::UserRole + 1).toInt(), it->data(Qt::UserRole + 2).toInt(),
                              true);
    });
    connect(m_ActionAdresseLoeschen, &QAction::triggered, this, &TFO_KontakteNeuBearbeiten01::AnschriftLoeschen);
    connect(m_ActionAnschriftzuordnungAufheben, &QAction::triggered, this, &TFO_KontakteNeuBearbeiten01::AnschriftZuordnungAufheben);
    connect(m_ListeAnschriften, &QListWidget::currentRowChanged, this, &TFO_KontakteNeuBearbeiten01::anschriftenAktionenAktualisieren);

    // The main address, shown only: it is edited on the base data.
    auto *haupt = new QGroupBox(QStringLiteral("Hauptanschrift"), m_TabSheetAdressen);
    // The label takes part in no assignment. Its events are filtered only so that
    // anschriftAblageFilter can notice an attempt to drag it and explain where the address is
    // edited.
    m_HauptanschriftKarte = new QLabel(haupt);
    m_HauptanschriftKarte->setObjectName(QStringLiteral("HauptanschriftKarte"));
    m_HauptanschriftKarte->installEventFilter(this);
    (new QVBoxLayout(haupt))->addWidget(m_HauptanschriftKarte);
    m_TabSheetAdressen->layout()->addWidget(haupt);

    auto *bereiche = new QGroupBox(QStringLiteral("Abweichende Anschriften (optional)"), m_TabSheetAdressen);
    auto *bl = new QVBoxLayout(bereiche);
    const char *const titel[3] = {"Standard-Anschrift für Lieferungen", "Standard-Anschrift für Rechnungen",
                                  "Standard-Anschrift für Marketing"};
    for (int g = 0; g < 3; ++g) {
        m_GruppenKnoepfe[size_t(g)] = new QPushButton(QString::fromUtf8(titel[g]), bereiche);
        m_GruppenKnoepfe[size_t(g)]->setCheckable(true);
        m_GruppenAnschriften[size_t(g)] = new QLabel(bereiche);
        m_GruppenAnschriften[size_t(g)]->setVisible(false);
        bl->addWidget(m_GruppenKnoepfe[size_t(g)]);
        bl->addWidget(m_GruppenAnschriften[size_t(g)]);
        // Opening one closes the others; closing the open one leaves none open.
        connect(m_GruppenKnoepfe[size_t(g)], &QPushButton::clicked, this, [this, g](bool an) { GruppeOeffnen(an ? g + 1 : agKeine); });
        // The buttons are plain QPushButtons, which do nothing with a drop themselves. Both
        // settings are needed: accepting drops makes Qt deliver the events, and the filter handles
        // them.
        m_GruppenKnoepfe[size_t(g)]->setAcceptDrops(true);
        m_GruppenKnoepfe[size_t(g)]->installEventFilter(this);
    }
    m_ListeAnschriften->setDragEnabled(true);
    // Rows can be dragged out, but nothing can be dropped into the list, so dragging cannot change
    // its contents or order.
    m_ListeAnschriften->setDragDropMode(QAbstractItemView::DragOnly);
    auto *aufheben = new QHBoxLayout;
    m_ButtonZuordnungAufheben = knopf(m_ActionAnschriftzuordnungAufheben, bereiche, aufheben);
    aufheben->addStretch(1);
    bl->addLayout(aufheben);
    m_TabSheetAdressen->layout()->addWidget(bereiche);
}

// ---- persons

void TFO_KontakteNeuBearbeiten01::StandardAnsprechpartnerListenFuellen()
{
    ui::PickItemList lieferungen, rechnungen, marketing;
    db::FbQuery &k = *m_dm.IBOQueryKontakte;
    AnsprechpartnerComboBoxenFuellen(m_dm.ZuVerwendendeTransaktion, m_dm.KontaktID(), k.field(QStringLiteral("MAIN_PERSONID")).asInteger(),
                                     &lieferungen, &rechnungen, &marketing);
    const struct
    {
        ui::ImageComboBox *box;
        ui::PickItemList *items;
        const char *spalte;
    } listen[] = {{m_StandardAnsprechpartnerLieferungen, &lieferungen, "DEL_PERSONID"},
                  {m_StandardAnsprechpartnerRechnungen, &rechnungen, "INV_PERSONID"},
                  {m_StandardAnsprechpartnerMarketing, &marketing, "MARKETING_PERSONID"}};
    for (const auto &l : listen) {
        // The entries are set before the value, because the value picks one of them. The values
        // come from the contact row, so standards that are chosen but not yet saved are shown as
        // well.
        l.box->setItems(*l.items);
        l.box->setValue(k.field(QLatin1String(l.spalte)).asInteger());
    }
}

void TFO_KontakteNeuBearbeiten01::StandardAnsprechpartnerVorbelegen(int PersonID)
{
    db::FbQuery &p = *m_dm.IBOQueryAnsprechpartner;
    if (!p.locate(QStringLiteral("ID"), PersonID))
        return;
    // Only 2 to 4 stand for a single area. Persons with 0 or 1 work for all areas and are not
    // preset anywhere.
    const int z = p.field(QStringLiteral("RESPONSIBILITY")).asInteger();
    if (z < 2 || z > 4)
        return;
    ui::ImageComboBox *box = z == 2 ? m_StandardAnsprechpartnerLieferungen : z == 3 ? m_StandardAnsprechpartnerRechnungen
                                                                                   : m_StandardAnsprechpartnerMarketing;
    db::FbQuery &k = *m_dm.IBOQueryKontakte;
    // The reference stays in use for the test and the later write. A person already entered,
    // meaning a value of 1 or more, is kept; so is an empty field when the list does not have
    // exactly two entries.
    db::Field &f = k.field(QLatin1String(PersonenSpalten[z - 1]));
    // Only the first person of its area becomes the standard by itself.
    if (f.asInteger() >= 1 || box->count() != 2)
        return;
    inBearbeitung(k);
    f.setInteger(PersonID);
    box->setValue(PersonID);
}

// Clears the person from the areas it is no longer responsible for and sets nothing new. If person
// 7 is standard for deliveries and invoices and now has responsibility 3, DEL_PERSONID becomes 0
// and INV_PERSONID stays. With 0 or 1 no area matches, so each entry naming the person is cleared.
void TFO_KontakteNeuBearbeiten01::standardAnsprechpartnerNachZustaendigkeit(int PersonID, int Zustaendigkeit)
{
    db::FbQuery &k = *m_dm.IBOQueryKontakte;
    inBearbeitung(k);
    for (int z = 2; z <= 4; ++z) {
        db::Field &f = k.field(QLatin1String(PersonenSpalten[z - 1]));
        if (z != Zustaendigkeit && f.asInteger() == PersonID)
            f.setInteger(0);
    }
}

void TFO_KontakteNeuBearbeiten01::AnsprechpartnerLoeschen()
{
    // The IDs are copied before the question and the deletes, so the loop does not depend on the
    // grid's selection while rows disappear.
    const QVector<int> auswahl = ausgewaehltePersonen();
    if (priv_AnsprechpartnerAktionWirdAusgefuehrt || m_dm.SchreibschutzAktiv || auswahl.isEmpty()
        || !rechtFuerAktion("xKunden_Ansprechpartner_Loeschen", "xLieferanten_Ansprechpartner_Loeschen",
                            "xInteressenten_Ansprechpartner_Loeschen", "xAllgemeineKontakte_Ansprechpartner_Loeschen"))
        return;
    if (FrageDatenLoeschen() != ui::ButtonYes)
        return;
    priv_AnsprechpartnerAktionWirdAusgefuehrt = true;
    HourglassCursor sanduhr;
    db::FbTransaction *t = m_dm.ZuVerwendendeTransaktion;
    db::FbQuery &k = *m_dm.IBOQueryKontakte;
    db::FbQuery &p = *m_dm.IBOQueryAnsprechpartner;
    const int kontakt = m_dm.KontaktID();
    QString meldung;
    bool geloescht = false;
    for (const int id : auswahl) {
        // Automatically made persons and the current main person are passed over with a message,
        // while the remaining selection is still worked through. The messages share one variable,
        // so only the last one is shown after the loop.
        const bool automatisch = p.locate(QStringLiteral("ID"), id) && p.field(QStringLiteral("AUTOCREATED")).asInteger() == -1;
        if (automatisch || k.field(QStringLiteral("MAIN_PERSONID")).asInteger() == id) {
            meldung = (auswahl.size() == 1 ? QStringLiteral("Beim ausgewählten Datensatz") : QStringLiteral("Bei einem der ausgewählten Datensätze"))
                      + QStringLiteral(" handelt es sich um einen automatisch angelegten Hauptansprechpartner.\n\rDieser Ansprechpartner "
                                       "kann daher nicht gelöscht werden!");
            continue;
        }
        // The links come back when the person stays (its addresses are held elsewhere, or the delete fails).
        int vorher[4];
        for (int i = 0; i < 4; ++i)
            vorher[i] = k.field(QLatin1String(PersonenSpalten[i])).asInteger();
        // The steps go from the references to the person itself: first the contact's links, then
        // the addresses that name the person, last the person's row. Each step runs only if the
        // one before succeeded, so the row is not deleted while an earlier step has failed.
        bool ok = m_dm.AnsprechpartnerVerknuepfungenAktualisieren(id, 0) == 0;
        if (ok) {
            try {
                // Only addresses of this contact are changed. An exception is turned into a
                // failure of this one person, so the loop can restore the links and go on with the
                // next.
                ok = DatensaetzeAktualisieren(t, QStringLiteral("BAS_CONTACT_ADDRESSES"), QStringLiteral("PERSONID = 0"),
                                              QStringLiteral("(PERSONID = %1) and (CONTACTID = %2)").arg(id).arg(kontakt));
            } catch (const FeroltException &) {
                ok = false;
            }
        }
        if (ok) {
            TLoeschOptionen optionen;
            LoeschOptionenSetzen(optionen, true, false, false, false, false);
            // Exactly one deleted row counts as success. A result of 0 is treated as a failure
            // just like an error, and the links are put back.
            ok = DatensaetzeLoeschen(t, QStringLiteral("BAS_CONTACT_PERSONS"), QStringLiteral("ID='%1'").arg(id), optionen) == 1;
        }
        if (!ok) {
            // Only columns that really differ are written back, so the contact row is not put into
            // edit mode without need.
            for (int i = 0; i < 4; ++i)
                if (k.field(QLatin1String(PersonenSpalten[i])).asInteger() != vorher[i]) {
                    inBearbeitung(k);
                    k.field(QLatin1String(PersonenSpalten[i])).setInteger(vorher[i]);
                }
            meldung = QStringLiteral("Mindestens einer der ausgewählten Datensätze konnte nicht gelöscht werden!");
            continue;
        }
        geloescht = true;
    }
    // The hourglass ends before the message appears, so the user does not have to answer it under
    // a waiting cursor.
    sanduhr.ende();
    if (!meldung.isEmpty())
        MeldungFehler(meldung);
    // One successful delete is enough to refill everything, even if others failed. The three
    // standard lists are rebuilt as well, as they would otherwise still offer the deleted persons.
    if (geloescht) {
        m_dm.DatenWurdenGeaendert = true;
        nachUntereditor();
        StandardAnsprechpartnerListenFuellen();
    }
    personenAktionenAktualisieren();
    m_GridAnsprechpartner->setFocus();
    priv_AnsprechpartnerAktionWirdAusgefuehrt = false;
}

// ---- addresses

int TFO_KontakteNeuBearbeiten01::AufgeklappteGruppeErmitteln() const
{
    // The checked button is the only record of which group is open; there is no separate variable.
    // The test for null lets anschriftenFuellen ask before the buttons have been made, and the
    // answer is then that none is open.
    for (int g = 0; g < 3; ++g)
        if (m_GruppenKnoepfe[size_t(g)] && m_GruppenKnoepfe[size_t(g)]->isChecked())
            return g + 1;
    return agKeine;
}

void TFO_KontakteNeuBearbeiten01::GruppeOeffnen(int Gruppe)
{
    // setChecked does not send clicked, so this loop does not call the method again. At most one
    // button matches and stays checked; with agKeine none does. The list is refilled afterwards
    // because its filter reads the buttons.
    for (int g = 0; g < 3; ++g)
        m_GruppenKnoepfe[size_t(g)]->setChecked(g + 1 == Gruppe);
    anschriftenFuellen();
    gruppenAnzeigen();
}

// Looking up the cards moves the position of the address data set. Callers that need fields of an
// address have to read them before, as AnschriftAblegen does. An ID of 0 or an address not found
// gives an empty card.
void TFO_KontakteNeuBearbeiten01::gruppenAnzeigen()
{
    db::FbQuery &k = *m_dm.IBOQueryKontakte;
    db::FbQuery &a = *m_dm.IBOQueryAlleAnschriften;
    // The card of an address: its name, street, postcode and place.
    const auto karte = [&a](int id) {
        QString text;
        if (id > 0 && a.isOpen() && a.locate(QStringLiteral("ID"), id))
            for (const char *f : {"COMPANYNAME1", "STREET", "ZIPCODE", "CITY"})
                if (!a.field(QLatin1String(f)).asString().isEmpty())
                    text += (text.isEmpty() ? QString() : QStringLiteral(", ")) + a.field(QLatin1String(f)).asString();
        return text;
    };
    for (int g = 0; g < 3; ++g) {
        QLabel *l = m_GruppenAnschriften[size_t(g)];
        // The address comes from the contact row as it stands in the window, so an assignment
        // shows at once, before it is saved. The text is set for closed groups too; only the open
        // one is visible.
        l->setText(karte(k.field(QLatin1String(GruppenSpalten[g][0])).asInteger()));
        l->setVisible(m_GruppenKnoepfe[size_t(g)]->isChecked());
    }
    if (m_HauptanschriftKarte)
        m_HauptanschriftKarte->setText(karte(k.field(QStringLiteral("MAIN_ADDRESSID")).asInteger()));
    anschriftenAktionenAktualisieren();
}

void TFO_KontakteNeuBearbeiten01::anschriftenAktionenAktualisieren()
{
    // Fills that run before personenAnschriftenErgaenzen end here, because the actions and the
    // assign button do not exist yet.
    if (!m_ActionAdresseLoeschen)
        return;
    const bool zeilen = m_ListeAnschriften->count() > 0;
    const int gruppe = AufgeklappteGruppeErmitteln();
    QListWidgetItem *it = m_ListeAnschriften->currentItem();
    const int haupt = m_dm.IBOQueryKontakte->field(QStringLiteral("MAIN_ADDRESSID")).asInteger();
    m_ActionAdresseLoeschen->setEnabled(zeilen && it && it->data(Qt::UserRole).toInt() != haupt && !m_dm.SchreibschutzAktiv);
    m_ActionAnschriftZuordnen->setEnabled(zeilen && !m_dm.SchreibschutzAktiv);
    // An assignment can be removed only while a group is open and holds an address. The group test
    // must stay in front, since the group minus 1 is the array index: group 2 reads INV_ADDRESSID
    // at index 1.
    m_ActionAnschriftzuordnungAufheben->setEnabled(
        gruppe != agKeine && m_dm.IBOQueryKontakte->field(QLatin1String(GruppenSpalten[gruppe - 1][0])).asInteger() > 0
        && !m_dm.SchreibschutzAktiv);
    ZuordnenKnopfAktualisieren();
}

void TFO_KontakteNeuBearbeiten01::ZuordnenKnopfAktualisieren()
{
    QListWidgetItem *it = m_ListeAnschriften->currentItem();
    // Without a current item the kind falls back to 1, the one for all areas, so the button has a
    // label even with an empty list.
    const ZuordnenKnopf k = ZuordnenKnopfFuer(it ? it->data(Qt::UserRole + 1).toInt() : 1, AnschriftGruppe(AufgeklappteGruppeErmitteln()));
    m_ActionAnschriftZuordnen->setText(k.Beschriftung);
    m_ButtonZuordnen->setText(k.Beschriftung);
}

// The mode tells where the call comes from: 0 for a new address or one of changed kind, 1 for an
// assignment the user asked for, 2 for an address edited without a change of area. The result is
// false when nothing was assigned.
bool TFO_KontakteNeuBearbeiten01::AnschriftZuordnen(int Modus, int AnschriftID, int Art, int PersonID, bool MitPerson)
{
    if (AnschriftID < 1 || m_dm.SchreibschutzAktiv)
        return false;
    db::FbQuery &k = *m_dm.IBOQueryKontakte;
    inBearbeitung(k);
    const AnschriftGruppe offen = AnschriftGruppe(AufgeklappteGruppeErmitteln());
    // The targets are worked out from the mode, the kind, the open group and the addresses the
    // three areas hold now. All three are read before any is changed, so the loop's writes cannot
    // influence the choice.
    const ZuordnungsZiele z = AnschriftZuordnungsZiele(Modus, AnschriftID, Art, offen, k.field(QStringLiteral("DEL_ADDRESSID")).asInteger(),
                                                       k.field(QStringLiteral("INV_ADDRESSID")).asInteger(),
                                                       k.field(QStringLiteral("MARKETING_ADDRESSID")).asInteger());
    const bool ziele[3] = {z.Lieferung, z.Rechnung, z.Marketing};
    for (int g = 0; g < 3; ++g) {
        if (!ziele[g])
            continue;
        k.field(QLatin1String(GruppenSpalten[g][0])).setInteger(AnschriftID);
        // Without MitPerson the area keeps the person it has, even though its address is replaced.
        if (MitPerson)
            k.field(QLatin1String(GruppenSpalten[g][1])).setInteger(PersonID);
    }
    // Only a real assignment marks the contact as changed and reads the chosen addresses again. If
    // no group is open and the kind belongs to one area, that area is opened: kind 4 opens group
    // 3. GruppeOeffnen shows the groups itself, hence the else.
    if (z.irgendeins()) {
        m_dm.DatenWurdenGeaendert = true;
        m_dm.AusgewaehlteAnschriftenEinlesen();
        if (offen == agKeine && Art >= 2 && Art <= 4)
            GruppeOeffnen(Art - 1);
        else
            gruppenAnzeigen();
    }
    anschriftenAktionenAktualisieren();
    return z.irgendeins();
}

bool TFO_KontakteNeuBearbeiten01::AnschriftAblegen(int Gruppe, int AnschriftID)
{
    // The range is checked first because the group minus 1 is later used as an index for the
    // button.
    if (Gruppe < agLieferung || Gruppe > agMarketing || m_dm.SchreibschutzAktiv)
        return false;
    db::FbQuery &a = *m_dm.IBOQueryAlleAnschriften;
    if (!a.isOpen() || !a.locate(QStringLiteral("ID"), AnschriftID))
        return false;
    // Kind and person are read before the group is opened, because GruppeOeffnen walks through the
    // same data set and leaves it on another row.
    const int art = a.field(QStringLiteral("ADDRESS_KIND")).asInteger();
    const int person = a.field(QStringLiteral("PERSONID")).asInteger();
    // The target group is opened before the check and the assignment, since AnschriftZuordnen
    // takes the open group into account. It stays open even if the drop is then refused, which
    // keeps the balloon next to it.
    if (AufgeklappteGruppeErmitteln() != Gruppe)
        GruppeOeffnen(Gruppe);
    if (!AblageErlaubt(art, AnschriftGruppe(Gruppe))) {
        const QString text = AblageFehlerText(art);
        // The last argument grows with the text, so a longer message gets a larger value: 40
        // characters give 2000.
        m_BalloonHintInformation->showAt(m_GruppenKnoepfe[size_t(Gruppe - 1)], text, 50 * int(text.size()));
        return false;
    }
    return AnschriftZuordnen(1, AnschriftID, art, person, true);
}

bool TFO_KontakteNeuBearbeiten01::anschriftAblageFilter(QObject *watched, QEvent *event)
{
    // The main address is not assigned by dragging its card: the balloon says where it is edited.
    if (watched == m_HauptanschriftKarte) {
        // The cast is made before the kind of event is known, so the pointer may be used only
        // after the type has been checked. The conditions below keep that order.
        auto *e = static_cast<QMouseEvent *>(event);
        if (event->type() == QEvent::MouseButtonPress && e->button() == Qt::LeftButton)
            m_HauptanschriftGedrueckt = e->position().toPoint();
        else if (event->type() == QEvent::MouseMove && (e->buttons() & Qt::LeftButton)
                 && (e->position().toPoint() - m_HauptanschriftGedrueckt).manhattanLength() >= QApplication::startDragDistance()
                 && !m_BalloonHintInformation->isShowing()) {
            const QString text = QStringLiteral("Die Hauptanschrift wird an dieser Stelle nur zur Einsicht\n\rangezeigt. Sie wird auf der "
                                                "Registerkarte \"Basisdaten\"\n\rbearbeitet und braucht im Bereich für abweichende\r\n"
                                                "Anschriften nicht extra hinterlegt zu werden.");
            m_BalloonHintInformation->showAt(m_HauptanschriftKarte, text, 50 * int(text.size()));
        }
        return false;
    }
    int gruppe = agKeine;
    for (int g = 0; g < 3; ++g)
        if (watched == m_GruppenKnoepfe[size_t(g)])
            gruppe = g + 1;
    if (gruppe == agKeine)
        return false;
    // Only drags from the window's own address list are accepted. The event counts as handled
    // either way, so the button does not treat a foreign drag itself.
    if (event->type() == QEvent::DragEnter) {
        auto *e = static_cast<QDragEnterEvent *>(event);
        if (e->source() == m_ListeAnschriften && !m_dm.SchreibschutzAktiv)
            e->acceptProposedAction();
        return true;
    }
    if (event->type() == QEvent::Drop) {
        auto *e = static_cast<QDropEvent *>(event);
        // The dropped address is taken from the list's current item and not from the data carried
        // by the drag. That works because the source is checked to be this list first.
        if (e->source() == m_ListeAnschriften && m_ListeAnschriften->currentItem()) {
            e->acceptProposedAction();
            AnschriftAblegen(gruppe, m_ListeAnschriften->currentItem()->data(Qt::UserRole).toInt());
        }
        return true;
    }
    return false;
}

void TFO_KontakteNeuBearbeiten01::AnschriftZuordnungAufheben()
{
    const int gruppe = AufgeklappteGruppeErmitteln();
    if (gruppe == agKeine || m_dm.SchreibschutzAktiv)
        return;
    db::FbQuery &k = *m_dm.IBOQueryKontakte;
    inBearbeitung(k);
    // Address and person of the area are cleared together, as they were assigned together. The
    // address itself remains in the contact's list, and only the link to it goes.
    k.field(QLatin1String(GruppenSpalten[gruppe - 1][0])).setInteger(0);
    k.field(QLatin1String(GruppenSpalten[gruppe - 1][1])).setInteger(0);
    m_dm.DatenWurdenGeaendert = true;
    m_dm.AusgewaehlteAnschriftenEinlesen();
    gruppenAnzeigen();
}

void TFO_KontakteNeuBearbeiten01::AnschriftLoeschen()
{
    QListWidgetItem *it = m_ListeAnschriften->currentItem();
    if (priv_AnschriftenAktionWirdAusgefuehrt || m_dm.SchreibschutzAktiv || !it
        || !rechtFuerAktion("xKunden_Adressen_Loeschen", "xLieferanten_Adressen_Loeschen", "xInteressenten_Adressen_Loeschen",
                            "xAllgemeineKontakte_Adressen_Loeschen"))
        return;
    // The ID is copied before the question and the refresh, since the item does not survive the
    // refill of the list.
    const int id = it->data(Qt::UserRole).toInt();
    // The main address is never deleted here.
    if (id < 1 || id == m_dm.IBOQueryKontakte->field(QStringLiteral("MAIN_ADDRESSID")).asInteger())
        return;
    priv_AnschriftenAktionWirdAusgefuehrt = true;
    db::FbQuery &a = *m_dm.IBOQueryAlleAnschriften;
    // A row still being edited is posted first, because the locate below moves the data set away
    // from it.
    if (a.isEditing())
        DatensatzPostenMitWiederholung(&a, QStringLiteral("Fehler beim Speichern der Anschriften aufgetreten. [%s]"), true);
    bool geloescht = false;
    // remove() deletes the row the data set stands on, so the locate belongs in the condition:
    // after a no, or when the address is not found, nothing is deleted.
    if (FrageDatenLoeschen() == ui::ButtonYes && a.locate(QStringLiteral("ID"), id)) {
        try {
            a.remove();
            geloescht = true;
        } catch (const FeroltException &e) {
            MeldungAnwendungsfehlerMitDetails(QStringLiteral("Beim Löschen der ausgewählten Anschrift ist ein Fehler aufgetreten!"), e.message());
            if (a.isEditing())
                a.cancel();
        }
    }
    if (geloescht) {
        m_dm.DatenWurdenGeaendert = true;
        // The links are released only after the delete has succeeded, so a failed delete leaves
        // the standard addresses as they were. The chosen addresses are read again only if
        // releasing reports 0.
        if (m_dm.AnschriftVerknuepfungenAktualisieren(id, 0, 0) == 0)
            m_dm.AusgewaehlteAnschriftenEinlesen();
        // The refresh has to come before the cards are shown, because the cards look the addresses
        // up in the refreshed data set.
        nachUntereditor();
        gruppenAnzeigen();
    }
    priv_AnschriftenAktionWirdAusgefuehrt = false;
}

} // namespace ferolt::contacts
