#pragma once

// Charts: a chart whose series are typed in the designer and a DB chart whose series come from
// a pipeline's rows (one category field, one or more value fields). Both are laid out as vector
// draw commands of the page, so preview, printer and PDF show the same picture.

#include "Component.h"
#include "ReportPage.h"

#include <QStringList>

namespace report {

class DataPipeline;

struct ChartSeries
{
    QString name;
    QColor color; // invalid: the palette colour of its place
    QList<double> values;
};

struct ChartData
{
    QStringList categories;
    QList<ChartSeries> series;
};

class ChartComponent : public Component
{
    Q_OBJECT
    Q_PROPERTY(ChartType chartType READ chartType WRITE setChartType)
    Q_PROPERTY(QString title READ title WRITE setTitle)
    Q_PROPERTY(bool showLegend READ showLegend WRITE setShowLegend)
    Q_PROPERTY(QString categoryAxisTitle READ categoryAxisTitle WRITE setCategoryAxisTitle)
    Q_PROPERTY(QString valueAxisTitle READ valueAxisTitle WRITE setValueAxisTitle)
    Q_PROPERTY(QString displayFormat READ displayFormat WRITE setDisplayFormat)
    Q_PROPERTY(bool transparent READ isTransparent WRITE setTransparent)
public:
    enum ChartType { Bar, StackedBar, LineChart, Area, Pie };
    Q_ENUM(ChartType)
    using Component::Component;

    ChartType chartType() const { return m_type; }
    void setChartType(ChartType t) { m_type = t; }
    const QString &title() const { return m_title; }
    void setTitle(const QString &t) { m_title = t; }
    bool showLegend() const { return m_legend; }
    void setShowLegend(bool v) { m_legend = v; }
    const QString &categoryAxisTitle() const { return m_categoryTitle; }
    void setCategoryAxisTitle(const QString &t) { m_categoryTitle = t; }
    const QString &valueAxisTitle() const { return m_valueTitle; }
    void setValueAxisTitle(const QString &t) { m_valueTitle = t; }

    // The draw commands of the chart over that data in the box (micrometres on the page).
    QList<DrawCommand> drawCommands(const ChartData &data, const QRect &box) const;
    // The colour of the series at that place when it names none.
    static QColor paletteColor(int index);

private:
    ChartType m_type = Bar;
    QString m_title;
    bool m_legend = true;
    QString m_categoryTitle;
    QString m_valueTitle;
};

// Series as typed: each entry of "series" is "name;#rrggbb;value;value;..." (the colour may be
// empty), the values in the order of "categories".
class Chart : public ChartComponent
{
    Q_OBJECT
    Q_PROPERTY(QStringList categories READ categories WRITE setCategories)
    Q_PROPERTY(QStringList series READ series WRITE setSeries)
public:
    using ChartComponent::ChartComponent;
    QString kind() const override { return QStringLiteral("Chart"); }
    const QStringList &categories() const { return m_categories; }
    void setCategories(const QStringList &c) { m_categories = c; }
    const QStringList &series() const { return m_series; }
    void setSeries(const QStringList &s) { m_series = s; }
    ChartData data() const;

private:
    QStringList m_categories;
    QStringList m_series;
};

// Series from a pipeline: a category per row, a series per value field (colours in order).
class DBChart : public ChartComponent
{
    Q_OBJECT
    Q_PROPERTY(QString dataPipeline READ dataPipeline WRITE setDataPipeline)
    Q_PROPERTY(QString categoryField READ categoryField WRITE setCategoryField)
    Q_PROPERTY(QStringList valueFields READ valueFields WRITE setValueFields)
    Q_PROPERTY(QStringList seriesColors READ seriesColors WRITE setSeriesColors)
public:
    using ChartComponent::ChartComponent;
    QString kind() const override { return QStringLiteral("DBChart"); }
    const QString &categoryField() const { return m_categoryField; }
    void setCategoryField(const QString &f) { m_categoryField = f; }
    const QStringList &valueFields() const { return m_valueFields; }
    void setValueFields(const QStringList &f) { m_valueFields = f; }
    const QStringList &seriesColors() const { return m_colors; }
    void setSeriesColors(const QStringList &c) { m_colors = c; }
    // The rows of the pipeline (for a detail pipeline those of its master's current row); the
    // pipeline's dataset is back on its row afterwards. An empty pipeline gives no categories.
    ChartData collect(DataPipeline &pipeline) const;
    // What the designer shows before data is there.
    ChartData sampleData() const;

private:
    QString m_categoryField;
    QStringList m_valueFields;
    QStringList m_colors;
};

} // namespace report
