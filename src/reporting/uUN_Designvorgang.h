#pragma once

// One template being designed: wraps a report designer (not owned), gives it the user's
// settings file, cuts it down to what the kind of template needs, renames the data trees'
// nodes to the program's words, protects the components the program places itself (tag 1) and
// gives new components their defaults. Without a designer every call does nothing. The
// template object is made of the kind but not bound to the designer's report: the owner binds
// its own, which writes the header on save.

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyEnums.h"

#include <QPointer>
#include <QString>
#include <cstdint>
#include <memory>

class QWidget;
class TReportvorlage;

namespace report {
class Component;
}
namespace report::designer {
class ReportDesigner;
}


// The palette of a configuration (empty for rdkVollstaendig: the designer's own).
QStringList DesignerPalette(TReportDesignerKonfiguration Konfiguration);
// The user's designer settings file: settings folder + "RBuilder." + the ID as "%5.5d"; empty
// without a settings folder.
QString DesignerEinstellungsdatei(int BenutzerID);
// Components the program places itself: a variable or label with tag 1, other than the two
// fax-number components.
bool IstGeschuetzteKomponente(const report::Component *Komponente);

class TDesignvorgang
{
public:
    TDesignvorgang(report::designer::ReportDesigner *Designer, TReportArt ReportArt, TReportDesignerKonfiguration Konfiguration);
    ~TDesignvorgang();
    TDesignvorgang(const TDesignvorgang &) = delete;
    TDesignvorgang &operator=(const TDesignvorgang &) = delete;

    QPointer<report::designer::ReportDesigner> dsvDesigner;
    bool dsvGespeicherteKonfigurationVorhanden = false;
    TReportDesignerKonfiguration dsvReportDesignerKonfiguration = rdkVollstaendig;
    std::unique_ptr<TReportvorlage> dsvReportVorlage;

    // The modal designer; 0 once it closes, 255 without designer.
    int DesignerAnzeigen(QWidget *Parent = nullptr);
    void EingebettetenDesignerAnzeigen(QWidget *Panel);
    // For letterheads the band layout again (after a load or a change of the report).
    void DesignerKonfigurationAktualisieren();

    // The steps, each giving 0 or its error code after the message.
    std::uint8_t KonfigurationAnwenden();        // 254 common, 253 own steps
    std::uint8_t DatenbaumEinrichten();          // 254
    void BriefpapierBandLayoutAnwenden();
    void KomponentenSchuetzen();
    void KomponentenVorgabenSetzen(report::Component *Komponente);
    void CodeReiterEinrichten();

private:
    void EreignisseEinrichten();
    void ReportbaumMenueFiltern();
    void KnotenUmbenennen(class QTreeWidget *Baum);
    bool SystemBenutzer() const;
    QObject m_kontext; // deferred steps die with the object
};
