#include "uUN_AusgewaehlteVorgaengeAusgeben.h"

#include "uFR_VorgangsdruckVorgangDM.h"
#include "uUN_Briefpapier.h"
#include "uUN_ExportAusgabeVorgang.h"
#include "uUN_Vorgangsdruck.h"
#include "uUN_VorgangsdruckVorgang.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Konfiguration.h"
#include "configuration/Konfiguration.h"
#include "configuration/uUN_AusgabeEinstellungen.h"
#include "reporting/uUN_Reportvorlage.h"
#include "reporting/uUN_Reportvorlagen.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QRadioButton>
#include <QSet>
#include <QVBoxLayout>

namespace ferolt::reporting {

TFO_ProformarechnungOptionenAnzeigen01::TFO_ProformarechnungOptionenAnzeigen01(QWidget *Parent) : QDialog(Parent)
{
    setObjectName(QStringLiteral("FO_ProformarechnungOptionenAnzeigen01"));
    setWindowTitle(QStringLiteral("Proforma-Druck"));
    auto *l = new QVBoxLayout(this);
    l->addWidget(new QLabel(QStringLiteral("Sollen die Rechnungen als Proformarechnungen gedruckt werden?"), this));
    m_ja = new QRadioButton(QStringLiteral("Ja, die Rechnungen als Proformarechnungen drucken"), this);
    m_nein = new QRadioButton(QStringLiteral("Nein, die Rechnungen als normale Rechnungen drucken"), this);
    l->addWidget(m_ja);
    l->addWidget(m_nein);
    const TKonfiguration *k = Global() ? Global()->glKonfiguration.get() : nullptr;
    const bool vor = k && k->ProformaRechnungsdruck() && k->ProformaRechnungsdruck()->prdAktiviert;
    (vor ? m_ja : m_nein)->setChecked(true);
    auto *knoepfe = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    l->addWidget(knoepfe);
    connect(knoepfe, &QDialogButtonBox::accepted, this, [this] { OkAusfuehren(); });
}

void TFO_ProformarechnungOptionenAnzeigen01::OkAusfuehren()
{
    m_ergebnis = m_ja->isChecked() ? 1 : 2;
    accept();
}

std::function<int()> &proformaOptionenErsatz()
{
    static std::function<int()> f;
    return f;
}

int ProformaOptionenAnzeigen()
{
    if (const auto &f = proformaOptionenErsatz())
        return f();
    TFO_ProformarechnungOptionenAnzeigen01 d;
    d.exec();
    return d.Ergebnis();
}

int AusgewaehlteVorgaengeAusgeben(db::FbTransaction *Transaktion, TVorschauVorgangsListe &Liste, TExportAusgabeArt AusgabeArt,
                                  int ProformaBehandlung, const ::TVorgangsdruckSperrEvent &NachAusgabe)
{
    if (Liste.isEmpty())
        return 255;
    bool proforma = ProformaBehandlung == 1;
    if (ProformaBehandlung == 2) {
        bool offeneRechnung = false;
        for (const TVorschauVorgaenge &e : std::as_const(Liste))
            offeneRechnung = offeneRechnung || (e.Art == 3 && !e.Ausgegeben);
        if (offeneRechnung) {
            const int antwort = ProformaOptionenAnzeigen();
            if (antwort == 0)
                return 255;
            proforma = antwort == 1;
        }
    }
    int ergebnis = 255;
    QSet<int> verweigert;
    for (TVorschauVorgaenge &e : Liste) {
        if (verweigert.contains(e.Art))
            continue;
        TFR_VorgangsdruckVorgangDM &m = VorgangsdruckVorgangDatenmodulErzeugen();
        m.Vorbereiten(TVorgangsdruckAuftrag::ZuEintrag(Transaktion, e));
        // Each kind's right when its first entry is reached; the message once per kind.
        if (!m.pub_AusgabeBenutzerrechtErteilt()) {
            verweigert.insert(e.Art);
            continue;
        }
        if (!m.VorgangsDruckvorlagenGefunden || m.pub_FehlerBeimLaden || !m.pub_RechnungslimitAuswertungInOrdnung()
            || !m.pub_AusgabeImZusammenhangMitLeerenVorgaengenMoeglich())
            continue;
        const bool eigenesProforma = proforma && e.Art == 3 && !e.Ausgegeben;
        if (m.pub_ProformaDruck != eigenesProforma) {
            m.pub_ProformaDruck = eigenesProforma;
            m.pub_HauptdatenNachAenderungDerProformadruckoptionNeuHolen(0, 0);
        }
        m.ProformaFlagUebertragen();
        const TReportvorlage *v = m.VorgangsdruckVorgang->vdvVorgangsdruck->vdVorgangsDruckvorlagen->AktuelleReportvorlage();
        const TReportvorlage *b = m.BriefpapierDruckvorlagenGefunden
                                      ? m.VorgangsdruckVorgang->vdvBriefpapier->bfpBriefpapierVorlagen->AktuelleReportvorlage()
                                      : nullptr;
        const std::int32_t vorlageID = v ? v->ID() : 0, briefID = b ? b->ID() : 0;
        if (m.pub_ExportAusgabeVorgang->ExportAusgabeDurchfuehren(AusgabeArt, m.pub_DateinamenFuerDenExportZusammensetzen(), Transaktion,
                                                                  e.Art, e.ID, m.KontaktID())
            != 0)
            continue;
        ergebnis = 0;
        if (!eigenesProforma)
            e.Ausgegeben = true;
        if (NachAusgabe)
            NachAusgabe(e.Art, e.ID, briefID, vorlageID, !eigenesProforma, eigenesProforma);
    }
    VorgangsdruckVorgangDatenmodulFreigeben();
    return ergebnis;
}

} // namespace ferolt::reporting
