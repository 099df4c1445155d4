#pragma once

// The folders, files and local settings of a version-1 installation.

#include <QString>
#include <cstdint>

class TFO_DatenbankUpgradeDM;

// The relative path of a stored version-1 document (after the installation marker and after each
// "\Documents\"); false when it would leave its folder or is absolute.
bool DokumentPfadRelativ(const QString &gespeichert, QString &relativ);
std::uint8_t QuellBenutzerPfadeErmitteln(TFO_DatenbankUpgradeDM &dm);
std::uint8_t DokumentenTabelleUebernehmen(TFO_DatenbankUpgradeDM &dm, const QString &tabelle);
std::uint8_t DateienUebernehmen(TFO_DatenbankUpgradeDM &dm);
std::uint8_t EinstellungenUebernehmen(TFO_DatenbankUpgradeDM &dm);
// Puts the four steps into the data module's run.
void UpgradeDateienUndEinstellungenRegistrieren();
