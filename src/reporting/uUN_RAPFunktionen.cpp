/*
 * Provides two functions for report scripts: one returns a rich-text field as plain text, the
 * other sets display formats throughout a report. For the latter, execute unpacks the script
 * arguments, a source fills the list of field formats for the document kind and currency, and a
 * walk over the report and its sub-reports applies them to matching components. Errors do not
 * reach the script: the first function gives an empty string, the second leaves the remaining
 * formats as they were. Both are registered and removed under the same names.
 */
#include "uUN_RAPFunktionen.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyRecords.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Konfiguration.h"
#include "03_Kleinstammdaten/LookupLists.h"
#include "platform/report/Band.h"
#include "platform/report/DataComponents.h"
#include "platform/report/DataPipeline.h"
#include "platform/report/Report.h"
#include "platform/report/ReportWalk.h"
#include "platform/report/SubReport.h"
#include "platform/report/TextComponents.h"
#include "platform/richtext/RichTextFormat.h"

namespace {

const QString headPipeline = QStringLiteral("ppDBPipelineVorgangHauptdaten");
const QString paymentsPipeline = QStringLiteral("ppDBPipelineGeleisteteZahlungen");
const QString positionsPipeline = QStringLiteral("ppDBPipelineVorgangspositionen");

// The default source of formats. It returns false when there are no active basic settings, and the
// caller then changes nothing. A currency ID of 0, missing lookup lists or an entry whose wrID is
// 0 pass a null currency on.
bool programFormats(TVorgangsFeldFormate &formate, int vorgangsArt, int waehrungsID)
{
    const TGrundEinstellungen *grund = AktiveGrundEinstellungen();
    if (!grund)
        return false;
    TWaehrung waehrung;
    const ferolt::lookups::LookupLists *lists = ferolt::lookups::LookupLists::current();
    if (lists && waehrungsID != 0)
        waehrung = lists->ksdWaehrungen.wrgHoleEintrag(waehrungsID);
    VorgangsFeldFormateErmitteln(formate, vorgangsArt, *grund, waehrung.wrID != 0 ? &waehrung : nullptr);
    return true;
}

struct Walk
{
    // Held by reference, so the list must outlive the walk.
    const TVorgangsFeldFormate &formats;
    QList<report::DataPipeline *> pipelines;
    int currencyKind;
    bool withCurrency;

    // Only a field the pipeline has, and only a format that is not empty.
    void apply(report::Component &c, const report::DataPipeline &pipeline, const QString &field, TVorgangsFeldTyp typ) const
    {
        if (!pipeline.findField(field))
            return;
        // The loop does not stop at a match: with several entries for one field and type, the last
        // non-empty format wins.
        for (const TVorgangsFeldFormat &f : formats) {
            if (f.FeldTyp != typ || f.FeldName.compare(field, Qt::CaseInsensitive) != 0)
                continue;
            const QString format = withCurrency ? f.AnzeigeFormatMitWaehrung : f.AnzeigeFormatOhneWaehrung;
            if (!format.isEmpty())
                c.setDisplayFormat(format);
        }
    }

    void report(const report::Report &r) const
    {
        report::forEachComponent(r, [&](report::Component *c, report::Band *) {
            if (auto *sub = qobject_cast<report::SubReport *>(c)) {
                // Sub-reports are entered by this recursion, so r is the child report there and
                // pipeline names are looked up in the report that holds the text.
                report(*sub->childReport());
            } else if (auto *text = qobject_cast<report::DBText *>(c)) {
                const report::DataPipeline *p = r.pipelineByUserName(text->dataPipeline());
                if (!p)
                    return;
                // The pipeline's name decides the field type: main data and payments use the head
                // formats, positions their own, and other pipelines are left alone.
                if (p->name() == headPipeline || p->name() == paymentsPipeline)
                    apply(*text, *p, text->dataField(), vftKopf);
                else if (p->name() == positionsPipeline)
                    apply(*text, *p, text->dataField(), vftPosition);
            } else if (auto *v = qobject_cast<report::Variable *>(c)) {
                // Of the variables only the two carry-over totals get a format. They have no field
                // of their own, so they borrow that of the net total: TOTALNET_FC for currency
                // kind 1, TOTALNET_LC for any other value. The main data pipeline comes from the
                // list gathered at the start, not from the sub-report.
                if (v->userName().compare(QLatin1String("VarUebertragOben"), Qt::CaseInsensitive) != 0
                    && v->userName().compare(QLatin1String("VarUebertragUnten"), Qt::CaseInsensitive) != 0)
                    return;
                for (const report::DataPipeline *p : pipelines)
                    if (p->name() == headPipeline) {
                        apply(*v, *p, currencyKind == 1 ? QStringLiteral("TOTALNET_FC") : QStringLiteral("TOTALNET_LC"), vftKopf);
                        break;
                    }
            }
        }, report::Depth::OwnReport);
    }
};

int intArgument(const QList<report::ScriptArgument> &a, int i)
{
    // A missing argument counts as 0.
    return i < a.size() ? a[i].value.toInt() : 0;
}

} // namespace

QString TraFeroltFunction::category() const
{
    return QStringLiteral("Benutzerdefiniert");
}

QString TraFEPlainText::signature() const
{
    return QStringLiteral("function FEPlainText(CurrentPipeline: TppDBPipeline; FieldAlias: string): string;");
}

// An unknown or invisible field, a null value and unreadable rich text all give an empty string,
// so a report goes on printing. The alias is first resolved to the field name, under which the
// value is read.
QString TraFEPlainText::PlainText(const report::DataPipeline *CurrentPipeline, const QString &FieldAlias)
{
    try {
        if (!CurrentPipeline || FieldAlias.isEmpty())
            return QString();
        const auto field = CurrentPipeline->getFieldForAlias(FieldAlias);
        if (!field || !field->visible)
            return QString();
        const QVariant value = CurrentPipeline->value(field->fieldName);
        if (value.isNull())
            return QString();
        QString text;
        if (!ferolt::richtext::readPlainText(value.toByteArray(), text))
            return QString();
        return text.trimmed();
    } catch (...) {
        return QString();
    }
}

QVariant TraFEPlainText::execute(const QList<report::ScriptArgument> &arguments)
{
    // value(0) yields a default-constructed argument for an empty list, where indexing would be
    // out of range.
    const report::DataPipeline *pipeline = arguments.value(0).pipeline;
    const QString alias = arguments.size() > 1 ? arguments[1].value.toString() : QString();
    return PlainText(pipeline, alias);
}

TraFESetDisplayFormat::TraFESetDisplayFormat(TFeldFormatQuelle quelle)
    : m_quelle(quelle ? std::move(quelle) : TFeldFormatQuelle(programFormats))
{
}

QString TraFESetDisplayFormat::signature() const
{
    return QStringLiteral("procedure FESetDisplayFormat(CurrentReport: TppCustomReport; CurrencyKind: integer; "
                          "InstanceType: integer; InstanceID: integer; ForeignCurrencyID: integer; "
                          "DisplayFormatWithCurrency: boolean);");
}

QVariant TraFESetDisplayFormat::execute(const QList<report::ScriptArgument> &arguments)
{
    DisplayFormatSetzen(arguments.value(0).report(), intArgument(arguments, 1), intArgument(arguments, 2),
                        intArgument(arguments, 3), intArgument(arguments, 4),
                        arguments.size() > 5 && arguments[5].value.toBool());
    return QVariant();
}

void TraFESetDisplayFormat::DisplayFormatSetzen(report::Report *CurrentReport, int CurrencyKind, int InstanceType,
                                                int /*InstanceID: the currency comes directly*/, int ForeignCurrencyID,
                                                bool DisplayFormatWithCurrency) const
{
    // A kind outside the stored document kinds has no formats of its own: nothing changes.
    if (!CurrentReport || InstanceType < 0 || InstanceType > 8)
        return;
    try {
        TVorgangsFeldFormate formats;
        if (!m_quelle(formats, InstanceType, ForeignCurrencyID))
            return;
        Walk walk{formats, report::dataPipelines(*CurrentReport), CurrencyKind, DisplayFormatWithCurrency};
        // The report's own pipelines are added to those already found, each once.
        for (report::DataPipeline *p : CurrentReport->pipelines())
            if (!walk.pipelines.contains(p))
                walk.pipelines << p;
        walk.report(*CurrentReport);
    } catch (...) {
        // the walk ends; formats already set stay
    }
}

void RAPFunktionenRegistrieren()
{
    report::ScriptFunctionRegistry::registerFunction(QStringLiteral("FEPlainText"), std::make_shared<TraFEPlainText>());
    report::ScriptFunctionRegistry::registerFunction(QStringLiteral("FESetDisplayFormat"), std::make_shared<TraFESetDisplayFormat>());
}

void RAPFunktionenAbmelden()
{
    report::ScriptFunctionRegistry::unregisterFunction(QStringLiteral("FEPlainText"));
    report::ScriptFunctionRegistry::unregisterFunction(QStringLiteral("FESetDisplayFormat"));
}
