#pragma once

// SQL over the in-memory tables of one database: a select opens as a read-only dataset, any
// other statement runs with execute(). Parameters ":NAME" are bound, never pasted.

#include "MemRowSet.h"

namespace memtable {

class MemQuery : public MemRowSet
{
    Q_OBJECT
public:
    explicit MemQuery(QObject *parent = nullptr);
    explicit MemQuery(MemDatabase &database, QObject *parent = nullptr);

    void open() override;
    void close() override;
    void execute() override;
    qint64 rowsAffected() const override { return m_rowsAffected; }

    void edit() override { readOnlyError(); }
    void insert() override { readOnlyError(); }
    void append() override { readOnlyError(); }
    void post() override { readOnlyError(); }
    void cancel() override {}
    void remove() override { readOnlyError(); }

protected:
    void setFieldValue(int, const QVariant &) override { readOnlyError(); }

private:
    [[noreturn]] void readOnlyError() const;
    qint64 m_rowsAffected = -1;
};

} // namespace memtable
