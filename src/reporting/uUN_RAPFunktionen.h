#pragma once

// The program's own functions of the report scripts: FEPlainText gives the plain text of a
// rich-text field of a pipeline, FESetDisplayFormat sets the display formats of the amount and
// percentage fields of a document report for the document's currency. The program registers
// both at start-up and takes them back when it ends.

#include "platform/report/ScriptFunction.h"

#include <functional>

struct TVorgangsFeldFormat;
using TVorgangsFeldFormate = QList<TVorgangsFeldFormat>;

namespace report {
class DataPipeline;
class Report;
}

// The category under which the designer lists the program's functions.
class TraFeroltFunction : public report::ScriptFunction
{
public:
    QString category() const override;
};

class TraFEPlainText : public TraFeroltFunction
{
public:
    QString signature() const override;
    bool hasParams() const override { return true; }
    QVariant execute(const QList<report::ScriptArgument> &arguments) override;

    // The trimmed plain text of the field of that alias; empty without a pipeline, for an
    // unknown alias, a hidden field and on any error.
    static QString PlainText(const report::DataPipeline *CurrentPipeline, const QString &FieldAlias);
};

class TraFESetDisplayFormat : public TraFeroltFunction
{
public:
    // Builds the field formats of a document kind (0 to 8) for a currency; false when it cannot.
    using TFeldFormatQuelle = std::function<bool(TVorgangsFeldFormate &formate, int vorgangsArt, int waehrungsID)>;
    // Without a source: the basic settings and the currency list of the running program.
    explicit TraFESetDisplayFormat(TFeldFormatQuelle quelle = {});

    QString signature() const override;
    bool hasParams() const override { return true; }
    QVariant execute(const QList<report::ScriptArgument> &arguments) override;

    // Never raises: an error ends the walk, formats already set stay.
    void DisplayFormatSetzen(report::Report *CurrentReport, int CurrencyKind, int InstanceType, int InstanceID,
                             int ForeignCurrencyID, bool DisplayFormatWithCurrency) const;

private:
    TFeldFormatQuelle m_quelle;
};

// Start-up and shutdown of the module: the two names in the registry of the report scripts.
void RAPFunktionenRegistrieren();
void RAPFunktionenAbmelden();
