/*
 * Carries a deletion from the row list to the final statement and turns the outcome into a status
 * code. DatensaetzeLoeschen drives it: it has LoeschDatensatzListeHolen collect the IDs, marks the
 * locked entries in that list, and has GesperrteDatensaetzeAusschliessen append them as exceptions
 * to the delete text. The list is the state these steps share, so it must be filled and marked
 * before the statement is built. MehrwertSteuerSaetzeLoeschen sits on top, asks its own question
 * and calls the routine once per VAT code. Cursors and queries come from the main data module,
 * without which nothing is deleted.
 */
#include "uUN_DatenbankRoutinen_Loeschen.h"

#include "uFO_HauptdatenModulDM.h"
#include "uUN_Datenbanken.h"
#include "uUN_Global.h"
#include "uUN_Standardmeldungen.h"

#include "platform/core/FeroltException.h"

#include <QApplication>
#include <QGuiApplication>

namespace {

// Shown both when all selected rows are locked (status 254) and when some were left out (status
// 253).
const QString InBearbeitung = QStringLiteral("Ein Datensatz ist noch in Bearbeitung und kann deswegen nicht gelöscht werden.");

bool loeschVerbindungAktiv()
{
    // The checks run from left to right: the connection is asked for its state after the global
    // object and the data module are known to exist.
    TGlobal *global = Global();
    return global && TFO_HauptdatenModulDM::instance() && global->glDatenbanken->dbAktiveDatenbank->IstVerbunden();
}

// Shows the hourglass while a deletion runs, unless another cursor is already shown.
struct Sanduhr
{
    // True when this object set the cursor itself. Qt stacks override cursors, so restoring
    // without having set one would remove somebody else's.
    bool gesetzt = false;
    Sanduhr()
    {
        // The cast yields null without an application object or in a pure console application,
        // where there is no cursor to set.
        if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()) && !QGuiApplication::overrideCursor()) {
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
            gesetzt = true;
        }
    }
    ~Sanduhr()
    {
        if (gesetzt)
            QGuiApplication::restoreOverrideCursor();
    }
};

} // namespace

void LoeschOptionenSetzen(TLoeschOptionen &Optionen, bool Schalter1, bool Nachfragen, bool MeldungenAnzeigen,
                          bool Schalter4, bool OhneSperrpruefung)
{
    Optionen.Schalter1 = Schalter1;
    Optionen.Nachfragen = Nachfragen;
    Optionen.MeldungenAnzeigen = MeldungenAnzeigen;
    Optionen.Schalter4 = Schalter4;
    Optionen.OhneSperrpruefung = OhneSperrpruefung;
}

void LoeschOptionenOhneSperrpruefungSetzen(TLoeschOptionen &Optionen, bool Schalter1, bool Nachfragen)
{
    // The lock test is skipped and messages stay off, so DatensaetzeLoeschen then works with an
    // empty list and can return neither 253 nor 254.
    LoeschOptionenSetzen(Optionen, Schalter1, Nachfragen, false, false, true);
}

int AnzahlGesperrterDatensaetze(const TLoeschDatensatzListe &Liste)
{
    int n = 0;
    for (const TLoeschDatensatz &e : Liste)
        n += e.Gesperrt ? 1 : 0;
    return n;
}

std::uint8_t LoeschDatensatzListeHolen(db::FbTransaction *Transaktion, const QString &Tabelle, const QString &Bedingung,
                                       TLoeschDatensatzListe &Liste)
{
    // Cleared before the checks, so that a failing call never leaves entries of an earlier one
    // behind.
    Liste.clear();
    if (Tabelle.trimmed().isEmpty() || !TFO_HauptdatenModulDM::instance())
        return 255;
    try {
        TempCursor c = TFO_HauptdatenModulDM::instance()->HoleFreienTEMPCursor(Transaktion);
        c->setParamCheck(false);
        c->sql() << QStringLiteral("select ID") << QStringLiteral("from ") + Tabelle;
        if (!Bedingung.trimmed().isEmpty())
            c->sql() << QStringLiteral("where ") + Bedingung;
        c->open();
        for (; !c->eof(); c->next())
            Liste.push_back(TLoeschDatensatz{c->fieldByIndex(0).asInteger(), false});
    } catch (const FeroltException &) {
        // An error while reading may come after some rows were added; a partial list would make
        // untested rows look as if they did not exist.
        Liste.clear();
        return 254;
    }
    return Liste.empty() ? 253 : 0;
}

bool GesperrteDatensaetzeAusschliessen(const TLoeschDatensatzListe &Liste, db::FbQuery *Query)
{
    if (!Query || Query->sql().isEmpty() || Liste.empty())
        return false;
    QString offen;
    int zaehler = 0;
    for (const TLoeschDatensatz &e : Liste) {
        if (!e.Gesperrt)
            continue;
        // The line is flushed when the eleventh entry arrives, not after the tenth, and the rest
        // follows after the loop. With 12 locked IDs the first line gets ten exclusions and the
        // second gets two.
        if (zaehler % 10 == 0 && !offen.trimmed().isEmpty()) {
            Query->sql() << offen;
            offen.clear();
            zaehler = 0;
        }
        offen = QStringLiteral("%1 and (ID <> %2)").arg(offen).arg(e.ID);
        ++zaehler;
    }
    if (!offen.trimmed().isEmpty())
        Query->sql() << offen;
    // Also true when no entry is locked and the statement was left as it was.
    return true;
}

std::uint8_t DatensaetzeLoeschen(db::FbTransaction *Transaktion, const QString &Tabelle, const QString &Bedingung,
                                 const TLoeschOptionen &Optionen)
{
    QString loeschBedingung = Bedingung;
    loeschBedingung.remove(QLatin1Char(';'));
    if (!loeschVerbindungAktiv())
        return 255;
    Sanduhr sanduhr;
    TFO_HauptdatenModulDM &dm = *TFO_HauptdatenModulDM::instance();
    // Without a transaction from the caller the deletion runs in the data module's main
    // transaction. This function neither commits nor rolls back.
    db::FbTransaction *t = Transaktion ? Transaktion : &dm.IB_TransactionMain;

    TLoeschDatensatzListe liste;
    if (!Optionen.OhneSperrpruefung) {
        const std::uint8_t status = LoeschDatensatzListeHolen(t, Tabelle, Bedingung, liste);
        // Rows that could not be looked at for locks are not deleted.
        if (status == 254 || status == 255)
            return 252;
        for (TLoeschDatensatz &e : liste) {
            // A result above 0 marks the row as locked. For the others the lock record is removed
            // through the data module before the delete runs.
            if (dm.DatenSatzInBearbeitung(t, Tabelle, e.ID, false, false) > 0)
                e.Gesperrt = true;
            else
                dm.LoescheSperrDatensatz(Tabelle, e.ID);
        }
    }
    // Without the lock test the list is empty and this is 0, which leads to a plain delete and
    // status 1.
    const int gesperrt = AnzahlGesperrterDatensaetze(liste);
    // The empty list is excluded because 0 locked of 0 rows would otherwise count as "all locked"
    // and return 254 instead of 1.
    if (!Optionen.OhneSperrpruefung && !liste.empty() && gesperrt == int(liste.size())) {
        if (Optionen.MeldungenAnzeigen)
            MeldungHinweis(InBearbeitung);
        return 254;
    }
    if (Optionen.Nachfragen && FrageDatenLoeschen() == ferolt::ui::ButtonNo)
        return 0;

    TempQuery q = dm.HoleFreieTEMPQuery(t);
    q->setParamCheck(false);
    q->setReadOnly(false);
    q->sql() << QStringLiteral("delete from ") + Tabelle;
    if (!Bedingung.isEmpty())
        // Bracketed so that an OR in the caller's condition cannot escape the lock exclusions below.
        q->sql() << QStringLiteral("where (") + loeschBedingung + QStringLiteral(")");
    if (gesperrt > 0) {
        // Without a condition the exclusions need a "where" of their own.
        if (Bedingung.isEmpty())
            q->sql() << QStringLiteral("where (1 = 1)");
        // The exclusions begin with "and", so a where clause must already stand in the statement
        // at this point.
        GesperrteDatensaetzeAusschliessen(liste, q.get());
    }
    try {
        q->execute();
    } catch (const FeroltException &) {
        // The query is borrowed from the data module, so its read-only setting is put back on the
        // failure path as well as after success.
        q->setReadOnly(true);
        return 252;
    }
    q->setReadOnly(true);
    if (gesperrt == 0)
        return 1;
    if (Optionen.MeldungenAnzeigen)
        MeldungHinweis(InBearbeitung);
    return 253;
}

bool MehrwertSteuerSaetzeLoeschen(db::FbTransaction *Transaktion, int ID, const TAusgewaehlteZeilen *Auswahl)
{
    TLoeschOptionen optionen;
    // The lock test stays on, while question and messages are off: this function asks once itself
    // and sums up the failures at the end.
    LoeschOptionenSetzen(optionen, true, false, false, false, false);
    const QString tabelle = QStringLiteral("SUP_VATCODES");
    if (ID >= 1) {
        if (FrageDatenLoeschen() != ferolt::ui::ButtonYes)
            return false;
        // Only status 1 counts as deleted. A row that another user is editing gives 254 and
        // therefore false.
        return DatensaetzeLoeschen(Transaktion, tabelle, QStringLiteral("ID = %1").arg(ID), optionen) == 1;
    }
    if (!Auswahl || Auswahl->ErsteSpalte.isEmpty())
        return false;
    if (FrageJaNein(QStringLiteral("Möchten Sie die ausgewählten Mehrwertsteuer-Sätze wirklich löschen?")) != ferolt::ui::ButtonYes)
        return false;
    int geloescht = 0;
    int nichtGeloescht = 0;
    for (int i = 0; i < Auswahl->ErsteSpalte.size(); ++i) {
        bool ok = false;
        const int zeilenID = Auswahl->ErsteSpalte.at(i).toString().trimmed().toInt(&ok);
        // A row without a usable ID is skipped and enters neither counter; the comparison after
        // the loop still notices it.
        if (!ok || zeilenID <= 0)
            continue;
        // A value of -1 marks a system row, which is refused without touching the database.
        // IstSystem may be shorter than the ID list, hence the bounds check.
        if (Auswahl->HatSystemSpalte && i < Auswahl->IstSystem.size() && Auswahl->IstSystem.at(i).toInt() == -1) {
            ++nichtGeloescht;
            continue;
        }
        if (DatensaetzeLoeschen(Transaktion, tabelle, QStringLiteral("ID = %1").arg(zeilenID), optionen) == 1)
            ++geloescht;
        else
            ++nichtGeloescht;
    }
    // Measured against all selected rows. With three rows, two deleted and one without a usable
    // ID, 2 < 3 holds while nichtGeloescht is 0, so the general message appears.
    if (geloescht < Auswahl->ErsteSpalte.size()) {
        if (nichtGeloescht == 0)
            MeldungHinweis(QStringLiteral("Es konnten nicht alle Mehrwertsteuer-Sätze gelöscht werden."));
        else if (nichtGeloescht == 1)
            MeldungHinweis(QStringLiteral("Es konnte ein Mehrwertsteuer-Satz nicht gelöscht werden."));
        else
            MeldungHinweis(QStringLiteral("%1 Mehrwertsteuer-Sätze konnten nicht gelöscht werden.").arg(nichtGeloescht));
    }
    return geloescht > 0;
}
