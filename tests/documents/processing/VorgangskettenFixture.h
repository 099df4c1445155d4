#pragma once

// Saved documents of every kind and their chains, made through the document classes and the
// chain writer, in the test's transaction: a document starts a chain for each of its positions
// or takes the chains of the positions it came from.

#include "ProcessingFixture.h"

#include "documents/model/uUN_VorgangsTypen.h"

#include <QDate>
#include <QList>

class VorgangskettenTest : public ProcessingTest
{
protected:
    struct Zeile
    {
        TPositionsTyp typ = ptNormal;
        double menge = 1;
        int produkt = 0;
    };
    struct Beleg
    {
        ferolt::documents::TVorgangsArt art = -1;
        int id = 0;
        QString nummer;
        QList<int> pos, ketten;
    };

    void SetUp() override;
    // In the test's transaction.
    void ausfuehren(const QString &statement);
    // A saved document; without chains each position starts one.
    Beleg speichern(ferolt::documents::TVorgangsArt art, const QList<Zeile> &zeilen, const QList<int> &ketten = {},
                    const QString &name = QStringLiteral("Kunde"), int kontakt = K, QDate datum = QDate(2026, 3, 10));
    // The document made from the positions of `quelle` (the same chains), with the amounts given,
    // each passed on through a chain row.
    Beleg weitergeben(const Beleg &quelle, ferolt::documents::TVorgangsArt art, const QList<double> &mengen,
                      const QString &name = QStringLiteral("Kunde"), int kontakt = K);
    void verbinden(const Beleg &quelle, int index, const Beleg &ziel, int zielIndex, double menge);
};
