#include "uFR_Gutschriften01.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "02_Bewegungsdaten/10_Zahlungen/uUN_ZahlungenLoeschen.h"
#include "documents/model/DocumentKindTraits.h"
#include "documents/model/uUN_RechnungsAbfragen.h"
#include "documents/processing/uUN_VorgangsHistorie.h"
#include "platform/db/FbQuery.h"
#include "platform/ui/DialogSeam.h"

#include <algorithm>

namespace ferolt::creditnotes {

namespace {

ListPageHolder<TFR_GutschriftenDM, TFR_Gutschriften01> &seite()
{
    static ListPageHolder<TFR_GutschriftenDM, TFR_Gutschriften01> h;
    return h;
}

} // namespace

TFR_GutschriftenDM::TFR_GutschriftenDM() : documenteditors::DocumentListData(*documents::VorgangsArtTraits(4)) {}

TFR_Gutschriften01::TFR_Gutschriften01(TFR_GutschriftenDM &data, QWidget *parent) : documenteditors::DocumentListFrame(data, parent) {}

bool TFR_Gutschriften01::deleteConfirmed(const QVector<int> &Ids)
{
    const bool eine = Ids.size() == 1;
    const int niedrigste = *std::min_element(Ids.begin(), Ids.end());
    // Later credit notes beyond the chosen ones leave a gap in the numbers.
    m_lueckenGewarnt = documents::AnzahlSpaetererGutschriften(nullptr, niedrigste, {}) > Ids.size() - 1;
    const QString frage = eine ? QStringLiteral("Möchten Sie die ausgewählte Gutschrift wirklich löschen?")
                               : QStringLiteral("Möchten Sie die ausgewählten Gutschriften wirklich löschen?");
    QString text = frage;
    if (m_lueckenGewarnt)
        text = (eine ? QStringLiteral("Achtung: dadurch, dass nach der ausgewählten Gutschrift weitere Gutschriften erstellt wurden, "
                                      "kann es durch diese Aktion zu Lücken in den Gutschriftsnummern kommen.")
                     : QStringLiteral("Achtung: dadurch, dass nach den ausgewählten Gutschriften weitere Gutschriften erstellt wurden, "
                                      "kann es durch diese Aktion zu Lücken in den Gutschriftsnummern kommen.")) +
               QStringLiteral("\r\n\r\n") + frage;
    return FrageJaNein(text) == ferolt::ui::ButtonYes;
}

bool TFR_Gutschriften01::beforeRowDelete(db::FbTransaction *Transaktion, int ID)
{
    {
        db::FbQuery q(dm().connection(), Transaktion);
        q.sql() << QStringLiteral("select CREDITNO from MOV_CREDITS where (ID = :ID)");
        q.param(QStringLiteral("ID")).setInteger(ID);
        q.open();
        m_nummer = q.eof() ? QString() : q.fieldByIndex(0).asString();
    }
    std::int32_t gesperrt = 0;
    const std::uint8_t r = payments::ZahlungenZuVorgangLoeschen(Transaktion, ID, 4, false, gesperrt, false);
    // A credit note whose payments cannot go stays with them (no payment lines of a vanished one).
    if (r == 254) {
        MeldungDatensatzGesperrt(QStringLiteral("Die Gutschrift %1 kann nicht gelöscht werden, da eine ihrer Zahlungen von einem "
                                                "anderen Benutzer gesperrt ist.")
                                     .arg(m_nummer),
                                 QStringLiteral("MOV_PAYMENTS"), gesperrt, false);
        return false;
    }
    return r == 0;
}

void TFR_Gutschriften01::afterRowDelete(db::FbTransaction *Transaktion, int ID)
{
    processing::TVorgangshistorieEintrag e;
    e.VorgangsArt = 4;
    e.VorgangsID = ID;
    e.VorgangsNummer = m_nummer;
    if (m_lueckenGewarnt) {
        e.EintragsTyp = etvhWarnungNummernkreisLuecken;
        e.EintragsGrund = QStringLiteral("Mögliche Lücken im Nummernkreis");
        processing::VorgangshistorieEintragSchreiben(e, Transaktion);
    }
    e.EintragsTyp = etvhLoeschung;
    e.EintragsGrund.clear();
    processing::VorgangshistorieEintragSchreiben(e, Transaktion);
}

void GutschriftenListeVorbereiten() { seite().prepare(); }

QWidget *GutschriftenListeAnzeigen(db::FbTransaction *Transaktion, QWidget *Panel, int StatusFilter)
{
    return documenteditors::documentListAnzeigen(seite(), Transaktion, Panel, StatusFilter);
}

void GutschriftenListeSchliessen() { seite().close(); }

void GutschriftenListeFreigeben() { seite().release(); }

TFR_Gutschriften01 *GutschriftenFrame() { return seite().frame(); }

TFR_GutschriftenDM *GutschriftenDaten() { return seite().data(); }

} // namespace ferolt::creditnotes
