#pragma once

// Shared by the files of the value mappings.

#include "ImportScript.h"
#include "uUN_Datenverarbeitung.h"

#include <QStringList>
#include <optional>

namespace ferolt::lookups {
class LookupLists;
}

namespace wertezuordnung {

extern const QStringList LaenderTabellen, AnredenTabellen, Praefixe;

bool istKontakt(TImportDatenArt a);
const ferolt::lookups::LookupLists *nachschlagelisten();
// A statement whose "?" are its values in order, as named parameters of the script.
ImportScript::Anweisung anweisung(const QString &text, const QVariantList &werte);
// "%", "_" and the escape itself stand for themselves in the pattern.
QString likeMuster(const QString &text);
std::optional<int> ganzzahl(const QString &text);
// The two statements of "by another column": the rows passing the test get the target, the
// others the other target. Nothing for a column outside the comparable fields of the kind.
void andereFelderAnweisungen(QList<ImportScript::Anweisung> &liste, const QString &setzen, const QString &M,
                             const QList<TImportFeld> &vergleichbar, const TDatenZuordnungsoptionen &o);

} // namespace wertezuordnung

// The letter salutation a text names (German, then by ID), else "-".
QVariant briefanredeVorschlag(const QString &text);
