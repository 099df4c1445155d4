#pragma once

// The copy routines of the version-1 tables with rules of their own, and the program folders
// they write to.

#include <functional>

class TFO_DatenbankUpgradeDM;
class TPfadEinstellungen;

// Puts the routines into TFO_DatenbankUpgradeDM::TabellenRoutinen().
void UpgradeTabellenRoutinenRegistrieren();
// The program's folder settings the copied rows and files go to: the data module's own when set,
// else those of the running program's configuration (registered at start); null without either.
const TPfadEinstellungen *UpgradeZielPfade(const TFO_DatenbankUpgradeDM &dm);
std::function<const TPfadEinstellungen *()> &UpgradeProgrammPfade();
