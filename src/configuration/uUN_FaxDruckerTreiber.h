#pragma once

// The user's fax printer driver and the marker texts that wrap a fax number on the printed page.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

namespace db { class FbTransaction; }
namespace ferolt::ui { class PickItemList; }
class TDatenSchreiber;

namespace ferolt::configuration {

class TFaxDruckerTreiber
{
public:
    // The installed printers, in the order the system lists them; without a list of its own the
    // driver asks systemPrinters().
    using PrinterSource = std::function<QStringList()>;
    explicit TFaxDruckerTreiber(PrinterSource printers = {});
    // The workstation's printers: Qt's printer information unless a test puts its own in.
    static PrinterSource &systemPrinters();

    QString fdtNameDesAusgewaehltenDruckers;
    QString fdtMerkmalVorne;
    QString fdtMerkmalHinten;

    const QString &DruckerName() const { return fdtNameDesAusgewaehltenDruckers; }
    void setDruckerName(const QString &name) { fdtNameDesAusgewaehltenDruckers = name; }
    const QString &MerkmalVorne() const { return fdtMerkmalVorne; }
    void setMerkmalVorne(const QString &text) { fdtMerkmalVorne = text; }
    const QString &MerkmalHinten() const { return fdtMerkmalHinten; }
    void setMerkmalHinten(const QString &text) { fdtMerkmalHinten = text; }
    // Prefix, "%s" and suffix joined and trimmed (for display; FormatiereFaxNummer never uses it
    // as a pattern).
    QString FaxNummerFuerDruck() const;

    std::uint8_t FaxDruckerTreiberAusDatenbankHolen(db::FbTransaction *Transaktion);
    std::uint8_t FaxDruckerTreiberInDatenbankSpeichern(db::FbTransaction *Transaktion, TDatenSchreiber *DatenSchreiber);
    // "(Druckertreiber auswählen)", then every printer but the pseudo printers DEFAULT and SCREEN.
    std::uint8_t ComboboxFuellen(ferolt::ui::PickItemList &ComboBoxProperties_Drucker) const;

    // The number between the stored prefix and suffix (outer blanks of the pair dropped, the
    // number itself untouched).
    QString FormatiereFaxNummer(const QString &AktuelleFaxNummer) const;
    // The number between the given texts, the whole trimmed.
    static QString FormatiereFaxNummer(const QString &AktuelleFaxNummer, const QString &MerkmalVorne,
                                       const QString &MerkmalHinten);

private:
    PrinterSource m_printers;
};

} // namespace ferolt::configuration
