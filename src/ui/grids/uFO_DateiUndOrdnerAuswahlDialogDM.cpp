/*
 * Turns one parameter record into a modal file or folder dialog, or into a responder's answer, and
 * returns both outcomes in the same form. The data module is the state shared with the dialog: the
 * parameters go in before the dialog is built, and the entries and the filter are read from it
 * after the dialog has closed. The caller's variables are written only once the result is known to
 * be OK.
 */
#include "uFO_DateiUndOrdnerAuswahlDialogDM.h"

#include "FileDialogRules.h"
#include "uFO_DateiUndOrdnerAuswahlDialog01.h"
#include "uFO_OrdnerAuswahlDialog01.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_FormularRoutinen.h"
#include "platform/ui/DialogSeam.h"

#include <QApplication>
#include <QFileInfo>
#include <QScopeGuard>

TFO_DateiUndOrdnerAuswahlDialogDM::TFO_DateiUndOrdnerAuswahlDialogDM(QObject *parent)
    : QObject(parent), SteuerElementZuordnung(std::make_unique<TSteuerElementFeldNamenZuOrdnung>())
{
    setObjectName(QStringLiteral("FO_DateiUndOrdnerAuswahlDialogDM"));
}

TFO_DateiUndOrdnerAuswahlDialogDM::~TFO_DateiUndOrdnerAuswahlDialogDM() = default;

QString TFO_DateiUndOrdnerAuswahlDialogDM::DatensatzPruefung()
{
    SteuerElementZuordnung->FehlerEintraegeLoeschen();
    return QString();
}

namespace {

// What both ways hand back; entries and filter reach the caller only when ok is true.
struct DialogResult
{
    bool ok = false;
    TDateiSystemEintraege entries;
    QString filter;
};

// The real dialog, modal; the data module lives as long as it.
DialogResult runDialog(const TOeffnenDialogEingabeParameter &parameter, QWidget *owner)
{
    DialogResult out;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Covers an exception while the dialog is being built. In the normal course it is dismissed
    // before the explicit restore, because override cursors are stacked and a second restore would
    // take away somebody else's.
    auto cursor = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    // Declared before the dialog, which keeps a reference to it, so that the dialog is destroyed
    // first on every way out.
    TFO_DateiUndOrdnerAuswahlDialogDM dm;
    dm.ZuVerwendendenEingabeParameter = parameter;
    std::unique_ptr<ferolt::ui::FeroltForm> dialog;
    if (parameter.AuswahlRueckgabeTyp == artNurOrdner)
        dialog = std::make_unique<TFO_OrdnerAuswahlDialog01>(dm, owner);
    else
        dialog = std::make_unique<TFO_DateiUndOrdnerAuswahlDialog01>(dm, owner);
    cursor.dismiss();
    QApplication::restoreOverrideCursor();
    out.ok = dialog->exec() == QDialog::Accepted;
    dialog.reset();
    out.entries = dm.AusgewaehlteDateiSystemEintraege;
    out.filter = dm.AusgewaehlterDateiFilter;
    return out;
}

// A responder's answer as the dialog would have given it.
DialogResult fromAnswer(const TOeffnenDialogEingabeParameter &parameter, const ferolt::ui::DialogAnswer &answer)
{
    DialogResult out;
    out.ok = answer.result == ferolt::ui::ButtonOk;
    for (const QString &path : answer.files) {
        // A folder answer goes into Pfad as given, with Name left empty; whether the folder exists
        // is not checked.
        if (parameter.AuswahlRueckgabeTyp == artNurOrdner) {
            TDateiSystemEintrag e;
            e.Pfad = path;
            out.entries << e;
        } else if (!QFileInfo(path).isDir()) {
            // A path that does not exist lands here too, since isDir() is false for it. An
            // existing folder is passed over unless the return kind takes folders as well as
            // files.
            out.entries << filedialog::entryFor(path);
        } else if (parameter.AuswahlRueckgabeTyp == artOrdnerUndDateien) {
            out.entries << filedialog::folderItselfEntry(path);
        }
    }
    // value(0) gives a default entry when the list is empty, so no filter needs to be there.
    if (parameter.AuswahlRueckgabeTyp != artNurOrdner)
        out.filter = filedialog::filterEntries(parameter).value(0).value;
    return out;
}

} // namespace

quint8 DateiUndOrdnerAuswahlDialogAnzeigen(const TOeffnenDialogEingabeParameter &Parameter,
                                           TDateiSystemEintraege &Eintraege, QString &ErsterPfad,
                                           QString &AusgewaehlterFilter, QWidget *owner)
{
    ferolt::ui::DialogRequest request;
    request.kind = Parameter.AuswahlRueckgabeTyp == artNurOrdner ? ferolt::ui::DialogKind::Folder
                                                                 : ferolt::ui::DialogKind::OpenFile;
    request.owner = owner ? owner : QApplication::activeWindow();
    request.caption = Parameter.UebergabeFormularCaption.isEmpty() ? QStringLiteral("Öffnen ...")
                                                                    : Parameter.UebergabeFormularCaption;
    request.text = Parameter.UebergabeFormularTitel;
    request.directory = Parameter.RootVerzeichnisUebergeben;
    request.multipleFiles = Parameter.DateiMultiAuswahl;
    if (Parameter.AuswahlRueckgabeTyp != artNurOrdner) {
        QStringList filter;
        for (const filedialog::FilterEntry &f : filedialog::filterEntries(Parameter))
            filter << f.text << f.value;
        // Text and pattern alternate: the entries (A, *.a) and (B, *.b) become "A|*.a|B|*.b".
        request.filter = filter.join(QLatin1Char('|'));
    }
    DialogResult result;
    // A responder (a caller's test) answers in place of the window.
    if (ferolt::ui::hasDialogResponder())
        result = fromAnswer(Parameter, ferolt::ui::showDialog(request));
    else
        result = runDialog(Parameter, request.owner);
    if (!result.ok)
        return 255;
    Eintraege = result.entries;
    // Pfad and Name are joined without a separator, so Pfad has to end with its slash when there
    // is a Name.
    if (!Eintraege.isEmpty())
        ErsterPfad = Eintraege.first().Pfad + Eintraege.first().Name;
    AusgewaehlterFilter = result.filter;
    return 0;
}
