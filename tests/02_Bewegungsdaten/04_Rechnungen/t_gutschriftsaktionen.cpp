// The credit-note page's payment and output actions on the demo company: a refund recorded
// through the assignment dialog with the state following it, setting it open again, the
// actions' rights and menu, and a printed credit note locked against changes. The page writes in
// its own transaction, so every test works on committed copies of GU-70001 that it removes again.
#include "ModalSteps.h"
#include "OwnTransactionRead.h"
#include "RechnungsFixture.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/OutputHooks.h"
#include "02_Bewegungsdaten/05_Gutschriften/uFR_GutschriftNeuBearbeitenFrameDM.h"
#include "02_Bewegungsdaten/05_Gutschriften/uFR_Gutschriften01.h"
#include "02_Bewegungsdaten/10_Zahlungen/ZahlungsDienste.h"
#include "02_Bewegungsdaten/10_Zahlungen/uFO_ZahlungsZuordnungsOptionen01.h"
#include "documents/editors/PaymentEditorHooks.h"
#include "platform/ui/PickListWidgets.h"
#include "platform/ui/grid/GridColumn.h"
#include "platform/ui/grid/GridControl.h"
#include "platform/ui/grid/GridView.h"
#include "ui/grids/uUN_GridActionsBereitstellen.h"
#include "ui/grids/uUN_Tabellenfilter.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using ferolt::creditnotes::TFR_Gutschriften01;

namespace {

using Gutschrift = Modul<TFR_GutschriftNeuBearbeitenFrameDM>;

class GutschriftsAktionen : public RechnungsTest
{
protected:
    void SetUp() override
    {
        RechnungsTest::SetUp();
        rechte = gridAktionsDienste().rechtErteilt;
        gridAktionsDienste().rechtErteilt = [this](const QString &r) { return !verweigert.contains(r); };
        TTabellenfilter *f = glTabellenfilter();
        f->HoleAktuelleUebersichtsFilterKriterienZeitraumZuUebersichtsArt(uaGutschriften);
        f->tfAktuelleUebersichtsFilterKriterienZeitraum->ufkzDatumsOption = tfzdoUneingeschraenkt;
        ferolt::payments::ZahlungsDiensteRegistrieren();
        ausgaben = outputHooks();
    }
    void TearDown() override
    {
        outputHooks() = ausgaben;
        ferolt::creditnotes::GutschriftenListeFreigeben();
        ferolt::documents::paymentEditorHooks().ZahlungenZuVorgangVerwalten = {};
        ferolt::payments::ZahlungsDiensteEntfernen();
        gridAktionsDienste().rechtErteilt = rechte;
        RechnungsTest::TearDown();
        for (int id : kopien) {
            jetzt(QStringLiteral("delete from MOV_PAYMENTS where ID in (select PAYMENTID from MOV_PAYMENT_POSITIONS where CREDITID = %1)")
                      .arg(id));
            jetzt(QStringLiteral("delete from MOV_PAYMENT_POSITIONS where CREDITID = %1").arg(id));
            jetzt(QStringLiteral("delete from MOV_PROCESS_INFO_CREDITS where INSTANCE_ID = %1").arg(id));
            jetzt(QStringLiteral("delete from MOV_CREDITS where ID = %1").arg(id));
        }
    }
    // A committed copy of GU-70001 under a new number with the head values given (no positions:
    // the page and the payments read the head).
    int kopie(const QString &nummer, const QString &setzen = {})
    {
        const int id = festeKopie(QStringLiteral("MOV_CREDITS"), QStringLiteral("CREDITNO"), QStringLiteral("GU-70001"), nummer, setzen,
                                  QStringLiteral("MOV_PROCESS_INFO_CREDITS"));
        kopien << id;
        return id;
    }
    QString zustand(int id)
    {
        return gelesen(QStringLiteral("select PAYMENT_STATE || '/' || LOCKED from MOV_CREDITS where ID = %1").arg(id)).toString();
    }
    // The credit note's payment lines, "type:amount" by type.
    QString zeilen(int id)
    {
        return gelesen(QStringLiteral("select list(AMOUNT_TYPE || ':' || cast(AMOUNT as numeric(18,2)), ' ') from (select AMOUNT_TYPE, "
                                      "AMOUNT from MOV_PAYMENT_POSITIONS where CREDITID = %1 order by AMOUNT_TYPE desc)")
                           .arg(id))
            .toString();
    }
    TFR_Gutschriften01 *seite()
    {
        ferolt::creditnotes::GutschriftenListeAnzeigen(nullptr, &panel, -1);
        return ferolt::creditnotes::GutschriftenFrame();
    }
    void auswaehlen(TFR_Gutschriften01 *f, int id)
    {
        grid::GridView *v = f->view();
        v->clearSelection();
        for (int r = 0; r < v->rowCount(); ++r)
            if (v->value(r, v->columnByFieldName(QStringLiteral("ID"))).toInt() == id) {
                v->setFocusedRowIndex(r);
                v->selectRow(r, true);
            }
        ASSERT_EQ(f->selectedIds(), QVector<int>{id});
        f->ActionsDeAktivieren();
    }
    // The assignment dialog saved with the first account as the refund's origin, and the amount
    // typed when one is given.
    static void zuordnungSpeichern(testsupport::ModalSteps &s, double betrag = 0)
    {
        s.add([betrag](QDialog *d) {
            auto *o = qobject_cast<ferolt::payments::TFO_ZahlungsZuordnungsOptionen01 *>(d);
            ASSERT_NE(o, nullptr);
            if (betrag > 0) {
                o->EditZahlungsbetrag->setWert(betrag);
                o->ZahlungsbetragBestaetigt();
            }
            for (const ferolt::ui::PickItem &i : o->ComboHerkunft->items().items())
                if (i.value.toInt() > 0 && o->ComboHerkunft->setValue(i.value))
                    break;
            o->ButtonSpeichern->click();
        });
    }
    QStringList texte() const
    {
        QStringList t;
        for (const auto &r : dialoge->requests())
            t << r.text;
        return t;
    }
    static QStringList eintraege(QMenu *m)
    {
        QStringList t;
        for (QAction *a : m->actions())
            if (a->isVisible() && !(a->isSeparator() && t.isEmpty())) // the menu shows no leading separator
                t << (a->isSeparator() ? QStringLiteral("-") : a->text());
        return t;
    }

    // A person opens the menu and clicks the entry of that caption.
    static void klicken(QMenu *m, const QString &eintrag)
    {
        m->popup(QPoint(0, 0));
        QAction *a = nullptr;
        for (QAction *x : m->actions())
            if (x->text() == eintrag)
                a = x;
        ASSERT_NE(a, nullptr) << eintrag.toStdString();
        ASSERT_TRUE(a->isEnabled()) << eintrag.toStdString();
        QTest::mouseClick(m, Qt::LeftButton, {}, m->actionGeometry(a).center());
    }

    QWidget panel;
    QStringList verweigert;
    QList<int> kopien;
    std::function<bool(const QString &)> rechte;
    OutputHooks ausgaben;
};

TEST_F(GutschriftsAktionen, TheMenusCarryThePaymentEntriesInTheirPlace)
{
    ferolt::documents::paymentEditorHooks().ZahlungenZuVorgangVerwalten = [](db::FbTransaction *, std::int32_t, TVorgangsArt) {
        return std::uint8_t(254);
    };
    TFR_Gutschriften01 *f = seite();
    ASSERT_NE(f, nullptr);
    const QStringList weitere = eintraege(f->furtherFunctionsMenu());
    const QStringList erwartet = {QStringLiteral("Gutschrift und verknüpfte Vorgänge bearbeiten"), QStringLiteral("-"),
                                  QStringLiteral("Zahlungsstatus ändern"), QStringLiteral("Zahlungen verwalten..."),
                                  QStringLiteral("Neue Zahlung erfassen..."), QStringLiteral("-"), QStringLiteral("Auswahl drucken")};
    ASSERT_GE(weitere.size(), erwartet.size()) << weitere.join(" | ").toStdString();
    EXPECT_EQ(weitere.mid(0, erwartet.size()), erwartet) << weitere.join(" | ").toStdString();
    EXPECT_TRUE(weitere.contains(QStringLiteral("Sperrung aufheben...")));
    const QStringList popup = eintraege(f->popupMenu());
    EXPECT_EQ(popup.mid(0, 3), (QStringList{QStringLiteral("Bearbeiten..."), QStringLiteral("Löschen"), QStringLiteral("-")}));
    EXPECT_TRUE(popup.contains(QStringLiteral("Neue Zahlung erfassen...")));
    EXPECT_EQ(f->ActionAufVollStaendigBezahltSetzen->text(), QStringLiteral("auf \"vollständig bezahlt\" setzen"));
    // The payment state leads the columns, shown as its symbol.
    grid::GridView *v = f->view();
    QString erste;
    for (int i = 0; i < v->columnCount() && erste.isEmpty(); ++i)
        if (v->column(i)->visible())
            erste = v->column(i)->fieldName();
    EXPECT_EQ(erste, QStringLiteral("PAYMENT_STATE"));
    EXPECT_EQ(f->ActionZahlungsstatusOffen->text(), QStringLiteral("auf \"offen\" setzen"));
}

// The sample credit note's date in the page's "Datum" column is not before the date of the
// invoice it credits (it stood two days before RE-40002).
TEST_F(GutschriftsAktionen, TheSampleCreditNoteIsDatedOnOrAfterItsInvoice)
{
    TFR_Gutschriften01 *f = seite();
    ASSERT_NE(f, nullptr);
    grid::GridView *v = f->view();
    grid::GridColumn *nr = v->columnByFieldName(QStringLiteral("CREDITNO"));
    grid::GridColumn *datum = v->columnByFieldName(QStringLiteral("CREDIT_DATE"));
    ASSERT_NE(nr, nullptr);
    ASSERT_NE(datum, nullptr);
    ASSERT_TRUE(datum->visible());
    QString zelle;
    for (int r = 0; r < v->rowCount(); ++r)
        if (v->displayText(r, nr) == QStringLiteral("GU-70001"))
            zelle = v->displayText(r, datum);
    const QDate gutschrift = QDate::fromString(zelle, QStringLiteral("dd.MM.yyyy"));
    ASSERT_TRUE(gutschrift.isValid()) << zelle.toStdString();
    const QDate rechnung = gelesen(QStringLiteral("select cast(INVOICE_DATE as date) from MOV_INVOICES where INVOICENO = 'RE-40002'")).toDate();
    ASSERT_TRUE(rechnung.isValid());
    EXPECT_GE(gutschrift, rechnung) << zelle.toStdString() << " / " << rechnung.toString(Qt::ISODate).toStdString();
}

TEST_F(GutschriftsAktionen, ARefundIsRecordedThroughTheAssignmentDialogAndTheStateFollows)
{
    // The payments window is registered (an unregistered one leaves its entry hidden).
    ferolt::documents::paymentEditorHooks().ZahlungenZuVorgangVerwalten = [](db::FbTransaction *, std::int32_t, TVorgangsArt) {
        return std::uint8_t(254);
    };
    const int offen = kopie(QStringLiteral("GU-79001"));
    const int bezahlt = kopie(QStringLiteral("GU-79002"), QStringLiteral("PAYMENT_STATE = 30"));
    const int leer = kopie(QStringLiteral("GU-79003"), QStringLiteral("TOTALGROSS_REDUCED_LC = 0"));
    TFR_Gutschriften01 *f = seite();
    ASSERT_NE(f, nullptr);

    auswaehlen(f, bezahlt);
    EXPECT_FALSE(f->ActionAufVollStaendigBezahltSetzen->isEnabled());
    EXPECT_TRUE(f->ActionNeueZahlungErfassen->isEnabled());
    EXPECT_EQ(f->ZahlungErfassen(false), 0);
    EXPECT_EQ(texte().last(), "Der Zahlungsstatus des Vorgangs ist \"vollständig bezahlt\".\n\r\n\rAus diesem Grund können keine "
                              "Zahlungen zu diesem Vorgang erfasst werden.");
    auswaehlen(f, leer);
    EXPECT_FALSE(f->ActionZahlungsstatusOffen->isEnabled()) << "gross 0";
    EXPECT_EQ(f->ZahlungErfassen(false), 0);
    EXPECT_TRUE(texte().last().startsWith("Der Bruttobetrag des Vorgangs beträgt 0,00")) << texte().last().toStdString();
    EXPECT_TRUE(zeilen(leer).isEmpty());

    // Two selected: no payment action; one: each by its state.
    {
        grid::GridView *v = f->view();
        v->clearSelection();
        for (int r = 0; r < v->rowCount(); ++r) {
            const int id = v->value(r, v->columnByFieldName(QStringLiteral("ID"))).toInt();
            if (id == offen || id == bezahlt)
                v->selectRow(r, true);
        }
        ASSERT_EQ(f->selectedIds().size(), 2);
        f->ActionsDeAktivieren();
        for (QAction *a : {f->ActionAufVollStaendigBezahltSetzen, f->ActionZahlungsstatusOffen, f->ActionZahlungenVerwalten,
                           f->ActionNeueZahlungErfassen})
            EXPECT_FALSE(a->isEnabled()) << a->text().toStdString();
    }

    // The rights: the credit note's edit right with the payment right.
    auswaehlen(f, offen);
    EXPECT_TRUE(f->ActionZahlungenVerwalten->isEnabled());
    EXPECT_TRUE(f->ActionNeueZahlungErfassen->isEnabled());
    EXPECT_TRUE(f->ActionAufVollStaendigBezahltSetzen->isEnabled());
    EXPECT_FALSE(f->ActionZahlungsstatusOffen->isEnabled()) << "already open";
    for (const char *recht : {"xZahlungen_Neu", "xGutschriften_Bearbeiten"}) {
        verweigert = QStringList{QString::fromLatin1(recht)};
        EXPECT_EQ(f->ZahlungErfassen(false), 255);
        EXPECT_EQ(dialoge->last().caption, "Fehlende Rechte...");
    }
    verweigert.clear();

    // Held on another workstation: the hint, nothing booked.
    sperrenAnderswo(QStringLiteral("MOV_CREDITS"), offen);
    EXPECT_EQ(f->ZahlungErfassen(false), 254);
    EXPECT_EQ(texte().last(), "Der Zahlungsstatus dieser Gutschrift kann nicht geändert werden, weil die Gutschrift von einem anderen "
                              "Benutzer bearbeitet wird.");
    andere.reset();

    // A credit note gone meanwhile: nothing to record.
    EXPECT_EQ(f->ZahlungErfassen(false, 999999), 255);
    // Cancelling the dialog books nothing; the page is off while the dialog runs.
    {
        testsupport::ModalSteps s;
        s.add([f](QDialog *d) {
            EXPECT_FALSE(f->ActionNeu->isEnabled());
            d->reject();
        });
        EXPECT_EQ(f->ZahlungErfassen(false), 255);
    }
    EXPECT_TRUE(f->ActionNeu->isEnabled());
    EXPECT_TRUE(zeilen(offen).isEmpty());
    EXPECT_EQ(zustand(offen), "10/-1");

    // "Neue Zahlung erfassen...": 40,00 € of the 92,82 € paid out, the credit note partly
    // settled, the page on it.
    {
        testsupport::ModalSteps s;
        zuordnungSpeichern(s, 40);
        f->ActionNeueZahlungErfassen->trigger();
    }
    EXPECT_EQ(zeilen(offen), "6:40.00") << texte().join(" | ").toStdString();
    EXPECT_EQ(zustand(offen), "20/-1");
    EXPECT_EQ(f->focusedId(), offen);
    EXPECT_EQ(f->focusedValue(QStringLiteral("PAYMENT_STATE")).toInt(), 20);
    EXPECT_TRUE(f->ActionAufVollStaendigBezahltSetzen->isEnabled());
    EXPECT_TRUE(f->ActionZahlungsstatusOffen->isEnabled());

    // "auf "vollständig bezahlt" setzen": the remaining 52,82 € as the final payment.
    {
        testsupport::ModalSteps s;
        zuordnungSpeichern(s);
        f->ActionAufVollStaendigBezahltSetzen->trigger();
    }
    EXPECT_EQ(zeilen(offen), "7:52.82 6:40.00");
    EXPECT_EQ(zustand(offen), "30/-1");
    EXPECT_EQ(QString::number(gelesen(QStringLiteral("select sum(AMOUNT_LC) from MOV_PAYMENTS where ID in (select PAYMENTID from "
                                                     "MOV_PAYMENT_POSITIONS where CREDITID = %1)")
                                          .arg(offen))
                                  .toDouble(),
                              'f', 2),
              QStringLiteral("92.82"));
    EXPECT_FALSE(f->ActionAufVollStaendigBezahltSetzen->isEnabled());

    // Set open again: the question first, Yes removes both payments.
    dialoge->queue(ferolt::ui::ButtonYes);
    f->ActionZahlungsstatusOffen->trigger();
    EXPECT_EQ(texte().last(), "Zu dieser Gutschrift gibt es bereits eine Zahlung. Wollen Sie die Zahlung wirklich löschen?");
    EXPECT_TRUE(zeilen(offen).isEmpty());
    EXPECT_EQ(zustand(offen), "10/-1");
}

// A credit note under "14 Tage 2 % Skonto, 30 Tage netto", within its period: a credit note is
// offered no cash-discount part, so "fully paid" must pay out its whole amount, not the reduced one.
TEST_F(GutschriftsAktionen, FullyPaidUnderACashDiscountConditionPaysTheWholeCreditNote)
{
    const int id = kopie(QStringLiteral("GU-79004"), QStringLiteral("PAYMENT_CONDITIONID = 1, TRADE_DISCOUNT_PERCENTAGE = 2, "
                                                                    "TRADE_DISCOUNT_DAYS = 14, TRADE_DISCOUNT_AMOUNT_LC = 1.86, "
                                                                    "TOTALGROSS_TRADE_REDUCED_LC = 90.96, CREDIT_DATE = current_date"));
    TFR_Gutschriften01 *f = seite();
    ASSERT_NE(f, nullptr);
    auswaehlen(f, id);
    QString betrag, status;
    {
        testsupport::ModalSteps s;
        s.add([&](QDialog *d) {
            auto *o = qobject_cast<ferolt::payments::TFO_ZahlungsZuordnungsOptionen01 *>(d);
            ASSERT_NE(o, nullptr);
            betrag = o->EditZahlungsbetrag->text();
            status = o->LabelStatus->text();
            for (const ferolt::ui::PickItem &i : o->ComboHerkunft->items().items())
                if (i.value.toInt() > 0 && o->ComboHerkunft->setValue(i.value))
                    break;
            o->ButtonSpeichern->click();
        });
        f->ActionAufVollStaendigBezahltSetzen->trigger();
    }
    EXPECT_TRUE(betrag.startsWith(QStringLiteral("92,82"))) << betrag.toStdString();
    EXPECT_EQ(status.toStdString(), "Neuer Zahlungsstatus des Vorgangs: vollständig bezahlt");
    EXPECT_EQ(zeilen(id).toStdString(), "7:92.82");
    EXPECT_EQ(zustand(id).toStdString(), "30/-1");
}

TEST_F(GutschriftsAktionen, APrintedCreditNoteIsLockedAndOpensWithoutEditing)
{
    const int id = kopie(QStringLiteral("GU-79011"), QStringLiteral("LOCKED = 0"));
    TFR_Gutschriften01 *f = seite();
    ASSERT_NE(f, nullptr);
    {
        Gutschrift vorher;
        ASSERT_EQ(vorher.Bearbeiten(bearbeiten(id)), 0);
        EXPECT_EQ(vorher.VorgangsStatus, ferolt::documents::vsNormal);
    }
    // The output routine reports each printed document as the real one does (not pro forma).
    QList<int> gedruckt;
    outputHooks().AusgewaehlteVorgaengeAusgeben = [&](db::FbTransaction *, TVorschauVorgangsListe &l, TExportAusgabeArt, int,
                                                      const TVorgangsdruckSperrEvent &nach) {
        for (const TVorschauVorgaenge &v : l) {
            gedruckt << v.ID;
            nach(v.Art, v.ID, 0, 0, true, false);
        }
        return 0;
    };
    auswaehlen(f, id);
    f->ActionDrucken->trigger();
    EXPECT_EQ(gedruckt, QList<int>{id});
    EXPECT_EQ(zustand(id), "10/-1");
    Gutschrift danach;
    ASSERT_EQ(danach.Bearbeiten(bearbeiten(id)), 0);
    EXPECT_EQ(danach.VorgangsStatus, ferolt::documents::vsGesperrt);
}

TEST_F(GutschriftsAktionen, TheListReadsAsItsOwnAndPrintsProFormaOnlyWhenAsked)
{
    const int id = kopie(QStringLiteral("GU-79021"), QStringLiteral("LOCKED = 0, CREDIT_CATEGORY = 3, PAYMENT_CONDITIONID = 2"));
    panel.resize(1200, 700);
    TFR_Gutschriften01 *f = seite();
    ASSERT_NE(f, nullptr);
    panel.show();
    auswaehlen(f, id);
    grid::GridView *v = f->view();
    int zeile = -1;
    for (int r = 0; r < v->rowCount(); ++r)
        if (v->value(r, v->columnByFieldName(QStringLiteral("ID"))).toInt() == id)
            zeile = r;
    ASSERT_GE(zeile, 0);
    // The captions of the credit notes' list; category and payment term read by their labels.
    struct Spalte
    {
        const char *feld, *text;
        bool gezeigt;
        const char *wert;
    };
    const Spalte spalten[] = {{"CITY", "Stadt", true, "Kiel"},
                              {"DEBITORNO", "Debitoren-Nr.", false, nullptr},
                              {"CREDIT_CATEGORY", "Kategorie", false, "Kulanz"},
                              {"PAYMENT_CONDITIONID", "Zahlungsbedingung", false, "Verrechnung mit der nächsten Rechnung"}};
    for (const Spalte &c : spalten) {
        SCOPED_TRACE(c.feld);
        grid::GridColumn *s = v->columnByFieldName(QString::fromLatin1(c.feld));
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->caption(), QString::fromUtf8(c.text));
        EXPECT_EQ(s->visible(), c.gezeigt);
        EXPECT_TRUE(s->visibleForCustomization());
        if (c.wert)
            EXPECT_EQ(v->displayText(zeile, s), QString::fromUtf8(c.wert));
    }
    // A credit note has no estimated delivery date: the chooser offers no such column.
    EXPECT_EQ(v->columnByFieldName(QStringLiteral("ESTIMATED_DELIVERY_DATE")), nullptr);
    // The legend stands under the grid, above the bottom bar's buttons.
    QLabel *legende = nullptr;
    for (QLabel *l : f->findChildren<QLabel *>())
        if (l->text() == QStringLiteral("Zahlungsstatus / Umwandlungsstatus:"))
            legende = l;
    QAbstractButton *neu = nullptr;
    for (QAbstractButton *b : f->findChildren<QAbstractButton *>())
        if (b->text() == QStringLiteral("Neu..."))
            neu = b;
    ASSERT_TRUE(legende && neu);
    // "Weitere Funktionen" tells what it is for when the mouse rests on it.
    QToolButton *weitere = nullptr;
    for (QToolButton *b : f->findChildren<QToolButton *>())
        if (b->text() == QStringLiteral("Weitere Funktionen"))
            weitere = b;
    ASSERT_NE(weitere, nullptr);
    EXPECT_EQ(weitere->toolTip(), QStringLiteral("Klicken Sie hier, um auf weitere\nFunktionen zugreifen zu können."));
    EXPECT_LT(legende->mapTo(f, QPoint()).y(), neu->mapTo(f, QPoint()).y());
    EXPECT_GT(legende->mapTo(f, QPoint()).y(), f->grid()->mapTo(f, QPoint()).y() + f->grid()->height() - 1);

    // Both menus: the pro-forma print between the print and the preview.
    for (QMenu *m : {f->popupMenu(), f->furtherFunctionsMenu()}) {
        const QStringList e = eintraege(m);
        const int i = int(e.indexOf(QStringLiteral("Auswahl drucken")));
        ASSERT_GE(i, 0) << e.join(" | ").toStdString();
        EXPECT_EQ(e.mid(i, 3), (QStringList{QStringLiteral("Auswahl drucken"), QStringLiteral("Auswahl drucken (Proforma-Druck)"),
                                            QStringLiteral("Auswahl in Druckvorschau anzeigen")}));
    }
    // The output routine as the real one answers: pro forma only when the page asks for it
    // (1), asked in its own dialog when the page leaves it open (2); a pro-forma print keeps
    // the credit note open and remembers its template.
    QList<int> gefragt;
    outputHooks().AusgewaehlteVorgaengeAusgeben = [&](db::FbTransaction *, TVorschauVorgangsListe &l, TExportAusgabeArt, int proforma,
                                                      const TVorgangsdruckSperrEvent &nach) {
        gefragt << proforma;
        for (const TVorschauVorgaenge &e : l)
            nach(e.Art, e.ID, 0, 7, proforma != 1, proforma == 1);
        return 0;
    };
    klicken(f->furtherFunctionsMenu(), QStringLiteral("Auswahl drucken (Proforma-Druck)"));
    EXPECT_EQ(gefragt, QList<int>{1});
    EXPECT_EQ(zustand(id), "10/0");
    EXPECT_EQ(gelesen(QStringLiteral("select LASTPRINTTEMPLATEID from MOV_CREDITS where ID = %1").arg(id)).toInt(), 7);
    auswaehlen(f, id);
    klicken(f->popupMenu(), QStringLiteral("Auswahl drucken"));
    EXPECT_EQ(gefragt, (QList<int>{1, 0})) << "the plain print asks nothing";
    EXPECT_EQ(zustand(id), "10/-1");
}

} // namespace
