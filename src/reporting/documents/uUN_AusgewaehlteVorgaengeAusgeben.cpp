#include "uUN_AusgewaehlteVorgaengeAusgeben.h"

#include "uFR_VorgangsdruckVorgangDM.h"
#include "uUN_Briefpapier.h"
#include "uUN_ExportAusgabeVorgang.h"
#include "uUN_Vorgangsdruck.h"
#include "uUN_VorgangsdruckVorgang.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/AdvGlassButtonFerolt.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_FortschrittsAnzeige01.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Konfiguration.h"
#include "configuration/Konfiguration.h"
#include "configuration/uUN_AusgabeEinstellungen.h"
#include "platform/ui/EnterAsTab.h"
#include "reporting/uUN_Reportvorlage.h"
#include "reporting/uUN_Reportvorlagen.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QLabel>
#include <QRadioButton>
#include <QSet>
#include <algorithm>
#include <QVBoxLayout>

namespace ferolt::reporting {

TFO_ProformarechnungOptionenAnzeigen01::TFO_ProformarechnungOptionenAnzeigen01(QWidget *Parent)
    : FeroltForm(Parent, Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowContextHelpButtonHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("FO_ProformarechnungOptionenAnzeigen01"));
    setWindowTitle(QStringLiteral("Proforma-Druck"));
    auto *l = new QVBoxLayout(this);
    auto *gruppe = new QGroupBox(QStringLiteral("Optionen"), this);
    auto *g = new QVBoxLayout(gruppe);
    auto *text = new QLabel(
        QStringLiteral("In den von Ihnen ausgewählten Vorgängen ist eine oder mehrere Rechnungen bzw. Gutschriften enthalten, die noch "
                       "nicht ausgegeben wurden.\n\nIn so einem Fall besteht die Möglichkeit, diese Vorgänge als Proforma-Rechnung bzw. "
                       "Proforma-Gutschrift auszugeben. Dabei enthält der Ausdruck oder die Exportdatei einen entsprechenden Aufdruck und die "
                       "Vorgangsnummer wird ausgeblendet.\n\nSollen die nicht ausgegebenen Rechnungen bzw. Gutschriften der aktuellen "
                       "Auswahl als Proforma ausgegeben werden? Die vordefinierte Option in dieser Maske hängt von der entsprechenden "
                       "Einstellung in der Konfiguration ab."),
        gruppe);
    text->setWordWrap(true);
    g->addWidget(text);
    m_ja = new QRadioButton(QStringLiteral("Ja, nicht ausgegebene Rechnungen bzw. Gutschriften als Proforma ausgeben"), gruppe);
    m_ja->setObjectName(QStringLiteral("cxRadioButtonOption1"));
    m_nein = new QRadioButton(QStringLiteral("Nein, nicht ausgegebene Rechnungen bzw. Gutschriften normal ausgeben"), gruppe);
    m_nein->setObjectName(QStringLiteral("cxRadioButtonOption2"));
    g->addWidget(m_ja);
    g->addWidget(m_nein);
    l->addWidget(gruppe);
    // Only the invoices' preselection decides, also for a selection of credit notes.
    const TKonfiguration *k = Global() ? Global()->glKonfiguration.get() : nullptr;
    const bool vor = k && k->ProformaRechnungsdruck() && k->ProformaRechnungsdruck()->prdAktiviert;
    (vor ? m_ja : m_nein)->setChecked(true);

    auto *unten = new QHBoxLayout;
    unten->addStretch(1);
    auto *ok = new QAction(QStringLiteral("Ok"), this);
    ok->setObjectName(QStringLiteral("ActionUebernehmen"));
    ok->setShortcut(Qt::Key_F10);
    auto *abbrechen = new QAction(QStringLiteral("Abbrechen"), this);
    abbrechen->setObjectName(QStringLiteral("ActionAbbrechen"));
    abbrechen->setShortcut(Qt::Key_F11);
    addActions({ok, abbrechen});
    m_ok = new TAdvGlassButtonFerolt(ok->text(), this);
    m_abbrechen = new TAdvGlassButtonFerolt(abbrechen->text(), this);
    unten->addWidget(m_ok);
    unten->addWidget(m_abbrechen);
    l->addLayout(unten);
    connect(m_ok, &QPushButton::clicked, ok, &QAction::trigger);
    connect(m_abbrechen, &QPushButton::clicked, abbrechen, &QAction::trigger);
    connect(ok, &QAction::triggered, this, [this] { OkAusfuehren(); });
    connect(abbrechen, &QAction::triggered, this, [this] { done(QDialog::Rejected); });
    ferolt::ui::EnterAsTab::install(this);
}

void TFO_ProformarechnungOptionenAnzeigen01::done(int r)
{
    // Any way of closing notes the option; only "Ok" makes it the answer.
    m_gewaehlt = m_ja->isChecked() ? 1 : m_nein->isChecked() ? 2 : 0;
    m_ergebnis = r == QDialog::Accepted ? m_gewaehlt : 0;
    FeroltForm::done(r);
}

void TFO_ProformarechnungOptionenAnzeigen01::OkAusfuehren() { done(QDialog::Accepted); }

std::function<int()> &proformaOptionenErsatz()
{
    static std::function<int()> f;
    return f;
}

int ProformaOptionenAnzeigen()
{
    if (const auto &f = proformaOptionenErsatz())
        return f();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    TFO_ProformarechnungOptionenAnzeigen01 d(QApplication::activeWindow());
    QApplication::restoreOverrideCursor();
    d.exec();
    return d.Ergebnis();
}

namespace {

bool proformaArt(const TVorschauVorgaenge &e) { return (e.Art == 3 || e.Art == 4) && !e.Ausgegeben; }

} // namespace

int AusgewaehlteVorgaengeAusgeben(db::FbTransaction *Transaktion, TVorschauVorgangsListe &Liste, TExportAusgabeArt AusgabeArt,
                                  int ProformaBehandlung, const ::TVorgangsdruckSperrEvent &NachAusgabe)
{
    if (Liste.isEmpty() || (AusgabeArt != eaaDirektdruck && AusgabeArt != eaaPDF_Voreinstellung))
        return 255;
    const bool proformaEnthalten = std::any_of(Liste.cbegin(), Liste.cend(), proformaArt);
    bool proforma = false;
    if (proformaEnthalten) {
        if (ProformaBehandlung == 2) {
            const int antwort = ProformaOptionenAnzeigen();
            if (antwort == 0)
                return 255;
            proforma = antwort == 1;
        } else {
            proforma = ProformaBehandlung == 1;
        }
    }
    // The progress window and the print module go on every way out.
    struct Aufraeumen
    {
        ~Aufraeumen()
        {
            FortschrittsAnzeigeBeenden();
            VorgangsdruckVorgangDatenmodulFreigeben();
        }
    } aufraeumen;
    FortschrittsAnzeigeStarten(QStringLiteral("Ausgewählte Vorgänge werden gedruckt..."), QStringLiteral("Vorbereiten..."), false,
                               double(Liste.size() + 1), true);

    TFR_VorgangsdruckVorgangDM &m = VorgangsdruckVorgangDatenmodulErzeugen();
    // Templates and letterheads are read once, for the first entry.
    TVorgangsdruckAuftrag erster = TVorgangsdruckAuftrag::ZuEintrag(Transaktion, Liste.first());
    erster.ProformaVorgaengeEnthalten = proformaEnthalten;
    m.Vorbereiten(erster);
    int ergebnis = 255;
    QSet<int> verweigert;
    QSet<QString> vergebeneNamen;
    for (int i = 0; i < Liste.size(); ++i) {
        // A cancel in the progress window stops before the next entry; what was output stays.
        if (FortschrittAbgebrochen)
            break;
        TVorschauVorgaenge &e = Liste[i];
        if (verweigert.contains(e.Art))
            continue;
        TVorgangsdruckAuftrag a = TVorgangsdruckAuftrag::ZuEintrag(Transaktion, e);
        a.ProformaVorgaengeEnthalten = proformaEnthalten;
        a.DruckvorlagenID = e.ZuletztAngezeigteVorlagenID;
        m.NeuAusrichten(a);
        // Each kind's right when its first entry is reached; the message once per kind (a mixed
        // selection of an evaluation must not print the kinds the user may not put out).
        if (!m.pub_AusgabeBenutzerrechtErteilt()) {
            verweigert.insert(e.Art);
            continue;
        }
        const bool eigenesProforma = proforma && proformaArt(e);
        if (m.pub_ProformaDruck != eigenesProforma) {
            m.pub_ProformaDruck = eigenesProforma;
            m.pub_HauptdatenNachAenderungDerProformadruckoptionNeuHolen(0, 0);
        }
        FortschrittsAnzeigeAktualisieren(m.pub_DateinamenFuerDenExportZusammensetzen(), true, i + 2);
        if (FortschrittAbgebrochen)
            break;
        if (!m.VorgangsDruckvorlagenGefunden)
            continue;
        const std::int8_t geladen = m.pub_VorgangsReportNeuLaden();
        // A template file gone since the templates were read ends the run; one that does not
        // load (its message shown) costs only its entry, not the report of the previous one.
        if (geladen == -1)
            break;
        if (geladen != 0)
            continue;
        m.BriefpapierEntfernen();
        // A letterhead that did not load said so once; the documents after it go out without it.
        const TReportvorlage *papier = m.BriefpapierDruckvorlagenGefunden
                                           ? m.VorgangsdruckVorgang->vdvBriefpapier->bfpBriefpapierVorlagen->AktuelleReportvorlage()
                                           : nullptr;
        bool mitBriefpapier = false;
        if (papier && (papier->ID() == 0 || papier->ID() != m.pub_IDDesNichtGeladenenBriefpapiers)) {
            mitBriefpapier = m.BriefpapierHinzuschaltenUndLaden() >= 0;
            if (!mitBriefpapier)
                m.BriefpapierEntfernen();
        }
        if (!m.pub_RechnungslimitAuswertungInOrdnung() || !m.pub_AusgabeImZusammenhangMitLeerenVorgaengenMoeglich())
            continue;
        m.ProformaFlagUebertragen();
        const TReportvorlage *v = m.VorgangsdruckVorgang->vdvVorgangsdruck->vdVorgangsDruckvorlagen->AktuelleReportvorlage();
        // The document records the letterhead it went out with, none when it was left off.
        const std::int32_t vorlageID = v ? v->ID() : 0, briefID = mitBriefpapier ? std::max(0, papier->ID()) : 0;
        TExportAusgabeVorgang &ausgabe = *m.pub_ExportAusgabeVorgang;
        // A direct print of many documents asks nothing in between.
        const bool abbruchDialog = ausgabe.eavAbbruchDialogAnzeigen;
        if (AusgabeArt == eaaDirektdruck && abbruchDialog)
            ausgabe.eavAbbruchDialogAnzeigen = false;
        // Pro-forma documents of one contact have no number in their name; each keeps its own file.
        const QString grundname = m.pub_DateinamenFuerDenExportZusammensetzen();
        QString dateiname = grundname;
        for (int n = 2; vergebeneNamen.contains(dateiname.toCaseFolded()); ++n)
            dateiname = QStringLiteral("%1 (%2)").arg(grundname).arg(n);
        vergebeneNamen.insert(dateiname.toCaseFolded());
        const std::uint8_t r = ausgabe.ExportAusgabeDurchfuehren(AusgabeArt, dateiname, Transaktion, e.Art, e.ID, m.KontaktID());
        ausgabe.eavAbbruchDialogAnzeigen = abbruchDialog;
        // Without a printer every further entry would fail alike, each with the same message.
        if (r != 0 && ausgabe.eavDruckNichtMoeglich)
            break;
        if (r != 0)
            continue;
        ergebnis = 0;
        if (!eigenesProforma)
            e.Ausgegeben = true;
        if (NachAusgabe)
            NachAusgabe(e.Art, e.ID, briefID, vorlageID, !eigenesProforma, eigenesProforma);
    }
    return ergebnis;
}

} // namespace ferolt::reporting
