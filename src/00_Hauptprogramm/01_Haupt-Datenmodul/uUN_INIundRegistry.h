#pragma once

#include "platform/os/RegistryStore.h"

#include <QString>
#include <QVariant>

class QFontMetrics;
#include <QStringList>

// Single-value access to INI files and read access to the registry store. Every call opens the
// file, does one thing and releases it; nothing is cached between calls.

bool IniWertSchreiben(const QString &datei, const QString &sektion, const QString &schluessel, const QString &wert);
bool IniGanzzahlSchreiben(const QString &datei, const QString &sektion, const QString &schluessel, int wert);
QString IniWertLesen(const QString &datei, const QString &sektion, const QString &schluessel);
int IniGanzzahlLesen(const QString &datei, const QString &sektion, const QString &schluessel, int standard);
bool IniBooleanLesen(const QString &datei, const QString &sektion, const QString &schluessel, bool standard);
bool IniSektionLoeschen(const QString &datei, const QString &sektion);

using HKEY = RegistryRoot;
inline constexpr HKEY HKEY_CLASSES_ROOT = RegistryRoot::ClassesRoot;
inline constexpr HKEY HKEY_CURRENT_USER = RegistryRoot::CurrentUser;
inline constexpr HKEY HKEY_LOCAL_MACHINE = RegistryRoot::LocalMachine;
inline constexpr HKEY HKEY_USERS = RegistryRoot::Users;
inline constexpr HKEY HKEY_CURRENT_CONFIG = RegistryRoot::CurrentConfig;

// Text for string values, an int for double words, an empty text for unknown or missing values,
// an invalid QVariant for binary values and for keys that cannot be opened.
QVariant RegistryWertLesen(HKEY root, const QString &schluesselPfad, const QString &wertName);
QString RegistryTextLesen(HKEY root, const QString &schluesselPfad, const QString &wertName);
QString RegistryBinaerWertAlsTextLesen(HKEY root, const QString &schluesselPfad, const QString &wertName);
bool RegistrySchluesselExistiert(HKEY root, const QString &schluesselPfad);
void RegistryUnterschluesselLesen(HKEY root, const QString &schluesselPfad, QStringList &liste);
void RegistryWertNamenLesen(HKEY root, const QString &schluesselPfad, QStringList &liste);
bool RegistryHatUnterschluessel(HKEY root, const QString &schluesselPfad);

bool VerzeichnisExistiert(const QString &ordner);
// Creates the folder with all missing parents; raises FeroltException when that fails.
void VerzeichnisErstellen(const QString &ordner);
// The path shortened with "..." folder by folder until it fits the width; the file name stays whole.
QString PfadAufBreiteKuerzen(const QString &pfad, const QFontMetrics &canvas, int maxBreite);
