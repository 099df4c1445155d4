/*
 * Connects the colour engine to the program's hooks, starts it from a colour folder and puts the
 * shipped colour file and skin on disk. The start hook leads to farbenStarten, which reads the
 * colour file, passes the colours on to the shared styles and ends by setting the application's
 * style sheet. The two installers run apart from that path, so a colour file installed after a
 * start isn't read by that start.
 */
#include "ColourEngineService.h"

#include "uUN_FarbEngine.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/ColourEngineHooks.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_FormularVerwaltungen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_PruefsummenBerechnungen.h"
#include "platform/ui/SharedStyles.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace ferolt::colours {

namespace {

// A resource that can't be opened gives an empty array, just as an empty one does; the installers
// test for that.
QByteArray resource(const QString &name)
{
    QFile f(QStringLiteral(":/colours/") + name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

void installColourEngine()
{
    ColourEngineHooks &hooks = colourEngineHooks();
    hooks.erzeugen = [] { return asService(new TFarbEngine()); };
    hooks.starten = [](TFarbEngine &engine, const QString &farbOrdner) {
        TFO_HauptdatenModulDM *dm = TFO_HauptdatenModulDM::instance();
        // Without a main data module the engine still starts, but with null styles, so the shared
        // ones are left out.
        farbenStarten(engine, farbOrdner, dm ? &dm->GemeinsameStile() : nullptr);
    };
    hooks.layoutSetzen = [](TFarbEngine &engine, QWidget *behaelter, bool schreibschutz, bool skaliert) {
        engine.LayoutSetzen(behaelter, schreibschutz, skaliert);
    };
}

void farbenStarten(TFarbEngine &engine, const QString &farbOrdner, ferolt::ui::SharedStyles *stile)
{
    engine.setPfad(farbOrdner);
    // Only the file name is passed here, so the folder has to be set first.
    const int gelesen = engine.LeseIniDateiAus(QString::fromLatin1(StartFarbDatei));
    // If the colour file isn't read, the shared styles stay as they are, while the skin and the
    // style sheet below are still handled.
    if (gelesen == FarbDateiGelesen && stile) {
        TGlobal *g = Global();
        const bool skaliert = g && g->glControlSkalierung && g->glControlSkalierung->SkalierungErlaubt();
        for (int i = 0; i < ferolt::ui::SharedStyles::ControllerCount; ++i) {
            engine.cxEditStyleControllerAktualisieren(&stile->controllers[size_t(i)], skaliert);
            // The twins get the same colours but never scaling, even where the controllers above
            // are scaled.
            engine.cxEditStyleControllerAktualisieren(&stile->unscaledTwins[size_t(i)], false);
        }
        engine.AdvOfficePagerOfficeStylerAktualisieren(&stile->pagerVorgaenge, skaliert);
        engine.AdvMenuFantasyStylerAktualisieren(&stile->menuDropDown, skaliert);
        engine.cxStyleAktualisieren(&stile->contentScheduler, skaliert);
    }
    engine.UserSkinLaden();
    // Comes after loading the skin, because the sheet is built from the skin's text.
    styleSheetSetzen(engine, stile);
}

void styleSheetSetzen(const TFarbEngine &engine, const ferolt::ui::SharedStyles *stile)
{
    auto *app = qobject_cast<QApplication *>(QCoreApplication::instance());
    if (!app)
        return;
    QString sheet = engine.UserSkinStyleSheet();
    // The shared rules follow the skin's, so at equal specificity Qt lets them win.
    if (stile && engine.FarbeinstellungenVerfuegbar())
        sheet += stile->styleSheet();
    // Setting an application sheet makes Qt restyle the widgets, so an unchanged one isn't set
    // again.
    if (app->styleSheet() != sheet)
        app->setStyleSheet(sheet);
}

QByteArray shippedColourFile() { return resource(QString::fromLatin1(StartFarbDatei)); }

// An existing file is left untouched and counts as done; otherwise the result is the code of the
// enciphered write.
int installShippedColourFile(const QString &farbOrdner)
{
    const QString ziel = QDir(farbOrdner).filePath(QString::fromLatin1(StartFarbDatei));
    if (QFileInfo::exists(ziel))
        return DateiCodeErledigt;
    const QByteArray inhalt = shippedColourFile();
    if (inhalt.isEmpty())
        return DateiCodeNichtVorhanden;
    return writeEncipheredFile(ziel, inhalt);
}

int installShippedSkin(const QString &skinOrdner)
{
    const QString ziel = QDir(skinOrdner).filePath(QString::fromLatin1(UserSkinDatei));
    if (QFileInfo::exists(ziel)) {
        // A sheet as an earlier build shipped it is renewed (its captions cut the umlauts' dots);
        // one the user has changed stays his.
        static const QByteArray frueher[] = {QByteArrayLiteral("14eb5dea2154598babf21730868bdfedc12b714d56a9d70403180bd5f7fc028f")};
        QFile vorhanden(ziel);
        if (!vorhanden.open(QIODevice::ReadOnly))
            return DateiCodeErledigt;
        // The digest covers the whole file, so a single changed byte makes the sheet the user's
        // own and it is kept.
        const QByteArray stempel = QCryptographicHash::hash(vorhanden.readAll(), QCryptographicHash::Sha256).toHex();
        vorhanden.close();
        if (std::find(std::begin(frueher), std::end(frueher), stempel) == std::end(frueher))
            return DateiCodeErledigt;
    }
    const QByteArray inhalt = resource(QString::fromLatin1(UserSkinDatei));
    if (inhalt.isEmpty() || !QDir().mkpath(skinOrdner))
        return DateiCodeNichtVorhanden;
    QFile f(ziel);
    // WriteOnly truncates, so no tail of a longer old sheet remains; a short write counts as
    // failure.
    if (!f.open(QIODevice::WriteOnly) || f.write(inhalt) != inhalt.size())
        return DateiCodeNichtVorhanden;
    return DateiCodeErledigt;
}

} // namespace ferolt::colours
