/*
 * Keeps the chosen fax printer and the two marker texts in three local settings rows, and builds
 * the fax number for the page from them. Loading and storing both go through describe(), which
 * binds the rows to the object's fields. The printer list comes from a replaceable function, so
 * the combo box can be filled without asking the system.
 */
#include "uUN_FaxDruckerTreiber.h"

#include "SettingsRows.h"

#include "platform/ui/PickList.h"

#include <QPrinterInfo>

namespace ferolt::configuration {

namespace {

SettingsRows describe(TFaxDruckerTreiber &f)
{
    SettingsRows rows(SettingsTable::Local);
    rows.text(63, "Fax-Druckertreiber", f.fdtNameDesAusgewaehltenDruckers);
    rows.text(64, "Faxmerkmal vorne", f.fdtMerkmalVorne);
    rows.text(65, "Faxmerkmal hinten", f.fdtMerkmalHinten);
    return rows;
}

// Trims the outer ends of prefix + middle + suffix without touching the middle: blanks at the
// start of the prefix and at the end of the suffix go, those next to the number stay.
QString wrapped(const QString &vorne, const QString &mitte, const QString &hinten)
{
    QString v = vorne, h = hinten;
    // A prefix made only of blanks ends up empty, and blanks at the start of the number still
    // stay: " 0 " and "123" give "0 123".
    while (!v.isEmpty() && v.front().isSpace())
        v.remove(0, 1);
    while (!h.isEmpty() && h.back().isSpace())
        h.chop(1);
    return v + mitte + h;
}

} // namespace

TFaxDruckerTreiber::TFaxDruckerTreiber(PrinterSource printers) : m_printers(std::move(printers))
{
    // systemPrinters() is looked up on each call and not when the object is built, so a source put
    // in later still takes effect.
    if (!m_printers)
        m_printers = [] { return systemPrinters() ? systemPrinters()() : QPrinterInfo::availablePrinterNames(); };
}

TFaxDruckerTreiber::PrinterSource &TFaxDruckerTreiber::systemPrinters()
{
    // One shared instance, created empty on first use; while it is empty, Qt's list is used.
    static PrinterSource quelle;
    return quelle;
}

QString TFaxDruckerTreiber::FaxNummerFuerDruck() const
{
    // With the markers "0," and "#" this gives "0,%s#".
    return (fdtMerkmalVorne + QStringLiteral("%s") + fdtMerkmalHinten).trimmed();
}

std::uint8_t TFaxDruckerTreiber::FaxDruckerTreiberAusDatenbankHolen(db::FbTransaction *Transaktion)
{
    return describe(*this).load(Transaktion);
}

std::uint8_t TFaxDruckerTreiber::FaxDruckerTreiberInDatenbankSpeichern(db::FbTransaction *Transaktion, TDatenSchreiber *w)
{
    return describe(*this).store(Transaktion, w);
}

std::uint8_t TFaxDruckerTreiber::ComboboxFuellen(ferolt::ui::PickItemList &items) const
{
    items.clear();
    items.add(QStringLiteral("(Druckertreiber auswählen)"), QVariant());
    for (const QString &name : m_printers()) {
        // The comparison ignores case but needs the whole name, so "Default" is dropped and
        // "Default 2" stays.
        const QString upper = name.toUpper();
        if (upper != QLatin1String("DEFAULT") && upper != QLatin1String("SCREEN"))
            items.add(name, QVariant());
    }
    return 0;
}

QString TFaxDruckerTreiber::FormatiereFaxNummer(const QString &AktuelleFaxNummer) const
{
    // Joined, not substituted: the markers are user text and may hold "%".
    return wrapped(fdtMerkmalVorne, AktuelleFaxNummer, fdtMerkmalHinten);
}

QString TFaxDruckerTreiber::FormatiereFaxNummer(const QString &AktuelleFaxNummer, const QString &MerkmalVorne,
                                                const QString &MerkmalHinten)
{
    // Trimming the joined text can also reach the number: with empty markers " 123" becomes "123",
    // where the overload above keeps the blank.
    return (MerkmalVorne + AktuelleFaxNummer + MerkmalHinten).trimmed();
}

} // namespace ferolt::configuration
