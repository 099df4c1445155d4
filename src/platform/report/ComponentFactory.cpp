/*
 * A fixed table pairs each kind name with a function that builds the component, and both public
 * functions walk that one table. The names offered and the kinds that can be built therefore stay
 * the same set, and a new kind needs just one new row.
 */
#include "ComponentFactory.h"

#include "ChartComponents.h"
#include "DataComponents.h"
#include "GraphicComponents.h"
#include "Region.h"
#include "SubReport.h"
#include "TextComponents.h"

#include <utility>

namespace report {

namespace {

template<class T>
std::unique_ptr<Component> make()
{
    return std::make_unique<T>();
}

using Maker = std::unique_ptr<Component> (*)();

// Each name must equal what the class's kind() returns: a definition stores kind() and reads it
// back through createComponent(), which compares with regard to case.
const std::pair<const char *, Maker> kinds[] = {
    {"Label", make<Label>},           {"Memo", make<Memo>},       {"RichText", make<RichText>},
    {"Image", make<Image>},           {"Shape", make<Shape>},     {"Line", make<Line>},
    {"DBText", make<DBText>},         {"DBMemo", make<DBMemo>},   {"DBRichText", make<DBRichText>},
    {"DBCalc", make<DBCalc>},         {"DBImage", make<DBImage>}, {"Region", make<Region>},
    {"SubReport", make<SubReport>},   {"SystemVariable", make<SystemVariable>},
    {"Variable", make<Variable>},     {"PageBreak", make<PageBreak>},
    {"TextDrawing", make<TextDrawing>},
    {"Chart", make<Chart>},           {"DBChart", make<DBChart>},
};

} // namespace

QStringList componentKinds()
{
    QStringList list;
    for (const auto &k : kinds)
        list << QString::fromLatin1(k.first);
    return list;
}

std::unique_ptr<Component> createComponent(const QString &kind)
{
    for (const auto &k : kinds)
        if (kind == QLatin1String(k.first))
            return k.second();
    return nullptr;
}

} // namespace report
