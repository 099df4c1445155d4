#pragma once

// The scratch folders of the backup ("Datensicherung-XXXXXX" in the user-data folder: its gbak
// copies and the proofs' scratch databases). A running backup holds a lock shared; what killed
// runs left goes only when nobody holds it, so two programs of one installation never remove
// each other's scratch.

#include <QString>

class TSicherungsArbeitsordner
{
public:
    // Sweeps what killed runs left (when no backup runs), then makes this run's folder.
    explicit TSicherungsArbeitsordner(const QString &benutzerDaten);
    ~TSicherungsArbeitsordner();
    TSicherungsArbeitsordner(const TSicherungsArbeitsordner &) = delete;
    TSicherungsArbeitsordner &operator=(const TSicherungsArbeitsordner &) = delete;

    bool isValid() const { return !m_ordner.isEmpty(); }
    // With "/" at the end; empty when the folder could not be made.
    QString ordner() const { return m_ordner; }
    QString fehler() const { return m_fehler; }
    // The folder and what is in it go now.
    void entfernen();

private:
    int m_sperre = -1;
    QString m_ordner;
    QString m_fehler;
};

// The program start: removes the scratch folders killed backups left, unless a backup runs.
void VerwaisteSicherungsOrdnerEntfernen(const QString &benutzerDaten);
