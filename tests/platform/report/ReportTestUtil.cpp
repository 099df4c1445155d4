/*
 * Compares two report definitions and fills a report with values that such a comparison can tell
 * from the defaults. expectSameDefinition goes down through bands, components, regions and
 * sub-reports and hands each object to one property comparison, with a path that names the place
 * in a failure. buildFullReport works the other way: it creates the objects, lets otherValue
 * invent a value from each property's type, and sets names afterwards. Both sides go by
 * propertyNames, so a new property is covered as soon as its type has a test value.
 */
#include "ReportTestUtil.h"

#include "platform/report/Band.h"
#include "platform/report/ComponentFactory.h"
#include "platform/report/Group.h"
#include "platform/report/Region.h"
#include "platform/report/SubReport.h"
#include "platform/report/TextComponents.h"

#include <QDate>
#include <QFont>
#include <QMetaProperty>

using namespace report;

namespace reporttest {

// Two fonts count as equal when family, point size, bold, italic, underline and strikeout agree;
// other font attributes are ignored. Other types use the comparison of QVariant.
bool sameValue(const QVariant &a, const QVariant &b)
{
    if (a.typeId() == QMetaType::QFont && b.typeId() == QMetaType::QFont) {
        const QFont x = a.value<QFont>(), y = b.value<QFont>();
        return x.family() == y.family() && x.pointSizeF() == y.pointSizeF() && x.bold() == y.bold()
               && x.italic() == y.italic() && x.underline() == y.underline() && x.strikeOut() == y.strikeOut();
    }
    return a == b;
}

static void expectSameObject(const ReportObject &e, const ReportObject &a, const QString &path)
{
    // Kind and property list come first, since values can only be compared name by name when both
    // objects have the same names. A failed ASSERT leaves this function only; the caller goes on
    // with the next object.
    ASSERT_EQ(e.kind(), a.kind()) << path.toStdString();
    ASSERT_EQ(e.propertyNames(), a.propertyNames()) << path.toStdString();
    for (const QString &p : e.propertyNames())
        EXPECT_TRUE(sameValue(e.value(p), a.value(p)))
            << (path + QLatin1Char('.') + p).toStdString() << ": " << e.value(p).toString().toStdString() << " / "
            << a.value(p).toString().toStdString();
    EXPECT_EQ(e.keptProperties(), a.keptProperties()) << path.toStdString();
}

static void expectSameComponents(const QList<Component *> &e, const QList<Component *> &a, const QString &path)
{
    // Components are compared by position, so a changed drawing order is a difference too.
    ASSERT_EQ(e.size(), a.size()) << path.toStdString();
    for (int i = 0; i < e.size(); ++i) {
        const QString p = path + QLatin1Char('/') + e[i]->name();
        expectSameObject(*e[i], *a[i], p);
        // A region leads one level deeper with the longer path, a sub-report starts again with the
        // whole definition of its own report.
        if (auto *r = qobject_cast<Region *>(e[i]))
            expectSameComponents(r->componentList(), qobject_cast<Region *>(a[i])->componentList(), p);
        if (auto *s = qobject_cast<SubReport *>(e[i]))
            expectSameDefinition(*s->childReport(), *qobject_cast<SubReport *>(a[i])->childReport());
    }
}

void expectSameDefinition(const Report &expected, const Report &actual)
{
    expectSameObject(expected, actual, expected.name());
    const QList<Band *> eb = expected.bands(), ab = actual.bands();
    ASSERT_EQ(eb.size(), ab.size());
    for (int i = 0; i < eb.size(); ++i) {
        const QString p = expected.name() + QLatin1Char('/') + eb[i]->kind();
        expectSameObject(*eb[i], *ab[i], p);
        expectSameComponents(eb[i]->componentList(), ab[i]->componentList(), p);
    }
    ASSERT_EQ(expected.groups().size(), actual.groups().size());
    for (int i = 0; i < expected.groups().size(); ++i)
        expectSameObject(*expected.groups()[i], *actual.groups()[i], expected.name() + QStringLiteral("/group"));
}

QVariant otherValue(const ReportObject &object, const QString &property, int n)
{
    const QMetaObject *mo = object.metaObject();
    const QMetaProperty p = mo->property(mo->indexOfProperty(property.toLatin1().constData()));
    const QVariant v = p.read(&object);
    // Enums are handled before the switch, because their type id is none of the built-in ones
    // below. Their storage is read as an int, so the enum must be stored as one.
    if (QMetaEnum e; ReportObject::enumOf(p, &e)) {
        int current = 0;
        while (current < e.keyCount() && e.value(current) != *static_cast<const int *>(v.constData()))
            ++current;
        // Steps on from the current key and wraps at the end: with 4 keys, the current one at
        // index 1 and n = 1, it takes (1 + 1 + 1) % 4 = 3.
        const int next = e.value((current + 1 + n) % e.keyCount());
        return QVariant(p.metaType(), &next);
    }
    switch (v.typeId()) {
    case QMetaType::Bool:
        return !v.toBool();
    case QMetaType::Int:
        // With n = 2 a length becomes 12359 and any other number 5. The uneven length would show
        // rounding to whole steps.
        return object.isLength(property) ? 12345 + n * 7 : 3 + n;
    case QMetaType::Double:
        // 0.1 has no exact binary form, so digits lost in writing show up.
        return 0.1 + n;
    case QMetaType::QString:
        // Markup characters, quotes, umlauts, a tab and both kinds of line end have to survive the
        // text format.
        return QStringLiteral("Wert %1 <äöü & \"ß\">\nZeile 2\r\nEnde\t€").arg(n);
    case QMetaType::QByteArray: {
        QByteArray b;
        // 37 is odd, so the first 256 steps reach each byte value once, zero included; the rest
        // repeats some.
        for (int i = 0; i < 300; ++i)
            b.append(char((i * 37 + n) % 256));
        return b;
    }
    case QMetaType::QColor:
        return QColor((10 + n) % 250, 20, 30, 200);
    case QMetaType::QFont: {
        QFont f(QStringLiteral("DejaVu Sans"), 9 + n);
        f.setBold(true);
        f.setItalic(n % 2);
        f.setUnderline(true);
        return f;
    }
    case QMetaType::QVariantMap:
        // One entry per value type, among them a lone carriage return and an entry without a
        // value.
        return QVariantMap{{QStringLiteral("Text"), QStringLiteral("a\rb")},
                           {QStringLiteral("Zahl"), qint64(42 + n)},
                           {QStringLiteral("Betrag"), 12.5},
                           {QStringLiteral("Ja"), true},
                           {QStringLiteral("Datum"), QDate(2026, 12, 17)},
                           {QStringLiteral("Leer"), QVariant()}};
    case QMetaType::QStringList:
        // An empty entry in the middle and blanks at both ends, which careless splitting or
        // trimming would lose.
        return QStringList{QStringLiteral("eins"), QString(), QStringLiteral(" drei ")};
    default:
        // A property of a type not listed here fails the test until a value is added for it.
        ADD_FAILURE() << "no test value for " << property.toStdString();
        return v;
    }
}

// Gives every property but the names a value other than its default.
static void setAll(ReportObject &o, int n)
{
    for (const QString &p : o.propertyNames())
        if (p != QLatin1String("name") && p != QLatin1String("userName"))
            o.setValue(p, otherValue(o, p, n));
}

void buildFullReport(Report &r)
{
    r.setName(QStringLiteral("ppReportVorgang"));
    setAll(r, 1);
    r.setUserName(QStringLiteral("Report"));
    // Raised before each use, so that neighbouring objects get different values and a mix-up
    // between them is noticed.
    int n = 0;
    for (int type : {Band::Title, Band::Header, Band::Detail, Band::Footer, Band::Summary, Band::PageSummary, Band::PageStyle}) {
        Band *b = r.addBand(type);
        setAll(*b, ++n);
        b->setName(Band::kindOf(Band::Type(type)));
    }
    for (const char *brk : {"KONTAKTNR", "TEXT_L01"}) {
        Group *g = r.addGroup();
        setAll(*g, ++n);
        // Follows setAll, so that the real field name is the one that stays.
        g->setBreakName(QString::fromLatin1(brk));
        setAll(*g->header(), ++n);
        setAll(*g->footer(), ++n);
    }
    Band *detail = r.band(Band::Detail);
    for (const QString &kind : componentKinds()) {
        // release gives up the ownership of the new component, which the list of the band takes
        // over.
        Component *c = detail->components().add(createComponent(kind).release());
        setAll(*c, ++n);
        c->setUserName(kind + QStringLiteral("Benutzer"));
    }
    auto *region = detail->add<Region>(QStringLiteral("ppRegionSumme"));
    region->setUserName(QStringLiteral("RegionSumme"));
    for (const char *kind : {"Label", "DBText", "Variable"}) {
        Component *c = region->components().add(createComponent(QString::fromLatin1(kind)).release());
        setAll(*c, ++n);
        c->setUserName(QStringLiteral("Im") + QString::fromLatin1(kind));
    }
    auto *sub = r.band(Band::Summary)->add<SubReport>(QStringLiteral("ppSubReportSpalten"));
    sub->setUserName(QStringLiteral("SpaltenUeberschriften"));
    Report *child = sub->childReport();
    child->setName(QStringLiteral("ppChildReportSpalten"));
    setAll(*child, 99);
    Band *childDetail = child->addBand(Band::Detail);
    auto *label = childDetail->add<Label>(QStringLiteral("ppLabelEinzelpreis"));
    label->setUserName(QStringLiteral("LabelSpalteEinzelpreis"));
    label->setCaption(QStringLiteral("Einzelpreis"));
    // The same component name may be used again inside the sub-report's own report.
    childDetail->add<Label>(QStringLiteral("ppRegionSumme"))->setUserName(QStringLiteral("LabelImUnterbericht"));
}

} // namespace reporttest
