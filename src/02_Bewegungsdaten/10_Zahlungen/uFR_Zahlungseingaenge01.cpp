/*
 * Shows the payments of one bank, cash or interim account for a chosen period, with the lines of
 * the focused payment and a summary of opening balance, sums and closing balance. The data module
 * holds account, period and balance flag, and builds the statement, its parameters, the row count
 * and the sums from them. The frame changes that state through its combo boxes, the period strip
 * and the balance column, then reloads. Each reload runs statement, parameters, count and opening
 * before the summary, because figures read for the parameters are kept for the count and used up
 * by the sums. Actions check a right first, work in a transaction or an editor call, and refresh
 * the list afterwards.
 */
#include "uFR_Zahlungseingaenge01.h"
#include "ZahlungsDienste.h"

#include "ZahlungsTexte.h"
#include "uFO_ZahlungenZuVorgangVerwalten01.h"
#include "uFO_ZahlungsZuordnungsOptionen01.h"
#include "uUN_ZahlungenLoeschen.h"
#include "uUN_ZahlungsEingaenge.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/OutputHooks.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Konfiguration.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "configuration/Konfiguration.h"
#include "configuration/uUN_Konfiguration_FirmenAngaben.h"
#include "documents/processing/PeriodFilterHost.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/ui/grid/DatasetModel.h"
#include "platform/ui/grid/GridColumn.h"
#include "platform/ui/grid/GridView.h"
#include "ui/grids/uFR_TabellenfilterZeitraum01.h"
#include "ui/grids/GridColumnSetup.h"
#include "ui/grids/uUN_GridActionsBereitstellen.h"
#include "platform/format/NumberFormat.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QTableWidget>
#include <QVBoxLayout>
#include <utility>

namespace ferolt::payments {

namespace {

const QString Titel = QStringLiteral("Zahlungen");
const QString Tabelle = QStringLiteral("MOV_PAYMENTS");

// Function-local static, so the holder is built on first use; the unit routines at the end of the
// file and ZahlungseingaengeFrame share this one instance.
ListPageHolder<TFR_ZahlungseingaengeDM, TFR_Zahlungseingaenge01> &seite()
{
    static ListPageHolder<TFR_ZahlungseingaengeDM, TFR_Zahlungseingaenge01> h;
    return h;
}

TFO_HauptdatenModulDM &hdmZahlungseingaenge() { return *TFO_HauptdatenModulDM::instance(); }

bool rechtZahlungseingaenge(const QString &name)
{
    // Without a registered rights callback the answer is no, with the same message as for a
    // refused right. Callers return at once on false, since the user has been told already.
    const auto &erteilt = gridAktionsDienste().rechtErteilt;
    if (erteilt && erteilt(name))
        return true;
    MeldungFehlendeRechte();
    return false;
}

// The two ends of the widest period. ParameterSetzen and GehalteneAnzahlLesen recognise that
// period by comparing with exactly these values, and ZeitraumVon and ZeitraumBis fall back to
// them, so a period that differs slightly is treated as an ordinary one and counted from its rows.
const QDateTime FruehestesDatum = ZahlungenFruehestesDatum();
const QDateTime SpaetestesDatum = ZahlungenSpaetestesDatum();

// Sums and lines in the firm's totals format: its currency, two places.
QString geld(double Wert) { return BetragAnzeigen(KR(Wert)); }

QString kontoArtText(TBankkontoTyp Art)
{
    // Offline and online accounts share the default text, matching kontoPasst, which lists both
    // under the one bank account entry.
    switch (Art) {
    case bktKassenbuch: return texte::KontoArtKassenbuecher;
    case bktZwischenkonto: return texte::KontoArtZwischenkonten;
    default: return texte::KontoArtBankkonten;
    }
}

bool kontoPasst(const configuration::TBankKonto &k, TBankkontoTyp Art)
{
    // Cash books and interim accounts must match exactly. Every other kind asked for stands for
    // bank accounts as a whole: with bktOfflinekonto chosen, an account of type bktOnlinekonto
    // passes too, while a cash book does not.
    if (Art == bktKassenbuch || Art == bktZwischenkonto)
        return k.Typ == Art;
    return k.Typ == bktOfflinekonto || k.Typ == bktOnlinekonto;
}

} // namespace

ZahlungsEditorAufruf &zahlungsEditorAufruf()
{
    // Returned by reference so that the payment editor can be assigned from elsewhere. While it is
    // empty, ZahlungNeu and ZahlungBearbeiten show a hint instead of calling it; called with
    // payment ID 0 it records a new payment, and a result above 0 is the ID of the saved one.
    static ZahlungsEditorAufruf aufruf;
    return aufruf;
}

TFR_Zahlungseingaenge01 *ZahlungseingaengeFrame() { return seite().frame(); }

// ---------------------------------------------------------------- data module

TFR_ZahlungseingaengeDM::TFR_ZahlungseingaengeDM()
{
    EventNamen << Tabelle;
    DatenArt = daZahlungen;
    UebersichtsArt = uaZahlungseingaenge;
    // Gives the query a statement from the start; beforeOpen builds it again, because period and
    // balance flag may have changed by then.
    AbfrageAufbauen();
}

void TFR_ZahlungseingaengeDM::AbfrageAufbauen()
{
    // The balance runs over all of the account's payments: the first row of a period carries the
    // balance before it (SALDO_VOR). PAYMENTS_WITH_BALANCE sums it as it reads the payments in
    // their order, so without another order the first screen shows before the last payment is
    // read (a window sum sorted every payment of the account first). A filter or another order
    // wraps the procedure's rows and keeps every balance.
    QString sql;
    // The placeholders depend on the two flags: DATE_FROM and DATE_TO exist only for a restricted
    // period, SALDO_VOR only when the balance is wanted as well. ParameterSetzen branches on the
    // same flags, so a change to one method has to be made in the other.
    if (SaldoBerechnen) {
        sql = Zeitraum.eingeschraenkt
                  ? QStringLiteral("select X.* from PAYMENTS_WITH_BALANCE(:KONTOID, :DATE_FROM, :DATE_TO, :SALDO_VOR) X\n")
                  : QStringLiteral("select X.* from PAYMENTS_WITH_BALANCE(:KONTOID, null, null, null) X\n");
    } else {
        // Without the balance the column SALDO is still delivered, as null, so the grid column
        // bound to it finds its field in both variants. The payment types are limited to 1 and 2
        // here, in the count, in the lines and in the statement of account; the four must agree or
        // count and rows drift apart.
        sql = QStringLiteral("select X.* from (\n"
                             "select P.ID, P.PAYMENT_DATE, P.PAYMENT_TYPE, P.ASSIGNEMENT_STATE, P.BANKING_ACCOUNTID, P.AMOUNT_LC,\n"
                             "P.CALCAMOUNT_LC, P.UNASSIGNED_AMOUNT, P.DOCUMENTNO, P.RECIPIENT_CONTRACTEE, P.CATEGORY,\n"
                             "cast(P.PAYMENT_TEXT as varchar(1000)) as PAYMENT_TEXT, P.USERID, P.INSERTDATE, P.EDITDATE,\n"
                             "cast(null as double precision) as SALDO\n"
                             "from MOV_PAYMENTS P\n"
                             "where (P.BANKING_ACCOUNTID = :KONTOID) and (P.PAYMENT_TYPE in (1, 2))\n"
                             ") X\n");
        // The bounds are inclusive at both ends, and GehalteneAnzahlLesen and KontoauszugAnzeigen
        // use the same comparison.
        if (Zeitraum.eingeschraenkt)
            sql += QStringLiteral("where (X.PAYMENT_DATE >= :DATE_FROM) and (X.PAYMENT_DATE <= :DATE_TO)\n");
        // The ID breaks ties between payments of the same date, which keeps their order stable and
        // the same as in the statement of account.
        sql += QStringLiteral("order by X.PAYMENT_DATE, X.ID");
    }
    setSql(sql);
    model()->serverQuery().sortKeyField = QStringLiteral("ID");
}

void TFR_ZahlungseingaengeDM::ParameterSetzen()
{
    // Figures kept from an earlier opening belong to another account, period or data state, so
    // both are dropped before anything is read for this one.
    m_saldoVor.reset();
    m_zeitraum.reset();
    query()->param(QStringLiteral("KONTOID")).setValue(KontoID);
    if (Zeitraum.eingeschraenkt) {
        // A cleared bound matches nothing.
        query()->param(QStringLiteral("DATE_FROM"))
            .setValue(Zeitraum.von.isValid() ? Zeitraum.von : QDateTime(QDate(9999, 1, 1), QTime()));
        query()->param(QStringLiteral("DATE_TO"))
            .setValue(Zeitraum.bis.isValid() ? Zeitraum.bis : QDateTime(QDate(1, 1, 1), QTime()));
        // The widest period is counted and summed from the kept sums.
        if (Zeitraum.von.isValid() && Zeitraum.bis.isValid() && (Zeitraum.von != FruehestesDatum || Zeitraum.bis != SpaetestesDatum))
            m_zeitraum = ZeitraumWerte{KontoID, Zeitraum.von, Zeitraum.bis,
                                       HoleZeitraumZahlungen(transaction(), KontoID, Zeitraum.von, Zeitraum.bis)};
        // The balance before the period comes from the period values when they were read above,
        // which saves a second query. Otherwise it is read for a valid start and kept in
        // m_saldoVor for SummenBerechnen. With a cleared start it stays 0.
        if (SaldoBerechnen) {
            double vor = 0.0;
            if (m_zeitraum) {
                vor = m_zeitraum->Werte.SaldoVor;
            } else if (Zeitraum.von.isValid()) {
                vor = HoleKontoSaldoVorDatum(transaction(), KontoID, Zeitraum.von);
                m_saldoVor = SaldoVor{KontoID, Zeitraum.von, vor};
            }
            query()->param(QStringLiteral("SALDO_VOR")).setValue(vor);
        }
    }
}

QDateTime TFR_ZahlungseingaengeDM::ZeitraumVon() const
{
    // Start of the period as the summary uses it: an unrestricted period, a cleared start and a
    // start before the earliest date all give FruehestesDatum. Only a later start is returned as
    // it stands, so a result greater than FruehestesDatum means that there is an opening balance
    // to look up.
    return Zeitraum.eingeschraenkt && Zeitraum.von.isValid() && Zeitraum.von > FruehestesDatum ? Zeitraum.von : FruehestesDatum;
}

QDateTime TFR_ZahlungseingaengeDM::ZeitraumBis() const
{
    // Mirror of ZeitraumVon: an end that is missing or beyond the latest date becomes
    // SpaetestesDatum, and a smaller result tells summenAnzeigen to put the date into the caption.
    return Zeitraum.eingeschraenkt && Zeitraum.bis.isValid() && Zeitraum.bis < SpaetestesDatum ? Zeitraum.bis : SpaetestesDatum;
}

// Read per payment when it is focused: every line of the account at each opening grew with the
// firm's years.
QVector<TZahlungslistenPosition> TFR_ZahlungseingaengeDM::PositionenZuZahlung(std::int32_t ZahlungsID)
{
    QVector<TZahlungslistenPosition> positionen;
    // An empty list or a page without an account needs no query.
    if (KontoID == 0 || ZahlungsID == 0)
        return positionen;
    TempCursor c = hdmZahlungseingaenge().HoleFreienTEMPCursor(transaction());
    // The left joins keep lines that point at neither an invoice nor a credit note. A line's own
    // date goes before the date of its payment. The account is part of the condition, so a payment
    // that has moved to another account in the meantime yields no lines.
    c->sql() << QStringLiteral("select L.ID, L.PAYMENTID, L.AMOUNT_TYPE, L.AMOUNT, L.NOTES, I.INVOICENO, C.CREDITNO, I.ID as INVOICEID,")
             << QStringLiteral("C.ID as CREDITID, L.USERNAME, coalesce(L.PAYMENT_DATE, P.PAYMENT_DATE) as LINE_DATE,")
             << QStringLiteral("I.NAME1 as INVOICE_NAME1, I.NAME2 as INVOICE_NAME2, C.NAME1 as CREDIT_NAME1, C.NAME2 as CREDIT_NAME2")
             << QStringLiteral("from MOV_PAYMENT_POSITIONS L join MOV_PAYMENTS P on P.ID = L.PAYMENTID")
             << QStringLiteral("left join MOV_INVOICES I on I.ID = L.INVOICEID left join MOV_CREDITS C on C.ID = L.CREDITID")
             << QStringLiteral("where (L.PAYMENTID = :ZAHLUNGSID) and (P.BANKING_ACCOUNTID = :KONTOID) and (P.PAYMENT_TYPE in (1, 2))")
             << QStringLiteral("order by L.ID");
    c->param(QStringLiteral("ZAHLUNGSID")).setInteger(ZahlungsID);
    c->param(QStringLiteral("KONTOID")).setInteger(KontoID);
    c->open();
    while (!c->eof()) {
        TZahlungslistenPosition p;
        p.ID = c->field(QStringLiteral("ID")).asInteger();
        p.ZahlungsID = c->field(QStringLiteral("PAYMENTID")).asInteger();
        p.BetragsArt = c->field(QStringLiteral("AMOUNT_TYPE")).asInteger();
        p.Betrag = KR(c->field(QStringLiteral("AMOUNT")).asDouble());
        p.Anmerkungen = c->field(QStringLiteral("NOTES")).asString();
        p.RechnungsNummer = c->field(QStringLiteral("INVOICENO")).asString();
        p.GutschriftsNummer = c->field(QStringLiteral("CREDITNO")).asString();
        p.RechnungsID = c->field(QStringLiteral("INVOICEID")).asInteger();
        p.GutschriftsID = c->field(QStringLiteral("CREDITID")).asInteger();
        p.Sachbearbeiter = c->field(QStringLiteral("USERNAME")).asString();
        p.Datum = c->field(QStringLiteral("LINE_DATE")).asDateTime();
        // The invoice wins when a line carries both documents. With invoice 0 and credit note 12
        // the names come from the credit note; with invoice 7 and credit note 12, or with neither,
        // they are taken from the invoice columns.
        const bool gutschrift = p.GutschriftsID > 0 && p.RechnungsID <= 0;
        p.Name = c->field(gutschrift ? QStringLiteral("CREDIT_NAME1") : QStringLiteral("INVOICE_NAME1")).asString();
        p.Vorname = c->field(gutschrift ? QStringLiteral("CREDIT_NAME2") : QStringLiteral("INVOICE_NAME2")).asString();
        positionen.append(p);
        c->next();
    }
    c->close();
    return positionen;
}

void TFR_ZahlungseingaengeDM::GehalteneAnzahlLesen()
{
    // Stays -1 until one of the three ways below delivers a number: the period values already
    // read, a count of the account's rows, or the kept account sums. The model asks for this
    // member through the callback set in the frame's constructor.
    GehalteneAnzahl = -1;
    startOwnTransaction();
    // Kept for the widest period only, which the period strip gives for every payment. Another
    // period's payments are counted through the account's date index: counting the list's
    // statement read each of them in date order, seconds for a year of a million payments.
    if (m_zeitraum && m_zeitraum->passt(KontoID, Zeitraum.von, Zeitraum.bis)) {
        GehalteneAnzahl = m_zeitraum->Werte.Anzahl;
        return;
    }
    // Taken for the unrestricted list and for a restricted one with a cleared bound, for which
    // ParameterSetzen keeps no period values. Only the exact widest period passes on to the kept
    // sums below.
    if (!Zeitraum.eingeschraenkt || Zeitraum.von != FruehestesDatum || Zeitraum.bis != SpaetestesDatum) {
        TempCursor c = hdmZahlungseingaenge().HoleFreienTEMPCursor(transaction());
        c->sql() << QStringLiteral("select count(*) from MOV_PAYMENTS where (BANKING_ACCOUNTID = :KONTOID) and (PAYMENT_TYPE in (1, 2))");
        if (Zeitraum.eingeschraenkt)
            c->sql() << QStringLiteral("and (PAYMENT_DATE >= :DATE_FROM) and (PAYMENT_DATE <= :DATE_TO)");
        c->param(QStringLiteral("KONTOID")).setInteger(KontoID);
        // Copied from the list's query instead of from Zeitraum, because ParameterSetzen replaces
        // a cleared bound by a date that matches nothing. The count then comes to 0 just as the
        // list stays empty. This is why the parameters must be set before the count.
        if (Zeitraum.eingeschraenkt) {
            // The bounds as the list's statement has them.
            c->param(QStringLiteral("DATE_FROM")).setValue(query()->param(QStringLiteral("DATE_FROM")).value());
            c->param(QStringLiteral("DATE_TO")).setValue(query()->param(QStringLiteral("DATE_TO")).value());
        }
        c->open();
        GehalteneAnzahl = c->eof() ? 0 : c->fieldByIndex(0).asInt64();
        c->close();
        return;
    }
    // Only the number is wanted here; the sums in s are dropped, and SummenBerechnen gets its own.
    TZahlungsbestandSummen s;
    // Rows added since are merged for the next read, only then: a transaction that writes waits
    // for the disk.
    if (HoleGehalteneKontosummen(transaction(), KontoID, s, GehalteneAnzahl))
        KontosummenZusammenfassen(connection());
}

void TFR_ZahlungseingaengeDM::SummenBerechnen()
{
    TZahlungsbestandSummen s;
    // Taken out of the member, so the figures serve one calculation only, the one that follows the
    // opening they were read for. A later call without a new opening finds nothing kept and reads
    // the database again instead of showing old sums.
    const std::optional<ZeitraumWerte> zeitraum = std::exchange(m_zeitraum, std::nullopt);
    // The kept values count only if account and both bounds fit the period the summary uses. A
    // start before FruehestesDatum is raised by ZeitraumVon and no longer fits, so the sums are
    // then read for the adjusted period.
    const bool gelesen = zeitraum && zeitraum->passt(KontoID, ZeitraumVon(), ZeitraumBis());
    if (gelesen)
        s = zeitraum->Werte.Summen;
    else
        HoleZahlungsbestandSummen(transaction(), KontoID, s, ZeitraumVon(), ZeitraumBis());
    SummeEinnahmen = s.SummeEinnahmen;
    SummeEinnahmenNichtZugeordnet = s.SummeEinnahmenNichtZugeordnet;
    SummeAusgaben = s.SummeAusgaben;
    SummeAusgabenNichtZugeordnet = s.SummeAusgabenNichtZugeordnet;
    // Used up in the same way as the period values, even when those already supply the opening
    // balance.
    const std::optional<SaldoVor> vor = std::exchange(m_saldoVor, std::nullopt);
    // Remains 0 when the period begins at the earliest date, as nothing lies before it. Otherwise
    // the value comes from the first source that fits: the period values, the balance kept by
    // ParameterSetzen for this account and date, or a new query.
    Anfangssaldo = 0.0;
    if (gelesen && ZeitraumVon() > FruehestesDatum)
        Anfangssaldo = KR(zeitraum->Werte.SaldoVor);
    else if (ZeitraumVon() > FruehestesDatum)
        Anfangssaldo = vor && vor->KontoID == KontoID && vor->Datum == ZeitraumVon()
                           ? KR(vor->Wert)
                           : KR(HoleKontoSaldoVorDatum(transaction(), KontoID, ZeitraumVon()));
    // Expenses are subtracted, so their sum has to arrive as a positive amount. An opening balance
    // of 100.00 with 50.00 received and 30.00 spent closes at 120.00.
    Endsaldo = KR(Anfangssaldo + SummeEinnahmen - SummeAusgaben);
}

// ---------------------------------------------------------------- frame

TFR_Zahlungseingaenge01::TFR_Zahlungseingaenge01(TFR_ZahlungseingaengeDM &dm, QWidget *parent)
    : ListPageFrame(dm, QStringLiteral("FR_Zahlungseingaenge01"), Titel, parent), m_dm(dm), m_host(parent ? parent->window() : nullptr)
{
    // Account kind and account.
    auto *kopf = new QHBoxLayout;
    kopf->addWidget(new QLabel(texte::KontoArtBeschriftung, this));
    KontoArtAuswahl = new QComboBox(this);
    KontoArtAuswahl->setObjectName(QStringLiteral("KontoArtAuswahl"));
    // Online accounts get no entry of their own, since kontoPasst puts them under the bank
    // accounts. The kind is stored as item data and read back from there, so the order of the
    // entries can change freely.
    for (TBankkontoTyp a : {bktOfflinekonto, bktKassenbuch, bktZwischenkonto})
        KontoArtAuswahl->addItem(kontoArtText(a), int(a));
    kopf->addWidget(KontoArtAuswahl);
    kopf->addWidget(new QLabel(texte::KontoBeschriftung, this));
    KontoAuswahl = new QComboBox(this);
    KontoAuswahl->setObjectName(QStringLiteral("KontoAuswahl"));
    KontoAuswahl->setMinimumWidth(220);
    kopf->addWidget(KontoAuswahl);
    kopf->addStretch(1);
    pageLayout()->insertLayout(0, kopf);

    // The period filter: this page is the receiver of its start of filtering, and the strip shows
    // the payments' own period, whichever page made another one current before.
    m_dm.Zeitraum = processing::PeriodenfilterEinbetten(*this, uaZahlungseingaenge, [this](const TZeitraumGrenzen &g) { Filtern(g); });
    processing::PeriodenfilterKnopf(*this, uaZahlungseingaenge);

    grid::GridView *v = addView(QStringLiteral("cxGridZahlungseingaengeDBTableView"));
    addColumn(v, QStringLiteral("ASSIGNEMENT_STATE"), QString());
    // The assignment state in the signs every state column shows, its words in the legend.
    ZustandsZeichenSetzen(v->columnByFieldName(QStringLiteral("ASSIGNEMENT_STATE")), 10, 20, 30);
    addColumn(v, QStringLiteral("PAYMENT_TYPE"), texte::SpalteZahlungstyp);
    grid::GridColumn *typ = v->columnByFieldName(QStringLiteral("PAYMENT_TYPE"));
    typ->setEditorKind(grid::EditorKind::ImageComboBox);
    typ->editor().imageItems << grid::ImageComboItem{ztEinnahme, -1, texte::ZahlungstypEinnahme}
                             << grid::ImageComboItem{ztAusgabe, -1, texte::ZahlungstypAusgabe};
    addColumn(v, QStringLiteral("AMOUNT_LC"), texte::SpalteBetrag);
    addColumn(v, QStringLiteral("UNASSIGNED_AMOUNT"), texte::SpalteNichtZugeordnet);
    addColumn(v, QStringLiteral("PAYMENT_DATE"), texte::SpalteZahlungsdatum);
    addColumn(v, QStringLiteral("PAYMENT_TEXT"), texte::SpalteVerwendungszweck);
    addColumn(v, QStringLiteral("DOCUMENTNO"), texte::SpalteBelegnummer);
    addColumn(v, QStringLiteral("SALDO"), texte::SpalteSaldo);
    // The clerk by name, offered in the column chooser beside the payer.
    addColumn(v, QStringLiteral("USERID"), texte::SpalteSBName, Offered);
    // The column holds the user ID; the image combo items translate it into the name, and the list
    // is filled once, when the page is built.
    grid::GridColumn *sb = v->columnByFieldName(QStringLiteral("USERID"));
    sb->setEditorKind(grid::EditorKind::ImageComboBox);
    ferolt::ui::PickItemList benutzer;
    SachbearbeiterFuellen(benutzer);
    for (const ferolt::ui::PickItem &b : benutzer.items())
        sb->editor().imageItems << grid::ImageComboItem{b.value, -1, b.description};
    addColumn(v, QStringLiteral("RECIPIENT_CONTRACTEE"), texte::SpalteEmpfaengerAuftraggeber, Offered);
    addColumn(v, QStringLiteral("CALCAMOUNT_LC"), texte::SpalteBetragMitVorzeichen, Offered);
    // Not offered to the user, yet the columns must exist: ID is read by PositionenAnzeigen and
    // KontoauszugAnzeigen to tell which payment a row stands for.
    for (const char *f : {"ID", "BANKING_ACCOUNTID", "CATEGORY", "INSERTDATE", "EDITDATE"})
        addColumn(v, QString::fromLatin1(f), QString::fromLatin1(f), NotOffered);
    if (const TGlobal *g = Global(); g && g->glKonfiguration && g->glKonfiguration->GrundEinstellungen())
        for (const char *f : {"AMOUNT_LC", "UNASSIGNED_AMOUNT", "SALDO", "CALCAMOUNT_LC"})
            v->columnByFieldName(QString::fromLatin1(f))->editor().displayFormat =
                g->glKonfiguration->GrundEinstellungen()->AnzeigeFormatGesamtBetraege;
    // The balance is computed only while its column is shown: showing it reloads once.
    grid::GridColumn *saldo = v->columnByFieldName(QStringLiteral("SALDO"));
    connect(v, &grid::GridView::layoutChanged, this, [this, saldo] {
        // Layout changes that leave the column's visibility alone, such as a new width, pass
        // without a reload. The flag has to be set before AbfrageAufbauen, which chooses the
        // statement by it. Hiding the column reloads as well and goes back to the statement
        // without the balance.
        if (saldo->visible() != m_dm.SaldoBerechnen) {
            m_dm.SaldoBerechnen = saldo->visible();
            m_dm.AbfrageAufbauen();
            FrameAktualisieren(4, 0);
        }
    });
    connect(v, &grid::GridView::focusChanged, this, [this] { PositionenAnzeigen(); });

    // The lines of the focused payment and the summary.
    auto *unten = new QHBoxLayout;
    GruppePositionen = new QGroupBox(texte::GruppeZahlungspositionen, this);
    auto *gruppe = new QVBoxLayout(GruppePositionen);
    // The seven columns are filled by position in PositionenAnzeigen, which also renames the
    // header at index 4. Adding or moving a column means changing both places.
    PositionenTabelle = new QTableWidget(0, 7, GruppePositionen);
    PositionenTabelle->setObjectName(QStringLiteral("PositionenTabelle"));
    PositionenTabelle->setHorizontalHeaderLabels({texte::SpalteSBName, texte::SpalteZahlungsdatum, texte::SpalteBetrag, texte::SpalteArt,
                                                  texte::SpalteRechnungNr, texte::SpalteName, texte::SpalteVorname});
    PositionenTabelle->setEditTriggers(QAbstractItemView::NoEditTriggers);
    PositionenTabelle->horizontalHeader()->setStretchLastSection(true);
    PositionenTabelle->verticalHeader()->hide();
    PositionenTabelle->setMaximumHeight(160);
    PositionenTabelle->setToolTip(texte::AktionZahlungenZumVorgang);
    // The table row is passed on as an index into m_angezeigtePositionen, which holds the lines in
    // the order displayed.
    connect(PositionenTabelle, &QTableWidget::cellDoubleClicked, this, [this](int zeile, int) { VorgangsZahlungenVerwalten(zeile); });
    gruppe->addWidget(PositionenTabelle);
    LabelLegende = new QLabel(texte::ZuordnungsLegende + QStringLiteral("  ") + ZustandsZeichenVollstaendig() + QLatin1Char(' ')
                                  + texte::ZuordnungVollstaendig + QStringLiteral("  ") + ZustandsZeichenOffen() + QLatin1Char(' ')
                                  + texte::ZuordnungNicht + QStringLiteral("  ") + ZustandsZeichenTeilweise() + QLatin1Char(' ')
                                  + texte::ZuordnungTeilweise,
                              GruppePositionen);
    LabelLegende->setObjectName(QStringLiteral("LabelLegende"));
    // On a narrow work area the third state goes to a second line instead of being cut off.
    LabelLegende->setWordWrap(true);
    gruppe->addWidget(LabelLegende);
    unten->addWidget(GruppePositionen, 3);
    auto *summen = new QGridLayout;
    LabelAnfangssaldoText = new QLabel(this);
    LabelAnfangssaldo = new QLabel(this);
    LabelEinnahmen = new QLabel(this);
    LabelAusgaben = new QLabel(this);
    LabelEndsaldoText = new QLabel(this);
    LabelEndsaldo = new QLabel(this);
    for (QLabel *l : {LabelAnfangssaldo, LabelEinnahmen, LabelAusgaben, LabelEndsaldo})
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    summen->addWidget(LabelAnfangssaldoText, 0, 0);
    summen->addWidget(LabelAnfangssaldo, 0, 1);
    summen->addWidget(new QLabel(texte::SummeEinnahmen, this), 1, 0);
    summen->addWidget(LabelEinnahmen, 1, 1);
    summen->addWidget(new QLabel(texte::SummeAusgaben, this), 2, 0);
    summen->addWidget(LabelAusgaben, 2, 1);
    summen->addWidget(LabelEndsaldoText, 3, 0);
    summen->addWidget(LabelEndsaldo, 3, 1);
    unten->addLayout(summen, 2);
    pageLayout()->addLayout(unten);

    ActionNeu = addBottomAction(texte::AktionNeu, QKeySequence(Qt::Key_F2));
    ActionBearbeiten = addBottomAction(texte::AktionBearbeiten, QKeySequence(Qt::Key_F3));
    ActionLoeschen = addBottomAction(texte::AktionLoeschen, QKeySequence(Qt::Key_F4));
    // The statement is one of the further functions, beside moving a payment to another account.
    ActionKontoauszug = new QAction(texte::AktionKontoauszug, this);
    furtherFunctionsMenu()->addAction(ActionKontoauszug);
    furtherFunctionsAction()->setToolTip(texte::WeitereFunktionenHinweis);
    connect(ActionNeu, &QAction::triggered, this, &TFR_Zahlungseingaenge01::ZahlungNeu);
    connect(ActionBearbeiten, &QAction::triggered, this, &TFR_Zahlungseingaenge01::ZahlungBearbeiten);
    connect(ActionLoeschen, &QAction::triggered, this, &TFR_Zahlungseingaenge01::ZahlungenLoeschen);
    connect(ActionKontoauszug, &QAction::triggered, this, &TFR_Zahlungseingaenge01::KontoauszugAnzeigen);
    // One handler serves the whole submenu: each entry carries the ID of the target account as its
    // data, and the menu's own signal reports which one was chosen.
    MenuHerkunftZuweisen = furtherFunctionsMenu()->addMenu(texte::AktionHerkunftZuweisen);
    MenuHerkunftZuweisen->setObjectName(QStringLiteral("MenuHerkunftZuweisen"));
    connect(MenuHerkunftZuweisen, &QMenu::triggered, this, [this](QAction *a) { HerkunftZuweisen(a->data().toInt()); });
    // The grid's own menu: the row's actions, then moving it to another account.
    popupMenu()->addAction(ActionBearbeiten);
    popupMenu()->addAction(ActionLoeschen);
    popupMenu()->addSeparator();
    popupMenu()->addMenu(MenuHerkunftZuweisen);
    doubleClickAction = ActionBearbeiten;

    // The kind from the settings, the standard firm account preselected for bank accounts.
    const TGlobal *g = Global();
    TBankkontoTyp art = bktOfflinekonto;
    // Only cash book and interim account are taken over from the settings. Any other value, and
    // missing settings too, leave the page on bank accounts.
    if (g && g->glKonfiguration && g->glKonfiguration->GrundEinstellungen()) {
        const TBankkontoTyp s = g->glKonfiguration->GrundEinstellungen()->StandardKontoartFuerZahlungsuebersicht;
        if (s == bktKassenbuch || s == bktZwischenkonto)
            art = s;
    }
    m_dm.KontoArt = art;
    // Filling a combo box changes its current index. The handlers connected further down check
    // this flag, so that filling does not start a reload for every intermediate state;
    // KontoArtWaehlen and KontoWaehlen set it for the same reason.
    m_fuellen = true;
    KontoArtAuswahl->setCurrentIndex(KontoArtAuswahl->findData(int(art == bktOnlinekonto ? bktOfflinekonto : art)));
    kontenFuellen();
    m_fuellen = false;
    // Only interim accounts move their payments to another account.
    MenuHerkunftZuweisen->menuAction()->setVisible(art == bktZwischenkonto);
    // For the other kinds the submenu is hidden and stays unfilled here; KontoArtWaehlen fills it
    // when the user changes the kind.
    if (art == bktZwischenkonto)
        if (const configuration::TBankKonten *k = eigeneBankKonten())
            k->MenuItemFuerHerkunftsZuweisungFuellen(MenuHerkunftZuweisen);
    connect(KontoArtAuswahl, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_fuellen)
            KontoArtWaehlen(TBankkontoTyp(KontoArtAuswahl->currentData().toInt()));
    });
    connect(KontoAuswahl, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_fuellen)
            KontoWaehlen(KontoAuswahl->currentData().toInt());
    });
    // Every payment counted from the kept number; a period counts its own rows.
    m_dm.model()->setKnownCount([this]() -> qint64 { return m_dm.GehalteneAnzahl; });
    finishSetup();
    summenAnzeigen();
    PositionenAnzeigen();
    ActionsDeAktivieren();
}

TFR_Zahlungseingaenge01::~TFR_Zahlungseingaenge01()
{
    // The filter start callback captured this page. It is removed under the window remembered at
    // construction, so that a later start of filtering does not call a page that is gone.
    if (TTabellenfilter *r = glTabellenfilter())
        r->LoescheFilterStartEvent(m_host);
    TabellenfilterZeitraumFrameFreigeben(periodPanel());
}

void TFR_Zahlungseingaenge01::kontenFuellen()
{
    // Expects m_fuellen to be set by the caller, because clearing and adding both move the current
    // index. The account is reset at the same time, so without account settings or without a
    // matching account the page is left with KontoID 0 instead of the previous account.
    KontoAuswahl->clear();
    m_dm.KontoID = 0;
    const configuration::TBankKonten *k = eigeneBankKonten();
    if (!k)
        return;
    const std::int32_t standard = k->StandardFirmenKonto().Id;
    int auswahl = -1;
    for (const configuration::TBankKonto &konto : k->EigeneKonten()) {
        if (!kontoPasst(konto, m_dm.KontoArt))
            continue;
        KontoAuswahl->addItem(konto.Bezeichnung, int(konto.Id));
        // The firm's standard account is preselected only among bank accounts; the position is
        // that of the item just added. If it is not in the list, the first entry is taken.
        if (m_dm.KontoArt == bktOfflinekonto && konto.Id == standard)
            auswahl = KontoAuswahl->count() - 1;
    }
    if (KontoAuswahl->count() > 0) {
        KontoAuswahl->setCurrentIndex(auswahl >= 0 ? auswahl : 0);
        m_dm.KontoID = KontoAuswahl->currentData().toInt();
    }
}

void TFR_Zahlungseingaenge01::beforeOpen()
{
    // The order is fixed: the statement creates the placeholders, ParameterSetzen fills them and
    // keeps the period values, and the count uses both. Counting earlier would work with the
    // bounds of the opening before.
    m_dm.AbfrageAufbauen();
    m_dm.ParameterSetzen();
    m_dm.GehalteneAnzahlLesen();
}

void TFR_Zahlungseingaenge01::FrameAktualisieren(int Aktualisierungsart, int AktuelleDatensatzID)
{
    // The base reload comes first because sums and lines are read for the state it leaves behind.
    // Callers on this page pass 1 after a new payment, 2 after a change, 3 after deleting or
    // moving, each with the ID to return to or 0, and 4 for a reload after a change of account,
    // period or columns.
    ListPageFrame::FrameAktualisieren(Aktualisierungsart, AktuelleDatensatzID);
    summenAnzeigen();
    PositionenAnzeigen();
}

void TFR_Zahlungseingaenge01::summenAnzeigen()
{
    m_dm.SummenBerechnen();
    const QString format = QStringLiteral("dd.MM.yyyy");
    // The captions name a date only where the period really cuts something off. March 2024 gives
    // an opening balance as of 01.03.2024 and a closing balance as of 31.03.2024, while the widest
    // period shows both captions without dates.
    const bool mitAnfang = m_dm.ZeitraumVon() > FruehestesDatum;
    const bool mitEnde = m_dm.ZeitraumBis() < SpaetestesDatum;
    LabelAnfangssaldoText->setText(mitAnfang ? texte::AnfangssaldoAm.arg(m_dm.ZeitraumVon().toString(format)) : texte::Anfangssaldo);
    LabelEndsaldoText->setText(mitEnde ? texte::EndsaldoAm.arg(m_dm.ZeitraumBis().toString(format)) : texte::Endsaldo);
    LabelAnfangssaldo->setText(geld(m_dm.Anfangssaldo));
    LabelEinnahmen->setText(texte::SummeMitNichtZugeordnet.arg(geld(m_dm.SummeEinnahmen), geld(m_dm.SummeEinnahmenNichtZugeordnet)));
    LabelAusgaben->setText(texte::SummeMitNichtZugeordnet.arg(geld(m_dm.SummeAusgaben), geld(m_dm.SummeAusgabenNichtZugeordnet)));
    LabelEndsaldo->setText(geld(m_dm.Endsaldo));
}

void TFR_Zahlungseingaenge01::VorgangsZahlungenVerwalten(int Zeile)
{
    // A row without a line behind it is ignored; the list may be empty while the table is being
    // refilled.
    if (Zeile < 0 || Zeile >= m_angezeigtePositionen.size())
        return;
    // Copied, not referenced: the refresh at the end rebuilds m_angezeigtePositionen, and the
    // payment ID is still needed for that call.
    const TZahlungslistenPosition p = m_angezeigtePositionen.at(Zeile);
    // As with the names, the invoice goes before the credit note. A line that belongs to neither
    // gives -1, and the double click does nothing.
    const TVorgangsArt art = p.RechnungsID > 0 ? VorgangsArtRechnung : p.GutschriftsID > 0 ? VorgangsArtGutschrift : TVorgangsArt(-1);
    if (art < 0)
        return;
    // The page is disabled while the other window works on the document and enabled again whatever
    // the result. Only result 0 leads to a reload, which returns to the payment the line belongs
    // to.
    FrameAktivieren(false);
    const std::uint8_t ergebnis =
        ZahlungenZuVorgangAusListeVerwalten(m_dm.connection(), art == VorgangsArtRechnung ? p.RechnungsID : p.GutschriftsID, art);
    FrameAktivieren(true);
    if (ergebnis == 0)
        FrameAktualisieren(2, p.ZahlungsID);
}

void TFR_Zahlungseingaenge01::PositionenAnzeigen()
{
    // Table and m_angezeigtePositionen are emptied together before any early return. Otherwise,
    // without a focused payment, the lines of the previous one would remain and a double click
    // would open its document.
    PositionenTabelle->setRowCount(0);
    m_angezeigtePositionen.clear();
    grid::GridView *v = view();
    if (!v)
        return;
    int zeile = v->focusedRowIndex();
    // A group row: the lines of its first payment.
    while (zeile >= 0 && zeile < v->rowCount() && v->rowKind(zeile) == grid::RowKind::Group)
        ++zeile;
    // Reached with -1 when no row has the focus, or with the row count when only group rows
    // followed; in both cases the table stays empty.
    if (zeile < 0 || zeile >= v->rowCount())
        return;
    const std::int32_t id = v->value(zeile, v->columnByFieldName(QStringLiteral("ID"))).toInt();
    // The type of the payment decides both the header and which number is shown, for all its lines
    // alike: credit note numbers for an expense, invoice numbers for an income.
    const bool ausgabe = v->value(zeile, v->columnByFieldName(QStringLiteral("PAYMENT_TYPE"))).toInt() == ztAusgabe;
    PositionenTabelle->horizontalHeaderItem(4)->setText(ausgabe ? texte::SpalteGutschriftNr : texte::SpalteRechnungNr);
    const QVector<TZahlungslistenPosition> positionen = m_dm.PositionenZuZahlung(id);
    m_angezeigtePositionen = positionen;
    PositionenTabelle->setRowCount(int(positionen.size()));
    for (int i = 0; i < positionen.size(); ++i) {
        const TZahlungslistenPosition &p = positionen[i];
        const QStringList werte = {p.Sachbearbeiter,
                                   p.Datum.isValid() ? p.Datum.toString(QStringLiteral("dd.MM.yyyy")) : QString(),
                                   geld(p.Betrag),
                                   BetragsArtZuText(p.BetragsArt),
                                   ausgabe ? p.GutschriftsNummer : p.RechnungsNummer,
                                   p.Name,
                                   p.Vorname};
        for (int s = 0; s < werte.size(); ++s)
            PositionenTabelle->setItem(i, s, new QTableWidgetItem(werte[s]));
    }
}

void TFR_Zahlungseingaenge01::ActionsDeAktivieren()
{
    // The page's own rules follow the base class so that they have the last word. The actions are
    // used without a check, so this can run only after the constructor has created them.
    ListPageFrame::ActionsDeAktivieren();
    const bool zeilen = recordCount() > 0;
    // A new payment can be recorded in an empty list too; everything else needs at least one row.
    ActionNeu->setEnabled(true);
    ActionBearbeiten->setEnabled(zeilen);
    ActionLoeschen->setEnabled(zeilen);
    ActionKontoauszug->setEnabled(zeilen);
    MenuHerkunftZuweisen->setEnabled(zeilen);
    if (furtherFunctionsAction())
        furtherFunctionsAction()->setEnabled(zeilen);
}

void TFR_Zahlungseingaenge01::FrameAktivieren(bool Aktiv)
{
    // Only disabling is added here, after the base class, so the page's own actions are off while
    // an editor or document window is open. Enabling them is not done in this method.
    ListPageFrame::FrameAktivieren(Aktiv);
    if (!Aktiv)
        for (QAction *a : {ActionNeu, ActionBearbeiten, ActionLoeschen, ActionKontoauszug})
            a->setEnabled(false);
}

void TFR_Zahlungseingaenge01::Filtern(const TZeitraumGrenzen &Grenzen)
{
    m_dm.Zeitraum = Grenzen;
    // A filter set in the grid belongs to the previous selection and is dropped with it. Both this
    // and giving up the focus have to come before the reload.
    view()->clearFilter();
    // The list starts at its first row: looking for the payment focused before read every payment
    // of a period it is not in.
    view()->setFocusedRowIndex(-1);
    FrameAktualisieren(4, 0);
    // Focusing the first row has its lines shown through the focus handler; an empty list keeps no
    // focus.
    if (view()->rowCount() > 0)
        view()->setFocusedRowIndex(0);
}

void TFR_Zahlungseingaenge01::KontoArtWaehlen(TBankkontoTyp Art)
{
    m_dm.KontoArt = Art;
    // The combo box is set as well, because the kind may be passed in by a caller other than the
    // box itself. The flag keeps this and the refilling of the accounts from triggering
    // KontoWaehlen, so the list loads just once, at the end.
    m_fuellen = true;
    KontoArtAuswahl->setCurrentIndex(KontoArtAuswahl->findData(int(Art)));
    kontenFuellen();
    m_fuellen = false;
    // Interim accounts move their payments to the others.
    const configuration::TBankKonten *k = eigeneBankKonten();
    if (k)
        k->MenuItemFuerHerkunftsZuweisungFuellen(MenuHerkunftZuweisen);
    MenuHerkunftZuweisen->menuAction()->setVisible(Art == bktZwischenkonto);
    // The period is handed back unchanged; the call is made for its reload with the newly chosen
    // account.
    Filtern(m_dm.Zeitraum);
}

void TFR_Zahlungseingaenge01::KontoWaehlen(std::int32_t KontoID)
{
    m_fuellen = true;
    const int i = KontoAuswahl->findData(int(KontoID));
    if (i >= 0)
        KontoAuswahl->setCurrentIndex(i);
    m_fuellen = false;
    // An account that is not offered for the current kind sets 0, and the list then loads without
    // an account instead of showing payments that do not match the combo box.
    m_dm.KontoID = i >= 0 ? KontoID : 0;
    Filtern(m_dm.Zeitraum);
}

void TFR_Zahlungseingaenge01::ZahlungNeu()
{
    if (!rechtZahlungseingaenge(QStringLiteral("xZahlungen_Neu")))
        return;
    // A payment needs an account to be booked on. KontoID is 0 when kontenFuellen found none for
    // the kind, and the hint names that kind.
    if (m_dm.KontoID == 0) {
        MeldungHinweis(texte::KeineKontenZuKontoArt.arg(kontoArtText(m_dm.KontoArt)));
        return;
    }
    if (!zahlungsEditorAufruf()) {
        MeldungHinweis(texte::ZahlungseditorFehlt);
        return;
    }
    FrameAktivieren(false);
    const std::int32_t id = zahlungsEditorAufruf()(0, m_dm.KontoID);
    FrameAktivieren(true);
    // An ID of 0 or below means that nothing was saved, so the list is left as it is; otherwise
    // the reload looks for the new payment.
    if (id > 0)
        FrameAktualisieren(1, id);
}

void TFR_Zahlungseingaenge01::ZahlungBearbeiten()
{
    if (!rechtZahlungseingaenge(QStringLiteral("xZahlungen_Bearbeiten")))
        return;
    const std::int32_t id = focusedId();
    // No payment has the focus, for instance in an empty list.
    if (id <= 0)
        return;
    if (!zahlungsEditorAufruf()) {
        MeldungHinweis(texte::ZahlungseditorFehlt);
        return;
    }
    FrameAktivieren(false);
    const std::int32_t gespeichert = zahlungsEditorAufruf()(id, m_dm.KontoID);
    FrameAktivieren(true);
    if (gespeichert > 0)
        FrameAktualisieren(2, gespeichert);
}

void TFR_Zahlungseingaenge01::ZahlungenLoeschen()
{
    if (!rechtZahlungseingaenge(QStringLiteral("xZahlungen_Loeschen")))
        return;
    // The invoices a payment settled may fall back to open: the user confirms first.
    if (FrageJaNein(texte::ZahlungLoeschenFrage) != ferolt::ui::ButtonYes)
        return;
    // Read after the question has been answered and before the first deletion, so the loop works
    // on a fixed list of IDs while the data changes.
    const QVector<int> ids = selectedIds();
    if (ids.isEmpty())
        return;
    bool nichtAlle = false;
    for (int id : ids) {
        // Every payment gets a transaction of its own. If the second of three cannot be deleted,
        // the first and the third are still gone for good, and only the second is rolled back.
        std::unique_ptr<db::FbTransaction> t = listDeleteTransaction(m_dm.connection());
        t->start();
        // Held by another user: the lock message, nothing is deleted.
        if (hdmZahlungseingaenge().DatenSatzInBearbeitung(t.get(), Tabelle, id, true, false) != 0) {
            t->rollback();
            continue;
        }
        // Starts as a failure and becomes 0 only through ZahlungLoeschen. An exception ends as 254
        // as well, so one failing payment neither commits half its work nor stops the loop.
        std::uint8_t r = 254;
        try {
            r = ZahlungLoeschen(t.get(), id, 1);
        } catch (...) {
            r = 254;
        }
        if (r == 0) {
            t->commit();
        } else {
            // Every result other than 0 is undone. 252 and 248 do so without adding to the closing
            // message; any other code, 254 included, reports that not all payments were deleted.
            t->rollback();
            if (r != 252 && r != 248)
                nichtAlle = true;
        }
        // The lock record is released after commit or rollback, in both outcomes, or the payment
        // would stay marked as being edited.
        hdmZahlungseingaenge().LoescheSperrDatensatz(Tabelle, id);
    }
    if (nichtAlle)
        MeldungFehler(texte::NichtAlleGeloescht);
    // Reloads even if nothing was deleted, which also brings in what other users have changed.
    FrameAktualisieren(3, 0);
}

void TFR_Zahlungseingaenge01::KontoauszugAnzeigen()
{
    if (!rechtZahlungseingaenge(QStringLiteral("xZahlungen_ListeDrucken")))
        return;
    // Collects the IDs of the rows the grid's filter lets through, in the grid's order. They go to
    // the preview beside the cursor, which itself covers all payments of the period, filtered or
    // not.
    QVector<int> ids;
    grid::GridView *v = view();
    grid::GridColumn *idSpalte = v->columnByFieldName(QStringLiteral("ID"));
    for (int i = 0; i < v->recordCount(); ++i)
        ids << v->recordValue(v->filteredRecordIndex(i), idSpalte).toInt();
    if (ids.isEmpty())
        return;
    if (!outputHooks().ListenVorschauAnzeigen)
        return;
    // The page's rows stream through its cursor, which cannot be read a second time: the statement
    // reads the account's payments of the period anew, in the page's order, for its running balance.
    TempCursor c = hdmZahlungseingaenge().HoleFreienTEMPCursor(m_dm.transaction());
    c->sql() << QStringLiteral("select P.ID, P.PAYMENT_DATE, P.PAYMENT_TYPE, P.ASSIGNEMENT_STATE, P.BANKING_ACCOUNTID, P.AMOUNT_LC,")
             << QStringLiteral("P.CALCAMOUNT_LC, P.UNASSIGNED_AMOUNT, P.DOCUMENTNO, P.RECIPIENT_CONTRACTEE, P.CATEGORY,")
             << QStringLiteral("cast(P.PAYMENT_TEXT as varchar(1000)) as PAYMENT_TEXT, P.USERID from MOV_PAYMENTS P")
             << QStringLiteral("where (P.BANKING_ACCOUNTID = :KONTOID) and (P.PAYMENT_TYPE in (1, 2))");
    if (m_dm.Zeitraum.eingeschraenkt)
        c->sql() << QStringLiteral("and (P.PAYMENT_DATE >= :DATE_FROM) and (P.PAYMENT_DATE <= :DATE_TO)");
    c->sql() << QStringLiteral("order by P.PAYMENT_DATE, P.ID");
    // The values come from the page's own query, so the statement has exactly the bounds the list
    // was opened with, including those set for a cleared bound. The date placeholders exist only
    // for a restricted period and are left out otherwise.
    for (const char *p : {"KONTOID", "DATE_FROM", "DATE_TO"})
        if (m_dm.Zeitraum.eingeschraenkt || p == std::string_view("KONTOID"))
            c->param(QLatin1String(p)).setValue(m_dm.query()->param(QLatin1String(p)).value());
    c->open();
    outputHooks().ListenVorschauAnzeigen(m_dm.transaction(), c.get(), nullptr, nullptr, adaZahlungen, aaZeitraumuebersicht,
                                         TReferenzIDs(ids.cbegin(), ids.cend()));
}

void TFR_Zahlungseingaenge01::HerkunftZuweisen(std::int32_t NeueKontoID)
{
    if (!rechtZahlungseingaenge(QStringLiteral("xZahlungen_Bearbeiten")))
        return;
    // A menu entry without account data converts to 0 and must not move anything.
    if (NeueKontoID <= 0)
        return;
    for (int id : selectedIds()) {
        std::unique_ptr<db::FbTransaction> t = listDeleteTransaction(m_dm.connection());
        t->start();
        // Same handling as when deleting: a payment held by another user is skipped with its
        // message, and its lock is left alone.
        if (hdmZahlungseingaenge().DatenSatzInBearbeitung(t.get(), Tabelle, id, true, false) != 0) {
            t->rollback();
            continue;
        }
        bool ok = false;
        try {
            TempCursor c = hdmZahlungseingaenge().HoleFreienTEMPCursor(t.get());
            c->sql() << QStringLiteral("update MOV_PAYMENTS set BANKING_ACCOUNTID = :KONTOID where ID = :ID");
            c->param(QStringLiteral("KONTOID")).setInteger(NeueKontoID);
            c->param(QStringLiteral("ID")).setInteger(id);
            c->execute();
            // Exactly one row must have changed. If the payment has been deleted in the meantime
            // the update hits 0 rows, and the transaction is rolled back like after an exception.
            ok = c->rowsAffected() == 1;
        } catch (...) {
            ok = false;
        }
        if (ok)
            t->commit();
        else
            t->rollback();
        // Released for moved and for failed payments alike, once the transaction has ended.
        hdmZahlungseingaenge().LoescheSperrDatensatz(Tabelle, id);
    }
    FrameAktualisieren(3, 0);
}

// ---------------------------------------------------------------- unit routines

void ZahlungseingaengeFrameVorbereiten() { seite().prepare(); }

QWidget *ZahlungseingaengeFrameAnzeigen(QWidget *Panel)
{
    // An existing frame is only reloaded and returned, and Panel is not used in that case.
    // Otherwise the holder creates the frame in Panel from the prepared data module, and the grid
    // receives the focus; the reload can be left out there because the constructor has just filled
    // the page.
    seite().prepare();
    if (TFR_Zahlungseingaenge01 *f = seite().frame()) {
        f->FrameAktualisieren(4, 0);
        return f;
    }
    TFR_Zahlungseingaenge01 *f =
        seite().show(Panel, [](TFR_ZahlungseingaengeDM &d, QWidget *p) { return new TFR_Zahlungseingaenge01(d, p); });
    f->FokusAufDasGridSetzen();
    return f;
}

void ZahlungseingaengeFrameSchliessen() { seite().close(); }

void ZahlungseingaengeFrameFreigeben() { seite().release(); }

} // namespace ferolt::payments
