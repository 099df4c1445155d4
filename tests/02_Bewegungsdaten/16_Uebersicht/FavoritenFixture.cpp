/*
 * Builds a global state of its own for the favourites tests: cipher key file, settings folder and
 * a user who holds each right of the catalogue, all below one temporary folder. The fixture owns
 * the TGlobal, while setGlobal only gets a raw pointer to it, so the fixture has to outlive the
 * code that calls Global().
 */
#include "FavoritenFixture.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/CipherKeyFile.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/GlobalParts.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/02_Hauptfenster/uUN_Benutzer.h"
#include "00_Hauptprogramm/02_Hauptfenster/uUN_Benutzerrechte.h"

#include <QDir>
#include <QFile>

FavoritenFixture::FavoritenFixture(int benutzerID)
{
    cipherkeys::setKeyFile(ordner.file(QStringLiteral("keys/Ferolt.key")));
    global = std::make_unique<TGlobal>(ordner.path());
    setGlobal(global.get());
    global->glPfade->pfSettings = ordner.path() + QStringLiteral("/Settings/");
    QDir().mkpath(global->glPfade->pfSettings);
    auto *b = new TBenutzer;
    b->bnID = benutzerID;
    b->bnRechte = std::make_unique<TBenutzerrechte>();
    for (const TBenutzerrechtEintrag &e : BenutzerrechteKatalog())
        ((*b->bnRechte).*(e.Feld)).RechtErteilt = true;
    global->glBenutzer = asService(b);
}

// Undoes the setup backwards: the global pointer is cleared before the object is destroyed, so
// Global() does not hand out a dead one.
FavoritenFixture::~FavoritenFixture()
{
    global->glBenutzer = asService<TBenutzer>(nullptr);
    setGlobal(nullptr);
    global.reset();
    cipherkeys::setKeyFile(QString());
}

// User 3 gives Favorites.00003.
QString FavoritenFixture::datei() const
{
    return global->glPfade->pfSettings + QStringLiteral("Favorites.%1").arg(global->glBenutzer->bnID, 5, 10, QLatin1Char('0'));
}

QByteArray FavoritenFixture::ersteZeile() const
{
    QFile f(datei());
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readLine().trimmed();
}

void FavoritenFixture::klarSchreiben(const QByteArray &text) const
{
    QFile f(datei());
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(text);
}

// A name that is not in the catalogue changes nothing and reports nothing.
void FavoritenFixture::recht(const char *feldName, bool erteilt)
{
    for (const TBenutzerrechtEintrag &e : BenutzerrechteKatalog())
        if (qstrcmp(e.FeldName, feldName) == 0)
            ((*global->glBenutzer->bnRechte).*(e.Feld)).RechtErteilt = erteilt;
}
