// The bare baselines of a list's first screen, shared by the list benchmarks: the query run
// through the database layer to its first 100 rows, the same rows shown and painted in a plain
// QTableView of the page's size, and the new rows of an action on a shown table repainted.
#pragma once

#include "platform/db/FbQuery.h"

#include <QApplication>
#include <QStandardItemModel>
#include <QHeaderView>
#include <QTableView>
#include <benchmark/benchmark.h>

namespace benchlists {

// Returns the number of rows read, so that a benchmark can check its baseline read any.
inline int readFirst100(db::FbConnection &c, const QString &sql, const QVariantMap &params = {})
{
    db::FbCursor q(&c);
    q.sql().setText(sql);
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        q.param(it.key()) = it.value();
    q.open();
    int i = 0;
    for (; i < 100 && !q.eof(); ++i) {
        for (int f = 0; f < q.fieldCount(); ++f)
            benchmark::DoNotOptimize(q.fieldByIndex(f).value());
        q.next();
    }
    q.close();
    return i;
}

// The table is made before the clock runs, as the pages are; timed are the fetch of the first
// 100 rows into a plain model and the first paint of the shown table. A row height above 0 sets
// the table's rows as high as a grid's (the plain table's rows are about twice as high, so it
// shows half the cells).
inline void paintFirst100(benchmark::State &state, db::FbConnection &c, const QString &sql, QSize size, int rowHeight = 0,
                          const QVariantMap &params = {})
{
    for (auto _ : state) {
        state.PauseTiming();
        auto view = std::make_unique<QTableView>();
        auto model = std::make_unique<QStandardItemModel>();
        view->resize(size);
        if (rowHeight > 0) {
            view->verticalHeader()->setMinimumSectionSize(rowHeight);
            view->verticalHeader()->setDefaultSectionSize(rowHeight);
        }
        state.ResumeTiming();
        db::FbCursor q(&c);
        q.sql().setText(sql);
        for (auto it = params.cbegin(); it != params.cend(); ++it)
            q.param(it.key()) = it.value();
        q.open();
        model->setColumnCount(q.fieldCount());
        for (int f = 0; f < q.fieldCount(); ++f)
            model->setHeaderData(f, Qt::Horizontal, q.fieldByIndex(f).name());
        for (int i = 0; i < 100 && !q.eof(); ++i) {
            QList<QStandardItem *> row;
            for (int f = 0; f < q.fieldCount(); ++f) {
                auto *item = new QStandardItem;
                item->setData(q.fieldByIndex(f).value(), Qt::DisplayRole);
                row.append(item);
            }
            model->appendRow(row);
            q.next();
        }
        q.close();
        view->setModel(model.get());
        view->show();
        QCoreApplication::processEvents();
        state.PauseTiming();
        view.reset();
        model.reset();
        state.ResumeTiming();
    }
}

// The person's action on a shown list (a header click, a filter): the table stands shown and
// painted with its first screen before the clock, as the page does; timed are the fetch of the
// new first 100 rows into the table's cells and their repaint.
inline void repaintFirst100(benchmark::State &state, db::FbConnection &c, const QString &before, const QString &sql, QSize size,
                            const QVariantMap &params = {})
{
    const auto fill = [&](QStandardItemModel &model, const QString &statement, const QVariantMap &values) {
        db::FbCursor q(&c);
        q.sql().setText(statement);
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            q.param(it.key()) = it.value();
        q.open();
        if (model.columnCount() != q.fieldCount()) {
            model.setColumnCount(q.fieldCount());
            for (int f = 0; f < q.fieldCount(); ++f)
                model.setHeaderData(f, Qt::Horizontal, q.fieldByIndex(f).name());
        }
        model.setRowCount(100);
        // One change for the whole screen, as a model whose rows are replaced tells its view.
        model.blockSignals(true);
        int i = 0;
        for (; i < 100 && !q.eof(); ++i) {
            for (int f = 0; f < q.fieldCount(); ++f)
                model.setData(model.index(i, f), q.fieldByIndex(f).value(), Qt::DisplayRole);
            q.next();
        }
        model.blockSignals(false);
        model.setRowCount(i);
        if (i > 0)
            emit model.dataChanged(model.index(0, 0), model.index(i - 1, model.columnCount() - 1));
        q.close();
    };
    for (auto _ : state) {
        state.PauseTiming();
        auto view = std::make_unique<QTableView>();
        auto model = std::make_unique<QStandardItemModel>();
        view->resize(size);
        fill(*model, before, {});
        view->setModel(model.get());
        view->show();
        QCoreApplication::processEvents();
        state.ResumeTiming();
        fill(*model, sql, params);
        view->viewport()->repaint();
        QCoreApplication::processEvents();
        state.PauseTiming();
        view.reset();
        model.reset();
        state.ResumeTiming();
    }
}

} // namespace benchlists
