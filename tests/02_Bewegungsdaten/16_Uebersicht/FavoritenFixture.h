#pragma once

// A user (ID 3, every right) with an own settings folder and cipher key, for the favourites.

#include "TestFiles.h"

#include <QString>
#include <memory>

class TGlobal;

class FavoritenFixture
{
public:
    explicit FavoritenFixture(int benutzerID = 3);
    ~FavoritenFixture();
    QString datei() const;
    // The file's first line as it lies on disk.
    QByteArray ersteZeile() const;
    // Writes the plain INI text as an older program left it.
    void klarSchreiben(const QByteArray &text) const;
    void recht(const char *feldName, bool erteilt);

    testsupport::TempFolder ordner;
    std::unique_ptr<TGlobal> global;
};
